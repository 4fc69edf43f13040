#include "base/archive_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/archive_test_util.h"

namespace pacemeter {

namespace {

using test::RawArchive;

std::vector<std::string> Names(const ArchiveIndex& index) {
  std::vector<std::string> names;
  for (const ArchiveEntry& entry : index.entries)
    names.push_back(entry.name);
  return names;
}

TEST(ArchiveFormatTest, LittleEndianLoadAndAppend) {
  const struct {
    uint32_t value;
    std::string bytes;
  } cases[] = {
      {0, std::string(4, '\0')},
      {0x12345678, "\x78\x56\x34\x12"},
      {0x80000000, std::string("\0\0\0\x80", 4)},
      {0xFFFFFFFF, "\xff\xff\xff\xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(LoadLittleEndian32(reinterpret_cast<const uint8_t*>(c.bytes.data())), c.value);
    std::string out = "x";
    AppendLittleEndian32(out, c.value);
    EXPECT_EQ(out, "x" + c.bytes);
  }
}

TEST(ArchiveFormatTest, IndexFitsOnlyWhereSeekAndReadReachIt) {
  const struct {
    uint32_t offset, size;
    int64_t length;
    bool fits;
  } cases[] = {
      {12, 0, 12, true},
      {12, 1, 12, false},
      {0, 0, -1, false},  // a length that could not be told fits nothing
      {0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFE, true},
      {0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFD, false},
      {0x80000000, 0, int64_t{1} << 40, false},
      {0, 0x80000000, int64_t{1} << 40, false},
      {0xFFFFFFFF, 0xFFFFFFFF, int64_t{1} << 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " + " << c.size << " in " << c.length);
    EXPECT_EQ(ArchiveIndexFits({c.offset, c.size}, c.length), c.fits);
  }
}

TEST(ArchiveFormatTest, EveryFieldOfAnEntryIsReadFromItsPlace) {
  RawArchive raw;
  raw.entries = {{.name = "gadget/gadget.db",
                  .stored = "xyz",
                  .size = 0x01020304,
                  .stored_size = 0x0A0B0C0D,
                  .offset = 0x7FFFFFFE,
                  .opaque_a_fill = 0xAB,
                  .opaque_b = 0xDEADBEEF},
                 {.name = "raw", .stored = "abc"}};
  const ArchiveIndex index = ParseArchive(raw.Build());
  ASSERT_EQ(index.error, "");
  ASSERT_EQ(index.entries.size(), 2u);
  const ArchiveEntry& entry = index.entries[0];
  EXPECT_EQ(entry.name, "gadget/gadget.db");
  EXPECT_EQ(entry.offset, 0x7FFFFFFEu);
  EXPECT_EQ(entry.size, 0x01020304u);
  EXPECT_EQ(entry.stored_size, 0x0A0B0C0Du);
  EXPECT_THAT(entry.opaque_a, testing::Each(0xAB));
  EXPECT_EQ(entry.opaque_b, 0xDEADBEEFu);
  EXPECT_TRUE(entry.compressed());

  // The second entry starts right after the first one's name.
  EXPECT_EQ(index.entries[1].name, "raw");
  EXPECT_EQ(index.entries[1].offset, 15u);
  EXPECT_EQ(index.entries[1].size, 3u);
  EXPECT_FALSE(index.entries[1].compressed());
}

// The product's loader reads the same fixtures (asset_manager_test).
TEST(ArchiveFormatTest, IndexFixtures) {
  for (const test::IndexFixture& fixture : test::IndexFixtures()) {
    SCOPED_TRACE(fixture.what);
    const ArchiveIndex index = ParseArchive(fixture.bytes);
    EXPECT_EQ(Names(index), fixture.names);
    EXPECT_EQ(index.error, fixture.error);
  }
}

TEST(ArchiveFormatTest, IndexBytesAloneParseAsInTheArchive) {
  // Two entries, then 3 bytes that cannot be a third.
  RawArchive raw;
  raw.entries = {{.name = "a", .stored = "A"}, {.name = "bc", .stored = "B"}};
  raw.trailing_index_bytes = "xyz";
  const std::string archive = raw.Build();
  const std::string index_bytes = archive.substr(14);
  const ArchiveIndex index =
      ParseArchiveIndex(reinterpret_cast<const uint8_t*>(index_bytes.data()), index_bytes.size());
  EXPECT_THAT(Names(index), testing::ElementsAre("a", "bc"));
  EXPECT_EQ(index.error, "3 trailing bytes after the last index entry");

  EXPECT_TRUE(ParseArchiveIndex(nullptr, 0).entries.empty());
  EXPECT_EQ(ParseArchiveIndex(nullptr, 0).error, "");
}

TEST(ArchiveFormatTest, AppendedEntriesAreTheBytesOfAnyWriterAndParseBack) {
  // The same entries written field by field by the test builder.
  RawArchive raw;
  raw.entries = {
      {.name = "l10n/en.json", .stored = "{}", .size = 9, .opaque_a_fill = 7, .opaque_b = 42},
      {.name = "", .stored = "", .offset = 0}};
  const std::string archive = raw.Build();
  const ArchiveIndex parsed = ParseArchive(archive);
  ASSERT_EQ(parsed.error, "");

  std::string encoded;
  for (const ArchiveEntry& entry : parsed.entries)
    AppendArchiveEntry(encoded, entry);
  EXPECT_EQ(encoded, archive.substr(14));

  const ArchiveIndex again =
      ParseArchiveIndex(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size());
  ASSERT_EQ(again.entries.size(), 2u);
  EXPECT_EQ(again.error, "");
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.entries[i].name, parsed.entries[i].name);
    EXPECT_EQ(again.entries[i].offset, parsed.entries[i].offset);
    EXPECT_EQ(again.entries[i].size, parsed.entries[i].size);
    EXPECT_EQ(again.entries[i].stored_size, parsed.entries[i].stored_size);
    EXPECT_EQ(again.entries[i].opaque_a, parsed.entries[i].opaque_a);
    EXPECT_EQ(again.entries[i].opaque_b, parsed.entries[i].opaque_b);
  }
}

}  // namespace

}  // namespace pacemeter
