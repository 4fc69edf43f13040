/*
 * Builds a seeded scene of hilly terrain and subdivided balls, renders it in tiles through a
 * median-split bounding-volume hierarchy, and checks sampled pixels against a trace that tests
 * every triangle. RayScene::Generate makes the triangles. The RayTracer constructor reorders them
 * into the hierarchy and keeps a prepared copy in that order. Both the hierarchy and the
 * brute-force trace go through one ShadeRay and differ only in the closest-hit and blocked
 * callables they pass it. The workload keeps only the brute-force pixels flagged clear as expected
 * values, then renders tiles round-robin and compares those pixels.
 */
#include "benchmark/workloads/raytrace_workload.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

// Serves both as the starting distance of a closest-hit search and as the value Enter returns for
// a box the ray misses.
constexpr float kFar = 1e30f;
// Hits closer than this to a ray's start are the surface it leaves.
constexpr float kNearest = 1e-4f;
// A shadow ray starts this far off the surface, towards its side.
constexpr float kLift = 1e-3f;
// The brute-force trace calls a ray unclear within these of an edge (in
// barycentric terms) or of another hit's distance: far above what rounding
// in another order can move, far below what a pixel spans.
constexpr float kEdgeMargin = 1e-4f;
constexpr float kDistanceMargin = 1e-4f;
// Build stops splitting once a range holds this many triangles or fewer.
constexpr int kLeafSize = 4;

Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalize(Vec3 a) {
  return a * (1 / std::sqrt(Dot(a, a)));
}
float Get(Vec3 a, int axis) {
  return axis == 0 ? a.x : axis == 1 ? a.y : a.z;
}
Vec3 Min(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Stores the first vertex and the two edges leaving it, which is all CrossPlane and Hit read. The
// hierarchy prepares each triangle once; the brute-force trace prepares it again on every ray.
RayTracer::Prepared Prepare(const RayScene::Triangle& t) {
  return {t.a, t.b - t.a, t.c - t.a};
}

// Where a ray meets a triangle's plane: the distance along it and the
// barycentric coordinates (the triangle is u >= 0, v >= 0, u + v <= 1).
struct Crossing {
  float t, u, v;
};
// Returns the crossing even when it falls outside the triangle, so the brute-force trace can see
// rays that pass just outside an edge. Each of t, u and v is a dot product scaled by 1 / det.
bool CrossPlane(const RayTracer::Prepared& tri, Vec3 origin, Vec3 direction, Crossing& out) {
  const Vec3 p = Cross(direction, tri.edge2);
  const float det = Dot(tri.edge1, p);
  if (std::abs(det) < 1e-12f)
    return false;  // parallel to the plane
  const float inverse = 1 / det;
  const Vec3 s = origin - tri.a;
  const Vec3 q = Cross(s, tri.edge1);
  out = {Dot(tri.edge2, q) * inverse, Dot(s, p) * inverse, Dot(direction, q) * inverse};
  return true;
}

// The same test as it runs in the hierarchy, leaving as early as it can.
bool Hit(const RayTracer::Prepared& tri, Vec3 origin, Vec3 direction, float limit, float& t) {
  const Vec3 p = Cross(direction, tri.edge2);
  const float det = Dot(tri.edge1, p);
  if (std::abs(det) < 1e-12f)
    return false;
  const float inverse = 1 / det;
  const Vec3 s = origin - tri.a;
  const float u = Dot(s, p) * inverse;
  if (u < 0 || u > 1)
    return false;
  const Vec3 q = Cross(s, tri.edge1);
  const float v = Dot(direction, q) * inverse;
  if (v < 0 || u + v > 1)
    return false;
  t = Dot(tri.edge2, q) * inverse;
  // The lower bound keeps a ray from meeting the surface it starts on; the upper bound lets
  // callers shrink `limit` to the nearest hit found so far.
  return t > kNearest && t < limit;
}

struct Camera {
  Vec3 eye, forward, right, up;
  float spread;
  int size;

  // Forward points from the eye to the target, right is the world up (0, 1, 0) crossed with
  // forward, and up is forward crossed with right.
  explicit Camera(const RayScene& scene)
      : eye(scene.eye),
        forward(Normalize(scene.target - scene.eye)),
        right(Normalize(Cross({0, 1, 0}, forward))),
        up(Cross(forward, right)),
        spread(scene.spread),
        size(scene.size) {}

  // Maps the pixel centre to -1..1 across the image, then scales it by spread; y is flipped so
  // that row 0 is the top. With size 256 and spread 0.6, x = 0 gives (2 * 0.5 / 256 - 1) * 0.6 =
  // -0.598.
  Vec3 Direction(int x, int y) const {
    const float sx = (2 * (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 1) * spread;
    const float sy = (1 - 2 * (static_cast<float>(y) + 0.5f) / static_cast<float>(size)) * spread;
    return Normalize(forward + right * sx + up * sy);
  }
};

// A pixel's brightness: the albedo of the surface its ray meets, lit by
// the ambient light and, unless something blocks it, by the point light
// as the cosine of its angle to the surface. `closest(origin, direction,
// distance)` gives the scene's index of the triangle hit (and its
// distance) or -1; `blocked(origin, direction, limit)` whether anything lies
// closer than `limit`.
template <class Closest, class Blocked>
Shade ShadeRay(const RayScene& scene,
               Vec3 origin,
               Vec3 direction,
               Closest closest,
               Blocked blocked) {
  // Starts at kFar so that any hit counts; `closest` lowers it to the hit's distance.
  float distance = kFar;
  const int32_t index = closest(origin, direction, distance);
  if (index < 0)
    return {0, -1};
  const RayScene::Triangle& tri = scene.triangles[static_cast<size_t>(index)];
  // The normal comes from the triangle's edges, not from any stored value, and is turned to face
  // the ray, so both sides of a surface can be lit.
  Vec3 normal = Normalize(Cross(tri.b - tri.a, tri.c - tri.a));
  if (Dot(normal, direction) > 0)
    normal = normal * -1;  // the side the ray comes from
  const Vec3 point = origin + direction * distance;
  const Vec3 to_light = scene.light - point;
  const float light_distance = std::sqrt(Dot(to_light, to_light));
  const Vec3 towards = to_light * (1 / light_distance);
  const float cosine = Dot(normal, towards);
  float direct = 0;
  // A surface turned away from the light casts no shadow ray. The ray is lifted kLift off the
  // surface and stops kLift short of the light.
  if (cosine > 0 && !blocked(point + normal * kLift, towards, light_distance - kLift))
    direct = cosine;
  // With albedo 0.6 and cosine 0.5 this gives 0.6 * (0.1 + 0.5) = 0.36; the same point in shadow
  // gives 0.06.
  return {tri.albedo * (kAmbientLight + direct), index};
}

// Box `node`'s entry distance along the ray, or kFar when the ray misses it
// before `limit`.
float Enter(const RayTracer::Node& node, Vec3 origin, Vec3 inverse, float limit) {
  // Slab test: for each axis, the distances at which the ray crosses the box's two planes.
  const float x1 = (node.low.x - origin.x) * inverse.x, x2 = (node.high.x - origin.x) * inverse.x;
  const float y1 = (node.low.y - origin.y) * inverse.y, y2 = (node.high.y - origin.y) * inverse.y;
  const float z1 = (node.low.z - origin.z) * inverse.z, z2 = (node.high.z - origin.z) * inverse.z;
  const float near = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::min(z1, z2));
  const float far = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::max(z1, z2));
  // A miss means the slabs do not overlap, the box lies behind the origin, or the box starts at or
  // beyond `limit`.
  if (near > far || far < 0 || near >= limit)
    return kFar;
  // An origin inside the box enters at 0.
  return std::max(near, 0.0f);
}

// 1 / direction, a zero component made tiny so that no 0 x infinity arises.
Vec3 Inverse(Vec3 d) {
  // Without this, a zero component would give an infinite inverse, and an origin lying on that box
  // plane would give 0 x infinity = NaN in Enter. A zero component, including a negative zero,
  // becomes +1e-20.
  auto safe = [](float c) { return std::abs(c) < 1e-20f ? (c < 0 ? -1e-20f : 1e-20f) : c; };
  return {1 / safe(d.x), 1 / safe(d.y), 1 / safe(d.z)};
}

}  // namespace

RayScene RayScene::Generate(uint64_t seed) {
  // XORed with a constant different from the one at pixel sampling, so the scene and the samples
  // start from different seeds.
  SeededRandom random(seed ^ 0x726179ULL);
  RayScene scene;
  // Terrain: 32 x 32 cells of 1 x 1 over x and z from -16 to 16, the
  // heights random and smoothed into hills.
  constexpr int kCells = 32, kSide = kCells + 1;
  // Heights of the 33 x 33 grid corners.
  std::vector<float> height(kSide * kSide);
  for (float& h : height)
    h = static_cast<float>(4 * random.Uniform());
  // Each pass sets every corner to the mean of itself and its in-grid neighbours, reading only the
  // previous pass's heights: 5 values inside the grid, 4 on an edge, 3 at a grid corner.
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<float> smooth(height.size());
    for (int i = 0; i < kSide; ++i) {
      for (int j = 0; j < kSide; ++j) {
        float sum = height[i * kSide + j];
        int count = 1;
        for (const auto& [di, dj] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          const int ni = i + di, nj = j + dj;
          if (ni >= 0 && ni < kSide && nj >= 0 && nj < kSide) {
            sum += height[ni * kSide + nj];
            ++count;
          }
        }
        smooth[i * kSide + j] = sum / static_cast<float>(count);
      }
    }
    height = std::move(smooth);
  }
  // Grid corner (i, j) lies at x = j - 16, z = i - 16, so the terrain spans -16..16 on both axes.
  auto vertex = [&](int i, int j) {
    return Vec3{static_cast<float>(j - kCells / 2), height[i * kSide + j],
                static_cast<float>(i - kCells / 2)};
  };
  // Each cell is cut along its (i, j)-(i+1, j+1) diagonal into two triangles sharing one albedo.
  // Cell (i, j) becomes scene indices 2 * (i * 32 + j) and the one after, 2048 terrain triangles
  // in all.
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      const auto albedo = static_cast<float>(0.5 + 0.3 * random.Uniform());
      scene.triangles.push_back({vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), albedo});
      scene.triangles.push_back({vertex(i, j), vertex(i + 1, j + 1), vertex(i + 1, j), albedo});
    }
  }
  // Balls: octahedra whose faces are split in four three times over, the
  // new corners pushed out onto the sphere: 512 faces each.
  for (int ball = 0; ball < 4; ++ball) {
    const auto radius = static_cast<float>(1.5 + 1.5 * random.Uniform());
    // Indices start 6 in from the edge, keeping ball centres away from the border.
    const int i = 6 + static_cast<int>(random.Below(kCells - 12));
    const int j = 6 + static_cast<int>(random.Below(kCells - 12));
    // The centre is raised only 0.7 radius above its grid vertex, so the lowest part of the ball
    // sits below that vertex's height.
    const Vec3 centre = vertex(i, j) + Vec3{0, 0.7f * radius, 0};
    const auto albedo = static_cast<float>(0.4 + 0.5 * random.Uniform());
    std::vector<std::array<Vec3, 3>> faces;
    const Vec3 px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
    // The 8 octahedron faces, four around each pole.
    for (const Vec3 top : {py, ny}) {
      faces.push_back({top, px, pz});
      faces.push_back({top, pz, nx});
      faces.push_back({top, nx, nz});
      faces.push_back({top, nz, px});
    }
    // Each level replaces every face by four, using midpoints normalized back onto the unit
    // sphere: 8, 32, 128, then 512 faces. Four balls bring the scene to 2048 + 4 * 512 = 4096
    // triangles.
    for (int level = 0; level < 3; ++level) {
      std::vector<std::array<Vec3, 3>> split;
      for (const auto& f : faces) {
        const Vec3 ab = Normalize(f[0] + f[1]), bc = Normalize(f[1] + f[2]),
                   ca = Normalize(f[2] + f[0]);
        split.push_back({f[0], ab, ca});
        split.push_back({ab, f[1], bc});
        split.push_back({ca, bc, f[2]});
        split.push_back({ab, bc, ca});
      }
      faces = std::move(split);
    }
    for (const auto& f : faces) {
      scene.triangles.push_back(
          {centre + f[0] * radius, centre + f[1] * radius, centre + f[2] * radius, albedo});
    }
  }
  // The light and the camera are fixed; only the triangles and their albedos depend on the seed.
  scene.light = {8, 24, -10};
  scene.eye = {0, 13, -21};
  scene.target = {0, 0, 3};
  scene.spread = 0.6f;
  scene.size = kRaytraceImageSize;
  return scene;
}

// order_ starts as the identity and Build permutes it. prepared_ follows the final order, so a
// leaf's range [first, first + count) indexes prepared_ directly. An empty scene leaves nodes_
// empty, and Closest and Blocked then report no hit.
RayTracer::RayTracer(RayScene scene) : scene_(std::move(scene)) {
  const auto count = static_cast<uint32_t>(scene_.triangles.size());
  std::vector<Vec3> centres;
  for (uint32_t i = 0; i < count; ++i) {
    const RayScene::Triangle& t = scene_.triangles[i];
    centres.push_back((t.a + t.b + t.c) * (1.0f / 3));
    order_.push_back(i);
  }
  if (count > 0)
    Build(0, count, centres);
  for (const uint32_t i : order_)
    prepared_.push_back(Prepare(scene_.triangles[i]));
}

// Pushes the node before building its children, so nodes lie depth first: the first child is
// always at index + 1, and the second child's index is returned here and stored in `first`.
uint32_t RayTracer::Build(uint32_t first, uint32_t count, const std::vector<Vec3>& centres) {
  const auto index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({});
  const RayScene::Triangle& t0 = scene_.triangles[order_[first]];
  Vec3 low = t0.a, high = t0.a;
  // The triangles' bounds make the node's box; their centres' bounds choose the split axis.
  Vec3 centre_low = centres[order_[first]], centre_high = centre_low;
  for (uint32_t k = first; k < first + count; ++k) {
    const RayScene::Triangle& t = scene_.triangles[order_[k]];
    low = Min(low, Min(t.a, Min(t.b, t.c)));
    high = Max(high, Max(t.a, Max(t.b, t.c)));
    centre_low = Min(centre_low, centres[order_[k]]);
    centre_high = Max(centre_high, centres[order_[k]]);
  }
  if (count <= kLeafSize) {
    nodes_[index] = {low, high, first, count};
    return index;
  }
  const Vec3 extent = centre_high - centre_low;
  // The axis along which the centres spread most; ties prefer x, then y.
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
  // For 4096 triangles the halves are 2048 and 2048; for 5 triangles they are 2 and 3.
  const uint32_t half = count / 2;
  std::nth_element(order_.begin() + first, order_.begin() + first + half,
                   order_.begin() + first + count, [&](uint32_t a, uint32_t b) {
                     const float ca = Get(centres[a], axis), cb = Get(centres[b], axis);
                     // Breaking ties by index makes the order total, so which triangles fall into
                     // each half depends only on the centres and not on how nth_element is
                     // implemented.
                     return ca < cb || (ca == cb && a < b);
                   });
  // Built first, so it lands at index + 1; its returned index is not needed.
  Build(first, half, centres);
  const uint32_t second = Build(first + half, count - half, centres);
  nodes_[index] = {low, high, second, 0};
  return index;
}

// Front-to-back traversal. At an inner node it descends into the nearer child and pushes the other
// with its entry distance; it pops only boxes entered before the nearest hit so far. Each inner
// node descended pushes at most one entry, so the stack holds at most the tree's depth: 10 levels
// for 4096 triangles split into leaves of 4.
int32_t RayTracer::Closest(Vec3 origin, Vec3 direction, float& distance) const {
  const Vec3 inverse = Inverse(direction);
  int32_t hit = -1;
  uint32_t stack[64];
  float entries[64];
  int top = 0;
  if (nodes_.empty() || Enter(nodes_[0], origin, inverse, distance) == kFar)
    return -1;
  uint32_t at = 0;
  for (;;) {
    const Node& node = nodes_[at];
    if (node.count != 0) {
      for (uint32_t k = node.first; k < node.first + node.count; ++k) {
        float t;
        // Passing `distance` as the limit makes every later hit nearer than the last.
        if (Hit(prepared_[k], origin, direction, distance, t)) {
          distance = t;
          // A position in hierarchy order; order_ turns it back into the scene's index on return.
          hit = static_cast<int32_t>(k);
        }
      }
    } else {
      // The first child follows its parent; the second's index is stored in `first`.
      const uint32_t a = at + 1, b = node.first;
      float enter_a = Enter(nodes_[a], origin, inverse, distance);
      float enter_b = Enter(nodes_[b], origin, inverse, distance);
      if (enter_a != kFar || enter_b != kFar) {
        if (enter_b < enter_a) {  // the nearer first, the farther for later
          if (enter_a != kFar) {
            stack[top] = a;
            entries[top++] = enter_a;
          }
          at = b;
        } else {
          if (enter_b != kFar) {
            stack[top] = b;
            entries[top++] = enter_b;
          }
          at = a;
        }
        continue;
      }
    }
    // Back to the nearest box left for later that may still hold a nearer hit.
    for (;;) {
      if (top == 0)
        return hit < 0 ? -1 : static_cast<int32_t>(order_[static_cast<size_t>(hit)]);
      --top;
      // An entry distance recorded at push time that is not below the current nearest hit means
      // that box cannot hold a nearer one, so it is dropped.
      if (entries[top] < distance) {
        at = stack[top];
        break;
      }
    }
  }
}

// Any-hit search: there is no ordering, and it returns at the first triangle closer than `limit`.
// Boxes are tested when popped rather than when pushed.
bool RayTracer::Blocked(Vec3 origin, Vec3 direction, float limit) const {
  const Vec3 inverse = Inverse(direction);
  uint32_t stack[64];
  int top = 0;
  if (nodes_.empty())
    return false;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[stack[--top]];
    if (Enter(node, origin, inverse, limit) == kFar)
      continue;
    if (node.count != 0) {
      for (uint32_t k = node.first; k < node.first + node.count; ++k) {
        float t;
        if (Hit(prepared_[k], origin, direction, limit, t))
          return true;
      }
    } else {
      stack[top++] = node.first;
      // Pushed last, so the first child, at this node's index + 1, is visited next.
      stack[top++] = static_cast<uint32_t>(&node - nodes_.data()) + 1;
    }
  }
  return false;
}

Shade RayTracer::Pixel(int x, int y) const {
  const Camera camera(scene_);
  return ShadeRay(
      scene_, camera.eye, camera.Direction(x, y),
      [this](Vec3 o, Vec3 d, float& distance) { return Closest(o, d, distance); },
      [this](Vec3 o, Vec3 d, float limit) { return Blocked(o, d, limit); });
}

// Builds the camera once per tile. `out` must hold kRaytraceTileSize^2 shades, written row after
// row.
void RayTracer::RenderTile(int x, int y, Shade* out) const {
  const Camera camera(scene_);
  for (int row = y; row < y + kRaytraceTileSize; ++row) {
    for (int column = x; column < x + kRaytraceTileSize; ++column) {
      *out++ = ShadeRay(
          scene_, camera.eye, camera.Direction(column, row),
          [this](Vec3 o, Vec3 d, float& distance) { return Closest(o, d, distance); },
          [this](Vec3 o, Vec3 d, float limit) { return Blocked(o, d, limit); });
    }
  }
}

// Both callables write to the shared `clear`, so any unclear primary or shadow ray marks the whole
// pixel unclear.
BruteForcePixel TraceBruteForce(const RayScene& scene, int x, int y) {
  bool clear = true;
  // Whether the ray passes near an edge of a triangle it may meet within
  // (start, limit), or meets it near either end.
  auto near_edge = [&](const Crossing& c, float start, float limit) {
    if (c.t < start - kDistanceMargin || c.t > limit + kDistanceMargin)
      return false;
    // The smallest barycentric coordinate: negative outside the triangle, its size the distance to
    // the nearest edge. For u = 0.3 and v = 0.00005 it is 0.00005, within kEdgeMargin, so the
    // pixel is unclear.
    const float margin = std::min(std::min(c.u, c.v), 1 - c.u - c.v);
    const bool inside = margin >= 0;
    return std::abs(margin) < kEdgeMargin || (inside && (std::abs(c.t - start) < kDistanceMargin ||
                                                         std::abs(c.t - limit) < kDistanceMargin));
  };
  auto closest = [&](Vec3 origin, Vec3 direction, float& distance) {
    int32_t hit = -1;
    float second = kFar;
    for (size_t i = 0; i < scene.triangles.size(); ++i) {
      Crossing c;
      if (!CrossPlane(Prepare(scene.triangles[i]), origin, direction, c))
        continue;
      if (near_edge(c, kNearest, distance))
        clear = false;
      if (c.u < 0 || c.v < 0 || c.u + c.v > 1 || c.t <= kNearest || c.t >= kFar)
        continue;
      // Keeps the nearest and the second nearest distance seen, for the tie test below.
      if (c.t < distance) {
        second = distance;
        distance = c.t;
        hit = static_cast<int32_t>(i);
      } else {
        second = std::min(second, c.t);
      }
    }
    // The margin grows with the distance beyond 1: at distance 20 two hits closer than 0.002 make
    // the pixel unclear.
    if (hit >= 0 && second - distance < kDistanceMargin * std::max(1.0f, distance))
      clear = false;
    return hit;
  };
  auto blocked = [&](Vec3 origin, Vec3 direction, float limit) {
    bool any = false;
    // Keeps scanning after a blocker is found, so that near-edge crossings of later triangles
    // still clear the flag.
    for (const RayScene::Triangle& t : scene.triangles) {
      Crossing c;
      if (!CrossPlane(Prepare(t), origin, direction, c))
        continue;
      if (near_edge(c, kNearest, limit))
        clear = false;
      if (c.u >= 0 && c.v >= 0 && c.u + c.v <= 1 && c.t > kNearest && c.t < limit)
        any = true;
    }
    return any;
  };
  const Camera camera(scene);
  const Shade shade = ShadeRay(scene, camera.eye, camera.Direction(x, y), closest, blocked);
  return {shade, clear};
}

}  // namespace internal

namespace {

// Draws per tile. Unclear pixels are dropped, so a tile may keep fewer, and the same pixel can be
// drawn twice.
constexpr int kSamplesPerTile = 32;
// An absolute difference in brightness, not a relative one.
constexpr float kBrightnessTolerance = 1e-3f;

class RaytraceWorkload final : public CheckedWorkload {
 public:
  explicit RaytraceWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("raytrace")),
        tracer_(internal::RayScene::Generate(seed)),
        tile_(internal::kRaytraceTileSize * internal::kRaytraceTileSize) {
    // A different constant from the scene's, so the samples are not drawn from the scene's seed.
    SeededRandom random(seed ^ 0x73616d706c65ULL);
    for (int tile = 0; tile < internal::kRaytraceTiles; ++tile) {
      for (int k = 0; k < kSamplesPerTile; ++k) {
        const int x = static_cast<int>(random.Below(internal::kRaytraceTileSize));
        const int y = static_cast<int>(random.Below(internal::kRaytraceTileSize));
        const auto [tx, ty] = TileCorner(tile);
        const internal::BruteForcePixel pixel =
            internal::TraceBruteForce(tracer_.scene(), tx + x, ty + y);
        if (pixel.clear)
          samples_[tile].push_back({x, y, pixel.shade});
      }
    }
  }

  double RunUnit() override {
    const int tile = next_;
    next_ = (next_ + 1) % internal::kRaytraceTiles;
    const auto [tx, ty] = TileCorner(tile);
    tracer_.RenderTile(tx, ty, tile_.data());
    // Adds 0.1, far beyond the 1e-3 tolerance, to the first sample's pixel after rendering, so the
    // check below reports it.
    if (fault_ && !samples_[tile].empty()) {
      const Sample& s = samples_[tile].front();
      tile_[s.y * internal::kRaytraceTileSize + s.x].brightness += 0.1f;
    }
    // The triangle is compared first; the brightness is compared only when the triangles agree.
    for (const Sample& s : samples_[tile]) {
      const internal::Shade& got = tile_[s.y * internal::kRaytraceTileSize + s.x];
      const std::string where = "tile " + std::to_string(tile) + ", pixel (" +
                                std::to_string(tx + s.x) + ", " + std::to_string(ty + s.y) + "): ";
      if (got.triangle != s.expected.triangle) {
        Note(where + "hits triangle " + std::to_string(got.triangle) + ", expected " +
             std::to_string(s.expected.triangle));
      } else if (!(std::abs(got.brightness - s.expected.brightness) <= kBrightnessTolerance)) {
        char text[64];
        std::snprintf(text, sizeof text, "brightness %.4f, expected %.4f", double(got.brightness),
                      double(s.expected.brightness));
        Note(where + text);
      }
    }
    return internal::kRaytraceTileSize * internal::kRaytraceTileSize;
  }

 private:
  struct Sample {
    int x, y;  // within the tile
    internal::Shade expected;
  };
  // kAcross is 4, so tile 5 has its corner at (64, 64), and tiles run row after row.
  static std::pair<int, int> TileCorner(int tile) {
    constexpr int kAcross = internal::kRaytraceImageSize / internal::kRaytraceTileSize;
    return {tile % kAcross * internal::kRaytraceTileSize,
            tile / kAcross * internal::kRaytraceTileSize};
  }

  const bool fault_;
  const internal::RayTracer tracer_;
  // One list per tile, indexed by the tile number that RunUnit cycles through.
  std::vector<Sample> samples_[internal::kRaytraceTiles];
  // Reused by every unit, sized for one tile.
  std::vector<internal::Shade> tile_;
  int next_ = 0;
};

}  // namespace

WorkloadDefinition RaytraceWorkloadDefinition() {
  return {
      .name = "raytrace",
      .description = "single-precision ray tracing of 4096 triangles through a hierarchy",
      .unit = "pixels/s",
      .category = WorkloadCategory::kFloatingPoint,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 2608000.0,
      .reference_multi_throughput = 5081000.0,
      .create = MakeWorkload<RaytraceWorkload>,
  };
}

}  // namespace pacemeter::benchmark
