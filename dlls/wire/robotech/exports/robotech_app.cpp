// The plug-in's application object: takes the host module when the library is loaded.
#include "hostapi/binding.h"
#include "platform/module.h"

namespace {

struct CrobotechApp {
  CrobotechApp() { InitInstance(); }
  void InitInstance() { hostapi::SetHostModule(platform::MainModule()); }
} theApp;

}  // namespace
