// The workloads: each runs, verifies its own result and catches a corrupted
// one (through the fault variant of the library), and its input follows
// from its seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_util.h"
#include "benchmark/workloads/aes_workload.h"
#include "benchmark/workloads/bzip2_workload.h"
#include "benchmark/workloads/generated_text.h"
#include "benchmark/workloads/image_workload.h"
#include "benchmark/workloads/json_workload.h"
#include "benchmark/workloads/lua_workload.h"
#include "benchmark/workloads/nbody_workload.h"
#include "benchmark/workloads/nn_workload.h"
#include "benchmark/workloads/raytrace_workload.h"
#include "benchmark/workloads/regex_workload.h"
#include "benchmark/workloads/route_workload.h"
#include "benchmark/workloads/sha1_workload.h"
#include "benchmark/workloads/sqlite_workload.h"
#include "benchmark/workloads/text_workload.h"
#include "benchmark/workloads/workload.h"
#include "benchmark/workloads/xml_workload.h"
#include "benchmark/workloads/zstd_workload.h"
#include "tests/support/fault_env.h"

namespace pacemeter::benchmark {
namespace {

TEST(WorkloadRegistryTest, ListsEveryWorkloadInRunOrderAndFindsThemByName) {
  const std::vector<std::string> expected = {"sha1",  "bzip2",    "sqlite", "json",  "text",
                                             "nbody", "zstd",     "lua",    "regex", "route",
                                             "image", "raytrace", "xml",    "aes",   "nn"};
  std::vector<std::string> names;
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    SCOPED_TRACE(std::string(workload.name));
    names.emplace_back(workload.name);
    EXPECT_EQ(FindWorkload(workload.name), &workload);
    EXPECT_FALSE(workload.description.empty());
    EXPECT_TRUE(workload.unit.ends_with("/s"));
    EXPECT_GT(workload.reference_throughput, 0);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FindWorkload("SHA1"), nullptr);
  EXPECT_EQ(FindWorkload(""), nullptr);
}

TEST(WorkloadTest, EveryWorkloadRunsUnitsAndVerifies) {
  for (const WorkloadDefinition& definition : AllWorkloads()) {
    SCOPED_TRACE(std::string(definition.name));
    std::unique_ptr<Workload> workload = definition.create(7);
    // More units than the sha1 buffers or bzip2 pieces in one turn would
    // need: the rotation must come back to the start correctly.
    for (int unit = 0; unit < 3; ++unit)
      EXPECT_GT(workload->RunUnit(), 0);
    EXPECT_EQ(workload->Verify(), "");
  }
}

// With the switch set, each workload's own check must report the
// corruption, in its own words.
TEST(WorkloadTest, EveryWorkloadCatchesItsCorruptedResult) {
  const struct {
    std::string name;
    std::string reason_start;
  } cases[] = {
      {"sha1", "digest of buffer 0 is "},
      {"bzip2", "piece 0 came back different at byte "},
      {"sqlite", "indexed lookup sum is "},
      {"json", "dump differs from the document at byte "},
      {"text", "wrapped text differs at byte "},
      {"nbody", "body 1 ended in another place"},
      {"route", "route 0 (node "},
      {"raytrace", "tile 0, pixel ("},
      {"nn", "image 0: class 1 scores "},
      {"lua", "script returned "},
      {"image", "digest of the filtered pixels is "},
      {"xml", "sum of the items' prices is "},
      {"zstd", "piece 0 came back different at byte "},
      {"regex", "pattern date matched "},
      {"aes", "record 0 did not open: its tag does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedFaultWorkload fault(c.name);
    std::unique_ptr<Workload> workload = FindWorkload(c.name)->create(1);
    workload->RunUnit();
    EXPECT_TRUE(workload->Verify().starts_with(c.reason_start)) << workload->Verify();
    // The switch names one workload: the others stay correct.
    const WorkloadDefinition* other = FindWorkload(c.name == "nbody" ? "sha1" : "nbody");
    std::unique_ptr<Workload> unaffected = other->create(1);
    unaffected->RunUnit();
    EXPECT_EQ(unaffected->Verify(), "");
  }
}

// Each thread's copy gets its own data from its seed, and the same seed
// gives the same data.
TEST(WorkloadTest, InputFollowsFromTheSeed) {
  EXPECT_EQ(internal::Sha1Input(3, 1), internal::Sha1Input(3, 1));
  EXPECT_NE(internal::Sha1Input(3, 1), internal::Sha1Input(4, 1));
  EXPECT_NE(internal::Sha1Input(3, 0), internal::Sha1Input(3, 1));

  EXPECT_EQ(internal::Bzip2Input(3), internal::Bzip2Input(3));
  EXPECT_NE(internal::Bzip2Input(3), internal::Bzip2Input(4));

  EXPECT_EQ(internal::MakeJsonDocument(3), internal::MakeJsonDocument(3));
  EXPECT_NE(internal::MakeJsonDocument(3), internal::MakeJsonDocument(4));

  EXPECT_EQ(internal::TextInput(3), internal::TextInput(3));
  EXPECT_NE(internal::TextInput(3), internal::TextInput(4));

  EXPECT_EQ(internal::MakeSqliteInput(3).lookup_codes, internal::MakeSqliteInput(3).lookup_codes);
  EXPECT_NE(internal::MakeSqliteInput(3).lookup_codes, internal::MakeSqliteInput(4).lookup_codes);

  EXPECT_EQ(internal::NBodySystem::Generate(3).x, internal::NBodySystem::Generate(3).x);
  EXPECT_NE(internal::NBodySystem::Generate(3).x, internal::NBodySystem::Generate(4).x);

  const internal::RoadNetwork roads = internal::RoadNetwork::Generate(3, 32);
  EXPECT_EQ(roads.x, internal::RoadNetwork::Generate(3, 32).x);
  EXPECT_EQ(roads.first_road, internal::RoadNetwork::Generate(3, 32).first_road);
  EXPECT_NE(roads.first_road, internal::RoadNetwork::Generate(4, 32).first_road);
  auto route_ends = [](uint64_t seed) {
    std::vector<uint32_t> ends;
    for (const internal::RoutePair& pair : internal::RoutePairs(seed, 100))
      ends.insert(ends.end(), {pair.from, pair.to});
    return ends;
  };
  EXPECT_EQ(route_ends(3), route_ends(3));
  EXPECT_NE(route_ends(3), route_ends(4));

  EXPECT_EQ(internal::RayScene::Generate(3).triangles, internal::RayScene::Generate(3).triangles);
  EXPECT_NE(internal::RayScene::Generate(3).triangles, internal::RayScene::Generate(4).triangles);

  EXPECT_EQ(internal::NnInput(3, 1).values, internal::NnInput(3, 1).values);
  EXPECT_NE(internal::NnInput(3, 1).values, internal::NnInput(4, 1).values);
  EXPECT_NE(internal::NnInput(3, 0).values, internal::NnInput(3, 1).values);
  EXPECT_EQ(internal::ConvNet::Generate(3).dense_weights,
            internal::ConvNet::Generate(3).dense_weights);
  EXPECT_NE(internal::ConvNet::Generate(3).convolutions[0].weights,
            internal::ConvNet::Generate(4).convolutions[0].weights);
  EXPECT_EQ(internal::MakeLuaInput(3).numbers, internal::MakeLuaInput(3).numbers);
  EXPECT_EQ(internal::MakeLuaInput(3).words, internal::MakeLuaInput(3).words);
  EXPECT_NE(internal::MakeLuaInput(3).numbers, internal::MakeLuaInput(4).numbers);

  EXPECT_EQ(internal::GenerateImage(3, 64, 48), internal::GenerateImage(3, 64, 48));
  EXPECT_NE(internal::GenerateImage(3, 64, 48), internal::GenerateImage(4, 64, 48));

  EXPECT_EQ(internal::MakeXmlDocument(3).text, internal::MakeXmlDocument(3).text);
  EXPECT_EQ(internal::MakeXmlDocument(3).queried_ids, internal::MakeXmlDocument(3).queried_ids);
  EXPECT_NE(internal::MakeXmlDocument(3).text, internal::MakeXmlDocument(4).text);
  EXPECT_EQ(internal::ZstdInput(3), internal::ZstdInput(3));
  EXPECT_NE(internal::ZstdInput(3), internal::ZstdInput(4));

  EXPECT_EQ(internal::RegexLogText(3, 5000), internal::RegexLogText(3, 5000));
  EXPECT_NE(internal::RegexLogText(3, 5000), internal::RegexLogText(4, 5000));

  const internal::AesInput aes = internal::MakeAesInput(3), aes_again = internal::MakeAesInput(3);
  EXPECT_EQ(aes.key, aes_again.key);
  EXPECT_EQ(aes.plaintext, aes_again.plaintext);
  ASSERT_EQ(aes.records.size(), aes_again.records.size());
  EXPECT_EQ(aes.records.back().nonce, aes_again.records.back().nonce);
  EXPECT_EQ(aes.records.back().associated, aes_again.records.back().associated);
  EXPECT_NE(aes.key, internal::MakeAesInput(4).key);
  EXPECT_NE(aes.plaintext, internal::MakeAesInput(4).plaintext);
}

TEST(GeneratedTextTest, FillsTheSizeWithWholeWordsAndValidUtf8) {
  for (const TextScript script : {TextScript::kLatin, TextScript::kMultilingual}) {
    for (const size_t size : {size_t{1}, size_t{50}, size_t{4096}, size_t{100000}}) {
      SCOPED_TRACE(std::to_string(size) + (script == TextScript::kLatin ? " latin" : " multi"));
      const std::string text = GenerateText(9, size, script);
      EXPECT_LE(text.size(), size);
      EXPECT_GE(text.size() + 64, size);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n');
      EXPECT_TRUE(IsValidUtf8(text));
      const bool ascii = std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (script == TextScript::kLatin) {
        EXPECT_TRUE(ascii);
      } else if (size >= 4096) {
        EXPECT_FALSE(ascii);
      }
    }
  }
}

TEST(TextWorkloadTest, CheckWrappedFindsLostWordsAndLongLines) {
  const struct {
    std::string original, wrapped;
    std::string expected;
  } cases[] = {
      {"aa bb cc", "aa bb \ncc", ""},
      {"aa bb\ncc dd", "aa\nbb\ncc\ndd\n", ""},
      {"aa bb", "aa\nbc", "word 2 is \"bc\", expected \"bb\""},
      {"aa bb cc", "aa bb", "2 words, expected 3"},
      {"aaaa bbbb", "aaaa bbbb", "line 1 has 9 bytes"},
      // A word wider than the line stands alone, however long.
      {"aaaa bbbbbbbbbb", "aaaa\nbbbbbbbbbb", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrapped);
    EXPECT_EQ(internal::CheckWrapped(c.original, c.wrapped, 8), c.expected);
  }
}

// The integrator is right, not only repeatable: the innermost planet orbits
// at about 1 AU, so in G = 4 pi^2 units one year brings it back to where it
// started, and the energy barely moves.
TEST(NBodyWorkloadTest, InnermostPlanetCompletesAnOrbitInAYear) {
  internal::NBodySystem system = internal::NBodySystem::Generate(5);
  const double x = system.x[1], y = system.y[1];
  const double radius = std::hypot(x, y);
  const double energy = system.Energy();
  // A period of radius^1.5 years.
  const int steps = static_cast<int>(std::lround(std::pow(radius, 1.5) / internal::kNBodyTimeStep));
  system.Advance(steps / 2, internal::kNBodyTimeStep);
  EXPECT_NEAR(system.x[1], -x, 0.02 * radius);  // half way: the opposite side
  EXPECT_NEAR(system.y[1], -y, 0.02 * radius);
  system.Advance(steps - steps / 2, internal::kNBodyTimeStep);
  EXPECT_NEAR(system.x[1], x, 0.02 * radius);
  EXPECT_NEAR(system.y[1], y, 0.02 * radius);
  EXPECT_LT(std::abs((system.Energy() - energy) / energy), 1e-7);
}

// Both searches against relaxing every road until nothing changes, from a
// few sources to every node of a small generated network; and a hand-made
// one where the long way round is the cheap one and a node has no roads.
TEST(RouteWorkloadTest, SearchesFindTheCheapestRoutes) {
  const internal::RoadNetwork network = internal::RoadNetwork::Generate(5, 40);
  internal::RouteSearch search(network);
  for (const uint32_t from : {0u, 777u, 1599u}) {
    std::vector<uint64_t> distance(network.nodes(), UINT64_MAX);
    distance[from] = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (uint32_t n = 0; n < network.nodes(); ++n) {
        if (distance[n] == UINT64_MAX)
          continue;
        for (uint32_t r = network.first_road[n]; r < network.first_road[n + 1]; ++r) {
          const internal::RoadNetwork::Road road = network.roads[r];
          if (distance[n] + road.cost < distance[road.to]) {
            distance[road.to] = distance[n] + road.cost;
            changed = true;
          }
        }
      }
    }
    for (uint32_t to = 0; to < network.nodes(); to += 7) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      ASSERT_NE(distance[to], UINT64_MAX);  // every row is whole: all connect
      EXPECT_EQ(search.Dijkstra(from, to), distance[to]);
      EXPECT_EQ(search.AStar(from, to), distance[to]);
    }
  }

  // 0 (0, 0) -- 1 (100, 0) straight for 300, or through 2 (50, 50) for
  // 71 + 71; 3 has no roads.
  const internal::RoadNetwork hand = internal::RoadNetwork::FromRoads(
      {0, 100, 50, 500}, {0, 0, 50, 500}, {{0, 1, 300}, {0, 2, 71}, {2, 1, 71}});
  internal::RouteSearch small(hand);
  const struct {
    uint32_t from, to, expected;
  } cases[] = {{0, 1, 142}, {1, 0, 142}, {0, 2, 71}, {2, 2, 0}, {0, 3, internal::kNoRoute}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(small.Dijkstra(c.from, c.to), c.expected);
    EXPECT_EQ(small.AStar(c.from, c.to), c.expected);
  }
}

// Routes differ in length, so each counts by its work: units that hold
// long routes count more than units of short ones, and a whole pass over the
// routes counts exactly their number. The settled counts are the searches'
// own: A* settles fewer nodes than Dijkstra on the same route.
TEST(RouteWorkloadTest, ARouteCountsByItsWork) {
  const internal::RoadNetwork network = internal::RoadNetwork::Generate(5, 40);
  internal::RouteSearch search(network);
  (void)search.Dijkstra(0, 1599);
  const uint32_t dijkstra = search.settled();
  (void)search.AStar(0, 1599);
  EXPECT_GT(search.settled(), 0u);
  EXPECT_LT(search.settled(), dijkstra);

  std::unique_ptr<Workload> workload = FindWorkload("route")->create(1);
  const int units = internal::kRoutePairs / internal::kRoutesPerUnit;
  double pass = 0, least = 1e9, most = 0;
  for (int unit = 0; unit < units; ++unit) {
    const double amount = workload->RunUnit();
    pass += amount;
    least = std::min(least, amount);
    most = std::max(most, amount);
  }
  EXPECT_NEAR(pass, internal::kRoutePairs, 1e-9);
  EXPECT_GT(most, 1.5 * least);
  EXPECT_EQ(workload->Verify(), "");
}

// A pixel looking straight at the middle of a floor lit from above: the
// albedo times the ambient light plus the cosine of the light's angle,
// worked out by hand; in a blocker's shadow only the ambient light; looking
// level over the floor, the sky. The hierarchy and the brute-force trace
// must both say so.
TEST(RaytraceWorkloadTest, PixelsOfAHandMadeScene) {
  using internal::Vec3;
  const internal::RayScene::Triangle floor{{-30, 0, -20}, {30, 0, -20}, {0, 0, 40}, 0.5f};
  const internal::RayScene::Triangle blocker{{-1, 5, -1}, {1, 5, -1}, {0, 5, 1}, 0.9f};
  const struct {
    const char* name;
    Vec3 light, target;
    bool blocked;
    float brightness;
    int32_t triangle;
  } cases[] = {
      {"light overhead", {0, 10, 0}, {0, 0, 0}, false, 0.5f * (0.1f + 1), 0},
      {"light at 45 degrees", {10, 10, 0}, {0, 0, 0}, false, 0.5f * (0.1f + 0.70710678f), 0},
      {"in the shadow", {0, 10, 0}, {0, 0, 0}, true, 0.5f * 0.1f, 0},
      {"over the floor", {0, 10, 0}, {0, 5, 0}, false, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    internal::RayScene scene;
    scene.triangles = {floor};
    if (c.blocked)
      scene.triangles.push_back(blocker);
    scene.light = c.light;
    scene.eye = {0, 5, -5};
    scene.target = c.target;
    scene.spread = 0.5f;
    scene.size = 1;  // the one pixel looks at the target
    const internal::Shade traced = internal::RayTracer(scene).Pixel(0, 0);
    EXPECT_NEAR(traced.brightness, c.brightness, 1e-5);
    EXPECT_EQ(traced.triangle, c.triangle);
    const internal::BruteForcePixel brute = internal::TraceBruteForce(scene, 0, 0);
    EXPECT_TRUE(brute.clear);
    EXPECT_NEAR(brute.shade.brightness, c.brightness, 1e-5);
    EXPECT_EQ(brute.shade.triangle, c.triangle);
  }
}

// A ray onto the edge two floor triangles share may hit either in another
// order of rounding: the brute-force trace calls it unclear, so the
// workload never checks such a pixel, while the brightness is the same.
TEST(RaytraceWorkloadTest, RayOntoASharedEdgeIsNotClear) {
  internal::RayScene scene;
  scene.triangles = {{{-30, 0, -30}, {30, 0, 30}, {30, 0, -30}, 0.5f},
                     {{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, 0.5f}};
  scene.light = {0, 10, 0};
  scene.eye = {0, 5, -5};
  scene.target = {0, 0, 0};  // on the diagonal x = z
  scene.spread = 0.5f;
  scene.size = 1;
  const internal::BruteForcePixel brute = internal::TraceBruteForce(scene, 0, 0);
  EXPECT_FALSE(brute.clear);
  EXPECT_NEAR(brute.shade.brightness, 0.55f, 1e-5);
  EXPECT_NEAR(internal::RayTracer(scene).Pixel(0, 0).brightness, 0.55f, 1e-5);
  // Moved off the edge, the same ray is clear.
  scene.target = {0.5f, 0, 0};
  EXPECT_TRUE(internal::TraceBruteForce(scene, 0, 0).clear);
}

// The hierarchy against the brute-force trace over a whole small image of
// the workload's scene: every clear pixel alike, and nearly all clear.
TEST(RaytraceWorkloadTest, HierarchyAgreesWithBruteForce) {
  internal::RayScene scene = internal::RayScene::Generate(2);
  scene.size = 48;
  const internal::RayTracer tracer(scene);
  int clear = 0, sky = 0, shadow = 0;
  for (int y = 0; y < scene.size; ++y) {
    for (int x = 0; x < scene.size; ++x) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      const internal::BruteForcePixel brute = internal::TraceBruteForce(scene, x, y);
      if (!brute.clear)
        continue;
      ++clear;
      const internal::Shade traced = tracer.Pixel(x, y);
      ASSERT_EQ(traced.triangle, brute.shade.triangle);
      ASSERT_NEAR(traced.brightness, brute.shade.brightness, 1e-4);
      sky += traced.triangle < 0;
      if (traced.triangle >= 0) {
        const float albedo = scene.triangles[static_cast<size_t>(traced.triangle)].albedo;
        shadow += traced.brightness == albedo * internal::kAmbientLight;
      }
    }
  }
  EXPECT_GT(clear, scene.size * scene.size * 95 / 100);
  // The image shows sky, lit ground and shadows.
  EXPECT_GT(sky, 0);
  EXPECT_GT(shadow, 0);
  EXPECT_LT(sky + shadow, clear);
}

// One 2 x 2 channel through a convolution of the middle and the lower right
// taps, bias -3: 1+4-3, 2-3, 3-3, 4-3 -> ReLU 2, 0, 0, 1 -> pooled 2; the
// dense layer's weights 2 and -1 and bias 0.5 and 0 give 4.5 and -2.
TEST(NnWorkloadTest, HandWorkedNetwork) {
  internal::ConvNet net;
  net.input_channels = 1;
  net.input_size = 2;
  net.convolutions.push_back({1, 1, {0, 0, 0, 0, 1, 0, 0, 0, 1}, {-3}});
  net.classes = 2;
  net.dense_weights = {2, -1};
  net.dense_bias = {0.5f, 0};
  const internal::NnImage image{1, 2, {1, 2, 3, 4}};
  internal::ConvNet::Buffers buffers;
  EXPECT_EQ(net.Infer(image, buffers), (std::vector<float>{4.5f, -2}));
  EXPECT_EQ(net.InferReference(image), (std::vector<double>{4.5, -2}));
}

TEST(NnWorkloadTest, CompareScoresAllowsRoundingButNotMore) {
  const std::vector<double> reference = {0.5, 20.0, -3.0, 19.99};
  const struct {
    std::vector<float> scores;
    std::string expected;
  } cases[] = {
      {{0.5f, 20.0f, -3.0f, 19.99f}, ""},
      // 1e-3 of the largest score, 0.02, either way.
      {{0.515f, 19.99f, -3.015f, 20.0f}, ""},  // the close second may come first
      {{0.53f, 20.0f, -3.0f, 19.99f}, "class 0 scores 0.5300, expected 0.5000 (within 0.0200)"},
      {{0.5f, 20.0f, -3.0f, 19.99f, 1.0f}, "5 scores, expected 4"},
      {{21.0f, 20.0f, -3.0f, 19.99f},
       "class 0 scores highest (21.0000), expected class 1 (20.0000)"},
      {{0.5f, std::nanf(""), -3.0f, 19.99f},
       "class 1 scores nan, expected 20.0000 (within 0.0200)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(internal::CompareScores(c.scores, reference), c.expected);
  }
}

// The generated mix holds what makes compression work: stretches it shrinks
// a lot and stretches it cannot shrink at all.
TEST(ZstdWorkloadTest, InputMixesEveryKindOfData) {
  const std::string data = internal::ZstdInput(2);
  ASSERT_EQ(data.size(), internal::kZstdPieceSize * internal::kZstdPieces);
  EXPECT_NE(data.find(" level=warn value="), std::string::npos);  // records
  size_t run = 1, longest = 1;
  for (size_t at = 1; at < data.size(); ++at) {
    run = data[at] == data[at - 1] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  EXPECT_GE(longest, 1024u);  // runs of one byte
  // Random bytes: about every byte value shows up in a piece.
  std::vector<bool> seen(256);
  for (const char c : data.substr(0, internal::kZstdPieceSize))
    seen[static_cast<unsigned char>(c)] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

// Counts made by hand-written scanners, for the patterns simple enough to
// scan for: a date is DDDD-DD-DD, found left to right without overlap; a
// key=value pair is a word character before an "=" with something after
// it, at most once per blank-separated token (the value runs to the blank).
int64_t DatesByHand(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int64_t count = 0;
  for (size_t at = 0; at + 10 <= text.size();) {
    const std::string_view s = text.substr(at, 10);
    const bool date = digit(s[0]) && digit(s[1]) && digit(s[2]) && digit(s[3]) && s[4] == '-' &&
                      digit(s[5]) && digit(s[6]) && s[7] == '-' && digit(s[8]) && digit(s[9]);
    at += date ? 10 : 1;
    count += date;
  }
  return count;
}

int64_t PairsByHand(std::string_view text) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  int64_t count = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view token = text.substr(at, end - at);
    for (size_t equals = 1; equals + 1 < token.size(); ++equals) {
      if (token[equals] == '=' && word(token[equals - 1])) {
        ++count;
        break;
      }
    }
    at = end + 1;
  }
  return count;
}

size_t PatternIndex(std::string_view name) {
  for (size_t i = 0; i < internal::kRegexPatternCount; ++i) {
    if (internal::kRegexPatterns[i].name == name)
      return i;
  }
  ADD_FAILURE() << "no pattern " << name;
  return 0;
}

TEST(RegexWorkloadTest, CountsMatchHandWrittenScannersAndTheInterpreter) {
  // As much text as a unit's.
  const std::string text = internal::RegexLogText(5, internal::kRegexPieceSize);
  ASSERT_GT(text.size(), internal::kRegexPieceSize - 1000);
  internal::RegexMatcher jit(/*jit=*/true), interpreter(/*jit=*/false);
  EXPECT_FALSE(interpreter.jit());

  const int64_t dates = DatesByHand(text), pairs = PairsByHand(text);
  EXPECT_GT(dates, 100);
  EXPECT_GT(pairs, 100);
  for (internal::RegexMatcher* matcher : {&jit, &interpreter}) {
    SCOPED_TRACE(matcher->jit() ? "JIT" : "interpreter");
    EXPECT_EQ(matcher->Count(PatternIndex("date"), text), dates);
    EXPECT_EQ(matcher->Count(PatternIndex("key=value"), text), pairs);
  }
  // Every pattern finds something, and the JIT's code (where there is one)
  // counts as the interpreter does.
  for (size_t i = 0; i < internal::kRegexPatternCount; ++i) {
    SCOPED_TRACE(std::string(internal::kRegexPatterns[i].name));
    const int64_t count = interpreter.Count(i, text);
    EXPECT_GT(count, 0);
    EXPECT_EQ(jit.Count(i, text), count);
  }
}

TEST(RegexWorkloadTest, PatternsMatchWhatTheyAreNamedFor) {
  const struct {
    std::string_view pattern, text;
    int64_t count;
  } cases[] = {
      {"ipv4", "from 10.0.3.7 port 22", 1},
      {"ipv4", "255.255.255.255 and 0.0.0.0", 2},
      {"ipv4", "10.0.3.256 1.2.3 1.2.3.4.", 1},
      {"ipv4", "version 7.81.0 at 192.168.1.1]:25", 1},
      {"date", "2026-03-14T06:12:09 and 2026-3-14", 1},
      {"key=value", "level=info took_ms=12 a= =b", 2},
      {"key=value", "to=<a@b.org>, status=sent", 2},
      {"mail", "to=<alice.bob@mail.example.com>, x@y, a@b.c", 2},
      {"error", "Failed, ERROR: timeout; failures denied", 4},
      {"error", "errors fail failure", 2},
      {"error", "", 0},
  };
  internal::RegexMatcher matcher(/*jit=*/true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " in \"" + std::string(c.text) + "\"");
    EXPECT_EQ(matcher.Count(PatternIndex(c.pattern), c.text), c.count);
  }
}

}  // namespace
}  // namespace pacemeter::benchmark
