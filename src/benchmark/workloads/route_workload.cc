#include "benchmark/workloads/route_workload.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

// Crossings 100 apart, each moved by up to 30 either way.
constexpr int32_t kSpacing = 100;
constexpr uint32_t kJitter = 61;
constexpr int kHighwayEvery = 32;
// Cost per unit of length.
constexpr uint32_t kRoadCost = 3;
constexpr uint32_t kHighwayCost = 1;
// Farthest a pair's nodes lie apart, in crossings along each axis.
constexpr int kPairReach = 40;

// The largest r with r * r <= value, exact whatever the floating-point
// square root gives, so the heuristic is the same on every processor and
// build.
uint32_t FloorSqrt(uint64_t value) {
  auto r = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
  while (r * r > value)
    --r;
  while ((r + 1) * (r + 1) <= value)
    ++r;
  return static_cast<uint32_t>(r);
}

uint64_t SquaredDistance(const RoadNetwork& network, uint32_t a, uint32_t b) {
  const int64_t dx = network.x[a] - network.x[b];
  const int64_t dy = network.y[a] - network.y[b];
  return static_cast<uint64_t>(dx * dx + dy * dy);
}

// The straight-line length rounded up, so that a road's cost is never less
// than the distance it covers.
uint32_t Length(const RoadNetwork& network, uint32_t a, uint32_t b) {
  const uint64_t squared = SquaredDistance(network, a, b);
  const uint32_t root = FloorSqrt(squared);
  return uint64_t{root} * root == squared ? root : root + 1;
}

}  // namespace

RoadNetwork RoadNetwork::Generate(uint64_t seed, int size) {
  SeededRandom random(seed);
  const auto n = static_cast<uint32_t>(size);
  RoadNetwork network;
  network.x.resize(size_t{n} * n);
  network.y.resize(size_t{n} * n);
  const auto jitter = [&random] {
    return static_cast<int32_t>(random.Below(kJitter)) - static_cast<int32_t>(kJitter / 2);
  };
  for (uint32_t row = 0; row < n; ++row) {
    for (uint32_t column = 0; column < n; ++column) {
      network.x[row * n + column] = static_cast<int32_t>(column) * kSpacing + jitter();
      network.y[row * n + column] = static_cast<int32_t>(row) * kSpacing + jitter();
    }
  }
  // Which north-south roads there are; whole rows keep every node
  // connected whatever goes missing here.
  std::vector<bool> southward(size_t{n} * n);
  for (uint32_t node = 0; node + n < n * n; ++node)
    southward[node] = node % n % kHighwayEvery == 0 || random.Below(5) != 0;
  // Every road is visited twice, to count each node's and then to write
  // them, so that no list of all the roads is ever held beside the network.
  auto each_road = [&](auto&& add) {
    for (uint32_t node = 0; node < n * n; ++node) {
      const uint32_t row = node / n, column = node % n;
      if (column + 1 < n)
        add(node, node + 1, row % kHighwayEvery == 0 ? kHighwayCost : kRoadCost);
      if (southward[node])
        add(node, node + n, column % kHighwayEvery == 0 ? kHighwayCost : kRoadCost);
    }
  };
  network.first_road.assign(size_t{n} * n + 1, 0);
  each_road([&](uint32_t a, uint32_t b, uint32_t) {
    ++network.first_road[a + 1];
    ++network.first_road[b + 1];
  });
  for (uint32_t node = 0; node < n * n; ++node)
    network.first_road[node + 1] += network.first_road[node];
  network.roads.resize(network.first_road.back());
  std::vector<uint32_t> next(network.first_road.begin(), network.first_road.end() - 1);
  each_road([&](uint32_t a, uint32_t b, uint32_t cost_per_length) {
    const uint32_t cost = cost_per_length * Length(network, a, b);
    network.roads[next[a]++] = {b, cost};
    network.roads[next[b]++] = {a, cost};
  });
  return network;
}

RoadNetwork RoadNetwork::FromRoads(std::vector<int32_t> x,
                                   std::vector<int32_t> y,
                                   const std::vector<std::array<uint32_t, 3>>& roads) {
  RoadNetwork network;
  network.x = std::move(x);
  network.y = std::move(y);
  const uint32_t nodes = network.nodes();
  network.first_road.assign(nodes + 1, 0);
  for (const auto& road : roads) {
    ++network.first_road[road[0] + 1];
    ++network.first_road[road[1] + 1];
  }
  for (uint32_t n = 0; n < nodes; ++n)
    network.first_road[n + 1] += network.first_road[n];
  network.roads.resize(network.first_road[nodes]);
  std::vector<uint32_t> next(network.first_road.begin(), network.first_road.end() - 1);
  for (const auto& road : roads) {
    network.roads[next[road[0]]++] = {road[1], road[2]};
    network.roads[next[road[1]]++] = {road[0], road[2]};
  }
  return network;
}

RouteSearch::RouteSearch(const RoadNetwork& network)
    : network_(network), distance_(network.nodes()), stamp_(network.nodes(), 0) {}

uint32_t RouteSearch::Dijkstra(uint32_t from, uint32_t to) {
  return Search(from, to, false);
}

uint32_t RouteSearch::AStar(uint32_t from, uint32_t to) {
  return Search(from, to, true);
}

// One search, the queue ordered by the distance so far, plus for A* the
// straight-line distance left: never more than any route's cost (a road
// costs at least its length) and consistent, so the first time the target
// leaves the queue its distance is the cheapest.
uint32_t RouteSearch::Search(uint32_t from, uint32_t to, bool guided) {
  // Stamps below search_ are earlier searches'; search_ marks a node
  // reached, search_ + 1 one whose distance is final.
  if (search_ >= UINT32_MAX - 2) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    search_ = 0;
  }
  search_ += 2;
  const uint32_t reached = search_, settled = search_ + 1;
  auto remaining = [&](uint32_t node) {
    return guided ? FloorSqrt(SquaredDistance(network_, node, to)) : 0;
  };
  queue_.clear();
  settled_ = 0;
  distance_[from] = 0;
  stamp_[from] = reached;
  queue_.push_back(uint64_t{remaining(from)} << 32 | from);
  while (!queue_.empty()) {
    std::pop_heap(queue_.begin(), queue_.end(), std::greater<>());
    const auto node = static_cast<uint32_t>(queue_.back());
    queue_.pop_back();
    if (stamp_[node] == settled)
      continue;  // a stale entry: the node was reached more cheaply since
    stamp_[node] = settled;
    ++settled_;
    const uint32_t distance = distance_[node];
    if (node == to)
      return distance;
    const uint32_t end = network_.first_road[node + 1];
    for (uint32_t r = network_.first_road[node]; r < end; ++r) {
      const RoadNetwork::Road road = network_.roads[r];
      const uint32_t through = distance + road.cost;
      const uint32_t stamp = stamp_[road.to];
      if (stamp < reached || (stamp == reached && through < distance_[road.to])) {
        stamp_[road.to] = reached;
        distance_[road.to] = through;
        queue_.push_back(uint64_t{through + remaining(road.to)} << 32 | road.to);
        std::push_heap(queue_.begin(), queue_.end(), std::greater<>());
      }
    }
  }
  return kNoRoute;
}

std::vector<RoutePair> RoutePairs(uint64_t seed, int size) {
  SeededRandom random(seed ^ 0x726f757465ULL);
  std::vector<RoutePair> pairs;
  const auto n = static_cast<uint32_t>(size);
  const uint32_t reach = std::min<uint32_t>(kPairReach, n - 1);
  while (pairs.size() < kRoutePairs) {
    const uint32_t row = random.Below(n), column = random.Below(n);
    const int64_t to_row = int64_t{row} + random.Below(2 * reach + 1) - reach;
    const int64_t to_column = int64_t{column} + random.Below(2 * reach + 1) - reach;
    if (to_row < 0 || to_row >= n || to_column < 0 || to_column >= n)
      continue;
    pairs.push_back({row * n + column, static_cast<uint32_t>(to_row * n + to_column)});
  }
  return pairs;
}

}  // namespace internal

namespace {

class RouteWorkload final : public CheckedWorkload {
 public:
  explicit RouteWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("route")),
        network_(internal::RoadNetwork::Generate(seed, internal::kRouteGridSize)),
        pairs_(internal::RoutePairs(seed, internal::kRouteGridSize)),
        search_(network_) {
    // The expected distances: Dijkstra's, from its own searcher. Routes
    // differ in length many times over, and a sample holds a few passes over
    // them and part of one, so each route counts by its work: the nodes both
    // searches settle, against the mean route's (a whole pass is still
    // kRoutePairs routes).
    internal::RouteSearch first(network_);
    double total_work = 0;
    for (const internal::RoutePair& pair : pairs_) {
      expected_.push_back(first.Dijkstra(pair.from, pair.to));
      double work = first.settled();
      (void)first.AStar(pair.from, pair.to);
      work += first.settled();
      weight_.push_back(work);
      total_work += work;
    }
    for (double& weight : weight_)
      weight *= static_cast<double>(pairs_.size()) / total_work;
  }

  double RunUnit() override {
    double routes = 0;
    for (int i = 0; i < internal::kRoutesPerUnit; ++i) {
      const size_t index = next_;
      routes += weight_[index];
      next_ = (next_ + 1) % pairs_.size();
      const internal::RoutePair pair = pairs_[index];
      const uint32_t dijkstra = search_.Dijkstra(pair.from, pair.to);
      uint32_t a_star = search_.AStar(pair.from, pair.to);
      if (fault_)
        ++a_star;
      if (dijkstra != expected_[index] || a_star != expected_[index]) {
        Note("route " + std::to_string(index) + " (node " + std::to_string(pair.from) +
             " to node " + std::to_string(pair.to) + "): Dijkstra " + std::to_string(dijkstra) +
             ", A* " + std::to_string(a_star) + ", expected " + std::to_string(expected_[index]));
      }
    }
    return routes;
  }

 private:
  const bool fault_;
  const internal::RoadNetwork network_;
  const std::vector<internal::RoutePair> pairs_;
  std::vector<uint32_t> expected_;
  std::vector<double> weight_;  // each route's work over the mean route's
  internal::RouteSearch search_;
  size_t next_ = 0;
};

}  // namespace

WorkloadDefinition RouteWorkloadDefinition() {
  return {
      .name = "route",
      .description = "shortest routes on a road network of a million nodes, Dijkstra and A*",
      .unit = "routes/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 1629.0,
      .reference_multi_throughput = 2984.0,
      .create = MakeWorkload<RouteWorkload>,
  };
}

}  // namespace pacemeter::benchmark
