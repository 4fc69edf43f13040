// Writes the starting corpus of archive_fuzzer into the given directory:
// small archives from the qbox writer, sound and damaged. The corpus in
// fuzz/corpus/archive was made with it.
//
// Streams are written with bzip2's smallest block size (100 kB): every
// decoder of a stream sets up working memory by the block size the stream
// names, and 900 kB blocks made each run of the fuzzer several times slower
// for the same coverage.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "qbox_archive.h"

namespace {

constexpr int kBlockSize = 1;

std::string Build(const std::vector<QboxInput>& inputs) {
  return BuildQboxArchive(inputs, kBlockSize);
}

void Put32(std::string& archive, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    archive[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: archive_fuzz_seeds DIR\n");
    return 2;
  }
  const std::string catalog = R"({"error_console_arch": "The architecture $1 is unknown."})";
  const std::string repeated(3000, 'r');
  std::vector<std::pair<std::string, std::string>> seeds = {
      {"empty", Build({})},
      {"raw", Build({{"l10n/en.json", catalog, false}})},
      {"compressed", Build({{"l10n/en.json", catalog + catalog + catalog, true},
                            {"gadget/gadget.db", repeated, true},
                            {"zero", "", true}})},
      {"mixed", Build({{"a", "A", false}, {"b/c", repeated, true}})},
  };
  // Damaged variants of "mixed": trailing index bytes, a name past the index
  // end, names equal but for case, a stream length that lies.
  std::string trailing = seeds[3].second;
  Put32(trailing, 8, 36 + 1 + 36 + 3 + 5);
  seeds.push_back({"trailing", trailing});
  std::string overrun = seeds[3].second;
  Put32(overrun, 12 + 37, 0xFFFFFFFF);
  seeds.push_back({"overrun", overrun});
  std::string cased = Build({{"a", "first", false}, {"b", "second", false}});
  cased[12 + 36 + 1 + 36] = 'A';
  seeds.push_back({"cased", cased});
  std::string lying = seeds[3].second;
  Put32(lying, 12 + 37 + 8, 2999);
  seeds.push_back({"lying", lying});

  for (const auto& [name, bytes] : seeds) {
    const std::string path = std::string(argv[1]) + "/" + name + ".qbox";
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
      std::fprintf(stderr, "archive_fuzz_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
