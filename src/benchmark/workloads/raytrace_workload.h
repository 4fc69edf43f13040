// The "raytrace" workload: single-precision ray tracing of a generated
// scene through a bounding-volume hierarchy, for the floating-point units:
// floating point full of branches, as renderers are. The scene is a hilly
// terrain of 2048 triangles with 4 faceted balls of 512 triangles each on
// it, lit by a point light that casts shadows; the image of 256 x 256
// pixels is rendered in tiles of 64 x 64. One unit renders one tile (a
// primary ray per pixel, a shadow ray for each lit surface): amount 4096
// pixels.
//
// Working set per thread: about 0.4 MiB (the triangles, twice: as the
// scene and as the hierarchy's tests take them, and the hierarchy).
//
// When the workload is created, 32 seeded pixels of each tile are traced
// against every triangle, without the hierarchy. Every unit's pixels there
// must hit the same triangle and be as bright within 1e-3; pixels whose rays
// pass within rounding of a triangle's edge, or meet two surfaces at almost
// the same distance, are not among them, so the check holds on any
// processor and build:
//   "tile 5, pixel (170, 9): hits triangle 2210, expected 2211"
//   "tile 5, pixel (170, 9): brightness 0.4210, expected 0.4312"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_RAYTRACE_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_RAYTRACE_WORKLOAD_H_

#include <cstdint>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition RaytraceWorkloadDefinition();

namespace internal {

inline constexpr int kRaytraceImageSize = 256;
inline constexpr int kRaytraceTileSize = 64;
inline constexpr int kRaytraceTiles =
    (kRaytraceImageSize / kRaytraceTileSize) * (kRaytraceImageSize / kRaytraceTileSize);

struct Vec3 {
  float x, y, z;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct RayScene {
  struct Triangle {
    Vec3 a, b, c;
    float albedo;  // the share of light it sends back, 0 to 1
    friend bool operator==(const Triangle&, const Triangle&) = default;
  };
  std::vector<Triangle> triangles;
  Vec3 light;
  // A pinhole camera at `eye` looking at `target`, the image `size` pixels
  // square, `spread` the tangent of half its field of view.
  Vec3 eye, target;
  float spread;
  int size;

  // The scene of the workload created with `seed`.
  [[nodiscard]] static RayScene Generate(uint64_t seed);
};

// What a pixel shows: the brightness, and the triangle its primary ray hits
// (its index in the scene, -1 for the black sky).
struct Shade {
  float brightness;
  int32_t triangle;
};

// Share of the albedo that reaches a surface in shadow.
inline constexpr float kAmbientLight = 0.1f;

// The scene with its hierarchy: boxes split at the median of the
// triangles' centres along their longest side, 4 triangles or fewer in a
// leaf.
class RayTracer {
 public:
  explicit RayTracer(RayScene scene);
  // Pixel (x, y), x from the left, y from the top.
  [[nodiscard]] Shade Pixel(int x, int y) const;
  // The tile whose top left pixel is (x, y), row after row into `out`
  // (kRaytraceTileSize^2 shades).
  void RenderTile(int x, int y, Shade* out) const;
  [[nodiscard]] const RayScene& scene() const { return scene_; }

  struct Node {
    Vec3 low, high;
    uint32_t first;  // a leaf's first triangle, or an inner node's second child
    uint32_t count;  // triangles in a leaf, 0 for an inner node (its first child follows it)
  };
  struct Prepared {  // a triangle as the intersection test takes it
    Vec3 a, edge1, edge2;
  };

 private:
  // The nearest hit below `limit`: its distance, and the triangle's index
  // in the hierarchy's order, or -1.
  int32_t Closest(Vec3 origin, Vec3 direction, float& distance) const;
  [[nodiscard]] bool Blocked(Vec3 origin, Vec3 direction, float limit) const;
  uint32_t Build(uint32_t first, uint32_t count, const std::vector<Vec3>& centres);

  RayScene scene_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> order_;  // the scene's index of each triangle in the hierarchy's order
  std::vector<Prepared> prepared_;
};

// Pixel (x, y) traced against every triangle, without the hierarchy; `clear`
// is false when one of its rays passes within rounding of a triangle's edge
// or meets two surfaces at almost the same distance, where another order of
// rounding may see something else.
struct BruteForcePixel {
  Shade shade;
  bool clear;
};
[[nodiscard]] BruteForcePixel TraceBruteForce(const RayScene& scene, int x, int y);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_RAYTRACE_WORKLOAD_H_
