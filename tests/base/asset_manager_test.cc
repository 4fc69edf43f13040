#include "base/asset_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "base/logging.h"
#include "qbox_archive.h"
#include "tests/support/archive_test_util.h"

namespace pacemeter {

namespace {

using test::MemoryArchiveFile;
using test::RawArchive;
using test::RawEntry;
using test::ScratchExecutableDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr char kArchive[] = "pacemeter.qbox";

class AssetManagerTest : public testing::Test {
 protected:
  void SetUp() override { internal::ResetLoggingForTesting(); }

  AssetManager* manager() { return AssetManager::Instance(); }
  // Replaces the manager with an empty one.
  void FreshManager() { assets_.emplace(); }
  bool Load(const std::string& bytes) {
    scratch_.Write(kArchive, bytes);
    return LoadArchive(kArchive, manager());
  }
  std::vector<std::string> Names(const std::vector<FileAsset*>& assets) {
    std::vector<std::string> names;
    for (const FileAsset* asset : assets)
      names.push_back(asset->name());
    return names;
  }

  ScratchExecutableDir scratch_;
  std::optional<internal::ScopedAssetManagerForTesting> assets_{std::in_place};
};

std::string Stream(const std::string& content) {
  return QboxCompress(content, 9);
}

TEST_F(AssetManagerTest, LoadsAnArchiveWrittenByQbox) {
  const std::string catalog = R"({"error_console_arch": "No $1"})";
  const std::string database(20000, 'd');
  const std::string archive = BuildQboxArchive({{"l10n/en.json", catalog, true},
                                                {"gadget/gadget.db", database, false},
                                                {"empty", "", true}});
  ASSERT_TRUE(Load(archive));

  FileAsset* json = manager()->GetFileAsset("l10n/en.json");
  EXPECT_EQ(json->contents(), catalog);
  FileAsset* db = manager()->GetFileAsset("gadget/gadget.db");
  EXPECT_FALSE(db->compressed());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(db->data()), db->size()), database);
  EXPECT_EQ(manager()->GetFileAsset("empty")->contents(), "");
  // The writer's integrity values come through untouched.
  EXPECT_EQ(db->opaque_a(), QboxEntryDigest("gadget/gadget.db", database));
  EXPECT_EQ(db->opaque_b(), QboxChecksum(database));
}

TEST_F(AssetManagerTest, NamesAreFoundRegardlessOfCaseButKeepTheirOwn) {
  RawArchive raw;
  raw.entries = {{.name = "l10n/en.json", .stored = "{}"},
                 {.name = "L10N/de.json", .stored = "{}"}};
  ASSERT_TRUE(Load(raw.Build()));

  EXPECT_TRUE(manager()->Contains("L10N/EN.JSON"));
  FileAsset* asset = manager()->GetFileAsset("L10N/EN.JSON");
  EXPECT_EQ(asset->name(), "l10n/en.json");
  EXPECT_EQ(manager()->FindFileAsset("l10n/EN.json"), asset);
  EXPECT_EQ(manager()->GetFileAsset("l10n/de.json")->name(), "L10N/de.json");

  // Patterns see the stored name with its case, and must match all of it.
  EXPECT_THAT(Names(manager()->FindFileAssets("l10n/.*")), ElementsAre("l10n/en.json"));
  EXPECT_THAT(Names(manager()->FindFileAssets("(?:l10n|L10N)/.*")),
              ElementsAre("L10N/de.json", "l10n/en.json"));
  EXPECT_THAT(manager()->FindFileAssets("l10n"), testing::IsEmpty());
  EXPECT_THAT(manager()->FindFileAssets(""), testing::IsEmpty());
  EXPECT_THROW(manager()->FindFileAssets("("), std::regex_error);
}

TEST_F(AssetManagerTest, EmptyPatternMatchesOnlyTheEmptyName) {
  RawArchive raw;
  raw.entries = {{.name = "", .stored = "e"}, {.name = "x", .stored = "x"}};
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_THAT(Names(manager()->FindFileAssets("")), ElementsAre(""));
}

TEST_F(AssetManagerTest, WalksAreInByteWiseKeyOrder) {
  RawArchive raw;
  for (const char* name : {"b", "a/z", "\xc3\xa9", "A/b", "a"})
    raw.entries.push_back({name, "."});
  ASSERT_TRUE(Load(raw.Build()));
  // Keys are lower-cased: "A/b" sorts as "a/b", before "a/z"; bytes are unsigned.
  EXPECT_THAT(Names(manager()->FindFileAssets(".*")),
              ElementsAre("a", "A/b", "a/z", "b", "\xc3\xa9"));
}

TEST_F(AssetManagerTest, NamesDifferingOnlyInCaseKeepTheFirst) {
  RawArchive raw;
  raw.entries = {{.name = "Data.bin", .stored = "first"}, {.name = "data.BIN", .stored = "second"}};
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_EQ(manager()->GetFileAsset("data.bin")->contents(), "first");
  EXPECT_THAT(Names(manager()->FindFileAssets(".*")), ElementsAre("Data.bin"));
}

TEST_F(AssetManagerTest, RegisterKeepsTheFirstAndGivesTheSecondBack) {
  std::unique_ptr<Asset> first = FileAsset::FromContents("x", "1");
  const Asset* first_address = first.get();
  EXPECT_EQ(manager()->Register("x", std::move(first)), nullptr);
  EXPECT_EQ(manager()->GetFileAsset("x"), first_address);

  std::unique_ptr<Asset> second = FileAsset::FromContents("X", "2");
  const Asset* second_address = second.get();
  std::unique_ptr<Asset> returned = manager()->Register("X", std::move(second));
  ASSERT_EQ(returned.get(), second_address);  // still ours
  EXPECT_EQ(static_cast<FileAsset*>(returned.get())->contents(), "2");
  EXPECT_EQ(manager()->GetFileAsset("x")->contents(), "1");
}

TEST_F(AssetManagerTest, NothingLoaded) {
  EXPECT_FALSE(manager()->Contains("gadget/gadget.db"));
  EXPECT_EQ(manager()->FindFileAsset("gadget/gadget.db"), nullptr);
  CaptureStderr();
  try {
    manager()->GetFileAsset("Gadget/Gadget.DB");
    ADD_FAILURE() << "no error raised";
  } catch (const LoggedError& error) {
    EXPECT_STREQ(error.what(), "Unable to find asset \"file:gadget/gadget.db\".");
  }
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr(":ERROR:src/base/asset_manager.cc("));
  EXPECT_THAT(log, HasSubstr("] Unable to find asset \"file:gadget/gadget.db\".\n"));
}

TEST_F(AssetManagerTest, MissingArchiveFailsTheLoad) {
  CaptureStderr();
  EXPECT_FALSE(LoadArchive(kArchive, manager()));
  EXPECT_THAT(GetCapturedStderr(), HasSubstr("Could not find archive"));
}

// An asset of another kind that shares the "file" key prefix.
class OtherAsset : public Asset {
 public:
  OtherAsset() : Asset("odd") {}
  AssetType type() const override { return static_cast<AssetType>(2); }
  const std::string& type_name() const override { return FileAsset::kTypeName; }
};

TEST_F(AssetManagerTest, WrongKindIsAnUnloggedPlainError) {
  ASSERT_EQ(manager()->Register("odd", std::make_unique<OtherAsset>()), nullptr);
  for (const auto& lookup : std::vector<std::function<void()>>{
           [&] { manager()->GetFileAsset("odd"); }, [&] { manager()->FindFileAssets("o.*"); }}) {
    CaptureStderr();
    try {
      lookup();
      ADD_FAILURE() << "no error raised";
    } catch (const LoggedError&) {
      ADD_FAILURE() << "must not be logged";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Incorrect asset type; expecting kAssetTypeFile");
    }
    EXPECT_EQ(GetCapturedStderr(), "");
  }
}

TEST_F(AssetManagerTest, CompressedAssetIsDecompressedOnFirstHandOutOnly) {
  const std::string content(10000, 'q');
  const std::string stream = Stream(content);
  RawArchive raw;
  raw.entries = {{.name = "q.txt", .stored = stream, .size = 10000}};
  ASSERT_TRUE(Load(raw.Build()));

  EXPECT_TRUE(manager()->Contains("q.txt"));  // Contains does not decompress
  FileAsset* asset = manager()->FindFileAsset("Q.TXT");
  ASSERT_NE(asset, nullptr);
  EXPECT_FALSE(asset->compressed());
  EXPECT_EQ(asset->contents(), content);
  EXPECT_EQ(asset->stored_size(), stream.size());
  const uint8_t* data = asset->data();
  EXPECT_EQ(manager()->GetFileAsset("q.txt"), asset);
  EXPECT_EQ(asset->data(), data);
}

TEST_F(AssetManagerTest, StreamOfTheWrongLengthFailsEveryLookup) {
  const std::string stream = Stream(std::string(1000, 'w'));
  RawArchive raw;
  raw.entries = {{.name = "Short.bin", .stored = stream, .size = 1001},
                 {.name = "Long.bin", .stored = stream, .size = 999}};
  ASSERT_TRUE(Load(raw.Build()));

  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const char* name : {"short.BIN", "long.bin"}) {
      CaptureStderr();
      try {
        manager()->GetFileAsset(name);
        ADD_FAILURE() << name;
      } catch (const LoggedError& error) {
        // The name as asked, not as stored.
        EXPECT_EQ(error.what(), "Unable to decompress asset \"" + std::string(name) + "\".");
      }
      EXPECT_THAT(GetCapturedStderr(), HasSubstr("] Unable to decompress asset \""));
    }
  }
  CaptureStderr();
  try {
    manager()->FindFileAssets("Short.*");
    ADD_FAILURE();
  } catch (const LoggedError& error) {
    EXPECT_STREQ(error.what(), "Unable to decompress asset \"Short.bin\".");
  }
  GetCapturedStderr();
  // A failed decompression leaves the asset registered and compressed.
  EXPECT_TRUE(manager()->Contains("short.bin"));
}

TEST_F(AssetManagerTest, StoredSizeEqualToSizeIsNeverDecompressed) {
  // A genuine bzip2 stream, but stored with size == stored size: it is the
  // content.
  const std::string stream = Stream("hello hello hello");
  RawArchive raw;
  raw.entries = {{.name = "raw", .stored = stream}};
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_EQ(manager()->GetFileAsset("raw")->contents(), stream);
}

TEST_F(AssetManagerTest, IndexSizeZeroIsAnEmptyLoadedArchive) {
  RawArchive raw;
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_THAT(manager()->FindFileAssets(".*"), testing::IsEmpty());
}

TEST_F(AssetManagerTest, FirstFourBytesAreNeverRead) {
  for (const std::string& magic :
       std::vector<std::string>{"QBX2", std::string(4, '\0'), "\xff\xff\xff\xff", "1234"}) {
    FreshManager();
    RawArchive raw;
    raw.magic = magic;
    raw.entries = {{.name = "a", .stored = "A"}};
    EXPECT_TRUE(Load(raw.Build()));
    EXPECT_EQ(manager()->GetFileAsset("a")->contents(), "A");
  }
}

TEST_F(AssetManagerTest, EntriesMayLieAnywhere) {
  // The writer here puts the data before the index and one entry's bytes
  // shared with another; both are fine.
  RawArchive raw;
  raw.entries = {{.name = "one", .stored = "abc"},
                 {.name = "two", .stored = "", .size = 2, .stored_size = 2, .offset = 13}};
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_EQ(manager()->GetFileAsset("two")->contents(), "bc");
}

TEST_F(AssetManagerTest, TrailingIndexBytesFailAfterEarlierEntries) {
  for (size_t trailing = 1; trailing <= 35; ++trailing) {
    SCOPED_TRACE(trailing);
    FreshManager();
    RawArchive raw;
    raw.entries = {{.name = "a", .stored = "A"}, {.name = "b", .stored = "B"}};
    raw.trailing_index_bytes = std::string(trailing, '\0');
    EXPECT_FALSE(Load(raw.Build()));
    EXPECT_TRUE(manager()->Contains("a"));
    EXPECT_TRUE(manager()->Contains("b"));
  }
}

// The loader fed bytes: it registers exactly what the parser finds and
// succeeds exactly on a whole index (archive_format_test holds the parser to
// the same fixtures).
TEST_F(AssetManagerTest, LoaderRegistersWhatTheParserFinds) {
  for (const test::IndexFixture& fixture : test::IndexFixtures()) {
    SCOPED_TRACE(fixture.what);
    FreshManager();
    MemoryArchiveFile archive(fixture.bytes);
    EXPECT_EQ(internal::LoadArchiveAssets(archive, manager()), fixture.error.empty());
    EXPECT_THAT(Names(manager()->FindFileAssets(".*")),
                testing::UnorderedElementsAreArray(fixture.names));
  }
}

TEST_F(AssetManagerTest, LoaderReadsTheHeaderFieldsTheIndexAndEachEntryOnce) {
  RawArchive raw;
  raw.entries = {{.name = "a", .stored = "AAAA"},
                 {.name = "empty", .stored = ""},
                 {.name = "bb", .stored = "BB"}};
  MemoryArchiveFile archive(raw.Build());
  ASSERT_TRUE(internal::LoadArchiveAssets(archive, manager()));
  // Bytes 0-3 are never read; the index (at 18, 3 * 36 + 8 bytes) comes in
  // one read, each entry's stored bytes in one more.
  using Read = std::pair<uint64_t, int32_t>;  // position, count
  EXPECT_THAT(archive.reads(), ElementsAre(Read{4, 8}, Read{18, 116}, Read{12, 4}, Read{16, 2}));
}

TEST_F(AssetManagerTest, NamesRunningPastTheIndexFail) {
  // 0xFFFFFFDC + 36 wraps to 0 in 32 bits; 0xFFFFFFFF would wrap to 35.
  for (uint32_t name_length : {2u, 100u, 0xFFFFFFDCu, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(name_length);
    FreshManager();
    RawArchive raw;
    raw.entries = {{.name = "a", .stored = "A"},
                   {.name = "b", .stored = "B", .name_length = name_length}};
    EXPECT_FALSE(Load(raw.Build()));
    EXPECT_TRUE(manager()->Contains("a"));
    EXPECT_EQ(manager()->FindFileAssets(".*").size(), 1u);
  }
}

TEST_F(AssetManagerTest, DamagedHeadersFailWithoutRegistering) {
  const struct {
    const char* what;
    std::optional<uint32_t> index_offset, index_size;
  } cases[] = {
      {"offset 2^31", 0x80000000u, std::nullopt},  {"offset 2^32-1", 0xFFFFFFFFu, std::nullopt},
      {"size 2^31", std::nullopt, 0x80000000u},    {"size 2^32-1", std::nullopt, 0xFFFFFFFFu},
      {"index past the end", std::nullopt, 1000u}, {"offset past the end", 5000u, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawArchive raw;
    raw.entries = {{.name = "a", .stored = "A"}};
    raw.index_offset = c.index_offset;
    raw.index_size = c.index_size;
    EXPECT_FALSE(Load(raw.Build()));
    EXPECT_FALSE(manager()->Contains("a"));
  }
  EXPECT_FALSE(Load("short"));
  EXPECT_FALSE(Load(""));
}

TEST_F(AssetManagerTest, DataOffsetBeyondTheEnd) {
  RawArchive raw;
  raw.entries = {{.name = "empty", .stored = "", .offset = 0x7FFFFFFF}};
  ASSERT_TRUE(Load(raw.Build()));
  EXPECT_EQ(manager()->GetFileAsset("empty")->contents(), "");

  FreshManager();
  raw.entries = {{.name = "first", .stored = "1"},
                 {.name = "lost", .stored = "", .size = 4, .stored_size = 4, .offset = 100000},
                 {.name = "never", .stored = "3"}};
  CaptureStderr();
  EXPECT_FALSE(Load(raw.Build()));
  EXPECT_THAT(GetCapturedStderr(),
              HasSubstr("] Could not read 4 bytes at offset 100000 in archive."));
  EXPECT_TRUE(manager()->Contains("first"));
  EXPECT_FALSE(manager()->Contains("lost"));
  EXPECT_FALSE(manager()->Contains("never"));
}

TEST_F(AssetManagerTest, HugeSizesFailBeforeAnyAllocation) {
  // Stored sizes beyond the file, or beyond the size, are refused before a
  // buffer of that size exists; a compressed asset's size alone is not
  // allocated while loading.
  RawArchive raw;
  raw.entries = {{.name = "huge", .stored = "x", .size = 0xFFFFFFFF, .stored_size = 0x7FFFFFF0}};
  CaptureStderr();
  EXPECT_FALSE(Load(raw.Build()));
  raw.entries = {{.name = "inverted", .stored = "xy", .size = 1, .stored_size = 2}};
  EXPECT_FALSE(Load(raw.Build()));
  raw.entries = {{.name = "bomb", .stored = "xy", .size = 0xFFFFFFFF}};
  EXPECT_TRUE(Load(raw.Build()));
  GetCapturedStderr();
  EXPECT_TRUE(manager()->Contains("bomb"));
  CaptureStderr();
  EXPECT_THROW(manager()->GetFileAsset("bomb"), LoggedError);
  GetCapturedStderr();
}

TEST_F(AssetManagerTest, LoadingTwice) {
  RawArchive raw;
  raw.entries = {{.name = "a", .stored = "A"}};
  ASSERT_TRUE(Load(raw.Build()));
  // Loaded once: the file is not read again, even when it is gone.
  std::filesystem::remove(scratch_.dir() + "/" + kArchive);
  EXPECT_TRUE(LoadArchive(kArchive, manager()));

  // After a failed load the archive is read again; keys registered by the
  // first attempt keep their first asset.
  FreshManager();
  raw.entries = {{.name = "a", .stored = "A"}, {.name = "b", .stored = "B"}};
  raw.trailing_index_bytes = "junk";
  EXPECT_FALSE(Load(raw.Build()));
  raw.entries = {{.name = "a", .stored = "Z"}, {.name = "b", .stored = "B"}};
  raw.trailing_index_bytes.clear();
  EXPECT_TRUE(Load(raw.Build()));
  EXPECT_EQ(manager()->GetFileAsset("a")->contents(), "A");
  EXPECT_EQ(manager()->GetFileAsset("b")->contents(), "B");
}

TEST_F(AssetManagerTest, ConcurrentFirstLookupsDecompressOnce) {
  const std::string content(200000, 'c');
  RawArchive raw;
  raw.entries = {{.name = "big", .stored = Stream(content), .size = 200000}};
  ASSERT_TRUE(Load(raw.Build()));

  constexpr int kThreads = 8;
  std::vector<FileAsset*> assets(kThreads);
  std::vector<const uint8_t*> data(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      assets[i] = manager()->GetFileAsset("big");
      data[i] = assets[i]->data();
    });
  }
  for (auto& thread : threads)
    thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(assets[i], assets[0]);
    // A second decompression would have replaced the buffer.
    EXPECT_EQ(data[i], data[0]);
  }
  EXPECT_EQ(assets[0]->contents(), content);
}

}  // namespace

}  // namespace pacemeter
