// Several threads at once on the first use of every process-wide object, and
// on the first hand-out of one compressed asset. Each test starts from "not
// yet created" through the module's scoped override, releases all threads
// together, and checks that they got one object, complete. Built and run
// under ThreadSanitizer too (label "concurrency"), which reports any access
// the creation leaves unsynchronised.
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/asset_manager.h"
#include "base/crypto/processor_features.h"
#include "base/file_asset.h"
#include "base/gadget/base_system.h"
#include "base/gadget/db.h"
#include "base/gadget/system_root.h"
#include "base/localization.h"
#include "base/path.h"
#include "qbox_archive.h"
#include "tests/support/archive_test_util.h"
#include "tests/support/test_device_database.h"

namespace pacemeter {

namespace {

constexpr int kThreads = 8;

// Runs call(i) on kThreads threads that start together, and returns each
// thread's result.
template <typename Call>
auto AllAtOnce(Call call) {
  std::vector<decltype(call(0))> results(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = call(i);
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  return results;
}

template <typename T>
void ExpectOneObject(const std::vector<T*>& seen) {
  ASSERT_NE(seen[0], nullptr);
  for (int i = 1; i < kThreads; ++i)
    EXPECT_EQ(seen[i], seen[0]) << "thread " << i << " got another object";
}

TEST(ConcurrentFirstUseTest, AssetManager) {
  internal::ScopedAssetManagerForTesting fresh;
  // Each thread registers at once: a second manager would lose assets.
  const auto managers = AllAtOnce([](int i) {
    AssetManager* manager = AssetManager::Instance();
    const std::string name = "thread/" + std::to_string(i);
    EXPECT_EQ(manager->Register(name, FileAsset::FromContents(name, name)), nullptr);
    return manager;
  });
  ExpectOneObject(managers);
  for (int i = 0; i < kThreads; ++i)
    EXPECT_TRUE(managers[0]->Contains("thread/" + std::to_string(i))) << i;
}

TEST(ConcurrentFirstUseTest, Catalog) {
  internal::ScopedAssetManagerForTesting fresh_assets;
  test::RegisterAsset("l10n/en.json", R"({"k": "v", "error_console_arch": "No $1."})");
  internal::ScopedLocalizationForTesting fresh_catalog;
  const auto catalogs = AllAtOnce([](int) { return Localization::Instance(); });
  ExpectOneObject(catalogs);
  // The catalog has no lock after creation: read it on one thread only.
  EXPECT_EQ(catalogs[0]->Format("error_console_arch", "x86_64", "", "", ""), "No x86_64.");
}

TEST(ConcurrentFirstUseTest, ProcessorFeatures) {
  internal::ScopedProcessorFeaturesForTesting fresh;
  // Half the threads start with a query, half with the record.
  const auto records = AllAtOnce([](int i) {
    if (i % 2 == 0)
      (void)CpuHasSse2();
    return &ProcessorFeatures::Instance();
  });
  ExpectOneObject(records);
  const ProcessorFeatures detected;
  EXPECT_EQ(std::memcmp(records[0], &detected, sizeof(detected)), 0)
      << "the shared record differs from the processor's flags";
}

TEST(ConcurrentFirstUseTest, DeviceDatabase) {
  internal::ScopedAssetManagerForTesting fresh_assets;
  test::InstallDeviceDatabase();
  gadget::internal::ScopedDeviceDatabaseForTesting fresh_connection;
  const auto connections = AllAtOnce([](int) { return gadget::device_database(); });
  ExpectOneObject(connections);
  gadget::Statement count(connections[0], "SELECT count(*) FROM processors", -1, "count");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt(0), 8);
}

TEST(ConcurrentFirstUseTest, OneCompressedAssetIsDecompressedOnce) {
  internal::ScopedAssetManagerForTesting fresh;
  std::string content;
  for (int i = 0; content.size() < 300000; ++i)
    content += "line " + std::to_string(i) + "\n";
  test::MemoryArchiveFile archive(BuildQboxArchive({{"data/big.txt", content, true}}));
  ASSERT_TRUE(internal::LoadArchiveAssets(archive, AssetManager::Instance()));

  // Both ways of asking, by differently cased names.
  const auto handed_out = AllAtOnce([](int i) {
    FileAsset* asset = i % 2 == 0 ? AssetManager::Instance()->GetFileAsset("DATA/big.txt")
                                  : AssetManager::Instance()->FindFileAsset("data/BIG.txt");
    return std::make_pair(asset, asset->data());
  });
  ASSERT_NE(handed_out[0].first, nullptr);
  for (int i = 1; i < kThreads; ++i) {
    EXPECT_EQ(handed_out[i].first, handed_out[0].first) << i;
    // A second decompression would have replaced the buffer.
    EXPECT_EQ(handed_out[i].second, handed_out[0].second) << i;
  }
  EXPECT_FALSE(handed_out[0].first->compressed());
  EXPECT_TRUE(handed_out[0].first->contents() == content);
}

// The system object is built from the shipped archive (the device database
// names the processor) and a fixture machine.
TEST(ConcurrentFirstUseTest, SystemObject) {
  internal::ScopedPathOverridesForTesting paths;
  OverridePath(kPathExecutableFile, std::string(PACEMETER_BIN_DIR) + "/pacemeter");
  internal::ScopedAssetManagerForTesting fresh_assets;
  ASSERT_TRUE(LoadArchive("pacemeter.qbox", AssetManager::Instance()));
  gadget::internal::ScopedDeviceDatabaseForTesting fresh_connection;
  internal::ScopedLocalizationForTesting fresh_catalog;
  internal::ScopedSystemRootForTesting root(std::string(PACEMETER_SOURCE_DIR) +
                                            "/tests/data/sysroot/two-socket-server");
  internal::ScopedBaseSystemForTesting fresh_system;

  const auto systems = AllAtOnce([](int) { return BaseSystem::Instance(); });
  ExpectOneObject(systems);
  EXPECT_TRUE(systems[0]->Is64Bit());
}

}  // namespace

}  // namespace pacemeter
