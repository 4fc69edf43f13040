/*
 * Integrates a seeded star-and-planets system with kick-drift-kick leapfrog and checks each run's
 * energy and end positions. Generate puts planets on circular orbits around the star and gives the
 * star the opposite of their momentum; Advance moves all bodies using Accelerations, which visits
 * each pair once; Energy sums kinetic and pairwise potential terms. The workload keeps the start
 * state, its energy and the state after one unit from construction, and every unit restarts from
 * that start, so its end state must match bit for bit.
 */
#include "benchmark/workloads/nbody_workload.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

constexpr double kG = 4 * std::numbers::pi * std::numbers::pi;

using Vectors = std::array<double, kNBodies>;

// Both bodies of a pair are updated in one visit: with dx = x[i] - x[j] and inv = 1/d^3, body i is
// pulled toward j by G m_j dx/d^3 and j toward i by G m_i dx/d^3.
void Accelerations(const NBodySystem& s, Vectors& ax, Vectors& ay, Vectors& az) {
  ax.fill(0);
  ay.fill(0);
  az.fill(0);
  for (int i = 0; i < kNBodies; ++i) {
    for (int j = i + 1; j < kNBodies; ++j) {
      const double dx = s.x[i] - s.x[j];
      const double dy = s.y[i] - s.y[j];
      const double dz = s.z[i] - s.z[j];
      const double d2 = dx * dx + dy * dy + dz * dz;
      const double inv = 1 / (d2 * std::sqrt(d2));
      const double fi = kG * s.mass[j] * inv;
      const double fj = kG * s.mass[i] * inv;
      ax[i] -= dx * fi;
      ay[i] -= dy * fi;
      az[i] -= dz * fi;
      ax[j] += dx * fj;
      ay[j] += dy * fj;
      az[j] += dz * fj;
    }
  }
}

}  // namespace

NBodySystem NBodySystem::Generate(uint64_t seed) {
  SeededRandom random(seed);
  NBodySystem s{};
  s.mass[0] = 1;  // the star, at the origin
  for (int i = 1; i < kNBodies; ++i) {
    // Radii from 1 AU outwards, spaced so that neighbours never meet.
    const double radius = 1.0 + 1.3 * (i - 1) + 0.2 * random.Uniform();
    const double angle = 2 * std::numbers::pi * random.Uniform();
    // tilt lies within plus or minus 0.01, so each planet starts at most 1% of its radius above or
    // below the plane.
    const double tilt = 0.02 * (random.Uniform() - 0.5);
    s.mass[i] = 1e-6 + 1e-4 * random.Uniform();
    s.x[i] = radius * std::cos(angle);
    s.y[i] = radius * std::sin(angle);
    s.z[i] = radius * tilt;
    // The speed of a circular orbit around the star alone, pointed along (-sin, cos), at right
    // angles to the radius: radius 1 gives 2 pi AU a year, one orbit in 1000 steps of 0.001.
    const double speed = std::sqrt(kG * s.mass[0] / radius);
    s.vx[i] = -speed * std::sin(angle);
    s.vy[i] = speed * std::cos(angle);
    s.vz[i] = 0;
  }
  double px = 0, py = 0, pz = 0;
  for (int i = 1; i < kNBodies; ++i) {
    px += s.mass[i] * s.vx[i];
    py += s.mass[i] * s.vy[i];
    pz += s.mass[i] * s.vz[i];
  }
  // The star takes the negative of the planets' total momentum (its mass is 1), so the centre of
  // mass does not move.
  s.vx[0] = -px / s.mass[0];
  s.vy[0] = -py / s.mass[0];
  s.vz[0] = -pz / s.mass[0];
  return s;
}

void NBodySystem::Advance(int steps, double dt) {
  Vectors ax, ay, az;
  // The starting accelerations are computed once; each step then reuses those left from the end of
  // the previous step, so a step costs one force pass.
  Accelerations(*this, ax, ay, az);
  const double half = dt / 2;
  for (int step = 0; step < steps; ++step) {
    for (int i = 0; i < kNBodies; ++i) {
      vx[i] += ax[i] * half;
      vy[i] += ay[i] * half;
      vz[i] += az[i] * half;
      x[i] += vx[i] * dt;
      y[i] += vy[i] * dt;
      z[i] += vz[i] * dt;
    }
    Accelerations(*this, ax, ay, az);
    for (int i = 0; i < kNBodies; ++i) {
      vx[i] += ax[i] * half;
      vy[i] += ay[i] * half;
      vz[i] += az[i] * half;
    }
  }
}

double NBodySystem::Energy() const {
  double energy = 0;
  for (int i = 0; i < kNBodies; ++i) {
    energy += 0.5 * mass[i] * (vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i]);
    for (int j = i + 1; j < kNBodies; ++j) {
      const double dx = x[i] - x[j], dy = y[i] - y[j], dz = z[i] - z[j];
      energy -= kG * mass[i] * mass[j] / std::sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  return energy;
}

}  // namespace internal

namespace {

constexpr double kEnergyTolerance = 1e-6;

class NBodyWorkload final : public CheckedWorkload {
 public:
  // start_ is initialised before expected_, so Run() in this initialiser advances an already
  // generated system.
  explicit NBodyWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("nbody")),
        start_(internal::NBodySystem::Generate(seed)),
        start_energy_(start_.Energy()),
        expected_(Run()) {}

  double RunUnit() override {
    internal::NBodySystem s = Run();
    if (fault_)
      s.x[1] *= 1 + 1e-12;
    const double drift = std::abs((s.Energy() - start_energy_) / start_energy_);
    // Written as !(<=) so a NaN drift is noted too.
    if (!(drift <= kEnergyTolerance)) {
      char text[64];
      std::snprintf(text, sizeof text, "%.1e", drift);
      Note(std::string("energy drifted by ") + text + " (relative)");
    }
    // Only the first body off its first-run place is noted.
    for (int i = 0; i < internal::kNBodies; ++i) {
      if (s.x[i] != expected_.x[i] || s.y[i] != expected_.y[i] || s.z[i] != expected_.z[i]) {
        Note("body " + std::to_string(i) + " ended in another place than on the first run");
        break;
      }
    }
    // The amount is the number of steps, 1000 per unit.
    return internal::kNBodyStepsPerUnit;
  }

 private:
  internal::NBodySystem Run() const {
    internal::NBodySystem s = start_;
    s.Advance(internal::kNBodyStepsPerUnit, internal::kNBodyTimeStep);
    return s;
  }
  const bool fault_;
  const internal::NBodySystem start_;
  const double start_energy_;
  const internal::NBodySystem expected_;
};

}  // namespace

WorkloadDefinition NBodyWorkloadDefinition() {
  return {
      .name = "nbody",
      .description = "double-precision gravity steps of 16 bodies",
      .unit = "steps/s",
      .category = WorkloadCategory::kFloatingPoint,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 1536000.0,
      .reference_multi_throughput = 3593000.0,
      .create = MakeWorkload<NBodyWorkload>,
  };
}

}  // namespace pacemeter::benchmark
