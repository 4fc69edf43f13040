// The "nbody" workload: double-precision gravity steps of a generated
// planetary system (a star and 15 planets on nearly circular orbits), for
// the floating-point units. One unit starts from the initial state and takes
// 1000 leapfrog steps; amount: 1000 steps.
//
// Every unit checks that the total energy stays within a relative 1e-6 of
// the start (the integrator's real error is far smaller) and that the final
// positions equal, bit for bit, those of the run made when the workload was
// created:
//   "energy drifted by 3.1e-04 (relative)"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_NBODY_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_NBODY_WORKLOAD_H_

#include <array>
#include <cstdint>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition NBodyWorkloadDefinition();

namespace internal {

inline constexpr int kNBodies = 16;
inline constexpr int kNBodyStepsPerUnit = 1000;
// Years, with distances in astronomical units (G = 4 pi^2): the innermost
// orbit of one year takes 1000 steps.
inline constexpr double kNBodyTimeStep = 0.001;

// Bodies as separate arrays, which the force loop reads best.
struct NBodySystem {
  std::array<double, kNBodies> x, y, z, vx, vy, vz, mass;

  // The system of the workload created with `seed`, its total momentum zero.
  [[nodiscard]] static NBodySystem Generate(uint64_t seed);
  // Kick-drift-kick leapfrog steps of `dt` each.
  void Advance(int steps, double dt);
  // Kinetic plus potential energy.
  [[nodiscard]] double Energy() const;
};

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_NBODY_WORKLOAD_H_
