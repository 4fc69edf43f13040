// What the workloads share: a Workload that keeps the first wrong result
// its units found (later ones add nothing a reader needs), and the factory
// that a WorkloadDefinition's `create` holds.
//
//   class Sha1Workload final : public CheckedWorkload { ... Note("digest of ..."); };
//   .create = MakeWorkload<Sha1Workload>
#ifndef PACEMETER_BENCHMARK_WORKLOADS_CHECKED_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_CHECKED_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

class CheckedWorkload : public Workload {
 public:
  [[nodiscard]] std::string Verify() override { return error_; }

 protected:
  // Records a wrong result unless one is recorded already.
  void Note(std::string error) {
    if (error_.empty())
      error_ = std::move(error);
  }

 private:
  std::string error_;
};

// A `create` for workload classes built from their seed.
template <class ConcreteWorkload>
[[nodiscard]] std::unique_ptr<Workload> MakeWorkload(uint64_t seed) {
  return std::make_unique<ConcreteWorkload>(seed);
}

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_CHECKED_WORKLOAD_H_
