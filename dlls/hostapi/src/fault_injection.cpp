/*
 * Holds at most one armed test fault, parsed from the host's setting when an export call begins.
 * It fires once: at the N-th matching service check, or at the first matching step.
 */
#include "hostapi/fault_injection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "hostapi/binding.h"
#include "hostapi/service_types.h"

namespace hostapi {
namespace {

struct ArmedFault {
  bool armed = false;
  std::string service;
  std::string kind;
  int callsLeft = 0;
} fault;

}  // namespace

void ArmTestFault() {
  // The fault is cleared first, so a call whose host hands over no setting runs with nothing
  // armed.
  fault = {};
  // Looked up afresh at each call, with no stand-in: a host without the service arms nothing.
  const auto setting = reinterpret_cast<WireHostTestFaultFn>(FindHostExport("WireHostTestFault"));
  const char* given = setting ? setting() : nullptr;
  if (!given || !*given) return;
  const std::string text = given;
  const auto colon = text.find(':');
  fault.service = text.substr(0, colon);
  std::string rest = colon == std::string::npos ? "" : text.substr(colon + 1);
  const auto second = rest.find(':');
  fault.kind = rest.substr(0, second);
  // "VuskCommand:error:3" gives service VuskCommand, kind error and 3 calls. Without a count it is
  // 1, and a count below 1 becomes 1.
  fault.callsLeft = second == std::string::npos ? 1 : std::max(1, std::atoi(rest.c_str() + second + 1));
  fault.armed = true;
}

void DisarmTestFault() { fault.armed = false; }

void CheckTestFault(const char* serviceName) {
  // The count drops at each matching call, so with a count of 3 the third call throws. Kind
  // "other" throws an int, which no std::exception handler catches.
  if (!fault.armed || fault.service != serviceName || --fault.callsLeft > 0) return;
  fault.armed = false;
  if (fault.kind == "error") throw std::runtime_error("test fault in " + fault.service);
  if (fault.kind == "other") throw fault.callsLeft;
  throw std::bad_alloc();
}

bool TestStepFails(const char* stepName) {
  // Steps count nothing: the first matching step uses the fault up, and a kind other than exit,
  // pause or fail only disarms it.
  if (!fault.armed || fault.service != stepName) return false;
  fault.armed = false;
  if (fault.kind == "exit") std::_Exit(137);
  if (fault.kind == "pause") {
    // Said on standard error, so that a test knows when to act on the paused step.
    std::fprintf(stderr, "paused at %s\n", stepName);
    std::fflush(stderr);
    std::this_thread::sleep_for(std::chrono::seconds(fault.callsLeft));
    return false;
  }
  return fault.kind == "fail";
}

}  // namespace hostapi
