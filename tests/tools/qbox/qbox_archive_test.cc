/*
 * Tests for the qbox archive format: known digest and checksum values, the writer's choice to
 * compress and its name rules, the reader's messages for damaged indexes and entries, and
 * verification catching any single flipped byte. Each test builds bytes with BuildQboxArchive and
 * parses them with ReadQboxIndex, which returns entries plus an error string. It then reads one
 * entry through ReadQboxContent, or checks it against its stored digest through VerifyQboxEntry.
 * Hex and RandomBytes make digests printable and give content that repeats from run to run.
 */
#include "qbox_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "base/string_util.h"

namespace {

using pacemeter::ArchiveEntry;
using testing::HasSubstr;

// Hex text makes a mismatched digest readable in the failure message; HexEncode takes the length
// as int32_t.
std::string Hex(const QboxDigest& digest) {
  return pacemeter::HexEncode(digest.data(), static_cast<int32_t>(digest.size()));
}

// A seeded mt19937 gives the same bytes for the same seed on every run; only the low 8 bits of
// each draw are kept, giving noise bzip2 cannot shrink.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes)
    c = static_cast<char>(generator());
  return bytes;
}

TEST(QboxIntegrityTest, KnownValues) {
  // FNV-1a 128 and CRC-32 reference values.
  EXPECT_EQ(Hex(QboxContentDigest("")), "6c62272e07bb014262b821756295c58d");
  EXPECT_EQ(Hex(QboxContentDigest("a")), "d228cb696f1a8caf78912b704e4a8964");
  EXPECT_EQ(Hex(QboxContentDigest("foobar")), "343e1662793c64bf6f0d3597ba446f18");
  // Long inputs of every byte value: carries run through all four 32-bit
  // limbs of the digest's arithmetic.
  std::string every_byte;
  // The cast to char wraps, so the 1024 bytes run through all 256 values four times.
  for (int i = 0; i < 1024; ++i)
    every_byte.push_back(static_cast<char>(i));
  EXPECT_EQ(Hex(QboxContentDigest(every_byte)), "a14176b4fa8be677563f36da8584718d");
  EXPECT_EQ(Hex(QboxContentDigest(std::string(1000, '\xff'))), "9678f5dfffbdcdb8accf384c8484dd65");
  // The digest of a "QBX2" entry starts with the name's length.
  EXPECT_EQ(QboxEntryDigest("", "foobar"), QboxContentDigest(std::string(4, '\0') + "foobar"));
  // The name's length goes first as four little-endian bytes: "ab" gives "\x02\0\0\0", then "ab",
  // then the content "c".
  EXPECT_EQ(QboxEntryDigest("ab", "c"), QboxContentDigest(std::string("\x02\0\0\0abc", 7)));
  // Without the length prefix both pairs would digest the same "abc"; the prefix keeps name and
  // content boundaries apart.
  EXPECT_NE(QboxEntryDigest("a", "bc"), QboxEntryDigest("ab", "c"));
  EXPECT_EQ(QboxChecksum(""), 0u);
  // The standard CRC-32 check value for "123456789".
  EXPECT_EQ(QboxChecksum("123456789"), 0xCBF43926u);
}

// Repeated text compresses; random noise does not; "kept" asks for no compression and stays raw
// although it would shrink; empty content cannot get strictly smaller.
TEST(QboxWriterTest, CompressesOnlyWhenStrictlySmaller) {
  const std::string text(4096, 'a');
  const std::string noise = RandomBytes(4096, 1);
  const std::string archive = BuildQboxArchive(
      {{"text", text, true}, {"noise", noise, true}, {"kept", text, false}, {"empty", "", true}});
  const QboxIndex index = ReadQboxIndex(archive);
  ASSERT_EQ(index.error, "");
  ASSERT_EQ(index.entries.size(), 4u);
  EXPECT_EQ(index.integrity, QboxIntegrity::kNameAndContent);
  EXPECT_TRUE(index.entries[0].compressed());
  EXPECT_LT(index.entries[0].stored_size, 100u);
  EXPECT_FALSE(index.entries[1].compressed());
  EXPECT_FALSE(index.entries[2].compressed());
  EXPECT_FALSE(index.entries[3].compressed());
  // Every entry must verify, whether it was stored compressed or raw.
  for (const ArchiveEntry& entry : index.entries) {
    std::string content, error;
    EXPECT_TRUE(VerifyQboxEntry(archive, entry, QboxIntegrity::kNameAndContent, content, error))
        << entry.name << error;
  }
}

TEST(QboxWriterTest, CompressedEntriesNeverStoreTheirOwnLength) {
  // Around the point where bzip2 stops paying off, whatever the content,
  // a compressed entry's stored size is below its size.
  std::vector<QboxInput> inputs;
  // Each content is half random and half 'x', for example length 10 gives 5 random bytes and 5
  // 'x'. The longer the run of 'x', the more bzip2 gains, so the lengths cross the point where
  // compression starts to pay.
  for (size_t length = 0; length < 400; ++length) {
    std::string content = RandomBytes(length / 2, static_cast<uint32_t>(length)) +
                          std::string(length - length / 2, 'x');
    inputs.push_back({"n" + std::to_string(length), content, true});
  }
  const QboxIndex index = ReadQboxIndex(BuildQboxArchive(inputs));
  ASSERT_EQ(index.entries.size(), inputs.size());
  size_t compressed = 0;
  for (const ArchiveEntry& entry : index.entries) {
    EXPECT_LE(entry.stored_size, entry.size) << entry.name;
    compressed += entry.compressed();
  }
  // Both outcomes must occur, or the range missed the threshold it is meant to straddle.
  EXPECT_GT(compressed, 0u);
  EXPECT_LT(compressed, inputs.size());
}

TEST(QboxWriterTest, RefusesNamesTheProductCouldNotTellApartOrExtractCouldNotWrite) {
  // Two names that differ only in case are refused together.
  EXPECT_THROW(BuildQboxArchive({{"l10n/en.json", "1"}, {"L10N/EN.json", "2"}}), QboxError);
  // Refused: empty, absolute, an empty component, a trailing slash, parent components, a dot
  // component and a backslash.
  for (const char* name : {"", "/abs", "a//b", "a/", "../up", "a/../b", "./a", "a\\b"}) {
    EXPECT_FALSE(IsSafeQboxName(name)) << name;
    EXPECT_THROW(BuildQboxArchive({{name, "x"}}), QboxError) << name;
  }
  for (const char* name : {"a", "l10n/en.json", "a.b/c..d/.e", "\xc3\xa9"}) {
    EXPECT_TRUE(IsSafeQboxName(name)) << name;
  }
  // The length argument keeps the embedded NUL, which a plain C string would cut off.
  EXPECT_FALSE(IsSafeQboxName(std::string("a\0b", 3)));
}

TEST(QboxReaderTest, DamagedIndexesSayWhatStoppedThem) {
  const std::string good = BuildQboxArchive({{"a", "A"}, {"b", "B"}});
  const struct {
    std::string archive;
    size_t entries;
    const char* error;
  } cases[] = {
      {"QBX1", 0, "shorter than the 12-byte header"},
      {good.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4) + good.substr(12), 0,
       "lies outside the archive"},
      // Index size one entry + 3 bytes: trailing bytes.
      {good.substr(0, 8) + std::string("\x28\0\0\0", 4) + good.substr(12), 1,
       "3 trailing bytes after the last index entry"},
      // Index size cuts the second name short.
      {good.substr(0, 8) + std::string("\x49\0\0\0", 4) + good.substr(12), 1,
       "the name of index entry 2 runs past the end of the index"},
  };
  // Each damaged case overwrites bytes 8 to 11 of a good archive and checks how many entries were
  // read before the reader stopped.
  for (const auto& c : cases) {
    const QboxIndex index = ReadQboxIndex(c.archive);
    EXPECT_EQ(index.entries.size(), c.entries) << c.error;
    EXPECT_THAT(index.error, HasSubstr(c.error));
  }
}

TEST(QboxReaderTest, EntryFaults) {
  const std::string archive = BuildQboxArchive({{"t", std::string(3000, 't')}});
  const ArchiveEntry good = ReadQboxIndex(archive).entries.at(0);
  ASSERT_TRUE(good.compressed());

  // Each forged entry keeps the good offset but claims other sizes; the fields are name, offset,
  // size, stored size, as the "inverted" case's message shows.
  const struct {
    const char* what;
    ArchiveEntry entry;
    const char* error;
  } cases[] = {
      {"longer", {"t", good.offset, 2999, good.stored_size}, "decodes to more than 2999 bytes"},
      {"shorter", {"t", good.offset, 3001, good.stored_size}, "decodes to 3000 bytes instead"},
      {"cut", {"t", good.offset, 3000, good.stored_size - 5}, "truncated"},
      {"shifted", {"t", good.offset + 1, 3000, good.stored_size - 1}, "damaged bzip2 stream"},
      {"outside", {"t", good.offset, 1u << 30, 1u << 30}, "lie outside the archive"},
      {"inverted", {"t", good.offset, 1, 2}, "stored size 2 exceeds size 1"},
      // Refused before decoding: the claim alone is too large.
      {"above the limit",
       {"t", good.offset, pacemeter::kArchiveMaxDecompressedSize + 1, good.stored_size},
       "would decompress to 268435457 bytes, more than the 268435456 bytes an asset may hold"},
  };
  for (const auto& c : cases) {
    std::string content, error;
    EXPECT_FALSE(ReadQboxContent(archive, c.entry, content, error)) << c.what;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
  }
  std::string content, error;
  // An empty entry reads successfully even at an offset far outside the archive.
  const ArchiveEntry empty_far{"e", 0x7FFFFFFF, 0, 0};
  EXPECT_TRUE(ReadQboxContent(archive, empty_far, content, error)) << error;
}

TEST(QboxReaderTest, VerifyCatchesAFlippedByteAnywhereInAnEntry) {
  const std::string text(2000, 'v');
  const std::string archive = BuildQboxArchive({{"raw", "raw bytes", false}, {"z", text}});
  const QboxIndex index = ReadQboxIndex(archive);
  size_t first = index.entries[0].offset;
  // Flipping any byte from the first entry's data to the end must fail exactly one entry, so no
  // damage passes and none spreads to the other entry.
  for (size_t position = first; position < archive.size(); ++position) {
    std::string damaged = archive;
    damaged[position] ^= 0x01;
    const QboxIndex damaged_index = ReadQboxIndex(damaged);
    int failures = 0;
    for (const ArchiveEntry& entry : damaged_index.entries) {
      std::string content, error;
      failures += !VerifyQboxEntry(damaged, entry, QboxIntegrity::kNameAndContent, content, error);
    }
    EXPECT_EQ(failures, 1) << "flipped byte " << position;
  }
  // A flipped digest byte in the index is caught too.
  std::string damaged = archive;
  damaged[12 + 16] ^= 0x80;
  std::string content, error;
  EXPECT_FALSE(VerifyQboxEntry(damaged, ReadQboxIndex(damaged).entries[0],
                               QboxIntegrity::kNameAndContent, content, error));
  // The message for a damaged stored digest is the same one a changed name produces.
  EXPECT_EQ(error, "digest of the name and content does not match");
}

TEST(QboxReaderTest, VerifyCatchesAFlippedNameByte) {
  const std::string archive =
      BuildQboxArchive({{"l10n/en.json", std::string(500, 'j')}, {"raw", "raw bytes", false}});
  const QboxIndex index = ReadQboxIndex(archive);
  ASSERT_EQ(index.entries.size(), 2u);
  // Each entry's name follows its 36 fixed bytes in the index.
  size_t name_at = pacemeter::kArchiveHeaderSize;
  for (const ArchiveEntry& entry : index.entries) {
    name_at += pacemeter::kArchiveEntryFixedSize;
    for (size_t i = 0; i < entry.name.size(); ++i) {
      std::string damaged = archive;
      damaged[name_at + i] ^= 0x01;  // "l10n/en.json" -> "m10n/en.json" first
      const QboxIndex damaged_index = ReadQboxIndex(damaged);
      // A changed name byte must still parse as two entries; only the digest check may reject it.
      ASSERT_EQ(damaged_index.entries.size(), 2u);
      int failures = 0;
      for (const ArchiveEntry& read : damaged_index.entries) {
        std::string content, error;
        if (!VerifyQboxEntry(damaged, read, QboxIntegrity::kNameAndContent, content, error)) {
          ++failures;
          EXPECT_EQ(error, "digest of the name and content does not match");
          // The entry that fails is the one whose name was changed.
          EXPECT_NE(read.name, entry.name);
        }
      }
      EXPECT_EQ(failures, 1) << entry.name << " byte " << i;
    }
    name_at += entry.name.size();
  }
}

}  // namespace
