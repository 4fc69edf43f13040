// A processor made of register values: installed as the CPUID source for the
// lifetime of the object. Leaves that were not set read as zero, like leaves
// a real processor does not have. Every query is recorded, so tests can check
// what was asked. Fakes nest: each puts back the source it replaced.
#ifndef PACEMETER_TESTS_SUPPORT_FAKE_CPUID_H_
#define PACEMETER_TESTS_SUPPORT_FAKE_CPUID_H_

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/cpu/cpuid.h"

namespace pacemeter::test {

class FakeCpuid : public pacemeter::internal::CpuidSource {
 public:
  FakeCpuid() : previous_(pacemeter::internal::SetCpuidSourceForTesting(this)) {}
  ~FakeCpuid() override { pacemeter::internal::SetCpuidSourceForTesting(previous_); }
  FakeCpuid(const FakeCpuid&) = delete;
  FakeCpuid& operator=(const FakeCpuid&) = delete;

  void Set(uint32_t leaf, uint32_t subleaf, CpuidRegisters registers) {
    leaves_[{leaf, subleaf}] = registers;
  }
  void SetXcr0(uint64_t value) { xcr0_ = value; }

  CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const override {
    queried_leaves_.push_back(leaf);
    auto it = leaves_.find({leaf, subleaf});
    return it == leaves_.end() ? CpuidRegisters{} : it->second;
  }
  uint64_t Xcr0() const override {
    ++xcr0_reads_;
    return xcr0_;
  }

  const std::vector<uint32_t>& queried_leaves() const { return queried_leaves_; }
  int xcr0_reads() const { return xcr0_reads_; }

 private:
  const pacemeter::internal::CpuidSource* previous_;
  std::map<std::pair<uint32_t, uint32_t>, CpuidRegisters> leaves_;
  uint64_t xcr0_ = 0;
  mutable std::vector<uint32_t> queried_leaves_;
  mutable int xcr0_reads_ = 0;
};

}  // namespace pacemeter::test

#endif  // PACEMETER_TESTS_SUPPORT_FAKE_CPUID_H_
