// qbox: creates, lists, extracts and verifies asset archives.
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "qbox_archive.h"

namespace {

namespace fs = std::filesystem;
using pacemeter::ArchiveEntry;

// Exit statuses: 0 success, 1 any failure while running (I/O, damage, a failed check), 2 a bad
// command line.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Printed alone to stderr when qbox runs without arguments or after a usage error, and before
// kHelp on stdout for help.
constexpr char kUsage[] =
    "Usage: qbox create ARCHIVE [OPTION]... NAME=FILE|PATH...\n"
    "       qbox list ARCHIVE\n"
    "       qbox extract ARCHIVE [-C DIR] [-v] [NAME]...\n"
    "       qbox verify ARCHIVE\n"
    "       qbox --help | --version\n";

// Printed after kUsage to stdout when -h, --help or help is the first argument.
constexpr char kHelp[] =
    "Creates, lists, extracts and verifies pacemeter asset archives (.qbox).\n"
    "\n"
    "Commands:\n"
    "  create ARCHIVE OPERAND...  write a new archive (replacing ARCHIVE only once\n"
    "                             it is complete). An operand NAME=FILE stores FILE\n"
    "                             under NAME; an operand PATH stores the file PATH,\n"
    "                             or every regular file below the directory PATH,\n"
    "                             under its relative path (\"l10n/en.json\").\n"
    "                             Names given are kept in order, walked\n"
    "                             directories in byte-wise name order.\n"
    "  list ARCHIVE               show size, stored size, method and name of each\n"
    "                             asset\n"
    "  extract ARCHIVE [NAME]...  write the named assets (all by default) below\n"
    "                             DIR; each is verified first\n"
    "  verify ARCHIVE             check the index, every stored stream and the\n"
    "                             integrity values\n"
    "\n"
    "Options:\n"
    "  -C, --directory DIR  create: FILE and PATH operands are relative to DIR;\n"
    "                       extract: write below DIR (default: .)\n"
    "  --store PATTERN      create: store assets whose name matches the shell\n"
    "                       PATTERN uncompressed (repeatable)\n"
    "  --store-all          create: store every asset uncompressed\n"
    "  --level N            create: bzip2 block size 1-9 (default 9)\n"
    "  -v, --verbose        create, extract: name each asset as it is processed\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "\n"
    "An asset is stored bzip2-compressed only when that makes it strictly smaller.\n"
    "Names are relative paths with \"/\" separators; names that differ only in\n"
    "letter case cannot share an archive, because the product looks names up\n"
    "without regard to case.\n"
    "\n"
    "Integrity values written into each index entry and checked by verify and\n"
    "extract: the 16-byte value holds the FNV-1a 128-bit hash of the name's\n"
    "length (4 bytes, little-endian), the name and the content (most\n"
    "significant byte first), the 4-byte value the CRC-32 (polynomial\n"
    "0xEDB88320, as in zip and gzip) of the stored bytes. They detect damage,\n"
    "not tampering. Archives begin with \"QBX2\". Those of the first qbox begin\n"
    "with \"QBX1\" and hash the content alone: verify checks them all the same\n"
    "but cannot see a damaged name. verify fails an archive that begins\n"
    "otherwise; extract reads it without integrity checks.\n"
    "\n"
    "Limits: only regular files of at most 2147483647 bytes are read (archives\n"
    "and inputs alike); an asset decompresses to at most 268435456 bytes\n"
    "(256 MiB), and larger contents are stored uncompressed.\n"
    "\n"
    "Exit status: 0 success, 1 a damaged archive, a failed check or an I/O\n"
    "error, 2 a usage error.\n";

// Thrown for a bad command line; main catches it before other exceptions and exits with 2 plus the
// usage text, while any other std::exception exits with 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parsed command line; only create and extract read directory, and only create reads the store
// options and level.
struct Arguments {
  std::string command;
  std::string archive;
  std::vector<std::string> operands;
  // Unset means the current directory: create then resolves relative operands as given, and
  // extract writes below ".".
  std::optional<std::string> directory;
  std::vector<std::string> store_patterns;
  bool store_all = false;
  // bzip2 block size from 1 to 9, changed only through ParseLevel.
  int level = 9;
  bool verbose = false;
};

// Must be called before anything else can change errno, which is why ReadWholeFile builds its
// message before closing the descriptor.
std::string ErrnoText() {
  return std::strerror(errno);
}

void PrintError(const std::string& message) {
  std::cerr << "qbox: " << message << "\n";
}

// `bytes` in double quotes, other than printable ASCII as \xNN.
std::string Printable(std::string_view bytes) {
  // For the bytes Q, B, 0x00 and a double quote, the result is "QB\x00\x22" in quotes; the quote
  // and the backslash are escaped too, so neither can be mistaken for the text's own delimiters or
  // escapes.
  std::string text = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      text += static_cast<char>(c);
    } else {
      // Four characters of \xNN plus the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return text + "\"";
}

int ParseLevel(const std::string& text) {
  // Accepts exactly one digit from 1 to 9; "0", "10" and "09" all throw.
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') {
    throw UsageError("--level takes a number from 1 to 9, not '" + text + "'");
  }
  return text[0] - '0';
}

// Options may come anywhere among the positional words: the first positional word is the command,
// the second the archive, and the rest are operands. A lone "-" has fewer than two characters and
// counts as positional; after "--" every argument does.
Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  std::vector<std::string> positional;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    // Value of a long option, given as --opt=value or as the next argument, which is then consumed
    // by advancing i.
    auto value = [&](const std::string& option) -> std::string {
      const std::string prefix = option + "=";
      if (arg.compare(0, prefix.size(), prefix) == 0)
        return arg.substr(prefix.size());
      if (i + 1 >= args.size())
        throw UsageError("option " + option + " needs a value");
      return args[++i];
    };
    // True for the bare option or its --opt=value form only, so --store-all never matches --store.
    auto is = [&](const std::string& option) {
      return arg == option || arg.compare(0, option.size() + 1, option + "=") == 0;
    };
    if (arg == "--") {
      options_done = true;
    } else if (arg == "-C") {
      if (i + 1 >= args.size())
        throw UsageError("option -C needs a value");
      parsed.directory = args[++i];
    } else if (is("--directory")) {
      parsed.directory = value("--directory");
    } else if (arg.compare(0, 2, "-C") == 0) {
      parsed.directory = arg.substr(2);
    } else if (is("--store")) {
      parsed.store_patterns.push_back(value("--store"));
    } else if (arg == "--store-all") {
      parsed.store_all = true;
    } else if (is("--level")) {
      parsed.level = ParseLevel(value("--level"));
    } else if (arg == "-v" || arg == "--verbose") {
      parsed.verbose = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // Reached when every argument was an option, as in qbox -v; an empty command line never gets
  // here because main handles it first.
  if (positional.empty())
    throw UsageError("no command given");
  parsed.command = positional[0];
  // The command is not checked until later, so an unknown command with no archive is reported as
  // missing its archive.
  if (positional.size() < 2)
    throw UsageError(parsed.command + ": no archive given");
  parsed.archive = positional[1];
  parsed.operands.assign(positional.begin() + 2, positional.end());
  return parsed;
}

// The whole file, or nullopt after printing why not. Only a regular file of
// at most kArchiveMaxOffset bytes (the most an archive, and so an asset, can
// hold) is read, in one piece of its size: a FIFO, a device such as /dev/zero
// behind a link, or a huge sparse file is refused before anything is read,
// and opening never waits for a FIFO's writer.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO with no writer return at once, so the type check below can
  // refuse it; O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    PrintError(path + ": " + ErrnoText());
    return std::nullopt;
  }
  // Every failure after the open goes through here, so the descriptor is closed on each of those
  // paths.
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    PrintError(path + ": " + why);
    close(fd);
    return std::nullopt;
  };
  struct stat info {};
  if (fstat(fd, &info) != 0)
    return fail(ErrnoText());
  // Tested before S_ISREG so that a directory operand reports "Is a directory" and not the more
  // general message.
  if (S_ISDIR(info.st_mode))
    return fail("Is a directory");
  if (!S_ISREG(info.st_mode))
    return fail("not a regular file");
  // Compared with the size fstat reports, so a sparse 2147483648-byte file is refused without
  // reading any of it.
  if (info.st_size > pacemeter::kArchiveMaxOffset) {
    return fail(std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(pacemeter::kArchiveMaxOffset) + " an archive can hold");
  }
  // The buffer is sized once from fstat; the limit above keeps it at most kArchiveMaxOffset bytes.
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  // One byte more than the size: the end of the file must come right there.
  char extra = 0;
  while (true) {
    // While done is short of the size, reads fill the buffer; once it is full, a one-byte read
    // must return 0. A file that grows from 10 to 11 bytes during the read yields that extra byte
    // and fails; one that shrinks to 9 hits end of file early and fails too.
    const bool at_size = done == bytes.size();
    const ssize_t n =
        at_size ? read(fd, &extra, 1) : read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is simply repeated.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return fail(ErrnoText());
    if (n == 0 && at_size)
      break;
    if (n == 0 || at_size)
      return fail("changed size while being read");
    done += static_cast<size_t>(n);
  }
  close(fd);
  return bytes;
}

// One asset to store: the name it gets in the archive and the file its content comes from.
struct Source {
  std::string name;
  fs::path file;
};

// Expands the create operands into (name, file) pairs.
std::vector<Source> CollectSources(const Arguments& args) {
  // Relative files are resolved against -C; when it is unset, the empty base leaves them as given.
  const fs::path base = args.directory ? fs::path(*args.directory) : fs::path();
  std::vector<Source> sources;
  for (const std::string& operand : args.operands) {
    // NAME=FILE splits at the first '=', so the name cannot hold '=' but the file may; the name is
    // not checked here, and an absolute FILE ignores -C.
    const size_t equals = operand.find('=');
    if (equals != std::string::npos) {
      const fs::path file(operand.substr(equals + 1));
      sources.push_back({operand.substr(0, equals), file.is_absolute() ? file : base / file});
      continue;
    }
    // Path operands are normalized first: "./data/../x" becomes "x", while "../f.txt" still starts
    // with ".." and is refused, as is an absolute path, because neither would give a relative
    // name.
    const fs::path relative = fs::path(operand).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
      throw UsageError("'" + operand + "' is not below the directory; use NAME=FILE");
    }
    const fs::path root = base / relative;
    std::error_code error;
    // Anything that is not a directory, a missing path included, is taken as one file; reading it
    // later reports what is wrong, such as "No such file or directory".
    if (!fs::is_directory(root, error)) {
      sources.push_back({relative.generic_string(), root});
      continue;
    }
    std::vector<Source> walked;
    // The walk stops at its first error, which is thrown after the loop with the root named in the
    // message.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
      // Only regular files are stored; directories and other types met in the walk are skipped.
      if (!it->is_regular_file(error))
        continue;
      // Names keep the operand's own prefix: for operand "." and file ./l10n/en.json, "." /
      // "l10n/en.json" normalizes to "l10n/en.json"; for operand "data" it would be
      // "data/l10n/en.json".
      fs::path name = (relative / it->path().lexically_relative(root)).lexically_normal();
      walked.push_back({name.generic_string(), it->path()});
    }
    if (error)
      throw QboxError(root.string() + ": " + error.message());
    // Each walked directory is sorted on its own by std::string comparison, which is byte-wise
    // ("Z" before "a"), and appended after the sources of earlier operands, so operand order is
    // kept.
    std::sort(walked.begin(), walked.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    sources.insert(sources.end(), walked.begin(), walked.end());
  }
  return sources;
}

// True when --store-all is set or any --store pattern matches the asset name; fnmatch runs without
// FNM_PATHNAME, so "*" also matches "/" and "*.bin" matches "docs/b.bin".
bool StoresUncompressed(const Arguments& args, const std::string& name) {
  if (args.store_all)
    return true;
  return std::any_of(
      args.store_patterns.begin(), args.store_patterns.end(),
      [&](const std::string& p) { return fnmatch(p.c_str(), name.c_str(), 0) == 0; });
}

// Reads every source into memory before anything is written: the first unreadable one returns 1 at
// once, leaving any existing archive untouched, and the archive is built and written only once all
// inputs are held.
int Create(const Arguments& args) {
  if (args.operands.empty())
    throw UsageError("create: no files given");
  std::vector<QboxInput> inputs;
  for (const Source& source : CollectSources(args)) {
    std::error_code error;
    // Skips the archive itself when an operand names it; with an error code given, equivalent
    // yields false when either path does not exist, as on a first create.
    if (fs::equivalent(source.file, args.archive, error)) {
      PrintError(source.file.string() + ": is the archive; not added");
      continue;
    }
    std::optional<std::string> content = ReadWholeFile(source.file.string());
    if (!content)
      return kExitFailure;
    // The third field is true when the asset may be compressed, that is, when no store option
    // applies to its name.
    inputs.push_back({source.name, std::move(*content), !StoresUncompressed(args, source.name)});
  }
  const std::string archive = BuildQboxArchive(inputs, args.level);
  // Synced and renamed over the old archive (base/file_util.h), so a failed
  // run never leaves a truncated archive behind.
  if (std::string error; !pacemeter::WriteFileAtomically(args.archive, archive, &error)) {
    PrintError(error);
    return kExitFailure;
  }
  if (args.verbose) {
    // The index is read back from the bytes just built, so the lines show the method and stored
    // size actually chosen for each asset.
    const QboxIndex index = ReadQboxIndex(archive);
    for (const ArchiveEntry& entry : index.entries) {
      std::printf("%-6s %10u -> %10u  %s\n", entry.compressed() ? "bzip2" : "stored", entry.size,
                  entry.stored_size, entry.name.c_str());
    }
  }
  return kExitOk;
}

int List(const Arguments& args) {
  if (!args.operands.empty())
    throw UsageError("list: unexpected operand '" + args.operands[0] + "'");
  // Prints one line per entry the index yielded, then the totals; an index error is reported only
  // after that listing, so a partly damaged archive still shows what could be read.
  const std::optional<std::string> archive = ReadWholeFile(args.archive);
  if (!archive)
    return kExitFailure;
  const QboxIndex index = ReadQboxIndex(*archive);
  std::printf("%10s %10s  %-6s  %s\n", "Size", "Stored", "Method", "Name");
  // Totals are 64-bit because the sizes of many entries can add up past 32 bits.
  uint64_t size = 0;
  uint64_t stored = 0;
  for (const ArchiveEntry& entry : index.entries) {
    std::printf("%10u %10u  %-6s  %s\n", entry.size, entry.stored_size,
                entry.compressed() ? "bzip2" : "stored", entry.name.c_str());
    size += entry.size;
    stored += entry.stored_size;
  }
  std::printf("%10llu %10llu          %zu asset%s\n", static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(stored), index.entries.size(),
              index.entries.size() == 1 ? "" : "s");
  // stdout is flushed before the error goes to stderr, so when both reach the same place the
  // listing comes first.
  std::fflush(stdout);
  if (!index.error.empty()) {
    PrintError(args.archive + ": damaged index: " + index.error);
    return kExitFailure;
  }
  return kExitOk;
}

int Extract(const Arguments& args) {
  // Entries are handled one at a time: each is checked for a safe name and fully verified into
  // memory before its file is opened, so damaged content never creates or truncates a target; a
  // failure marks the status and moves on to the next entry.
  const std::optional<std::string> archive = ReadWholeFile(args.archive);
  if (!archive)
    return kExitFailure;
  const QboxIndex index = ReadQboxIndex(*archive);
  const fs::path directory = args.directory ? fs::path(*args.directory) : fs::path(".");
  // An empty set of names selects every entry.
  const std::set<std::string> wanted(args.operands.begin(), args.operands.end());
  std::set<std::string> found;
  int status = kExitOk;
  for (const ArchiveEntry& entry : index.entries) {
    if (!wanted.empty() && wanted.count(entry.name) == 0)
      continue;
    // Recorded before the checks, so a named entry that fails is reported for its failure and not
    // as missing.
    found.insert(entry.name);
    if (!IsSafeQboxName(entry.name)) {
      PrintError("refusing to extract '" + entry.name +
                 "': not a relative path below the directory");
      status = kExitFailure;
      continue;
    }
    std::string content;
    std::string error;
    if (!VerifyQboxEntry(*archive, entry, index.integrity, content, error)) {
      PrintError(entry.name + ": " + error);
      status = kExitFailure;
      continue;
    }
    const fs::path target = directory / entry.name;
    std::error_code fs_error;
    // A failure to create the parent directories is kept and reported together with a failed write
    // below.
    fs::create_directories(target.parent_path(), fs_error);
    // An existing file at the target is truncated and overwritten.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (fs_error || !out) {
      PrintError(target.string() + ": cannot write" +
                 (fs_error ? " (" + fs_error.message() + ")" : std::string()));
      status = kExitFailure;
      continue;
    }
    if (args.verbose)
      std::cout << entry.name << "\n";
  }
  // Each name asked for but never met in the index adds an error.
  for (const std::string& name : wanted) {
    if (found.count(name) == 0) {
      PrintError(name + ": not found in archive");
      status = kExitFailure;
    }
  }
  // Entries before an index error are still extracted; the damage is reported last and makes the
  // run fail.
  if (!index.error.empty()) {
    PrintError(args.archive + ": damaged index: " + index.error);
    status = kExitFailure;
  }
  return status;
}

int Verify(const Arguments& args) {
  if (!args.operands.empty()) {
    throw UsageError("verify: unexpected operand '" + args.operands[0] + "'");
  }
  // Checks every entry even after a failure, printing OK or FAILED for each, then adds one failure
  // for a bad header and one for a damaged index; that count decides the summary and the exit
  // status.
  const std::optional<std::string> archive = ReadWholeFile(args.archive);
  if (!archive)
    return kExitFailure;
  const QboxIndex index = ReadQboxIndex(*archive);
  size_t failed = 0;
  std::set<std::string> keys;
  for (const ArchiveEntry& entry : index.entries) {
    std::string content;
    std::string error;
    if (VerifyQboxEntry(*archive, entry, index.integrity, content, error)) {
      std::cout << "OK      " << entry.name << "\n";
    } else {
      std::cout << "FAILED  " << entry.name << ": " << error << "\n";
      ++failed;
    }
    // The key lowers ASCII letters only, adding 32 to A-Z: "Docs/A.txt" and "docs/a.txt" both
    // become "docs/a.txt", and the later one gets a warning, which does not count as a failure.
    std::string key = entry.name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (!keys.insert(key).second) {
      std::cout << "WARNING " << entry.name
                << ": hidden by an earlier asset whose name differs only in letter case\n";
    }
  }
  // QBX1 archives pass with a note, since their digests cannot reveal a changed name.
  if (index.integrity == QboxIntegrity::kContentOnly) {
    std::cout << "NOTE    written by the first qbox (\"QBX1\"): its integrity values do "
                 "not cover the names, so a damaged name cannot be detected\n";
  } else if (index.integrity == QboxIntegrity::kNone && archive->size() >= 4) {
    // The product never reads these bytes, but every archive qbox writes
    // starts with them: anything else is another writer's or damage.
    std::cout << "FAILED  header: bytes 0-3 are " << Printable(archive->substr(0, 4))
              << ", not \"QBX2\" (or \"QBX1\"): not written by qbox, or damaged; "
                 "integrity values not checked\n";
    // Counted once, however many entries there are; archives shorter than four bytes are left to
    // the index error instead.
    ++failed;
  }
  if (!index.error.empty()) {
    std::cout << "FAILED  index: " << index.error << "\n";
    ++failed;
  }
  // Prints "1 asset" or "N assets", then "all OK" or the number of failures.
  std::cout << args.archive << ": " << index.entries.size() << " asset"
            << (index.entries.size() == 1 ? "" : "s") << ", "
            << (failed == 0 ? "all OK" : std::to_string(failed) + " failed") << "\n";
  return failed == 0 ? kExitOk : kExitFailure;
}

}  // namespace

// -h, --help, help and --version count only as the first argument; anywhere else the option forms
// reach ParseArguments, where they are unknown options.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    // No arguments at all: the short usage on stderr and status 2.
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    std::cout << kUsage << "\n" << kHelp;
    return kExitOk;
  }
  if (args[0] == "--version") {
    std::cout << "qbox 1\n";
    return kExitOk;
  }
  try {
    const Arguments parsed = ParseArguments(args);
    if (parsed.command == "create")
      return Create(parsed);
    if (parsed.command == "list")
      return List(parsed);
    if (parsed.command == "extract")
      return Extract(parsed);
    if (parsed.command == "verify")
      return Verify(parsed);
    throw UsageError("unknown command '" + parsed.command + "'");
  } catch (const UsageError& error) {
    PrintError(error.what());
    std::cerr << kUsage << "Try 'qbox --help' for more information.\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    // Any other std::exception ends the run with 1 and only its message, without the usage text.
    PrintError(error.what());
    return kExitFailure;
  }
}
