/*
 * Tests the results commands in two layers. First come pure functions: parsing a run count, and
 * formatting the history table and the side-by-side comparison. Then the import, history and
 * compare commands run end to end against a database file in a temporary folder. The
 * ResultsCommandsFiles fixture gives each test a fresh folder and a database path inside it that
 * does not exist yet. It also gives two string streams that Run empties before each command, so
 * each expectation sees only that command's output and exit status.
 */
#include "benchmark/results_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "base/string_util.h"
#include "tests/benchmark/result_fixture.h"
#include "tests/test_util.h"

namespace pacemeter::benchmark {
namespace {

namespace fs = std::filesystem;

// ParseRunCount accepts only plain decimal digits for a positive value that fits int64_t, and
// leading zeros are fine ("007" gives 7). Zero, a sign, a stray or leading space, trailing
// letters, the empty string and a value too large for the type all give nullopt.
TEST(ResultsCommandsTest, ParseRunCount) {
  const struct {
    const char* text;
    std::optional<int64_t> expected;
  } kCases[] = {
      {"20", 20},  {"1", 1},         {"007", 7},   {"0", std::nullopt},
      {"-1", std::nullopt}, {"+3", std::nullopt}, {"2x", std::nullopt}, {"", std::nullopt},
      {" 5", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : kCases) {
    // Names the input in any failure message, so a failing row of the table can be told apart.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRunCount(c.text), c.expected);
  }
}

TEST(ResultsCommandsTest, FormatHistory) {
  // No runs gives a sentence, not an empty table with headings.
  EXPECT_EQ(FormatHistory({}), "No runs saved yet.\n");
  // Each row tests one column rule. A missing score prints "-", and scores round to one decimal
  // (1980.06 becomes 1980.1). The date drops seconds and any fraction. The second row's flags mark
  // it "(incomplete)", and the escape byte in its processor name is printed escaped.
  std::vector<StoredRun> runs = {
      {12, "2026-12-13T04:12:33Z", "0.1.0", "x86_64", "m1", "Intel(R) Core(TM) i7-8700", 1002.34, 1980.06, true, false},
      {9, "2026-12-01T23:05:00Z", "0.1.0", "x86_32", "m2", "AMD EPYC\x1b[0m", std::nullopt, 15.0, false, true},
      {100, "2026-11-30T10:00:00.25Z", "0.1.0", "x86_64", "m1", "", 999.0, std::nullopt, true, false},
  };
  // The id column is sized to the widest id. With 100 present it is five characters wide, against
  // four in the later history of ids 3 and 2. An empty processor ends the line after the multi
  // column.
  EXPECT_EQ(FormatHistory(runs),
            "   id  date (UTC)        arch    single   multi  processor\n"
            "   12  2026-12-13 04:12  x86_64  1002.3  1980.1  Intel(R) Core(TM) i7-8700\n"
            "    9  2026-12-01 23:05  x86_32       -    15.0  AMD EPYC\\x1b[0m (incomplete)\n"
            "  100  2026-11-30 10:00  x86_64   999.0       -\n");
}

ComparedRun Compared(const std::string& label, const test::ResultFixture& fixture) {
  // Goes the whole way a file would: fixture to JSON text, parsed, read into a result document,
  // then labelled.
  return {label, ReadResultDocument(ParseResultJson(test::ResultJson(fixture)))};
}

TEST(ResultsCommandsTest, FormatComparison) {
  // The default fixture, shown as #12, scores 1000 single and 1900 multi, so 1500 and 3800 give
  // the 1.50x and 2.00x ratios below.
  ComparedRun faster = Compared("host2.json", {.time = "2026-12-14T09:30:00Z", .processor = "AMD EPYC 7B13",
                                              .single = 1500, .multi = 3800});
  // The second run lacks nbody and has a failed workload of its own.
  faster.document.workloads.erase(faster.document.workloads.begin() + 1);
  // The json workload has a failure and no figures. Its row says "failed" with no ratio, and the
  // reason follows on its own line. The first run has no json, so its row is dashes.
  faster.document.workloads.push_back({"json", "MiB/s", "dump differs at byte 12", ResultPhase{}, std::nullopt});
  // The first run is the baseline for every ratio. The label column is as wide as the longest
  // label.
  std::string text = FormatComparison({Compared("#12", {}), faster});
  EXPECT_EQ(text,
            "Runs\n"
            "  #12         2026-12-13 04:12  x86_64  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
            "  host2.json  2026-12-14 09:30  x86_64  AMD EPYC 7B13\n"
            "\n"
            "sha1 (score; throughput in MiB/s)\n"
            "  run          single            multi\n"
            "  #12          1000.0           1900.0\n"
            "  host2.json   1500.0   1.50x   3800.0   2.00x\n"
            "\n"
            "nbody (score; throughput in steps/s)\n"
            "  run          single            multi\n"
            "  #12          2000.0                -\n"
            "  host2.json        -       -        -       -\n"
            "\n"
            "json (score; throughput in MiB/s)\n"
            "  run          single            multi\n"
            "  #12               -                -\n"
            "  host2.json   failed       -   failed       -\n"
            "  host2.json failed: dump differs at byte 12\n"
            "\n"
            "summary (geometric mean of the scores)\n"
            "  run          single            multi\n"
            "  #12          1000.0           1900.0\n"
            "  host2.json   1500.0   1.50x   3800.0   2.00x\n");
}

// The commands against a database in a temporary folder, through files as
// --output writes them.
class ResultsCommandsFiles : public ::testing::Test {
 protected:
  // Writes the content under the test's folder and returns the path as a string, the form the
  // commands take.
  std::string File(const std::string& name, const std::string& content) {
    fs::path path = dir_.path() / name;
    test::WriteFile(path, content);
    return path.string();
  }

  // Empties both streams first so out_ and err_ hold only this command's output. Returns the
  // command's exit status.
  int Run(const std::function<int(std::ostream&, std::ostream&)>& command) {
    out_.str("");
    err_.str("");
    return command(out_, err_);
  }

  test::TempDir dir_;
  // Relies on dir_ being declared, and so built, before it. The "db" subfolder is not created, so
  // a test can see whether a command made the database.
  std::string database_ = (dir_.path() / "db/results.db").string();
  std::ostringstream out_, err_;
};

TEST_F(ResultsCommandsFiles, ImportThenHistoryThenCompare) {
  // Looking does not create a database.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(database_, 20, out, err); }), 0);
  EXPECT_EQ(out_.str(), "No runs saved yet.\n");
  // History on a missing database prints the empty message with status 0 and creates no file.
  EXPECT_FALSE(fs::exists(database_));

  std::string first = File("a.json", test::ResultJson({.time = "2026-12-01T10:00:00Z", .single = 800}));
  std::string second = File("b.json", test::ResultJson({.time = "2026-12-02T10:00:00Z", .single = 1200}));
  ASSERT_EQ(Run([&](auto& out, auto& err) { return RunImportCommand(database_, {first, second}, out, err); }), 0)
      << err_.str();
  // Files are imported in argument order, numbered from 1.
  EXPECT_EQ(out_.str(), first + ": imported as run 1\n" + second + ": imported as run 2\n");
  // Importing the same file again stores nothing and names the existing run, still with status 0.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunImportCommand(database_, {second}, out, err); }), 0);
  EXPECT_EQ(out_.str(), second + ": already stored as run 2\n");

  // SaveRun stores a result object directly, and it takes the next id, 3.
  EXPECT_TRUE(SaveRun(database_, test::ResultObject({.time = "2026-12-03T10:00:00Z", .single = 1600}), err_));
  // A limit of 2 lists only the two newest runs, newest first, so run 1 is left out.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(database_, 2, out, err); }), 0);
  EXPECT_EQ(out_.str(),
            "  id  date (UTC)        arch    single   multi  processor\n"
            "   3  2026-12-03 10:00  x86_64  1600.0  1900.0  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
            "   2  2026-12-02 10:00  x86_64  1200.0  1900.0  Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n");

  // Stored runs and a file side by side.
  std::string file = File("c.json", test::ResultJson({.single = 400}));
  // Run ids and file paths can be mixed. Run 1 (single 800) is the baseline, so run 3's 1600 gives
  // 2.00x and the file's 400 gives 0.50x, while the shared multi of 1900 gives 1.00x.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunCompareCommand(database_, {"1", "3", file}, out, err); }), 0)
      << err_.str();
  // The file path is the longest label, so "#3" is padded with the path's length minus two spaces.
  std::string label = "  #3" + std::string(file.size() - 2, ' ');
  EXPECT_NE(out_.str().find(label + "   1600.0   2.00x   1900.0   1.00x\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("  " + file + "    400.0   0.50x   1900.0   1.00x\n"), std::string::npos) << out_.str();
}

// One bad file stops the whole import. The status is 1, one line gives the file and reason, then
// "nothing was imported", with nothing on out_ and no database created.
TEST_F(ResultsCommandsFiles, ImportRefusesEverythingForOneBadFile) {
  std::string good = File("good.json", test::ResultJson());
  std::string newer = File("newer.json", test::ResultJson({.format = 2}));
  std::string broken = File("broken.json", "{\"format\": 1,");
  // Swapping the boolean for a string leaves valid JSON that fails only the type check on
  // "complete".
  std::string wrong = File("wrong.json", ReplaceAll(test::ResultJson(), "\"complete\": true", "\"complete\": \"yes\""));
  const struct {
    std::string file;
    std::string reason;
  } kCases[] = {
      {newer, "written by a newer pacemeter (format 2); this one reads format 1"},
      {broken, "not JSON: string or '}' expected near end of file"},
      {wrong, "complete: expected a boolean, found a string"},
      {(dir_.path() / "missing.json").string(), "No such file or directory"},
      {dir_.str(), "is a folder"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    // The good file comes first, showing it is not stored before the bad one is read.
    EXPECT_EQ(Run([&](auto& out, auto& err) { return RunImportCommand(database_, {good, c.file}, out, err); }), 1);
    EXPECT_EQ(err_.str(), "cannot import " + c.file + ": " + c.reason + "\nnothing was imported\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(database_));
  }
}

TEST_F(ResultsCommandsFiles, ErrorsOfCompareAndHistory) {
  std::string good = File("good.json", test::ResultJson());
  // Too few runs is a usage error, status 2. Errors about a particular run give status 1.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunCompareCommand(database_, {good}, out, err); }), 2);
  EXPECT_EQ(err_.str(), "--compare needs at least two runs (run ids or JSON files)\n");
  // "7" is read as a run id, and no run 7 exists in a database that was never created.
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunCompareCommand(database_, {good, "7"}, out, err); }), 1);
  EXPECT_EQ(err_.str(), "cannot compare run 7: there is no run 7 in " + database_ + "\n");
  std::string newer = File("newer.json", test::ResultJson({.format = 3}));
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunCompareCommand(database_, {good, newer}, out, err); }), 1);
  EXPECT_EQ(err_.str(), "cannot compare " + newer + ": written by a newer pacemeter (format 3); this one reads format 1\n");

  // A damaged database: one line, status 1, and saving says the run was not saved.
  std::string damaged = File("damaged.db", "this is no database");
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunHistoryCommand(damaged, 20, out, err); }), 1);
  EXPECT_EQ(err_.str(), "cannot use the results database " + damaged + ": not an SQLite database\n");
  EXPECT_EQ(Run([&](auto& out, auto& err) { return RunCompareCommand(damaged, {"1", good}, out, err); }), 1);
  EXPECT_EQ(err_.str(), "cannot use the results database " + damaged + ": not an SQLite database\n");
  // Cleared by hand because SaveRun is called directly, not through Run.
  err_.str("");
  EXPECT_FALSE(SaveRun(damaged, test::ResultObject(), err_));
  EXPECT_EQ(err_.str(), "the run was not saved: cannot use the results database " + damaged + ": not an SQLite database\n");
  // A failed open leaves the damaged file exactly as it was.
  EXPECT_EQ(test::ReadFile(damaged), "this is no database");
}

}  // namespace
}  // namespace pacemeter::benchmark
