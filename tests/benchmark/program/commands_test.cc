/*
 * Tests the results commands import, history and compare, plus SaveRun, against a database path in
 * a temporary folder. The result files are written from fixtures the way --output writes them. Run
 * clears both captured streams before each command, so each check sees only that command's output.
 * The tests check that looking never creates the database, that import is all or nothing, and that
 * the machine filter is a literal prefix. They also check that each error is one line on the error
 * stream naming the file or database and ends with the stated status.
 */
#include "benchmark/program/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "base/string_util.h"
#include "benchmark/report/text_table.h"
#include "tests/support/result_fixture.h"
#include "tests/support/test_util.h"

namespace pacemeter::benchmark {
namespace {

namespace fs = std::filesystem;

// The commands against a database in a temporary folder, through files as
// --output writes them.
class ResultsCommandsFiles : public ::testing::Test {
 protected:
  // Returns the full path, so commands and expected messages use the same text.
  std::string File(const std::string& name, const std::string& content) {
    fs::path path = dir_.path() / name;
    test::WriteFile(path, content);
    return path.string();
  }

  // Both streams are emptied first; otherwise output from earlier commands would leak into the
  // comparison.
  int Run(const std::function<int(std::ostream&, std::ostream&)>& command) {
    out_.str("");
    err_.str("");
    return command(out_, err_);
  }

  // The FIFO and the huge file are made for every test but used by the import refusals. truncate
  // grows the one-byte file to 1 << 30 bytes without writing them.
  void SetUp() override {
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    ASSERT_EQ(truncate(File("huge.json", "{").c_str(), off_t{1} << 30), 0);
  }

  // Members initialise in declaration order, so dir_ exists before the paths below are built from
  // it.
  test::TempDir dir_;
  // The "db" folder does not exist, so a command that created the database would also have to
  // create that folder.
  std::string database_ = (dir_.path() / "db/results.db").string();
  std::string fifo_ = (dir_.path() / "fifo.json").string();
  std::string huge_ = (dir_.path() / "huge.json").string();
  std::ostringstream out_, err_;
};

TEST_F(ResultsCommandsFiles, ImportThenHistoryThenCompare) {
  // Looking does not create a database.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(database_, 20, out, err); }),
            0);
  EXPECT_EQ(out_.str(), "No runs saved yet.\n");
  EXPECT_FALSE(fs::exists(database_));

  std::string first =
      File("a.json", test::ResultJson({.time = "2026-12-01T10:00:00Z", .single = 800}));
  std::string second =
      File("b.json", test::ResultJson({.time = "2026-12-02T10:00:00Z", .single = 1200}));
  ASSERT_EQ(Run([&](auto& out, auto& err) {
              return RunImportCommand(database_, {first, second}, out, err);
            }),
            0)
      << err_.str();
  // Runs are numbered from 1 in the order the files are named.
  EXPECT_EQ(out_.str(), first + ": imported as run 1\n" + second + ": imported as run 2\n");
  EXPECT_EQ(
      Run([&](auto& out, auto& err) { return RunImportCommand(database_, {second}, out, err); }),
      0);
  // A file already stored is reported with its existing id, and no new run is added.
  EXPECT_EQ(out_.str(), second + ": already stored as run 2\n");

  EXPECT_TRUE(SaveRun(database_,
                      test::ResultObject({.time = "2026-12-03T10:00:00Z", .single = 1600}), err_));
  // A limit of 2 lists only the two newest runs, newest first, so run 1 is left out.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(database_, 2, out, err); }),
            0);
  // The summary's interval spans sha1's and nbody's rounds, far apart in
  // the fixture; three rounds give a 75% one, and a line says so.
  EXPECT_EQ(out_.str(),
            "  id  date (UTC)        arch    machine          single          multi  label   kind  "
            "processor\n"
            "   3  2026-12-03 10:00  x86_64  5f0c2a   1600.0 ± 42.3%  1900.0 ± 0.5%  laptop  full  "
            "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
            "   2  2026-12-02 10:00  x86_64  5f0c2a   1200.0 ± 42.3%  1900.0 ± 0.5%  laptop  full  "
            "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n" +
                CoverageNote({{0, 0, 0.75}}));

  // Only one machine's runs, named by its identifier or the start of it:
  // none of another is no empty database; a start that several machines
  // share is a usage error that names them. The start is text, no pattern.
  ASSERT_EQ(Run([&](auto& out, auto& err) {
              // "5f0c3b" shares the start "5f0c" with the first machine. "a%b_c" holds % and _,
              // the wildcards of SQL LIKE, and the "%" and "a_" cases listing nothing show they
              // match only themselves.
              return RunImportCommand(
                  database_,
                  {File("d.json",
                        test::ResultJson({.time = "2026-12-04T10:00:00Z", .machine = "5f0c3b"})),
                   File("e.json",
                        test::ResultJson({.time = "2026-12-05T10:00:00Z", .machine = "a%b_c"}))},
                  out, err);
            }),
            0)
      << err_.str();
  const struct {
    std::string machine;
    int status;
    std::string listed;  // the one machine whose runs are listed, "" for none
    std::string shown;   // the start of the text
    std::string error;
  } kMachines[] = {
      {"5f0c2a", 0, "5f0c2a", "  id  date (UTC)        arch    machine  ", ""},
      {"5f0c2", 0, "5f0c2a", "  id  date (UTC)        arch    machine  ", ""},
      {"5f0c3", 0, "5f0c3b", "  id  date (UTC)        arch    machine  ", ""},
      {"5f0c", 2, "", "", "--machine: 5f0c is ambiguous: the start of 5f0c2a, 5f0c3b\n"},
      {"UNKNOWN", 0, "", "No runs of machine UNKNOWN saved yet.\n", ""},
      {"a%", 0, "a%b_c", "  id  date (UTC)        arch    machine  ", ""},
      {"a%b_", 0, "a%b_c", "  id  date (UTC)        arch    machine  ", ""},
      {"%", 0, "", "No runs of machine % saved yet.\n", ""},
      {"a_", 0, "", "No runs of machine a_ saved yet.\n", ""},
      {"\x1b]0;T\a", 0, "", "No runs of machine \\x1b]0;T\\x07 saved yet.\n", ""},
  };
  // An ambiguous start exits with 2, a usage error, while a start that matches nothing exits with
  // 0 and only a message.
  for (const auto& c : kMachines) {
    SCOPED_TRACE(c.machine);
    EXPECT_EQ(Run([&](auto& out, auto& err) {
                return RunHistoryCommand(database_, 20, out, err, ListingFormat::kText, c.machine);
              }),
              c.status);
    EXPECT_TRUE(out_.str().starts_with(c.shown)) << out_.str();
    EXPECT_EQ(err_.str(), c.error);
    if (c.status != 0)
      continue;
    Run([&](auto& out, auto& err) {
      return RunHistoryCommand(database_, 20, out, err, ListingFormat::kJson, c.machine);
    });
    // The JSON listing must hold runs of exactly the one listed machine, so a prefix that also
    // matched other machines would fail here.
    const JsonArray runs = JsonObject::Parse(out_.str()).Get("runs").AsArray();
    std::set<std::string> machines;
    for (size_t i = 0; i < runs.size(); ++i)
      machines.insert(runs.At(i).AsObject().Get("machine_identifier").AsString());
    EXPECT_EQ(machines,
              c.listed.empty() ? std::set<std::string>{} : std::set<std::string>{c.listed});
  }

  // Stored runs and a file side by side.
  std::string file = File("c.json", test::ResultJson({.single = 400}));
  // Stored ids and a file path can be mixed in one comparison.
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(database_, {"1", "3", file}, out, err);
            }),
            0)
      << err_.str();
  // Three samples a phase: a ratio, but too few samples for a verdict. The
  // file's run goes by its label, as the HTML report names it.
  EXPECT_NE(out_.str().find("  #3      single  1600.0 ± 0.5%      1015.0  2.00x                 "
                            "     3+3  too few samples to tell\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("  laptop  single   400.0 ± 0.5%      1015.0  0.50x                 "
                            "     3+3  too few samples to tell\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("  laptop  2026-12-13 04:12  x86_64  Intel(R) Core(TM) i7-8700 CPU @ "
                            "3.20GHz (from c.json)\n"),
            std::string::npos)
      << out_.str();
  // The file's run is shown by its base name, so the temporary folder never appears in the output.
  EXPECT_EQ(out_.str().find(dir_.str()), std::string::npos) << out_.str();
}

// The good file comes first, yet a single bad file means nothing is imported, the status is 1 and
// the database is never created.
TEST_F(ResultsCommandsFiles, ImportRefusesEverythingForOneBadFile) {
  std::string good = File("good.json", test::ResultJson());
  std::string newer = File("newer.json", test::ResultJson({.format = 5}));
  std::string broken = File("broken.json", "{\"format\": 1,");
  std::string wrong = File(
      "wrong.json", ReplaceAll(test::ResultJson(), "\"complete\": true", "\"complete\": \"yes\""));
  const struct {
    std::string file;
    std::string reason;
  } kCases[] = {
      {newer, "written by a newer pacemeter (format 5); this one reads format 4"},
      {broken, "not JSON: string or '}' expected near end of file"},
      {wrong, "complete: expected a boolean, found a string"},
      {(dir_.path() / "missing.json").string(), "No such file or directory"},
      {dir_.str(), "Is a directory"},
      // Only regular files of a sane size are read: a FIFO would block the
      // reader, a device or a huge file would fill the memory.
      {fifo_, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {huge_, "larger than 8 MiB, the most that is read"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Run([&](auto& out, auto& err) {
                return RunImportCommand(database_, {good, c.file}, out, err);
              }),
              1);
    // Each refusal is two lines: the file with its reason, then the statement that nothing was
    // imported.
    EXPECT_EQ(err_.str(), "cannot import " + c.file + ": " + c.reason + "\nnothing was imported\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(database_));
  }
}

TEST_F(ResultsCommandsFiles, ErrorsOfCompareAndHistory) {
  std::string good = File("good.json", test::ResultJson());
  // A line break inside a document's text stays inside its one line.
  std::string broken_line = File("line.json", ReplaceAll(test::ResultJson(), "\"complete\": true",
                                                         "\"complete\": \"y\\nes\""));
  // The document's type error is reported without the text containing the line break.
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(database_, {good, broken_line}, out, err);
            }),
            1);
  EXPECT_EQ(err_.str(),
            "cannot compare " + broken_line + ": complete: expected a boolean, found a string\n");
  std::string named = File("na\nme.json", test::ResultJson());
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(database_, {good, named + "x"}, out, err);
            }),
            1);
  // A line feed in the file name is escaped as \x0a, so the error stays on one line.
  EXPECT_EQ(err_.str(), "cannot compare " + ReplaceAll(named, "\n", "\\x0a") +
                            "x: No such file or directory\n");
  // A database that cannot even be looked at is no empty one.
  const std::string unreachable = good + "/results.db";
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(unreachable, 20, out, err); }),
            1);
  EXPECT_EQ(err_.str(), "cannot use the results database " + unreachable + ": Not a directory\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(unreachable, {"1", "2"}, out, err);
            }),
            1);
  EXPECT_EQ(err_.str(), "cannot use the results database " + unreachable + ": Not a directory\n");
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(database_, {good, "7"}, out, err);
            }),
            1);
  // A run id that is not stored names both the id and the database.
  EXPECT_EQ(err_.str(), "cannot compare run 7: there is no run 7 in " + database_ + "\n");
  std::string newer = File("newer.json", test::ResultJson({.format = 5}));
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(database_, {good, newer}, out, err);
            }),
            1);
  EXPECT_EQ(err_.str(), "cannot compare " + newer +
                            ": written by a newer pacemeter (format 5); this one reads format 4\n");

  // A damaged database: one line, status 1, and saving says the run was not saved.
  std::string damaged = File("damaged.db", "this is no database");
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(damaged, 20, out, err); }), 1);
  EXPECT_EQ(err_.str(),
            "cannot use the results database " + damaged + ": not an SQLite database\n");
  EXPECT_EQ(Run([&](auto& out, auto& err) {
              return RunCompareCommand(damaged, {"1", good}, out, err);
            }),
            1);
  EXPECT_EQ(err_.str(),
            "cannot use the results database " + damaged + ": not an SQLite database\n");
  err_.str("");
  // SaveRun returns false with the message prefixed, and the damaged file is left byte for byte as
  // it was.
  EXPECT_FALSE(SaveRun(damaged, test::ResultObject(), err_));
  EXPECT_EQ(err_.str(), "the run was not saved: cannot use the results database " + damaged +
                            ": not an SQLite database\n");
  EXPECT_EQ(test::ReadFile(damaged), "this is no database");
}

}  // namespace
}  // namespace pacemeter::benchmark
