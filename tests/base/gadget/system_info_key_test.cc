/*
 * Checks the mapping from system information keys to their names against the key families, the
 * named constants and the English catalog file. Every test finds the named keys by asking
 * SystemInfoKeyName for each number in a wide range, not from a fixed list. The ordering test and
 * the label test both read the catalog from the source tree. So a key added, removed or renamed
 * has to match in the lookup, in the counts below and in the catalog.
 */
#include "base/gadget/system_info_key.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/json.h"
#include "base/localization.h"

namespace pacemeter {
namespace {

// The catalog is read from the source tree at the path the build passes in, so these tests need no
// installed assets.
const char kCatalogPath[] = PACEMETER_SOURCE_DIR "/data/l10n/en.json";

// Reads the whole file as bytes. If the file cannot be opened the stream yields nothing and the
// result is empty.
std::string ReadCatalog() {
  std::ifstream file(kCatalogPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct NamedKey {
  SystemInfoKey key;
  std::string name;
};

// Every key with a name, found through the lookup alone by asking every
// number in and around the families.
std::vector<NamedKey> AllNamedKeys() {
  std::vector<NamedKey> keys;
  // The range runs from below 1 to past 10001, so a name added outside the known families still
  // shows up and breaks the exact counts checked below.
  for (SystemInfoKey key = -100; key <= 12000; ++key) {
    if (!SystemInfoKeyName(key).empty())
      keys.push_back({key, std::string(SystemInfoKeyName(key))});
  }
  return keys;
}

// Cluster keys sit in two blocks, 45..64 and 93..116. Every other named key below 1000 counts as a
// platform key.
bool IsClusterKey(SystemInfoKey key) {
  return (key >= 45 && key <= 64) || (key >= 93 && key <= 116);
}

TEST(SystemInfoKeyTest, FamiliesHoldExactlyTheirIdentifiers) {
  std::set<SystemInfoKey> expected;
  const struct {
    SystemInfoKey first, last;
  } ranges[] = {{1, 117},     {1000, 1000}, {2000, 2044},  {3000, 3085},
                {4000, 4011}, {5000, 5018}, {10000, 10001}};
  for (const auto& range : ranges) {
    for (SystemInfoKey key = range.first; key <= range.last; ++key)
      expected.insert(key);
  }
  // Identifiers inside the ranges that carry no name. 50, 55 and 60 fall in the cluster block and
  // the rest are platform numbers.
  for (SystemInfoKey unnamed : {35, 36, 37, 50, 55, 60, 65, 83, 84, 85, 86})
    expected.erase(unnamed);

  const std::vector<NamedKey> keys = AllNamedKeys();
  std::set<SystemInfoKey> found;
  std::set<std::string> names;
  int platform = 0, clusters = 0;
  for (const NamedKey& named : keys) {
    found.insert(named.key);
    names.insert(named.name);
    if (named.key < 1000)
      ++(IsClusterKey(named.key) ? clusters : platform);
  }
  // Worked count: the ranges hold 117+1+45+86+12+19+2 = 282 identifiers, and 282 − 11 unnamed =
  // 271. The equal size of the name set shows that no two keys share a name.
  EXPECT_EQ(keys.size(), 271u);
  EXPECT_EQ(names.size(), 271u);
  EXPECT_EQ(found, expected);
  // Below 1000 there are 117 − 11 = 106 named keys. The cluster blocks hold 20+24 = 44
  // identifiers, minus 50, 55 and 60, giving 41 cluster keys, which leaves 106 − 41 = 65 platform
  // keys.
  EXPECT_EQ(platform, 65);
  EXPECT_EQ(clusters, 41);

  // Each family's names share its prefix.
  for (const NamedKey& named : keys) {
    SCOPED_TRACE(named.key);
    // The cluster prefix has no trailing underscore so that both "sysinfo_cluster_count" and the
    // "sysinfo_clusterN_" names match it.
    const char* prefix = named.key >= 10000        ? "sysinfo_inference_"
                         : named.key >= 5000       ? "sysinfo_vulkan_"
                         : named.key >= 4000       ? "sysinfo_metal_device_"
                         : named.key >= 3000       ? "sysinfo_cuda_device_"
                         : named.key >= 2000       ? "sysinfo_opencl_"
                         : named.key >= 1000       ? "sysinfo_compute_"
                         : IsClusterKey(named.key) ? "sysinfo_cluster"
                                                   : "sysinfo_";
    // rfind with start 0 only matches at position 0, so this is a starts-with check.
    EXPECT_EQ(named.name.rfind(prefix, 0), 0u) << named.name;
    // Platform names must not contain "cluster", which keeps the two families below 1000 apart by
    // name as well as by number.
    if (named.key < 1000 && !IsClusterKey(named.key)) {
      EXPECT_EQ(named.name.find("cluster"), std::string::npos) << named.name;
    }
  }
}

TEST(SystemInfoKeyTest, NamesMatchTheCatalogInOrder) {
  // The catalog lists the labels family by family, each in identifier order,
  // after the two words of the topology phrase. A name typed wrong, missing
  // or moved to another identifier breaks the match.
  std::vector<std::string> catalog_names;
  // The comparison relies on Keys() giving the catalog's keys in the order the file lists them.
  for (const std::string& key : JsonObject::Parse(ReadCatalog()).Keys()) {
    if (key.rfind("sysinfo_", 0) == 0 && key != "sysinfo_core" && key != "sysinfo_thread")
      catalog_names.push_back(key);
  }
  std::vector<NamedKey> keys = AllNamedKeys();
  // Platform keys map to family 0 and cluster keys to 1, so every platform name comes before every
  // cluster name. For example, 117 sorts ahead of 93. Keys from 1000 up use their own number and
  // keep their order. Being stable, the sort keeps identifier order within families 0 and 1.
  std::stable_sort(keys.begin(), keys.end(), [](const NamedKey& a, const NamedKey& b) {
    auto family = [](SystemInfoKey key) { return key < 1000 ? (IsClusterKey(key) ? 1 : 0) : key; };
    return family(a.key) < family(b.key);
  });
  std::vector<std::string> names;
  for (const NamedKey& named : keys)
    names.push_back(named.name);
  EXPECT_EQ(names, catalog_names);
}

TEST(SystemInfoKeyTest, ConstantsAndNames) {
  struct Case {
    SystemInfoKey constant;
    SystemInfoKey id;
    const char* name;
  };
  const Case cases[] = {
      {kSysinfoPlatform, 1, "sysinfo_platform"},
      {kSysinfoProcessorl1icount, 18, "sysinfo_processorl1icount"},
      {kSysinfoGpu1, 34, "sysinfo_gpu1"},
      {kSysinfoChassisManufacturer, 38, "sysinfo_chassis_manufacturer"},
      {kSysinfoGovernor, 44, "sysinfo_governor"},
      {kSysinfoHypervisor, 117, "sysinfo_hypervisor"},
      {kSysinfoClusterCount, 45, "sysinfo_cluster_count"},
      {kSysinfoCluster1MaximumFrequency, 49, "sysinfo_cluster1_maximum_frequency"},
      {kSysinfoCluster2Description, 51, "sysinfo_cluster2_description"},
      {kSysinfoCluster4MaximumFrequency, 64, "sysinfo_cluster4_maximum_frequency"},
      {kSysinfoCpuMinimumMultiplier, 66, "sysinfo_cpu_minimum_multiplier"},
      {kSysinfoMemoryCommandRate, 82, "sysinfo_memory_command_rate"},
      {kSysinfoMemoryTransferRate, 87, "sysinfo_memory_transfer_rate"},
      {kSysinfoCpuFrequencyMhz, 89, "sysinfo_cpu_frequency_mhz"},
      {kSysinfoNumaNodes, 92, "sysinfo_numa_nodes"},
      {kSysinfoCluster1Threads, 93, "sysinfo_cluster1_threads"},
      {kSysinfoCluster4L3Cache, 116, "sysinfo_cluster4_l3_cache"},
      {kSysinfoComputeDeviceName, 1000, "sysinfo_compute_device_name"},
      {kSysinfoOpenclPlatformVendor, 2000, "sysinfo_opencl_platform_vendor"},
      {kSysinfoOpenclDeviceLocalMemType, 2018, "sysinfo_opencl_device_local_mem_type"},
      {kSysinfoOpenclDeviceImageFormatsReadWrite, 2044,
       "sysinfo_opencl_device_image_formats_read_write"},
      {kSysinfoCudaDeviceName, 3000, "sysinfo_cuda_device_name"},
      {kSysinfoCudaDevicePciBusId, 3033, "sysinfo_cuda_device_pci_bus_id"},
      {kSysinfoCudaDeviceDriverVersion, 3085, "sysinfo_cuda_device_driver_version"},
      {kSysinfoMetalDeviceName, 4000, "sysinfo_metal_device_name"},
      {kSysinfoMetalDeviceUnifiedMemory, 4011, "sysinfo_metal_device_unified_memory"},
      {kSysinfoVulkanDeviceName, 5000, "sysinfo_vulkan_device_name"},
      {kSysinfoVulkanDriverVersionString, 5018, "sysinfo_vulkan_driver_version_string"},
      {kSysinfoInferenceFramework, 10000, "sysinfo_inference_framework"},
      {kSysinfoInferenceBackend, 10001, "sysinfo_inference_backend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.constant, c.id);
    EXPECT_EQ(SystemInfoKeyName(c.id), c.name);
  }
  // The list covers gaps inside families, the numbers just past each family, and the smallest and
  // largest values of the key type.
  for (SystemInfoKey unnamed :
       {0, -1, 35, 36, 37, 50, 55, 60, 65, 83, 86, 118, 999, 1001, 2045, 6000, 10002,
        std::numeric_limits<SystemInfoKey>::min(), std::numeric_limits<SystemInfoKey>::max()}) {
    SCOPED_TRACE(unnamed);
    EXPECT_EQ(SystemInfoKeyName(unnamed), "");
  }
}

TEST(SystemInfoKeyTest, LabelsAreTheCatalogTexts) {
  const std::string json = ReadCatalog();
  // Both scoped objects replace the global asset manager and localization for this test only.
  // Registering the catalog text in memory lets the labels come from the source-tree file.
  internal::ScopedAssetManagerForTesting assets;
  internal::ScopedLocalizationForTesting catalog_override;
  // The test requires Register to return nullptr before any label is read.
  ASSERT_EQ(AssetManager::Instance()->Register("l10n/en.json",
                                               FileAsset::FromContents("l10n/en.json", json)),
            nullptr);
  const JsonObject catalog = JsonObject::Parse(json);

  const std::string backend = catalog.Get("sysinfo_inference_backend").AsString();
  // A non-empty expected text makes sure the equality below compares a real label and not two
  // empty strings.
  EXPECT_FALSE(backend.empty());
  EXPECT_EQ(SystemInfoKeyLabel(10001), backend);
  for (SystemInfoKey unnamed : {35, 50, 6000})
    EXPECT_EQ(SystemInfoKeyLabel(unnamed), "") << unnamed;
  // Every named key's label must equal the catalog text stored under its name.
  for (const NamedKey& named : AllNamedKeys())
    EXPECT_EQ(SystemInfoKeyLabel(named.key), catalog.Get(named.name).AsString()) << named.name;
}

}  // namespace
}  // namespace pacemeter
