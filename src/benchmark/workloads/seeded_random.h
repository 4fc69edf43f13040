// The workloads' source of generated input: a small generator whose sequence
// depends on the seed alone (splitmix64), so the same seed gives the same
// input on every machine, compiler and standard library. The standard
// library's distributions are left out for that reason: their results are
// not specified bit for bit.
//
//   SeededRandom random(1);
//   random.Next()        -> 0x910a2dec89025cc1
//   random.Below(10)     -> 0..9
//   random.Uniform()     -> [0, 1)
#ifndef PACEMETER_BENCHMARK_WORKLOADS_SEEDED_RANDOM_H_
#define PACEMETER_BENCHMARK_WORKLOADS_SEEDED_RANDOM_H_

#include <cstdint>

namespace pacemeter::benchmark {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // 0 to bound - 1 (bound > 0); the slight bias of the modulo does not
  // matter for generated input.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
  // [0, 1) with 53 random bits.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_SEEDED_RANDOM_H_
