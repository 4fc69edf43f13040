// Helpers for tests that read asset archives: a scratch directory that acts
// as the executable's directory, an archive held in memory, a byte-level
// archive builder that can write any field value, damaged ones included, and
// the index fixtures the parser and the loader must read alike.
#ifndef PACEMETER_TESTS_SUPPORT_ARCHIVE_TEST_UTIL_H_
#define PACEMETER_TESTS_SUPPORT_ARCHIVE_TEST_UTIL_H_

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/archive_file.h"
#include "base/path.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace test {

// A fresh directory that GetPath(kPathExecutableDir) answers with while the
// object lives.
class ScratchExecutableDir {
 public:
  ScratchExecutableDir() { OverridePath(kPathExecutableFile, dir_ + "/pacemeter"); }
  ScratchExecutableDir(const ScratchExecutableDir&) = delete;
  ScratchExecutableDir& operator=(const ScratchExecutableDir&) = delete;

  const std::string& dir() const { return dir_; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir_ + "/" + name;
    test::WriteFile(path, bytes);
    return path;
  }

 private:
  internal::ScopedPathOverridesForTesting overrides_;
  test::TempDir temp_{"pacemeter"};
  std::string dir_ = temp_.str();
};

// An archive held in memory, with the sticky conditions of the real reader.
// It notes every non-empty read as (position, count).
class MemoryArchiveFile : public ArchiveFile {
 public:
  explicit MemoryArchiveFile(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Open(const std::string&) override { return true; }
  bool IsGood() const override { return good_; }
  bool Read(void* buffer, int32_t count) override {
    if (count == 0 && good_)
      return true;
    if (!good_ || count < 0 || position_ + static_cast<uint64_t>(count) > bytes_.size()) {
      return good_ = false;
    }
    std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(count));
    reads_.emplace_back(position_, count);
    position_ += static_cast<uint64_t>(count);
    return true;
  }
  bool Seek(int32_t offset) override {
    if (!good_ || offset < 0)
      return good_ = false;
    position_ = static_cast<uint64_t>(offset);
    return true;
  }
  int64_t Length() const override { return static_cast<int64_t>(bytes_.size()); }

  const std::vector<std::pair<uint64_t, int32_t>>& reads() const { return reads_; }

 private:
  std::string bytes_;
  uint64_t position_ = 0;
  bool good_ = true;
  std::vector<std::pair<uint64_t, int32_t>> reads_;
};

inline void Put32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>(value >> shift));
}

// One index entry; unset numbers are filled in by RawArchive::Build.
struct RawEntry {
  std::string name = {};
  std::string stored = {};                             // the bytes placed in the data area
  std::optional<uint32_t> size = std::nullopt;         // default: stored.size()
  std::optional<uint32_t> stored_size = std::nullopt;  // default: stored.size()
  std::optional<uint32_t> offset = std::nullopt;       // default: where `stored` lands
  std::optional<uint32_t> name_length = std::nullopt;  // default: name.size()
  uint8_t opaque_a_fill = 0;
  uint32_t opaque_b = 0;
};

// Header, then the data of every entry, then the index (so the index is not
// at offset 12, which a reader must not assume), then `trailing_index_bytes`
// counted into the index size.
struct RawArchive {
  std::string magic = "TEST";
  std::vector<RawEntry> entries;
  std::string trailing_index_bytes;
  std::optional<uint32_t> index_offset;
  std::optional<uint32_t> index_size;

  std::string Build() const {
    std::string data;
    std::string index;
    for (const RawEntry& e : entries) {
      const auto stored_length = static_cast<uint32_t>(e.stored.size());
      Put32(index, e.name_length.value_or(static_cast<uint32_t>(e.name.size())));
      Put32(index, e.offset.value_or(static_cast<uint32_t>(12 + data.size())));
      Put32(index, e.size.value_or(stored_length));
      Put32(index, e.stored_size.value_or(stored_length));
      index.append(16, static_cast<char>(e.opaque_a_fill));
      Put32(index, e.opaque_b);
      index += e.name;
      data += e.stored;
    }
    index += trailing_index_bytes;
    std::string archive = magic.substr(0, 4);
    Put32(archive, index_offset.value_or(static_cast<uint32_t>(12 + data.size())));
    Put32(archive, index_size.value_or(static_cast<uint32_t>(index.size())));
    return archive + data + index;
  }
};

// An archive and what its index holds: the names of the entries before the
// first fault, in index order, and the parser's words for the fault (empty
// for a whole index). Every entry's stored bytes lie in the file, so the
// loader registers exactly these names and succeeds exactly when `error` is
// empty.
struct IndexFixture {
  std::string what;
  std::string bytes;
  std::vector<std::string> names;
  std::string error;
};

inline std::vector<IndexFixture> IndexFixtures() {
  const auto archive = [](std::vector<RawEntry> entries, std::string trailing = {}) {
    RawArchive raw;
    raw.entries = std::move(entries);
    raw.trailing_index_bytes = std::move(trailing);
    return raw;
  };
  const RawArchive two = archive({{.name = "a", .stored = "A"}, {.name = "b", .stored = "B"}});
  const auto second_name_length = [&](uint32_t length) {
    RawArchive raw = two;
    raw.entries[1].name_length = length;
    return raw.Build();
  };
  const auto header = [&](std::optional<uint32_t> offset, std::optional<uint32_t> size) {
    RawArchive raw = archive({{.name = "a", .stored = "A"}});
    raw.index_offset = offset;
    raw.index_size = size;
    return raw.Build();
  };
  const auto magic = [&](std::string bytes) {
    RawArchive raw = archive({{.name = "a", .stored = "A"}});
    raw.magic = std::move(bytes);
    return raw.Build();
  };
  const char* const kPastTheIndex = " runs past the end of the index";
  return {
      {"no assets", RawArchive().Build(), {}, ""},
      {"two entries", two.Build(), {"a", "b"}, ""},
      {"bytes 0-3 are the writer's", magic("\xff\xff\xff\xff"), {"a"}, ""},
      {"bytes 0-3 all zero", magic(std::string(4, '\0')), {"a"}, ""},
      {"names kept byte for byte",
       archive({{.name = "L10N/\xc3\xa9.json", .stored = "x"},
                {.name = std::string("n\0ul", 4), .stored = "y"},
                {.name = "", .stored = "z"}})
           .Build(),
       {"L10N/\xc3\xa9.json", std::string("n\0ul", 4), ""},
       ""},
      {"entries sharing stored bytes",
       archive({{.name = "one", .stored = "abc"},
                {.name = "two", .stored = "", .size = 2, .stored_size = 2, .offset = 13}})
           .Build(),
       {"one", "two"},
       ""},
      {"1 trailing byte",
       archive(two.entries, std::string(1, '\0')).Build(),
       {"a", "b"},
       "1 trailing bytes after the last index entry"},
      {"35 trailing bytes",
       archive(two.entries, std::string(35, 'x')).Build(),
       {"a", "b"},
       "35 trailing bytes after the last index entry"},
      {"second name one byte too long",
       second_name_length(2),
       {"a"},
       std::string("the name of index entry 2") + kPastTheIndex},
      {"second name length wraps to 0 in 32 bits",
       second_name_length(0xFFFFFFDCu),
       {"a"},
       std::string("the name of index entry 2") + kPastTheIndex},
      {"second name length 2^32-1",
       second_name_length(0xFFFFFFFFu),
       {"a"},
       std::string("the name of index entry 2") + kPastTheIndex},
      {"first name too long",
       archive({{.name = "a", .stored = "A", .name_length = 100}}).Build(),
       {},
       std::string("the name of index entry 1") + kPastTheIndex},
      {"index offset 2^31",
       header(0x80000000u, std::nullopt),
       {},
       "index (offset 2147483648, 37 bytes) lies outside the archive"},
      {"index offset 2^32-1",
       header(0xFFFFFFFFu, std::nullopt),
       {},
       "index (offset 4294967295, 37 bytes) lies outside the archive"},
      {"index size 2^31",
       header(std::nullopt, 0x80000000u),
       {},
       "index (offset 13, 2147483648 bytes) lies outside the archive"},
      {"index one byte past the end",
       header(std::nullopt, 38),
       {},
       "index (offset 13, 38 bytes) lies outside the archive"},
      {"index offset past the end",
       header(5000, std::nullopt),
       {},
       "index (offset 5000, 37 bytes) lies outside the archive"},
      {"empty index at the very end", header(50, 0), {}, ""},
      {"11 bytes", RawArchive().Build().substr(0, 11), {}, "shorter than the 12-byte header"},
      {"empty file", "", {}, "shorter than the 12-byte header"},
  };
}

}  // namespace test

}  // namespace pacemeter

#endif  // PACEMETER_TESTS_SUPPORT_ARCHIVE_TEST_UTIL_H_
