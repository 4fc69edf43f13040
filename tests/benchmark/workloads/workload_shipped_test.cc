// The shipped workloads library has no fault switch: with
// PACEMETER_FAULT_WORKLOAD set to each name, every workload still verifies.
#include <gtest/gtest.h>

#include <string>

#include "benchmark/workloads/workload.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

TEST(ShippedWorkloadTest, IgnoresTheFaultSwitch) {
  for (const WorkloadDefinition& definition : AllWorkloads()) {
    SCOPED_TRACE(std::string(definition.name));
    test::ScopedFaultWorkload fault(std::string(definition.name));
    std::unique_ptr<Workload> workload = definition.create(1);
    workload->RunUnit();
    EXPECT_EQ(workload->Verify(), "");
  }
}

}  // namespace
}  // namespace pacemeter::benchmark
