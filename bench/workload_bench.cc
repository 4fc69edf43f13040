// workload_bench: what the harness costs and how the workloads scale.
//
// For each workload, in rounds (default 5), interleaved so that machine
// noise falls on every figure alike:
//   harness   MeasurePhase on that workload alone: its single-threaded and
//             its multi-threaded throughput (2 threads unless --threads N)
//   library   the same work on the same input, done by the library (or
//             libbz2, SQLite, jansson, libzstd, PCRE2, Lua, libjpeg with the
//             workload's own filters, Expat with its query handlers, Mbed
//             TLS through the workload's own cipher wrapper; for
//             route, raytrace and nn the workload's own searches, tracer and
//             network) alone in a minimal loop without any check, for as
//             long as a phase
//   openssl   for sha1 also OpenSSL's SHA-1 over the same buffers
// and prints medians with the ratios harness/library (target >= 0.98) and
// multi/single (target >= 0.9 x threads for sha1 and nbody). Each ratio is
// the median of the ratios within one round, whose figures were measured
// seconds apart, so a machine whose load drifts still gives fair ratios.
// The median single-threaded harness throughputs are the figures the
// workloads' reference throughputs are taken from.
//
// With --sha1-paths it measures instead the sha1 workload through the
// harness (single-threaded) on each SHA-1 path this processor runs, chosen
// by the library's own dispatch while a CPUID source that clears feature
// bits stands in for the processor:
//   SHA-NI     nothing cleared
//   AVX2       SHA cleared, as on a processor without the SHA instructions
//   SSSE3      SHA and AVX2 cleared
//   portable   SHA and SSSE3 cleared: the only path such processors had
//              before the vector paths
// and prints the medians with each one's ratio to the portable figure of the
// same round. The CPUID seam exists for tests; only this program uses it
// outside them, and nothing of it reaches the benchmark program.
//
// usage: workload_bench [--rounds N] [--seconds S] [--threads N] [--sha1-paths]

// OpenSSL's low-level SHA-1 calls its assembly directly.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <bzlib.h>
#include <cpuid.h>
#include <openssl/sha.h>
#include <sqlite3.h>
#include <zstd.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/console_message.h"
#include "base/cpu/cpuid.h"
#include "base/crypto/processor_features.h"
#include "base/crypto/sha1.h"
#include "base/json.h"
#include "base/string_util.h"
#include "benchmark/workloads/aes_workload.h"
#include "benchmark/workloads/bzip2_workload.h"
#include "benchmark/workloads/harness.h"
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
#include "benchmark/workloads/xml_workload.h"
#include "benchmark/workloads/zstd_workload.h"

using namespace pacemeter;             // NOLINT: a program of its own
using namespace pacemeter::benchmark;  // NOLINT
namespace wl = pacemeter::benchmark::internal;

namespace {

using Clock = std::chrono::steady_clock;

// Runs `unit` (which returns its amount) until `seconds` have passed, at
// least once; returns amount per second.
double Throughput(double seconds, const std::function<double()>& unit) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  double amount = 0;
  Clock::time_point now;
  do {
    amount += unit();
    now = Clock::now();
  } while (now < deadline);
  return amount / std::chrono::duration<double>(now - start).count();
}

double Sha1Library(double seconds) {
  std::vector<uint8_t> buffers[wl::kSha1BufferCount];
  for (int i = 0; i < wl::kSha1BufferCount; ++i)
    buffers[i] = wl::Sha1Input(1, i);
  int next = 0;
  uint8_t digest[crypto::kSha1DigestLength];
  return Throughput(seconds, [&] {
    const std::vector<uint8_t>& buffer = buffers[next];
    next = (next + 1) % wl::kSha1BufferCount;
    crypto::sha1(buffer.data(), static_cast<int>(buffer.size()), digest);
    return static_cast<double>(buffer.size()) / (1 << 20);
  });
}

double Sha1OpenSsl(double seconds) {
  std::vector<uint8_t> buffers[wl::kSha1BufferCount];
  for (int i = 0; i < wl::kSha1BufferCount; ++i)
    buffers[i] = wl::Sha1Input(1, i);
  int next = 0;
  unsigned char digest[SHA_DIGEST_LENGTH];
  return Throughput(seconds, [&] {
    const std::vector<uint8_t>& buffer = buffers[next];
    next = (next + 1) % wl::kSha1BufferCount;
    SHA1(buffer.data(), buffer.size(), digest);
    return static_cast<double>(buffer.size()) / (1 << 20);
  });
}

double Bzip2Library(double seconds) {
  std::string text = wl::Bzip2Input(1);
  const size_t pieces = text.size() / wl::kBzip2PieceSize;
  std::vector<char> compressed(wl::kBzip2PieceSize * 2 + 600);
  std::vector<char> restored(wl::kBzip2PieceSize);
  size_t next = 0;
  return Throughput(seconds, [&] {
    char* piece = text.data() + next * wl::kBzip2PieceSize;
    next = (next + 1) % pieces;
    auto compressed_size = static_cast<unsigned>(compressed.size());
    BZ2_bzBuffToBuffCompress(compressed.data(), &compressed_size, piece, wl::kBzip2PieceSize,
                             wl::kBzip2BlockSize100k, 0, 0);
    auto restored_size = static_cast<unsigned>(restored.size());
    BZ2_bzBuffToBuffDecompress(restored.data(), &restored_size, compressed.data(), compressed_size,
                               0, 0);
    return static_cast<double>(wl::kBzip2PieceSize) / (1 << 20);
  });
}

double SqliteLibrary(double seconds) {
  const wl::SqliteInput input = wl::MakeSqliteInput(1);
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(db, wl::kSqliteSchema, nullptr, nullptr, nullptr);
  auto prepare = [db](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
  };
  auto run = [](sqlite3_stmt* statement) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
  };
  sqlite3_stmt* customer = prepare(wl::kSqliteInsertCustomer);
  for (const wl::SqliteCustomer& c : input.customers) {
    sqlite3_bind_int64(customer, 1, c.id);
    sqlite3_bind_int64(customer, 2, c.region);
    sqlite3_bind_text(customer, 3, c.name.data(), static_cast<int>(c.name.size()), SQLITE_STATIC);
    run(customer);
  }
  sqlite3_stmt* begin = prepare("BEGIN");
  sqlite3_stmt* commit = prepare("COMMIT");
  sqlite3_stmt* insert = prepare(wl::kSqliteInsertOrder);
  sqlite3_stmt* lookup = prepare(wl::kSqliteLookup);
  sqlite3_stmt* join = prepare(wl::kSqliteJoin);
  sqlite3_stmt* group = prepare(wl::kSqliteGroup);
  sqlite3_stmt* clear = prepare(wl::kSqliteClear);
  int64_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    run(begin);
    for (const wl::SqliteOrder& o : input.orders) {
      sqlite3_bind_int64(insert, 1, o.customer);
      sqlite3_bind_int64(insert, 2, o.code);
      sqlite3_bind_int64(insert, 3, o.amount);
      sqlite3_bind_text(insert, 4, o.note.data(), static_cast<int>(o.note.size()), SQLITE_STATIC);
      run(insert);
    }
    run(commit);
    for (const int64_t code : input.lookup_codes) {
      sqlite3_bind_int64(lookup, 1, code);
      if (sqlite3_step(lookup) == SQLITE_ROW)
        sink += sqlite3_column_int64(lookup, 0);
      sqlite3_reset(lookup);
    }
    if (sqlite3_step(join) == SQLITE_ROW)
      sink += sqlite3_column_int64(join, 1);
    sqlite3_reset(join);
    while (sqlite3_step(group) == SQLITE_ROW)
      sink += sqlite3_column_int64(group, 2);
    sqlite3_reset(group);
    run(clear);
    return static_cast<double>(wl::kSqliteOrders);
  });
  for (sqlite3_stmt* s : {customer, begin, commit, insert, lookup, join, group, clear}) {
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  if (sink == 42)
    std::puts("");  // keeps the reads
  return throughput;
}

double JsonLibrary(double seconds) {
  const std::string document = wl::MakeJsonDocument(1);
  const double mib = static_cast<double>(document.size()) / (1 << 20);
  size_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    sink += JsonObject::Parse(document).Dump().size();
    return mib;
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double TextLibrary(double seconds) {
  const std::string text = wl::TextInput(1);
  const double mib = static_cast<double>(text.size()) / (1 << 20);
  size_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    sink += IsValidUtf8(text);
    sink += WrapText(text, kConsoleWidth).size();
    return mib;
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double NBodyLibrary(double seconds) {
  const wl::NBodySystem start = wl::NBodySystem::Generate(1);
  double sink = 0;
  const double throughput = Throughput(seconds, [&] {
    wl::NBodySystem s = start;
    s.Advance(wl::kNBodyStepsPerUnit, wl::kNBodyTimeStep);
    sink += s.Energy();
    return static_cast<double>(wl::kNBodyStepsPerUnit);
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double RouteLibrary(double seconds) {
  const wl::RoadNetwork network = wl::RoadNetwork::Generate(1, wl::kRouteGridSize);
  const std::vector<wl::RoutePair> pairs = wl::RoutePairs(1, wl::kRouteGridSize);
  wl::RouteSearch search(network);
  size_t next = 0;
  uint64_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    for (int i = 0; i < wl::kRoutesPerUnit; ++i) {
      const wl::RoutePair pair = pairs[next];
      next = (next + 1) % pairs.size();
      sink += search.Dijkstra(pair.from, pair.to);
      sink += search.AStar(pair.from, pair.to);
    }
    return static_cast<double>(wl::kRoutesPerUnit);
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double RaytraceLibrary(double seconds) {
  const wl::RayTracer tracer(wl::RayScene::Generate(1));
  std::vector<wl::Shade> tile(wl::kRaytraceTileSize * wl::kRaytraceTileSize);
  constexpr int kAcross = wl::kRaytraceImageSize / wl::kRaytraceTileSize;
  int next = 0;
  double sink = 0;
  const double throughput = Throughput(seconds, [&] {
    tracer.RenderTile(next % kAcross * wl::kRaytraceTileSize,
                      next / kAcross * wl::kRaytraceTileSize, tile.data());
    next = (next + 1) % wl::kRaytraceTiles;
    sink += tile[0].brightness;
    return static_cast<double>(tile.size());
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double NnLibrary(double seconds) {
  const wl::ConvNet net = wl::ConvNet::Generate(1);
  std::vector<wl::NnImage> images;
  for (int i = 0; i < wl::kNnImages; ++i)
    images.push_back(wl::NnInput(1, i));
  wl::ConvNet::Buffers buffers;
  int next = 0;
  double sink = 0;
  const double throughput = Throughput(seconds, [&] {
    sink += net.Infer(images[next], buffers)[0];
    next = (next + 1) % wl::kNnImages;
    return 1.0;
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double LuaLibrary(double seconds) {
  const wl::LuaInput input = wl::MakeLuaInput(1);
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_loadstring(L, wl::kLuaScript);
  lua_call(L, 0, 1);
  const int function = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_createtable(L, static_cast<int>(input.numbers.size()), 0);
  for (size_t i = 0; i < input.numbers.size(); ++i) {
    lua_pushinteger(L, input.numbers[i]);
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  const int numbers = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_createtable(L, static_cast<int>(input.words.size()), 0);
  for (size_t i = 0; i < input.words.size(); ++i) {
    lua_pushlstring(L, input.words[i].data(), input.words[i].size());
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  const int words = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_Integer sink = 0;
  const double throughput = Throughput(seconds, [&] {
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, numbers);
    lua_rawgeti(L, LUA_REGISTRYINDEX, words);
    lua_call(L, 2, 1);
    sink += lua_tointeger(L, -1);
    lua_pop(L, 1);
    return 1.0;
  });
  lua_close(L);
  if (sink == 42)
    std::puts("");
  return throughput;
}

double ImageLibrary(double seconds) {
  const wl::Image generated = wl::GenerateImage(1, wl::kImageWidth, wl::kImageHeight);
  std::vector<uint8_t> jpeg, encoded;
  (void)wl::EncodeJpeg(generated, wl::kImageJpegQuality, jpeg);
  wl::Image decoded, resized, blurred, sharpened;
  size_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    (void)wl::DecodeJpeg(jpeg, decoded);
    wl::ResizeImage(decoded, wl::kImageResizedWidth, wl::kImageResizedHeight, resized);
    wl::BlurImage(resized, blurred);
    wl::SharpenImage(resized, blurred, sharpened);
    (void)wl::EncodeJpeg(sharpened, wl::kImageJpegQuality, encoded);
    sink += encoded.size();
    return static_cast<double>(wl::kImageWidth) * wl::kImageHeight / 1e6;
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double XmlLibrary(double seconds) {
  const wl::XmlDocument document = wl::MakeXmlDocument(1);
  const double mib = static_cast<double>(document.text.size()) / (1 << 20);
  int64_t sink = 0;
  std::string error;
  const double throughput = Throughput(seconds, [&] {
    sink += wl::QueryXml(document.text, document.queried_ids, error).price_sum;
    return mib;
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double ZstdLibrary(double seconds) {
  const std::string data = wl::ZstdInput(1);
  ZSTD_CCtx* compress = ZSTD_createCCtx();
  ZSTD_DCtx* decompress = ZSTD_createDCtx();
  std::vector<char> compressed(ZSTD_compressBound(wl::kZstdPieceSize));
  std::vector<char> restored(wl::kZstdPieceSize);
  int next = 0;
  const double throughput = Throughput(seconds, [&] {
    const char* piece = data.data() + next * wl::kZstdPieceSize;
    next = (next + 1) % wl::kZstdPieces;
    const size_t size = ZSTD_compressCCtx(compress, compressed.data(), compressed.size(), piece,
                                          wl::kZstdPieceSize, wl::kZstdLevel);
    ZSTD_decompressDCtx(decompress, restored.data(), restored.size(), compressed.data(), size);
    return static_cast<double>(wl::kZstdPieceSize) / (1 << 20);
  });
  ZSTD_freeCCtx(compress);
  ZSTD_freeDCtx(decompress);
  return throughput;
}

// The workload's own matcher (PCRE2, JIT-compiled) over the same pieces.
double RegexLibrary(double seconds) {
  std::vector<std::string> pieces;
  for (int i = 0; i < wl::kRegexPieces; ++i)
    pieces.push_back(wl::RegexLogText(0x100 + static_cast<uint64_t>(i), wl::kRegexPieceSize));
  wl::RegexMatcher matcher(/*jit=*/true);
  int next = 0;
  int64_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    const std::string& piece = pieces[next];
    next = (next + 1) % wl::kRegexPieces;
    for (size_t i = 0; i < wl::kRegexPatternCount; ++i)
      sink += matcher.Count(i, piece);
    return static_cast<double>(piece.size()) / (1 << 20);
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

// Mbed TLS's AES-256-GCM sealing and opening every record of the same
// input, without comparing anything.
double AesLibrary(double seconds) {
  const wl::AesInput input = wl::MakeAesInput(1);
  wl::AesGcm cipher(input.key);
  std::vector<uint8_t> ciphertext(input.plaintext.size()), opened(input.plaintext.size());
  wl::AesTag tag;
  size_t sink = 0;
  const double throughput = Throughput(seconds, [&] {
    for (const wl::AesRecord& record : input.records) {
      sink += cipher.Seal(record.nonce, record.associated,
                          {input.plaintext.data() + record.offset, record.size},
                          ciphertext.data() + record.offset, tag);
      sink += cipher.Open(record.nonce, record.associated,
                          {ciphertext.data() + record.offset, record.size}, tag,
                          opened.data() + record.offset);
    }
    return static_cast<double>(input.plaintext.size()) / (1 << 20);
  });
  if (sink == 42)
    std::puts("");
  return throughput;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The processor as it is, less the feature bits given.
class MaskedCpuid : public pacemeter::internal::CpuidSource {
 public:
  MaskedCpuid(uint32_t leaf1_ecx_cleared, uint32_t leaf7_ebx_cleared)
      : leaf1_ecx_cleared_(leaf1_ecx_cleared),
        leaf7_ebx_cleared_(leaf7_ebx_cleared),
        replaced_(pacemeter::internal::SetCpuidSourceForTesting(this)) {}
  ~MaskedCpuid() override { pacemeter::internal::SetCpuidSourceForTesting(replaced_); }
  MaskedCpuid(const MaskedCpuid&) = delete;
  MaskedCpuid& operator=(const MaskedCpuid&) = delete;

  CpuidRegisters Query(uint32_t leaf, uint32_t subleaf) const override {
    CpuidRegisters r;
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    if (leaf == 1)
      r.ecx &= ~leaf1_ecx_cleared_;
    if (leaf == 7 && subleaf == 0)
      r.ebx &= ~leaf7_ebx_cleared_;
    return r;
  }
  // Asked only when leaf 1 reports OSXSAVE.
  uint64_t Xcr0() const override {
    uint32_t low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (uint64_t{high} << 32) | low;
  }

 private:
  const uint32_t leaf1_ecx_cleared_;
  const uint32_t leaf7_ebx_cleared_;
  // The source this one stands in for, put back when it goes.
  const pacemeter::internal::CpuidSource* const replaced_;
};

// The sha1 workload on each SHA-1 path, see the top of the file.
int Sha1Paths(int rounds, double seconds) {
  constexpr uint32_t kSsse3 = 1u << 9;                  // leaf 1 ECX
  constexpr uint32_t kAvx2 = 1u << 5, kSha = 1u << 29;  // leaf 7 EBX
  struct Masked {
    const char* label;
    uint32_t leaf1_ecx;
    uint32_t leaf7_ebx;
  };
  const Masked paths[] = {
      {"portable", kSsse3, kSha}, {"SSSE3", 0, kSha | kAvx2}, {"AVX2", 0, kSha}, {"SHA-NI", 0, 0}};
  std::map<std::string, std::vector<double>> throughput;
  std::map<std::string, std::string> chosen;
  for (int round = 0; round < rounds; ++round) {
    for (const Masked& masked : paths) {
      MaskedCpuid cpu(masked.leaf1_ecx, masked.leaf7_ebx);
      crypto::internal::ScopedSha1PathChoiceForTesting redetect;
      chosen[masked.label] = crypto::internal::ChosenSha1Path().name;
      PhaseSettings settings;
      settings.workload = "sha1";
      settings.threads = 1;
      settings.samples = 1;
      settings.sample_seconds = seconds;
      const PhaseOutcome outcome = MeasurePhase(settings);
      if (!outcome.result) {
        std::fprintf(stderr, "sha1 failed: %s\n", outcome.failure.c_str());
        return 1;
      }
      throughput[masked.label].push_back(outcome.result->throughput);
    }
  }
  std::printf("sha1 workload, single-threaded harness, %d rounds of %.2f s phases; medians\n",
              rounds, seconds);
  std::printf("%-9s %-16s %12s %12s\n", "features", "path taken", "MiB/s", "/ portable");
  for (const Masked& masked : paths) {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
      ratios.push_back(throughput[masked.label][round] / throughput["portable"][round]);
    std::printf("%-9s %-16s %12.1f %11.3fx\n", masked.label, chosen[masked.label].c_str(),
                Median(throughput[masked.label]), Median(ratios));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  double seconds = 0.8;
  unsigned threads = 2;
  bool sha1_paths = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--sha1-paths") {
      sha1_paths = true;
      --i;
      continue;
    }
    if (i + 1 >= argc)
      break;
    if (option == "--rounds")
      rounds = std::atoi(argv[i + 1]);
    else if (option == "--seconds")
      seconds = std::atof(argv[i + 1]);
    else if (option == "--threads")
      threads = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  if (sha1_paths)
    return Sha1Paths(rounds, seconds);
  const std::map<std::string, std::function<double(double)>> library = {
      {"sha1", Sha1Library},   {"bzip2", Bzip2Library}, {"sqlite", SqliteLibrary},
      {"json", JsonLibrary},   {"text", TextLibrary},   {"nbody", NBodyLibrary},
      {"zstd", ZstdLibrary},   {"lua", LuaLibrary},     {"regex", RegexLibrary},
      {"route", RouteLibrary}, {"image", ImageLibrary}, {"raytrace", RaytraceLibrary},
      {"xml", XmlLibrary},     {"aes", AesLibrary},     {"nn", NnLibrary}};

  std::map<std::string, std::vector<double>> single, multi, alone, openssl;
  for (int round = 0; round < rounds; ++round) {
    for (const WorkloadDefinition& workload : AllWorkloads()) {
      const std::string name(workload.name);
      // Alternate which goes first, so a slow start of the machine falls on
      // both sides alike.
      auto harness = [&] {
        for (const unsigned count : {1u, threads}) {
          PhaseSettings settings;
          settings.workload = name;
          settings.threads = count;
          settings.samples = 1;
          settings.sample_seconds = seconds;
          const PhaseOutcome outcome = MeasurePhase(settings);
          if (!outcome.result) {
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(), outcome.failure.c_str());
            std::exit(1);
          }
          (count == 1 ? single : multi)[name].push_back(outcome.result->throughput);
        }
      };
      if (round % 2 == 0)
        harness();
      alone[name].push_back(library.at(name)(seconds));
      if (name == "sha1")
        openssl[name].push_back(Sha1OpenSsl(seconds));
      if (round % 2 == 1)
        harness();
    }
  }

  std::printf("%d rounds of %.2f s phases, %u threads; medians\n", rounds, seconds, threads);
  std::printf("%-8s %-8s %14s %14s %9s %14s %14s %9s\n", "name", "unit", "harness 1T", "library",
              "ratio", "harness MT", "", "MT/1T");
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    const std::string name(workload.name);
    const double s = Median(single[name]), a = Median(alone[name]), m = Median(multi[name]);
    std::vector<double> cost, scaling, versus_openssl;
    for (size_t i = 0; i < single[name].size(); ++i) {
      cost.push_back(single[name][i] / alone[name][i]);
      scaling.push_back(multi[name][i] / single[name][i]);
      if (!openssl[name].empty())
        versus_openssl.push_back(single[name][i] / openssl[name][i]);
    }
    std::printf("%-8s %-8s %14.1f %14.1f %9.3f %14.1f %14s %9.3f (%.3f x %u)\n", name.c_str(),
                std::string(workload.unit).c_str(), s, a, s / a, m, "", m / s, m / s / threads,
                threads);
    if (!openssl[name].empty()) {
      const double o = Median(openssl[name]);
      std::printf("%-8s %-8s %14.1f %14.1f %9.3f   (OpenSSL SHA1)\n", "", "", s, o,
                  Median(versus_openssl));
    }
  }
  std::printf("\nsingle-threaded harness throughput per round (for reference figures):\n");
  for (const WorkloadDefinition& workload : AllWorkloads()) {
    std::printf("%-8s", std::string(workload.name).c_str());
    for (const double value : single[std::string(workload.name)])
      std::printf(" %.1f", value);
    std::printf("\n");
  }
  return 0;
}
