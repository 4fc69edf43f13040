// The "route" workload: shortest routes on a generated road network, for
// the integer units: pointer chasing through a graph too large for the
// caches, as navigation does. The network is a 1024 x 1024 grid of
// crossings (1,048,576 nodes) with jittered coordinates, one north-south
// road in five missing (every row stays whole, so all nodes connect), and every 32nd row and column
// a highway that costs a third as much per unit of length; a road's cost is an integer. One unit
// answers 4 point-to-point routes between seeded pairs, each twice: by Dijkstra's algorithm and by
// A* (its heuristic the straight-line distance, which no route can beat). Amount: 4 routes,
// each weighed by its work (the nodes its two searches settle) against the
// mean route's, so that a sample counts the same whichever routes it holds.
//
// Working set per thread: about 50 MiB (the network's 3.8 million directed
// roads, its coordinates and one search's distances), 60 MiB at most while
// it is created.
//
// Every route's two answers must equal each other and the distance found
// when the workload was created:
//   "route 5 (node 1200 to node 51877): Dijkstra 20418, A* 20419, expected 20418"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_ROUTE_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_ROUTE_WORKLOAD_H_

#include <array>
#include <cstdint>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition RouteWorkloadDefinition();

namespace internal {

inline constexpr int kRouteGridSize = 1024;
inline constexpr int kRoutePairs = 64;
inline constexpr int kRoutesPerUnit = 4;
// No route: the two nodes are not connected.
inline constexpr uint32_t kNoRoute = UINT32_MAX;

// A directed road graph in compressed rows: node n's roads are
// roads[first_road[n]] to roads[first_road[n + 1] - 1].
struct RoadNetwork {
  struct Road {
    uint32_t to;
    uint32_t cost;
  };
  std::vector<int32_t> x, y;  // the crossings' coordinates
  std::vector<uint32_t> first_road;
  std::vector<Road> roads;

  [[nodiscard]] uint32_t nodes() const { return static_cast<uint32_t>(x.size()); }

  // The network of the workload created with `seed`, `size` x `size`
  // crossings (the workload's is kRouteGridSize).
  [[nodiscard]] static RoadNetwork Generate(uint64_t seed, int size);
  // A network of the nodes' coordinates and the undirected roads given as
  // {a, b, cost}; each road is no cheaper than its straight-line length.
  [[nodiscard]] static RoadNetwork FromRoads(std::vector<int32_t> x,
                                             std::vector<int32_t> y,
                                             const std::vector<std::array<uint32_t, 3>>& roads);
};

// The distance tables and queue of one thread's searches, kept from one
// search to the next so that a search touches only the nodes it reaches.
class RouteSearch {
 public:
  explicit RouteSearch(const RoadNetwork& network);
  // The cost of the cheapest route from `from` to `to`, or kNoRoute.
  [[nodiscard]] uint32_t Dijkstra(uint32_t from, uint32_t to);
  [[nodiscard]] uint32_t AStar(uint32_t from, uint32_t to);
  // The nodes the last search settled: its work, the same on every machine.
  [[nodiscard]] uint32_t settled() const { return settled_; }

 private:
  uint32_t Search(uint32_t from, uint32_t to, bool guided);
  const RoadNetwork& network_;
  uint32_t settled_ = 0;
  std::vector<uint32_t> distance_;
  std::vector<uint32_t> stamp_;  // which search reached or settled each node
  uint32_t search_ = 0;
  std::vector<uint64_t> queue_;  // (estimate << 32 | node), a min-heap
};

struct RoutePair {
  uint32_t from, to;
};

// The pairs the workload created with `seed` asks routes for, on its network.
[[nodiscard]] std::vector<RoutePair> RoutePairs(uint64_t seed, int size);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_ROUTE_WORKLOAD_H_
