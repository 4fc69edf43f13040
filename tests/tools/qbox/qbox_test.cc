// The qbox command line, run as users run it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qbox_archive.h"
#include "tests/support/archive_test_util.h"
#include "tests/support/test_util.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Outcome of one qbox run: status is the exit code of the shell command line, or -1 when the shell
// did not exit normally; out and err hold everything the run wrote to standard output and standard
// error.
struct QboxRun {
  int status;
  std::string out;
  std::string err;
};

// Wraps text in single quotes for sh and turns each embedded quote into '\'' (close, escaped
// quote, reopen), so any argument, even one with spaces or quotes, reaches qbox as one word: it's
// becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

using pacemeter::test::ReadFile;
using pacemeter::test::WriteFile;

// Each test gets its own temporary directory, and every run starts inside it, so relative names in
// the arguments and the files the test writes refer to the same place.
class QboxTest : public testing::Test {
 protected:
  void SetUp() override {
    // A non-empty reason means the built programs cannot be started here, so the test is skipped
    // rather than failed.
    if (const std::string why = pacemeter::test::WhyBuiltProgramsCannotRun(); !why.empty())
      GTEST_SKIP() << why;
  }
  // A run that hangs is killed after a minute and ends with 137.
  QboxRun Qbox(const std::vector<std::string>& args) {
    // Changes into the test directory first, so archive and operand paths resolve there; the
    // binary path comes from the build as a string literal and is not quoted.
    std::string command =
        "cd " + Quote(dir_.string()) + " && timeout -s KILL 60 " PACEMETER_BIN_DIR "/qbox";
    for (const std::string& arg : args)
      command += " " + Quote(arg);
    // Output goes to files in the test directory, which is why out.txt and err.txt count among the
    // directory's entries in the replacement test.
    command += " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status; a run killed by timeout still ends the shell normally,
    // with 137 as its exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir_ / "out.txt"),
            ReadFile(dir_ / "err.txt")};
  }

  pacemeter::test::TempDir temp_{"qbox-test"};
  // Initialized after temp_ because members are built in declaration order; swapping the two
  // declarations would read the path of an unconstructed directory.
  fs::path dir_ = temp_.path();
};

TEST_F(QboxTest, CreateListExtractGiveBackTheSameBytes) {
  std::string binary;
  // Bytes from 0 to 250 in a scattered order, zero and high bytes included: for i = 1, 7919 % 251
  // = 138. The product stays below 40 million, well within int.
  for (int i = 0; i < 5000; ++i)
    binary += static_cast<char>(i * 7919 % 251);
  // 3003 bytes of one repeated letter, which bzip2 shrinks to a two- or three-digit size, as the
  // listing below expects.
  const std::string text = std::string(3000, 'x') + "end";
  WriteFile(dir_ / "data/l10n/en.json", text);
  WriteFile(dir_ / "data/gadget/gadget.db", binary);
  WriteFile(dir_ / "data/empty", "");
  WriteFile(dir_ / "extra.bin", "named by hand");

  // With -C data, the operand . walks data and yields names relative to it, while the file of
  // Docs/Extra.bin=../extra.bin is also resolved from data and so reaches the extra.bin in the
  // test directory.
  QboxRun run = Qbox({"create", "a.qbox", "-C", "data", ".", "Docs/Extra.bin=../extra.bin"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  run = Qbox({"list", "a.qbox"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> split;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
      split.push_back(line);
    return split;
  }();
  // One header line, one line per asset and one totals line.
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_THAT(lines[0], testing::MatchesRegex(" *Size +Stored +Method +Name"));
  // Walked files come in name order, explicit ones after them.
  EXPECT_THAT(lines[1], testing::MatchesRegex(" *0 +0 +stored +empty"));
  // The scattered bytes may or may not shrink under bzip2, so either method is accepted; only
  // strictly smaller output is stored compressed.
  EXPECT_THAT(lines[2], testing::MatchesRegex(" *5000 +[0-9]+ +(stored|bzip2) +gadget/gadget.db"));
  EXPECT_THAT(lines[3], testing::MatchesRegex(" *3003 +[0-9]{2,3} +bzip2 +l10n/en.json"));
  // 13 is the length of "named by hand"; content this short does not get smaller under bzip2, so
  // it is stored.
  EXPECT_THAT(lines[4], testing::MatchesRegex(" *13 +13 +stored +Docs/Extra.bin"));
  EXPECT_THAT(lines[5], HasSubstr("4 assets"));

  run = Qbox({"extract", "a.qbox", "-C", "out"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir_ / "out/l10n/en.json"), text);
  EXPECT_EQ(ReadFile(dir_ / "out/gadget/gadget.db"), binary);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "out/empty"));
  EXPECT_EQ(ReadFile(dir_ / "out/Docs/Extra.bin"), "named by hand");

  // Selected names only; options may follow them.
  run = Qbox({"extract", "a.qbox", "l10n/en.json", "-C", "some", "-v"});
  ASSERT_EQ(run.status, 0) << run.err;
  // -v given after the names still applies and prints only the one extracted name.
  EXPECT_EQ(run.out, "l10n/en.json\n");
  EXPECT_EQ(ReadFile(dir_ / "some/l10n/en.json"), text);
  // Only the named asset was written into some.
  EXPECT_FALSE(fs::exists(dir_ / "some/empty"));

  run = Qbox({"verify", "a.qbox"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("a.qbox: 4 assets, all OK"));
}

TEST_F(QboxTest, VerifyAndExtractDetectAFlippedByte) {
  WriteFile(dir_ / "data/a.txt", std::string(3000, 'a'));
  WriteFile(dir_ / "data/b.bin", "stored raw");
  ASSERT_EQ(Qbox({"create", "a.qbox", "-C", "data", "--store", "*.bin", "."}).status, 0);
  // The index is parsed in-process so the test knows where each stored stream lies in the file.
  std::string archive = ReadFile(dir_ / "a.qbox");
  const QboxIndex index = ReadQboxIndex(archive);
  ASSERT_EQ(index.entries.size(), 2u);
  // a.txt compresses, while b.bin matches --store *.bin and is stored raw, so both the bzip2 path
  // and the raw path are tested.
  ASSERT_TRUE(index.entries[0].compressed());
  ASSERT_FALSE(index.entries[1].compressed());

  for (const pacemeter::ArchiveEntry& entry : index.entries) {
    std::string damaged = archive;
    // Flips one bit in the middle of the entry's stored bytes; for the 10-byte "stored raw" that
    // is the byte at offset + 5.
    damaged[entry.offset + entry.stored_size / 2] ^= 0x10;
    WriteFile(dir_ / "bad.qbox", damaged);
    QboxRun run = Qbox({"verify", "bad.qbox"});
    EXPECT_EQ(run.status, 1) << entry.name;
    EXPECT_THAT(run.out, HasSubstr("FAILED  " + entry.name + ": "));
    // Only the damaged entry fails; the other one still verifies.
    EXPECT_THAT(run.out, HasSubstr("bad.qbox: 2 assets, 1 failed"));

    run = Qbox({"extract", "bad.qbox", entry.name, "-C", "x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("qbox: " + entry.name + ": "));
    // Extract checks the entry before writing, so nothing appears under x.
    EXPECT_FALSE(fs::exists(dir_ / "x" / entry.name)) << "damaged content is not written";
  }
}

TEST_F(QboxTest, DamagedArchivesAreReportedNotCrashedOn) {
  pacemeter::test::RawArchive raw;
  raw.entries = {{.name = "ok", .stored = "fine"}, {.name = "x", .stored = "y"}};
  // Extra bytes after the last index entry; the entries before them still parse.
  raw.trailing_index_bytes = "abc";
  WriteFile(dir_ / "trailing.qbox", raw.Build());
  raw.trailing_index_bytes.clear();
  raw.entries[1].size = 0xFFFFFFFF;  // a "compressed" entry of 4 GiB - 1
  WriteFile(dir_ / "huge.qbox", raw.Build());
  // One name climbs out of the target directory and one is absolute; neither may be written.
  raw.entries = {{.name = "../escape", .stored = "out"}, {.name = "/abs", .stored = "abs"}};
  WriteFile(dir_ / "escape.qbox", raw.Build());
  // Two bytes only, too short for any header.
  WriteFile(dir_ / "tiny.qbox", "QB");

  // list still prints the entries it could read, then reports the index damage on stderr and exits
  // with 1.
  QboxRun run = Qbox({"list", "trailing.qbox"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("ok"));
  EXPECT_THAT(run.err, HasSubstr("damaged index: 3 trailing bytes after the last index entry"));
  run = Qbox({"verify", "trailing.qbox"});
  EXPECT_EQ(run.status, 1);
  // Not written by qbox: structure and streams are checked, not the values.
  EXPECT_THAT(run.out, HasSubstr("OK      ok\n"));
  EXPECT_THAT(run.out, HasSubstr("integrity values not checked"));

  run = Qbox({"verify", "huge.qbox"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("FAILED  x: "));

  run = Qbox({"extract", "escape.qbox", "-C", "inner"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("refusing to extract '../escape'"));
  EXPECT_THAT(run.err, HasSubstr("refusing to extract '/abs'"));
  // ../escape would land in the test directory itself as escape, beside inner.
  EXPECT_FALSE(fs::exists(dir_ / "escape"));

  for (const char* command : {"list", "verify", "extract"}) {
    run = Qbox({command, "tiny.qbox"});
    EXPECT_EQ(run.status, 1) << command;
    // verify prints its findings on stdout and the other commands on stderr, so both streams are
    // searched.
    EXPECT_THAT(run.err + run.out, HasSubstr("shorter than the 12-byte header")) << command;
  }
}

// A FIFO would block the open until a writer came; /dev/zero and a sparse
// file of 2 GiB would be read without end or into gigabytes of memory.
TEST_F(QboxTest, ReadsOnlyRegularFilesWithinTheFormatsLimit) {
  // A FIFO with no writer: opening it for reading without O_NONBLOCK would wait forever.
  ASSERT_EQ(mkfifo((dir_ / "fifo.qbox").c_str(), 0644), 0);
  // A link to a character device whose reads never end.
  fs::create_symlink("/dev/zero", dir_ / "zero");
  const int fd = open((dir_ / "big").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate makes a sparse 2147483648-byte file without writing data, so the refusal must rest
  // on the size fstat reports.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 31), 0) << "one byte more than an archive can hold";
  close(fd);

  const char* const kTooLarge =
      "big: 2147483648 bytes, more than the 2147483647 an archive can hold";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"verify", "fifo.qbox"}, "fifo.qbox: not a regular file"},
      {{"list", "fifo.qbox"}, "fifo.qbox: not a regular file"},
      {{"extract", "fifo.qbox"}, "fifo.qbox: not a regular file"},
      {{"create", "a.qbox", "x=fifo.qbox"}, "fifo.qbox: not a regular file"},
      {{"create", "a.qbox", "zero"}, "zero: not a regular file"},
      {{"create", "a.qbox", "big"}, kTooLarge},
      {{"verify", "big"}, kTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const QboxRun run = Qbox(c.args);
    // Each case must end with 1; 137 would mean timeout killed a run that blocked or read without
    // end.
    EXPECT_EQ(run.status, 1) << "137: killed as hung";
    // The whole of stderr is compared, so each refusal is a single line and nothing else is
    // printed.
    EXPECT_EQ(run.err, "qbox: " + c.message + "\n");
  }
  // No case, the create ones included, may leave an archive behind.
  EXPECT_FALSE(fs::exists(dir_ / "a.qbox"));
}

// 1,522 bytes of bzip2 that decode to 2^31 - 1 zero bytes, just as the index
// claims: refused on the claim, before decoding.
TEST_F(QboxTest, RefusesToDecompressPastTheLimit) {
  const std::string bomb =
      ReadFile(PACEMETER_SOURCE_DIR "/tests/data/archive/zeros-2147483647.bz2");
  // Guards against a different data file, whose decoded size would no longer match the claim
  // below.
  ASSERT_EQ(bomb.size(), 1522u);
  pacemeter::test::RawArchive raw;
  raw.magic = kQboxMagic;
  // 0x7FFFFFFF is 2147483647, nearly eight times the 268435456-byte limit for one asset.
  raw.entries = {{.name = "l10n/en.json", .stored = bomb, .size = 0x7FFFFFFF}};
  WriteFile(dir_ / "bomb.qbox", raw.Build());
  const std::string refused =
      "l10n/en.json: would decompress to 2147483647 bytes, more than the 268435456 bytes an "
      "asset may hold";

  QboxRun run = Qbox({"verify", "bomb.qbox"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("FAILED  " + refused + "\n"));
  run = Qbox({"extract", "bomb.qbox", "-C", "out"});
  EXPECT_EQ(run.status, 1);
  // Extract prints exactly this one error, so nothing was decoded or written.
  EXPECT_EQ(run.err, "qbox: " + refused + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "out/l10n/en.json"));
}

TEST_F(QboxTest, VerifyFailsABadMagicAndAFlippedName) {
  WriteFile(dir_ / "data/l10n/en.json", std::string(2000, 'e'));
  WriteFile(dir_ / "data/b.bin", "stored raw");
  ASSERT_EQ(Qbox({"create", "a.qbox", "-C", "data", "--store", "*.bin", "."}).status, 0);
  const std::string archive = ReadFile(dir_ / "a.qbox");
  // Archives qbox writes start with QBX2.
  ASSERT_EQ(archive.substr(0, 4), "QBX2");

  std::string damaged = archive;
  // Turns the magic into QBX3, which verify neither accepts nor treats as the first qbox's QBX1.
  damaged[3] = '3';
  WriteFile(dir_ / "magic.qbox", damaged);
  QboxRun run = Qbox({"verify", "magic.qbox"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("FAILED  header: bytes 0-3 are \"QBX3\", not \"QBX2\""));
  // The bad header counts as the one failure; the two assets themselves are not reported failed.
  EXPECT_THAT(run.out, HasSubstr("magic.qbox: 2 assets, 1 failed"));

  damaged = archive;
  const size_t name = damaged.find("l10n/en.json");
  ASSERT_NE(name, std::string::npos);
  // Changing l to m alters the name only and leaves the content untouched, so only a digest that
  // covers the name can catch it.
  damaged[name] = 'm';
  WriteFile(dir_ / "name.qbox", damaged);
  run = Qbox({"verify", "name.qbox"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out,
              HasSubstr("FAILED  m10n/en.json: digest of the name and content does not match\n"));
  EXPECT_THAT(run.out, HasSubstr("OK      b.bin\n"));
  EXPECT_THAT(run.out, HasSubstr("name.qbox: 2 assets, 1 failed"));
}

// tests/data/archive/qbx1.qbox was written by the first qbox: its digests
// cover the contents only.
TEST_F(QboxTest, ArchivesOfTheFirstQboxStayVerifiable) {
  // Read from the source tree; its first four bytes mark it as written by the first qbox.
  const std::string archive = ReadFile(PACEMETER_SOURCE_DIR "/tests/data/archive/qbx1.qbox");
  ASSERT_EQ(archive.substr(0, 4), "QBX1");
  const std::string kNote =
      "NOTE    written by the first qbox (\"QBX1\"): its integrity values do not cover the "
      "names, so a damaged name cannot be detected\n";
  WriteFile(dir_ / "old.qbox", archive);
  QboxRun run = Qbox({"verify", "old.qbox"});
  EXPECT_EQ(run.status, 0) << run.out;
  // The whole output is compared: two OK lines, then the note, then the summary, and no failure.
  EXPECT_EQ(run.out,
            "OK      l10n/en.json\nOK      notes.bin\n" + kNote + "old.qbox: 2 assets, all OK\n");
  EXPECT_EQ(Qbox({"extract", "old.qbox", "-C", "out"}).status, 0);
  EXPECT_EQ(ReadFile(dir_ / "out/notes.bin"), "stored as is");

  // What the note warns of, and what is still checked.
  std::string damaged = archive;
  // Renames the asset in the index; QBX1 digests do not cover names, so verify still passes and
  // only shows the note.
  damaged[damaged.find("notes.bin")] = 'm';
  WriteFile(dir_ / "name.qbox", damaged);
  run = Qbox({"verify", "name.qbox"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr(kNote));
  damaged = archive;
  damaged[damaged.size() - 3] ^= 0x20;  // in notes.bin's stored bytes, the last
  WriteFile(dir_ / "content.qbox", damaged);
  run = Qbox({"verify", "content.qbox"});
  EXPECT_EQ(run.status, 1);
  // The CRC-32 of the stored bytes is still checked in QBX1 archives, so this flip fails verify.
  EXPECT_THAT(run.out, HasSubstr("FAILED  notes.bin: checksum of the stored bytes does not match"));
}

TEST_F(QboxTest, BadInvocations) {
  WriteFile(dir_ / "f.txt", "f");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "Usage: qbox create"},
      {{"frobnicate", "a.qbox"}, 2, "unknown command 'frobnicate'"},
      {{"create"}, 2, "create: no archive given"},
      {{"create", "a.qbox"}, 2, "create: no files given"},
      {{"create", "a.qbox", "--level", "0", "f.txt"}, 2, "--level takes a number from 1 to 9"},
      {{"create", "a.qbox", "--bogus", "f.txt"}, 2, "unknown option '--bogus'"},
      {{"create", "a.qbox", "-C"}, 2, "option -C needs a value"},
      {{"create", "a.qbox", "../f.txt"}, 2, "is not below the directory"},
      {{"create", "a.qbox", "missing.txt"}, 1, "missing.txt: No such file or directory"},
      {{"create", "a.qbox", "x=."}, 1, ".: Is a directory"},
      {{"create", "a.qbox", "F=f.txt", "f=f.txt"}, 1, "duplicate asset name 'f'"},
      {{"create", "a.qbox", "../x=f.txt"}, 1, "unsafe asset name '../x'"},
      {{"list", "missing.qbox"}, 1, "missing.qbox: No such file or directory"},
      {{"list", "a.qbox", "extra"}, 2, "list: unexpected operand 'extra'"},
  };
  // Status 2 marks a usage error and 1 a failure while running; each message must appear on
  // stderr.
  for (const auto& c : cases) {
    const QboxRun run = Qbox(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.message;
  }
  // Every case above failed, so none of them may have written a.qbox.
  EXPECT_FALSE(fs::exists(dir_ / "a.qbox")) << "failed runs leave no archive behind";

  // Names not in the archive are reported; the others are still extracted.
  ASSERT_EQ(Qbox({"create", "a.qbox", "f.txt"}).status, 0);
  // One name exists and one does not: the missing one makes the run fail, yet f.txt is still
  // written.
  const QboxRun run = Qbox({"extract", "a.qbox", "f.txt", "nope", "-C", "o"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("qbox: nope: not found in archive"));
  EXPECT_EQ(ReadFile(dir_ / "o/f.txt"), "f");

  const QboxRun help = Qbox({"--help"});
  EXPECT_EQ(help.status, 0);
  // --help names both integrity checks.
  EXPECT_THAT(help.out, HasSubstr("FNV-1a 128-bit"));
  EXPECT_THAT(help.out, HasSubstr("CRC-32"));
}

TEST_F(QboxTest, ReplacesAnArchiveOnlyWhenTheNewOneIsComplete) {
  WriteFile(dir_ / "f.txt", "f");
  ASSERT_EQ(Qbox({"create", "a.qbox", "f.txt"}).status, 0);
  // The archive itself is never an input.
  const QboxRun again = Qbox({"create", "a.qbox", "-v", "f.txt", "a.qbox"});
  // Naming the archive among the inputs is not an error: it is skipped with a note on stderr and
  // the run succeeds.
  EXPECT_EQ(again.status, 0);
  EXPECT_THAT(again.err, HasSubstr("a.qbox: is the archive; not added"));
  // -v lists only what was added, so the archive's own name is absent from stdout.
  EXPECT_THAT(again.out, testing::Not(HasSubstr("a.qbox")));
  const std::string before = ReadFile(dir_ / "a.qbox");
  // A missing input fails the run before anything is written, so the first archive stays byte for
  // byte the same.
  EXPECT_EQ(Qbox({"create", "a.qbox", "f.txt", "missing"}).status, 1);
  EXPECT_EQ(ReadFile(dir_ / "a.qbox"), before);
  // Any temporary file left by the atomic write would show up as a fifth entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4)
      << "no temporary files left: a.qbox, f.txt, out.txt, err.txt";
}

}  // namespace
