// The English catalog data/l10n/en.json must hold a text for every message
// key the code asks for, since a missing key silently prints nothing.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/json.h"
#include "base/string_util.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

// The path is joined at compile time from the PACEMETER_SOURCE_DIR literal and the catalog's place
// under it, so the macro must expand to a string literal for this line to compile.
const char kCatalogPath[] = PACEMETER_SOURCE_DIR "/data/l10n/en.json";

using test::ReadFile;

// The launcher's messages.
const char* const kLauncherKeys[] = {
    "console_error_missing_arch_argument",
    "error_console_arch",
    "error_console_launch",
};

// Words of the value texts: flags and the topology phrase.
const char* const kWordKeys[] = {
    "boolean_true",   "boolean_false",   "sysinfo_core",      "sysinfo_cores",
    "sysinfo_thread", "sysinfo_threads", "sysinfo_processor", "sysinfo_processors",
};

// Every named system-information key, in identifier order within each family.
const char* const kSystemInfoKeys[] = {
    // Platform, processor, memory and device (1 to 92).
    "sysinfo_platform",
    "sysinfo_compiler",
    "sysinfo_os",
    "sysinfo_modelid",
    "sysinfo_model",
    "sysinfo_motherboard",
    "sysinfo_processorid",
    "sysinfo_processorbrand",
    "sysinfo_processor",
    "sysinfo_processorcodename",
    "sysinfo_processorpackage",
    "sysinfo_threads",
    "sysinfo_cores",
    "sysinfo_processors",
    "sysinfo_processorfrequency",
    "sysinfo_processorstockfrequency",
    "sysinfo_processorl1i",
    "sysinfo_processorl1icount",
    "sysinfo_processorl1d",
    "sysinfo_processorl1dcount",
    "sysinfo_processorl2",
    "sysinfo_processorl2count",
    "sysinfo_processorl3",
    "sysinfo_processorl3count",
    "sysinfo_processorl4",
    "sysinfo_processorl4count",
    "sysinfo_busfrequency",
    "sysinfo_busstockfrequency",
    "sysinfo_memory_size",
    "sysinfo_memory_type",
    "sysinfo_bios",
    "sysinfo_northbridge",
    "sysinfo_southbridge",
    "sysinfo_gpu1",
    "sysinfo_chassis_manufacturer",
    "sysinfo_chassis_type",
    "sysinfo_power_mode",
    "sysinfo_build",
    "sysinfo_build_tags",
    "sysinfo_secure",
    "sysinfo_governor",
    "sysinfo_cpu_minimum_multiplier",
    "sysinfo_cpu_maximum_multiplier",
    "sysinfo_cpu_minimum_frequency",
    "sysinfo_cpu_maximum_frequency",
    "sysinfo_power_plan",
    "sysinfo_screen_width",
    "sysinfo_screen_height",
    "sysinfo_screen_scale",
    "sysinfo_os_release_id",
    "sysinfo_memory_clock_frequency",
    "sysinfo_memory_number_of_channels",
    "sysinfo_memory_cas_latency",
    "sysinfo_memory_ras_to_cas_delay",
    "sysinfo_memory_ras_precharge",
    "sysinfo_memory_cycle_time",
    "sysinfo_memory_bank_cycle_time",
    "sysinfo_memory_command_rate",
    "sysinfo_memory_transfer_rate",
    "sysinfo_compiler_name",
    "sysinfo_cpu_frequency_mhz",
    "sysinfo_kernel",
    "sysinfo_gpu_core_count",
    "sysinfo_numa_nodes",
    "sysinfo_hypervisor",
    // Processor clusters (45 to 116).
    "sysinfo_cluster_count",
    "sysinfo_cluster1_description",
    "sysinfo_cluster1_cores",
    "sysinfo_cluster1_minimum_frequency",
    "sysinfo_cluster1_maximum_frequency",
    "sysinfo_cluster2_description",
    "sysinfo_cluster2_cores",
    "sysinfo_cluster2_minimum_frequency",
    "sysinfo_cluster2_maximum_frequency",
    "sysinfo_cluster3_description",
    "sysinfo_cluster3_cores",
    "sysinfo_cluster3_minimum_frequency",
    "sysinfo_cluster3_maximum_frequency",
    "sysinfo_cluster4_description",
    "sysinfo_cluster4_cores",
    "sysinfo_cluster4_minimum_frequency",
    "sysinfo_cluster4_maximum_frequency",
    "sysinfo_cluster1_threads",
    "sysinfo_cluster1_performance_level",
    "sysinfo_cluster1_l1i_cache",
    "sysinfo_cluster1_l1d_cache",
    "sysinfo_cluster1_l2_cache",
    "sysinfo_cluster1_l3_cache",
    "sysinfo_cluster2_threads",
    "sysinfo_cluster2_performance_level",
    "sysinfo_cluster2_l1i_cache",
    "sysinfo_cluster2_l1d_cache",
    "sysinfo_cluster2_l2_cache",
    "sysinfo_cluster2_l3_cache",
    "sysinfo_cluster3_threads",
    "sysinfo_cluster3_performance_level",
    "sysinfo_cluster3_l1i_cache",
    "sysinfo_cluster3_l1d_cache",
    "sysinfo_cluster3_l2_cache",
    "sysinfo_cluster3_l3_cache",
    "sysinfo_cluster4_threads",
    "sysinfo_cluster4_performance_level",
    "sysinfo_cluster4_l1i_cache",
    "sysinfo_cluster4_l1d_cache",
    "sysinfo_cluster4_l2_cache",
    "sysinfo_cluster4_l3_cache",
    // Compute device (1000).
    "sysinfo_compute_device_name",
    // OpenCL (2000 to 2044).
    "sysinfo_opencl_platform_vendor",
    "sysinfo_opencl_platform_name",
    "sysinfo_opencl_platform_version",
    "sysinfo_opencl_platform_extensions",
    "sysinfo_opencl_device_vendor",
    "sysinfo_opencl_device_name",
    "sysinfo_opencl_device_version",
    "sysinfo_opencl_device_global_mem_cache_size",
    "sysinfo_opencl_device_global_mem_cache_type",
    "sysinfo_opencl_device_extensions",
    "sysinfo_opencl_device_global_mem_cacheline_size",
    "sysinfo_opencl_device_global_mem_size",
    "sysinfo_opencl_device_host_unified_memory",
    "sysinfo_opencl_device_image_support",
    "sysinfo_opencl_device_image2d_max_height",
    "sysinfo_opencl_device_image2d_max_width",
    "sysinfo_opencl_device_image_max_buffer_size",
    "sysinfo_opencl_device_local_mem_size",
    "sysinfo_opencl_device_local_mem_type",
    "sysinfo_opencl_device_max_clock_frequency",
    "sysinfo_opencl_device_max_compute_units",
    "sysinfo_opencl_device_max_mem_alloc_size",
    "sysinfo_opencl_device_max_samplers",
    "sysinfo_opencl_device_max_work_group_size",
    "sysinfo_opencl_device_max_work_item_dimensions",
    "sysinfo_opencl_device_native_vector_width_char",
    "sysinfo_opencl_device_native_vector_width_short",
    "sysinfo_opencl_device_native_vector_width_int",
    "sysinfo_opencl_device_native_vector_width_long",
    "sysinfo_opencl_device_native_vector_width_float",
    "sysinfo_opencl_device_native_vector_width_double",
    "sysinfo_opencl_device_native_vector_width_half",
    "sysinfo_opencl_device_preferred_vector_width_char",
    "sysinfo_opencl_device_preferred_vector_width_short",
    "sysinfo_opencl_device_preferred_vector_width_int",
    "sysinfo_opencl_device_preferred_vector_width_long",
    "sysinfo_opencl_device_preferred_vector_width_float",
    "sysinfo_opencl_device_preferred_vector_width_double",
    "sysinfo_opencl_device_preferred_vector_width_half",
    "sysinfo_opencl_device_board_name_amd",
    "sysinfo_opencl_device_type",
    "sysinfo_opencl_device_driver_version",
    "sysinfo_opencl_device_image_formats_read_only",
    "sysinfo_opencl_device_image_formats_write_only",
    "sysinfo_opencl_device_image_formats_read_write",
    // CUDA (3000 to 3085).
    "sysinfo_cuda_device_name",
    "sysinfo_cuda_device_total_memory",
    "sysinfo_cuda_device_max_threads_per_block",
    "sysinfo_cuda_device_max_block_dim_x",
    "sysinfo_cuda_device_max_block_dim_y",
    "sysinfo_cuda_device_max_block_dim_z",
    "sysinfo_cuda_device_max_grid_dim_x",
    "sysinfo_cuda_device_max_grid_dim_y",
    "sysinfo_cuda_device_max_grid_dim_z",
    "sysinfo_cuda_device_max_shared_memory_per_block",
    "sysinfo_cuda_device_total_constant_memory",
    "sysinfo_cuda_device_warp_size",
    "sysinfo_cuda_device_max_pitch",
    "sysinfo_cuda_device_max_registers_per_block",
    "sysinfo_cuda_device_clock_rate",
    "sysinfo_cuda_device_texture_alignment",
    "sysinfo_cuda_device_multiprocessor_count",
    "sysinfo_cuda_device_kernel_exec_timeout",
    "sysinfo_cuda_device_integrated",
    "sysinfo_cuda_device_can_map_host_memory",
    "sysinfo_cuda_device_compute_mode",
    "sysinfo_cuda_device_maximum_texture1d_width",
    "sysinfo_cuda_device_maximum_texture2d_width",
    "sysinfo_cuda_device_maximum_texture2d_height",
    "sysinfo_cuda_device_maximum_texture3d_width",
    "sysinfo_cuda_device_maximum_texture3d_height",
    "sysinfo_cuda_device_maximum_texture3d_depth",
    "sysinfo_cuda_device_maximum_texture2d_layered_width",
    "sysinfo_cuda_device_maximum_texture2d_layered_height",
    "sysinfo_cuda_device_maximum_texture2d_layered_layers",
    "sysinfo_cuda_device_surface_alignment",
    "sysinfo_cuda_device_concurrent_kernels",
    "sysinfo_cuda_device_ecc_enabled",
    "sysinfo_cuda_device_pci_bus_id",
    "sysinfo_cuda_device_pci_device_id",
    "sysinfo_cuda_device_tcc_driver",
    "sysinfo_cuda_device_memory_clock_rate",
    "sysinfo_cuda_device_global_memory_bus_width",
    "sysinfo_cuda_device_l2_cache_size",
    "sysinfo_cuda_device_max_threads_per_multiprocessor",
    "sysinfo_cuda_device_async_engine_count",
    "sysinfo_cuda_device_unified_addressing",
    "sysinfo_cuda_device_maximum_texture1d_layered_width",
    "sysinfo_cuda_device_maximum_texture1d_layered_layers",
    "sysinfo_cuda_device_maximum_texture2d_gather_width",
    "sysinfo_cuda_device_maximum_texture2d_gather_height",
    "sysinfo_cuda_device_maximum_texture3d_width_alternate",
    "sysinfo_cuda_device_maximum_texture3d_height_alternate",
    "sysinfo_cuda_device_maximum_texture3d_depth_alternate",
    "sysinfo_cuda_device_pci_domain_id",
    "sysinfo_cuda_device_texture_pitch_alignment",
    "sysinfo_cuda_device_maximum_texturecubemap_width",
    "sysinfo_cuda_device_maximum_texturecubemap_layered_width",
    "sysinfo_cuda_device_maximum_texturecubemap_layered_layers",
    "sysinfo_cuda_device_maximum_surface1d_width",
    "sysinfo_cuda_device_maximum_surface2d_width",
    "sysinfo_cuda_device_maximum_surface2d_height",
    "sysinfo_cuda_device_maximum_surface3d_width",
    "sysinfo_cuda_device_maximum_surface3d_height",
    "sysinfo_cuda_device_maximum_surface3d_depth",
    "sysinfo_cuda_device_maximum_surface1d_layered_width",
    "sysinfo_cuda_device_maximum_surface1d_layered_layers",
    "sysinfo_cuda_device_maximum_surface2d_layered_width",
    "sysinfo_cuda_device_maximum_surface2d_layered_height",
    "sysinfo_cuda_device_maximum_surface2d_layered_layers",
    "sysinfo_cuda_device_maximum_surfacecubemap_width",
    "sysinfo_cuda_device_maximum_surfacecubemap_layered_width",
    "sysinfo_cuda_device_maximum_surfacecubemap_layered_layers",
    "sysinfo_cuda_device_maximum_texture1d_linear_width",
    "sysinfo_cuda_device_maximum_texture2d_linear_width",
    "sysinfo_cuda_device_maximum_texture2d_linear_height",
    "sysinfo_cuda_device_maximum_texture2d_linear_pitch",
    "sysinfo_cuda_device_maximum_texture2d_mipmapped_width",
    "sysinfo_cuda_device_maximum_texture2d_mipmapped_height",
    "sysinfo_cuda_device_compute_capability_major",
    "sysinfo_cuda_device_compute_capability_minor",
    "sysinfo_cuda_device_maximum_texture1d_mipmapped_width",
    "sysinfo_cuda_device_stream_priorities_supported",
    "sysinfo_cuda_device_global_l1_cache_supported",
    "sysinfo_cuda_device_local_l1_cache_supported",
    "sysinfo_cuda_device_max_shared_memory_per_multiprocessor",
    "sysinfo_cuda_device_max_registers_per_multiprocessor",
    "sysinfo_cuda_device_managed_memory",
    "sysinfo_cuda_device_multi_gpu_board",
    "sysinfo_cuda_device_multi_gpu_board_group_id",
    "sysinfo_cuda_device_driver_version",
    // Metal (4000 to 4011).
    "sysinfo_metal_device_name",
    "sysinfo_metal_device_max_threads_per_threadgroup_width",
    "sysinfo_metal_device_max_threads_per_threadgroup_height",
    "sysinfo_metal_device_max_threads_per_threadgroup_depth",
    "sysinfo_metal_device_headless",
    "sysinfo_metal_device_low_power",
    "sysinfo_metal_device_depth24stencil8_format_supported",
    "sysinfo_metal_device_gpu_cores",
    "sysinfo_metal_device_maximum_transfer_rate",
    "sysinfo_metal_device_recommended_maximum_wss",
    "sysinfo_metal_device_removable",
    "sysinfo_metal_device_unified_memory",
    // Vulkan (5000 to 5018).
    "sysinfo_vulkan_device_name",
    "sysinfo_vulkan_device_vendor",
    "sysinfo_vulkan_api_version",
    "sysinfo_vulkan_device_version",
    "sysinfo_vulkan_max_compute_work_group_x",
    "sysinfo_vulkan_max_compute_work_group_y",
    "sysinfo_vulkan_max_compute_work_group_z",
    "sysinfo_vulkan_max_compute_work_group_size_x",
    "sysinfo_vulkan_max_compute_work_group_size_y",
    "sysinfo_vulkan_max_compute_work_group_size_z",
    "sysinfo_vulkan_max_image_dimension_1d",
    "sysinfo_vulkan_max_image_dimension_2d",
    "sysinfo_vulkan_max_image_dimension_3d",
    "sysinfo_vulkan_max_uniform_buffer_range",
    "sysinfo_vulkan_max_storage_buffer_range",
    "sysinfo_vulkan_staging_buffer_required",
    "sysinfo_vulkan_supported_image_format_dst",
    "sysinfo_vulkan_supported_image_format_src",
    "sysinfo_vulkan_driver_version_string",
    // Inference (10000, 10001).
    "sysinfo_inference_framework",
    "sysinfo_inference_backend",
};

// Each test gets its own parsed catalog and key set from SetUp. Text is the one place where a key
// is checked for presence and a non-empty text. It reports through non-fatal failures, so a single
// run lists every key that lacks a text instead of stopping at the first.
class EnglishCatalogTest : public ::testing::Test {
 protected:
  // Runs before every TEST_F body, so no test sees a catalog or key set left over from another
  // test.
  void SetUp() override {
    catalog_ = JsonObject::Parse(ReadFile(kCatalogPath));
    // Copying the keys into a std::set gives Text a plain membership test before it asks the JSON
    // object for a value. Any repeated key from Keys() collapses into one entry.
    for (const std::string& key : catalog_.Keys())
      keys_.insert(key);
  }

  // The key's text, or a failure when the catalog lacks a usable one.
  std::string Text(const std::string& key) {
    // ADD_FAILURE records the failure and lets the caller go on, so the loops below keep checking
    // the remaining keys.
    if (!keys_.contains(key)) {
      ADD_FAILURE() << "no text for \"" << key << "\"";
      // An empty result keeps callers working: a phrase built from a missing word still fails its
      // own comparison instead of stopping the test.
      return std::string();
    }
    const std::string text = catalog_.Get(key).AsString();
    // A key that is present but maps to an empty text also fails, because it would print nothing,
    // just as a missing key does.
    EXPECT_FALSE(text.empty()) << key;
    return text;
  }

  // Parsed afresh in SetUp for each test; EveryTextIsWellFormed walks it directly rather than the
  // key set.
  JsonObject catalog_;
  // Holds the same keys as catalog_, used only for the presence check in Text.
  std::set<std::string> keys_;
};

// Checks that every label in the hand-written table and every value word has a non-empty text. It
// then pins the words' exact English through the topology phrase.
TEST_F(EnglishCatalogTest, HasTheSystemInfoLabelsAndWords) {
  // The set drops repeats, so its size counts distinct keys.
  const std::set<std::string> distinct(std::begin(kSystemInfoKeys), std::end(kSystemInfoKeys));
  // The figure must be raised whenever a key is added to the table. A repeated entry added at the
  // same time then leaves the set one short of the new figure and fails here.
  ASSERT_EQ(distinct.size(), 271u);  // the table above has no copy-paste doubles
  // Text is called only for its checks; the returned text is not needed.
  for (const char* key : kSystemInfoKeys)
    Text(key);
  // Four of these words (sysinfo_processor, sysinfo_processors, sysinfo_cores, sysinfo_threads)
  // are also in the table above. Checking them twice only repeats the same test.
  for (const char* key : kWordKeys)
    Text(key);
  // The topology phrase is assembled from these words.
  EXPECT_EQ("1 " + Text("sysinfo_processor") + ", 4 " + Text("sysinfo_cores") + ", 8 " +
                Text("sysinfo_threads"),
            "1 processor, 4 cores, 8 threads");
  // Counts of 1 take the singular words and the count of 2 the plural. Between the two phrases,
  // both forms of each word are fixed to exact text: "processors", "core" and "thread" here, the
  // others above.
  EXPECT_EQ("2 " + Text("sysinfo_processors") + ", 1 " + Text("sysinfo_core") + ", 1 " +
                Text("sysinfo_thread"),
            "2 processors, 1 core, 1 thread");
}

// The launcher's texts must exist, and their placeholders must match how each message is
// formatted.
TEST_F(EnglishCatalogTest, LauncherMessagesNameTheArchitecture) {
  for (const char* key : kLauncherKeys)
    Text(key);
  // Looking for a bare '$' rules out every placeholder, "$$" included, because this message is
  // shown without arguments.
  EXPECT_EQ(Text("console_error_missing_arch_argument").find('$'), std::string::npos);
  // Format puts its first argument in place of "$1", so "No $1." with "x86_64" becomes "No
  // x86_64.". Without "$1" the architecture would never appear in the message.
  EXPECT_NE(Text("error_console_arch").find("$1"), std::string::npos);
  EXPECT_NE(Text("error_console_launch").find("$1"), std::string::npos);
}

// Walks every key the catalog actually holds, including keys no table here lists. Each text must
// be valid UTF-8 and may use only the placeholders its message is given.
TEST_F(EnglishCatalogTest, EveryTextIsWellFormed) {
  // Placeholders are "$1".."$4" and "$$" only; labels take no arguments.
  const std::regex placeholder_free(R"(([^$]|\$\$)*)");
  // regex_match must consume the whole text, so each '$' has to start an allowed pair. For
  // example, "No $1." matches as 'N', 'o', ' ', "$1", '.'. "$2", or a lone '$' at the end, matches
  // neither pattern.
  const std::regex one_argument(R"(([^$]|\$\$|\$1)*)");
  for (const std::string& key : catalog_.Keys()) {
    // Puts the key into any failure message from the two checks below.
    SCOPED_TRACE(key);
    const std::string text = catalog_.Get(key).AsString();
    // IsValidUtf8 checks the text's bytes, so a bad byte sequence is caught even when the
    // placeholders are fine.
    EXPECT_TRUE(IsValidUtf8(text));
    // Only these two keys may hold "$1". Every other text, labels included, falls under
    // placeholder_free, where only "$$" may follow a '$'.
    const bool takes_arch = key == "error_console_arch" || key == "error_console_launch";
    EXPECT_TRUE(std::regex_match(text, takes_arch ? one_argument : placeholder_free));
  }
}

// Every literal in the sources that looks like a message key must be in the
// catalog, so a new message cannot ship without its text.
TEST_F(EnglishCatalogTest, HasEveryKeyTheSourcesName) {
  // Group 1 captures a whole key between double quotes: one of the four prefixes, an underscore,
  // then at least one lowercase letter, digit or underscore up to the closing quote.
  // "sysinfo_numa_nodes" is captured; "sysinfo_%d" and "Sysinfo_x" are not.
  const std::regex literal(R"re("((?:sysinfo|boolean|console_error|error_console)_[a-z0-9_]+)")re");
  // Counts the source files actually scanned, for the check at the end.
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(PACEMETER_SOURCE_DIR "/src")) {
    // extension() includes the dot and is empty for names without one, so it is compared against
    // ".cc" and ".h".
    const std::string extension = entry.path().extension();
    // Directories, other entry kinds and files with any other extension are skipped before they
    // are read.
    if (!entry.is_regular_file() || (extension != ".cc" && extension != ".h"))
      continue;
    // Only files that pass the filter count, so headers and sources both add to the total.
    ++files;
    // Each file is read whole, so a key literal anywhere in it, comments included, is found.
    const std::string source = ReadFile(entry.path());
    // A default-constructed sregex_iterator is the end marker. Every match is visited, so a key
    // named several times is checked each time.
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
      // Adds the file's path to any failure, so a missing key can be traced to the source that
      // names it.
      SCOPED_TRACE(entry.path().string());
      // Only the captured key, without its quotes, is looked up. The sub_match becomes the
      // std::string that Text takes.
      Text((*it)[1]);
    }
  }
  // If the walk matched no files, no key would have been checked and the test would pass with
  // nothing done. This keeps that case a failure.
  EXPECT_GT(files, 0);
}

}  // namespace

}  // namespace pacemeter
