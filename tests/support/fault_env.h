// Sets PACEMETER_FAULT_WORKLOAD for one scope, for tests that link the
// workloads' fault variant (or show that the shipped library ignores it).
#ifndef PACEMETER_TESTS_SUPPORT_FAULT_ENV_H_
#define PACEMETER_TESTS_SUPPORT_FAULT_ENV_H_

#include <stdlib.h>

#include <string>

namespace pacemeter::test {

class ScopedFaultWorkload {
 public:
  explicit ScopedFaultWorkload(const std::string& name) {
    setenv("PACEMETER_FAULT_WORKLOAD", name.c_str(), 1);
  }
  ~ScopedFaultWorkload() { unsetenv("PACEMETER_FAULT_WORKLOAD"); }
  ScopedFaultWorkload(const ScopedFaultWorkload&) = delete;
  ScopedFaultWorkload& operator=(const ScopedFaultWorkload&) = delete;
};

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_FAULT_ENV_H_
