// LoadArchive against reading the same file with cat, and the price of
// storing the device database compressed.
//
//   build/bench/archive_bench [--benchmark_filter=...]
//
// The shipped archive is build/bin/pacemeter.qbox. The device database is
// its "gadget/gadget.db" when present, otherwise a stand-in SQLite database
// of similar shape (a few hundred processor rows with indexes) built here.
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/logging.h"
#include "base/path.h"
#include "qbox_archive.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kShippedArchive = fs::path(PACEMETER_BIN_DIR) / "pacemeter.qbox";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch directory holding the synthetic archives, removed at exit.
const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "archive-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("mkdtemp");
    std::atexit([] { fs::remove_all(ScratchDir()); });
    return fs::path(pattern);
  }();
  return dir;
}

// 40 incompressible assets of 512 KiB: 20 MiB stored raw.
const fs::path& SyntheticArchive() {
  static const fs::path path = [] {
    std::mt19937_64 generator(42);
    std::vector<QboxInput> inputs;
    for (int i = 0; i < 40; ++i) {
      std::string content(512 * 1024, '\0');
      for (size_t j = 0; j < content.size(); j += 8) {
        const uint64_t value = generator();
        std::memcpy(content.data() + j, &value, 8);
      }
      inputs.push_back({"synthetic/asset" + std::to_string(i) + ".bin", std::move(content), false});
    }
    const fs::path archive = ScratchDir() / "synthetic.qbox";
    WriteFile(archive, BuildQboxArchive(inputs));
    return archive;
  }();
  return path;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    throw std::runtime_error(error ? error : "sqlite3_exec");
  }
}

// A database shaped like the device database: processors with brand
// strings, identifiers and device tables, each looked-up column indexed.
std::string StandInDeviceDatabase() {
  const fs::path path = ScratchDir() / "stand-in.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  Exec(db,
       "CREATE TABLE processors(id INTEGER PRIMARY KEY, brand TEXT, name TEXT, family TEXT,"
       " codename TEXT, package TEXT, cores INTEGER, threads INTEGER, frequency INTEGER);"
       "CREATE TABLE processor_identifiers(identifier TEXT, processor_id INTEGER);"
       "CREATE TABLE android_devices(id INTEGER PRIMARY KEY, name TEXT, soc TEXT);"
       "CREATE TABLE android_device_identifiers(identifier TEXT, device_id INTEGER);"
       "CREATE TABLE ios_devices(id INTEGER PRIMARY KEY, name TEXT, soc TEXT);"
       "CREATE TABLE ios_device_identifiers(identifier TEXT, device_id INTEGER);"
       "CREATE TABLE macs(identifier TEXT, name TEXT, family TEXT, soc TEXT);"
       "BEGIN;");
  const char* lines[] = {"Core(TM) i5", "Core(TM) i7", "Core(TM) i9", "Xeon(R) Gold",
                         "Ryzen 7",     "Ryzen 9",     "EPYC",        "Ryzen 5"};
  for (int i = 0; i < 600; ++i) {
    const std::string line = lines[i % 8];
    const std::string model = std::to_string(1000 + i * 13);
    const std::string vendor = i % 2 ? "Intel(R) " : "AMD ";
    Exec(db, "INSERT INTO processors VALUES(" + std::to_string(i) + ", '" + vendor + line + "-" +
                 model + "K CPU @ " + std::to_string(2 + i % 3) + ".60GHz', '" + line + " " +
                 model + "', '" + line + "', 'Lake" + std::to_string(i % 17) + "', 'LGA" +
                 std::to_string(1151 + i % 5) + "', " + std::to_string(4 + i % 28) + ", " +
                 std::to_string(8 + i % 56) + ", " + std::to_string(2400000000LL + i * 1000000) +
                 ");"
                 "INSERT INTO processor_identifiers VALUES('" +
                 line + model + "', " + std::to_string(i) + ");");
    if (i < 120) {
      const std::string id = std::to_string(i);
      Exec(db, "INSERT INTO android_devices VALUES(" + id + ", 'Phone " + id + "', 'SoC " + id +
                   "');INSERT INTO android_device_identifiers VALUES('SM-G" + id + "', " + id +
                   ");INSERT INTO ios_devices VALUES(" + id + ", 'iPhone " + id + "', 'A" + id +
                   "');INSERT INTO ios_device_identifiers VALUES('iPhone" + id + ",1', " + id +
                   ");INSERT INTO macs VALUES('Mac" + id + ",1', 'MacBook " + id +
                   "', 'MacBook', 'M" + id + "');");
    }
  }
  Exec(db,
       "COMMIT;"
       "CREATE INDEX processors_brand ON processors(brand);"
       "CREATE INDEX processor_identifiers_identifier ON processor_identifiers(identifier);"
       "CREATE INDEX android_identifiers ON android_device_identifiers(identifier);"
       "CREATE INDEX ios_identifiers ON ios_device_identifiers(identifier);"
       "CREATE INDEX macs_identifier ON macs(identifier);"
       "CREATE INDEX macs_family ON macs(family);"
       "VACUUM;");
  sqlite3_close(db);
  return ReadFile(path);
}

const std::string& DeviceDatabase() {
  static const std::string bytes = [] {
    const std::string shipped = ReadFile(kShippedArchive);
    const QboxIndex index = ReadQboxIndex(shipped);
    for (const ArchiveEntry& entry : index.entries) {
      std::string content, error;
      if (entry.name == "gadget/gadget.db" && ReadQboxContent(shipped, entry, content, error)) {
        return content;
      }
    }
    return StandInDeviceDatabase();
  }();
  return bytes;
}

// Swaps in an empty asset manager outside the timed part; the previous one
// goes with its assets.
void FreshManagerUntimed(benchmark::State& state,
                         std::unique_ptr<internal::ScopedAssetManagerForTesting>& manager) {
  state.PauseTiming();
  manager.reset();
  manager = std::make_unique<internal::ScopedAssetManagerForTesting>();
  state.ResumeTiming();
}

void Load(benchmark::State& state, const fs::path& archive) {
  internal::ScopedPathOverridesForTesting overrides;
  OverridePath(kPathExecutableFile, (archive.parent_path() / "pacemeter").string());
  const std::string name = archive.filename().string();
  std::unique_ptr<internal::ScopedAssetManagerForTesting> fresh_manager;
  for (auto _ : state) {
    FreshManagerUntimed(state, fresh_manager);
    if (!LoadArchive(name, AssetManager::Instance()))
      state.SkipWithError("LoadArchive failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(archive)));
}

void Cat(benchmark::State& state, const fs::path& archive) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string file = archive.string();
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(file.c_str()), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || status != 0) {
      state.SkipWithError("cat failed");
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(archive)));
}

void BM_LoadArchive_Shipped(benchmark::State& state) {
  Load(state, kShippedArchive);
}
void BM_Cat_Shipped(benchmark::State& state) {
  Cat(state, kShippedArchive);
}
void BM_LoadArchive_Synthetic20MiB(benchmark::State& state) {
  Load(state, SyntheticArchive());
}
void BM_Cat_Synthetic20MiB(benchmark::State& state) {
  Cat(state, SyntheticArchive());
}

// Loading an archive holding only the device database, stored raw (0) or
// compressed (1), and handing it out: what a start without "--arch" pays.
void BM_LoadAndGetDeviceDatabase(benchmark::State& state) {
  const bool compress = state.range(0) != 0;
  const fs::path archive = ScratchDir() / (compress ? "db-bzip2.qbox" : "db-raw.qbox");
  WriteFile(archive, BuildQboxArchive({{"gadget/gadget.db", DeviceDatabase(), compress}}));
  internal::ScopedPathOverridesForTesting overrides;
  OverridePath(kPathExecutableFile, (ScratchDir() / "pacemeter").string());
  std::unique_ptr<internal::ScopedAssetManagerForTesting> fresh_manager;
  for (auto _ : state) {
    FreshManagerUntimed(state, fresh_manager);
    LoadArchive(archive.filename().string(), AssetManager::Instance());
    benchmark::DoNotOptimize(AssetManager::Instance()->GetFileAsset("gadget/gadget.db")->data());
  }
  state.counters["db_bytes"] = static_cast<double>(DeviceDatabase().size());
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive));
}

// FileAsset::Decompress alone (small-memory mode, as the product runs it).
void BM_DecompressDeviceDatabase(benchmark::State& state) {
  const std::string& content = DeviceDatabase();
  const std::string stream = QboxCompress(content, 9);
  const fs::path archive = ScratchDir() / "stream.bin";
  WriteFile(archive, stream);
  internal::ScopedPathOverridesForTesting overrides;
  OverridePath(kPathExecutableFile, (ScratchDir() / "pacemeter").string());
  StreamArchiveFile file;
  if (!file.Open("stream.bin"))
    state.SkipWithError("cannot open the stream");
  const auto size = static_cast<uint32_t>(content.size());
  const auto stored_size = static_cast<uint32_t>(stream.size());
  for (auto _ : state) {
    state.PauseTiming();
    FileAsset asset("gadget/gadget.db", size, stored_size, 0);
    asset.ReadFrom(file);
    state.ResumeTiming();
    if (!asset.Decompress())
      state.SkipWithError("Decompress failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
  state.counters["ratio"] = static_cast<double>(stream.size()) / content.size();
}

// The same stream in bzip2's normal (faster, larger) mode, for comparison.
void BM_DecompressDeviceDatabaseNormalMode(benchmark::State& state) {
  const std::string& content = DeviceDatabase();
  std::string stream = QboxCompress(content, 9);
  std::string out(content.size(), '\0');
  for (auto _ : state) {
    unsigned int length = static_cast<unsigned int>(out.size());
    BZ2_bzBuffToBuffDecompress(out.data(), &length, stream.data(),
                               static_cast<unsigned int>(stream.size()), 0, 0);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}

}  // namespace

// Wall-clock time throughout: cat's work happens in a child process.
BENCHMARK(BM_LoadArchive_Shipped)->UseRealTime();
BENCHMARK(BM_Cat_Shipped)->UseRealTime();
BENCHMARK(BM_LoadArchive_Synthetic20MiB)->UseRealTime();
BENCHMARK(BM_Cat_Synthetic20MiB)->UseRealTime();
BENCHMARK(BM_LoadAndGetDeviceDatabase)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_DecompressDeviceDatabase)->UseRealTime();
BENCHMARK(BM_DecompressDeviceDatabaseNormalMode)->UseRealTime();

int main(int argc, char** argv) {
  SetMinLogLevel(kLogError);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
