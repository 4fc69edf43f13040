#include "base/file_asset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/archive_format.h"
#include "base/logging.h"
#include "qbox_archive.h"
#include "tests/support/archive_test_util.h"

namespace pacemeter {

namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class FileAssetTest : public testing::Test {
 protected:
  void SetUp() override { internal::ResetLoggingForTesting(); }
};

TEST_F(FileAssetTest, ConstructorsSetCompressionFromTheSizes) {
  const FileAsset empty;
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.data(), nullptr);
  EXPECT_FALSE(empty.compressed());
  EXPECT_EQ(empty.type(), kAssetTypeFile);
  EXPECT_EQ(empty.type_name(), "file");
  EXPECT_EQ(FileAsset::FromContents("x", "y")->type_name(), FileAsset::kTypeName);
  EXPECT_EQ(FileAsset::kTypeName, "file") << "the manager's keys start with it";

  EXPECT_FALSE(FileAsset("a", 7, 7, 0).compressed());
  EXPECT_TRUE(FileAsset("a", 7, 3, 0).compressed());
  EXPECT_TRUE(FileAsset("a", 0, 3, 0).compressed());
}

TEST_F(FileAssetTest, FromContentsHoldsAnUncompressedCopy) {
  const std::string content("a\0b", 3);
  auto asset = FileAsset::FromContents("Dir/Name.txt", content);
  EXPECT_EQ(asset->name(), "Dir/Name.txt");
  EXPECT_EQ(asset->contents(), content);
  EXPECT_EQ(asset->size(), 3u);
  EXPECT_EQ(asset->stored_size(), 3u);
  EXPECT_EQ(asset->offset(), 0u);
  EXPECT_FALSE(asset->compressed());
  EXPECT_EQ(FileAsset::FromContents("e", "")->contents(), "");
}

TEST_F(FileAssetTest, BaseName) {
  const struct {
    const char* name;
    char separator;
    const char* expected;
  } cases[] = {
      {"gadget/gadget.db", '/', "gadget.db"},
      {"gadget.db", '/', "gadget.db"},
      {"a/b/c", '/', "c"},
      {"dir/", '/', ""},
      {"a.b.c", '.', "c"},
      {"", '/', ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileAsset(c.name, 0, 0, 0).BaseName(c.separator), c.expected) << c.name;
  }
}

TEST_F(FileAssetTest, ReadFromReadsTheStoredBytesAtTheOffset) {
  test::MemoryArchiveFile archive("xxxxHELLOyyyy");
  FileAsset asset("a", 5, 5, 4);
  ASSERT_TRUE(asset.ReadFrom(archive));
  EXPECT_EQ(asset.contents(), "HELLO");
}

TEST_F(FileAssetTest, EmptyAssetReadsAtAnyOffsetBelowTwoToThe31) {
  test::MemoryArchiveFile archive("abc");
  FileAsset asset("empty", 0, 0, 0x7FFFFFFF);
  ASSERT_TRUE(asset.ReadFrom(archive));
  EXPECT_FALSE(asset.compressed());
  EXPECT_EQ(asset.contents(), "");
  EXPECT_NE(asset.data(), nullptr);
}

TEST_F(FileAssetTest, ReadFromFailuresReportOffsetAndSize) {
  const struct {
    uint32_t size, stored_size, offset;
    const char* message;
  } cases[] = {
      // Offsets of 2^31 and more cannot be sought.
      {0, 0, 0x80000000u, "Could not seek to offset 2147483648 in archive."},
      {4, 4, 0xFFFFFFFFu, "Could not seek to offset 4294967295 in archive."},
      // Stored bytes that run past the end of the file.
      {4, 4, 10, "Could not read 4 bytes at offset 10 in archive."},
      {9, 2, 12, "Could not read 2 bytes at offset 12 in archive."},
      // More stored bytes than content would overrun the content buffer.
      {2, 4, 0, "Stored size 4 exceeds size 2 of asset at offset 0 in archive."},
      // A huge size must not be allocated just because the index says so.
      {0xFFFFFFFFu, 0xFFFFFFF0u, 0, "Could not read 4294967280 bytes at offset 0 in archive."},
  };
  for (const auto& c : cases) {
    test::MemoryArchiveFile archive("0123456789abc");
    FileAsset asset("a", c.size, c.stored_size, c.offset);
    CaptureStderr();
    EXPECT_FALSE(asset.ReadFrom(archive)) << c.message;
    const std::string log = GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr(":ERROR:src/base/file_asset.cc("));
    EXPECT_THAT(log, HasSubstr(std::string("] ") + c.message + "\n"));
  }
}

class DecompressTest : public FileAssetTest {
 protected:
  // A compressed asset whose stored bytes are the stream of `content` and
  // whose size field says `size`.
  static std::unique_ptr<FileAsset> Compressed(const std::string& content, uint32_t size) {
    const std::string stream = QboxCompress(content, 9);
    const std::string archive = "hdr:" + stream;
    test::MemoryArchiveFile file(archive);
    auto asset = std::make_unique<FileAsset>("c", size, static_cast<uint32_t>(stream.size()), 4);
    EXPECT_TRUE(asset->ReadFrom(file));
    return asset;
  }
};

TEST_F(DecompressTest, TurnsTheStreamIntoTheContent) {
  const std::string content(5000, 'z');
  auto asset = Compressed(content, 5000);
  ASSERT_TRUE(asset->compressed());
  const uint32_t stored_size = asset->stored_size();
  ASSERT_TRUE(asset->Decompress());
  EXPECT_FALSE(asset->compressed());
  EXPECT_EQ(asset->contents(), content);
  EXPECT_EQ(asset->stored_size(), stored_size);
}

TEST_F(DecompressTest, WrongLengthOrDamageFailsAndStaysCompressed) {
  const std::string content(5000, 'z');
  for (uint32_t size : {4999u, 5001u, 100u}) {
    auto asset = Compressed(content, size);
    const std::string stored = asset->contents();
    EXPECT_EQ(stored, QboxCompress(content, 9)) << "a compressed asset's contents are its stream";
    EXPECT_FALSE(asset->Decompress()) << size;
    EXPECT_TRUE(asset->compressed());
    EXPECT_EQ(asset->contents(), stored);
    EXPECT_FALSE(asset->Decompress()) << "a second try fails the same way";
  }

  test::MemoryArchiveFile garbage("BZh9not really a bzip2 stream");
  FileAsset asset("g", 100, 29, 0);
  ASSERT_TRUE(asset.ReadFrom(garbage));
  EXPECT_FALSE(asset.Decompress());
  EXPECT_TRUE(asset.compressed());
}

// A size field is only a claim, and a small stream can make good on a huge
// one: above the limit nothing is allocated or decoded.
TEST_F(DecompressTest, SizeAboveTheLimitIsRefusedBeforeDecoding) {
  auto asset = Compressed(std::string(5000, 'z'), kArchiveMaxDecompressedSize + 1);
  const std::string stored = asset->contents();
  CaptureStderr();
  EXPECT_FALSE(asset->Decompress());
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr(":ERROR:src/base/file_asset.cc("));
  EXPECT_THAT(log, HasSubstr("] Asset \"c\" would decompress to 268435457 bytes, more than the "
                             "268435456 bytes an asset may hold.\n"));
  EXPECT_TRUE(asset->compressed());
  EXPECT_EQ(asset->contents(), stored);
}

TEST_F(DecompressTest, UncompressedAssetLogsAFatalRecordAndGoesOn) {
  auto asset = FileAsset::FromContents("raw", "plain");
  CaptureStderr();
  EXPECT_FALSE(asset->Decompress());
  EXPECT_THAT(GetCapturedStderr(), HasSubstr(":FATAL:src/base/file_asset.cc("));
  EXPECT_EQ(asset->contents(), "plain");
}

}  // namespace

}  // namespace pacemeter
