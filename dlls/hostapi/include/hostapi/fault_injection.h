#pragma once

// A test seam, reached only through the test host: a host that exports "WireHostTestFault"
// (hostsim does, a real host does not) hands over a setting "SERVICE[:KIND[:N]]" that makes the
// N-th call (default 1) of that host service during the export call throw, before the service is
// called. KIND is bad_alloc (default), error (std::runtime_error) or other (no std::exception).
// It is taken when an export call begins and fires once; tests use it to throw through each
// export and watch the barrier. Without that export nothing is ever armed.
namespace hostapi {

void ArmTestFault();
void DisarmTestFault();
// Called before every host service call; throws when the armed fault is due.
void CheckTestFault(const char* serviceName);
// The same seam at a named step of a plug-in's own work ("SERVICE" is then the step's name):
// KIND exit ends the process there at once, as a kill would; pause waits N seconds (default 1)
// and goes on; fail makes the step report a failure (the function returns true).
bool TestStepFails(const char* stepName);

}  // namespace hostapi
