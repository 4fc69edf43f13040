#include "benchmark/results/results_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "benchmark/document/run_document.h"
#include "benchmark/workloads/scoring.h"
#include "tests/support/result_fixture.h"
#include "tests/support/test_util.h"

namespace pacemeter::benchmark {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FolderListing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Runs one SQL text on the database outside the store, as another program
// (or an older one) would.
void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

int64_t QueryInteger(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int64_t value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// The error opening the store gives, or "" when it opens.
std::string OpenError(const std::string& path) {
  try {
    ResultsStore store(path);
  } catch (const ResultsStoreError& error) {
    return error.what();
  }
  return "";
}

// A database of several pages holding `runs` runs, closed (so its WAL is
// folded into the file).
void MakeDatabase(const std::string& path, int runs) {
  ResultsStore store(path);
  for (int i = 0; i < runs; ++i)
    store.Save(test::ResultObject(
        {.time = fmt::format("2026-12-{:02}T04:12:33Z", i % 28 + 1), .single = 1000.0 + i}));
}

TEST(ResultsStoreTest, SavesAndListsRunsNewestFirst) {
  test::TempDir dir;
  std::string path = (dir.path() / "data/pacemeter/results.db").string();
  ResultsStore store(path);
  int64_t older = store.Save(test::ResultObject({.time = "2026-12-10T08:00:00Z", .single = 900}));
  int64_t newest = store.Save(
      test::ResultObject({.time = "2026-12-13T04:12:33Z", .single = 1002.5, .complete = false}));
  int64_t oldest = store.Save(
      test::ResultObject({.time = "2026-11-30T23:59:59Z", .machine = "other", .single = 800}));
  EXPECT_LT(older, newest);
  EXPECT_LT(newest, oldest);  // ids follow saving, the history follows the run's time

  std::vector<StoredRun> runs = store.History(2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].id, newest);
  EXPECT_EQ(runs[0].time, "2026-12-13T04:12:33Z");
  EXPECT_EQ(runs[0].program_version, "0.1.0");
  EXPECT_EQ(runs[0].architecture, "x86_64");
  EXPECT_EQ(runs[0].machine_identifier, "5f0c2a");
  EXPECT_EQ(runs[0].processor, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(runs[0].single_score, 1002.5);
  EXPECT_EQ(runs[0].multi_score, 1900);
  EXPECT_FALSE(runs[0].complete);
  EXPECT_FALSE(runs[0].imported);
  EXPECT_EQ(runs[1].id, older);
  ASSERT_EQ(store.History(20).size(), 3u);
  EXPECT_EQ(store.History(20)[2].machine_identifier, "other");

  // The stored document reads as the one saved.
  std::optional<std::string> text = store.Document(newest);
  ASSERT_TRUE(text);
  RunDocument stored = ReadRunDocument(ParseRunJson(*text));
  EXPECT_EQ(stored.results.single_score, 1002.5);
  EXPECT_EQ(stored.results.workloads.size(), 2u);
  EXPECT_EQ(stored.system.entries.size(), 3u);
  EXPECT_FALSE(store.Document(9999));

  // The workloads and the system table have rows of their own.
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM workload_results"), 6);
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM system_entries"), 9);
  EXPECT_EQ(
      QueryInteger(path,
                   "SELECT single_score FROM workload_results WHERE name = 'nbody' AND run_id = 1"),
      1800);

  // The folders and the file are the user's alone.
  EXPECT_EQ(fs::status(dir.path() / "data").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir.path() / "data/pacemeter").permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Forgetting takes a run's rows in every table with it and leaves the
// other runs whole; one unknown id and nothing is forgotten.
TEST(ResultsStoreTest, ForgetDeletesRunsWithTheirRows) {
  test::TempDir dir;
  const std::string path = (dir.path() / "results.db").string();
  ResultsStore store(path);
  const int64_t first = store.Save(test::ResultObject({.time = "2026-12-01T00:00:00Z"}));
  const int64_t second = store.Save(test::ResultObject({.time = "2026-12-02T00:00:00Z"}));
  const int64_t third = store.Save(test::ResultObject({.time = "2026-12-03T00:00:00Z"}));
  const auto rows = [&](const char* table) {
    return QueryInteger(path, fmt::format("SELECT count(*) FROM {}", table).c_str());
  };

  EXPECT_EQ(store.Forget({second, 99}), 99);
  EXPECT_EQ(store.History(10).size(), 3u);
  EXPECT_EQ(rows("workload_results"), 6);

  EXPECT_EQ(store.Forget({first, third}), std::nullopt);
  const std::vector<StoredRun> left = store.History(10);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, second);
  EXPECT_TRUE(store.Document(second));
  EXPECT_FALSE(store.Document(first));
  EXPECT_EQ(rows("workload_results"), 2);
  EXPECT_EQ(rows("system_entries"), 3);
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM workload_results WHERE run_id <> 2"), 0);
  // Forgotten is forgotten: the same id again is unknown.
  EXPECT_EQ(store.Forget({first}), first);
}

// An id is never given twice: a run saved after others were forgotten
// takes the id above the highest ever given, also when the newest runs
// were forgotten, and also through another connection.
TEST(ResultsStoreTest, IdsAreNeverGivenTwice) {
  const struct {
    const char* name;
    std::vector<int64_t> forgotten;
  } kCases[] = {
      {"none", {}},
      {"the newest", {3}},
      {"the two newest", {2, 3}},
      {"every run", {1, 2, 3}},
      {"one in the middle", {2}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = (dir.path() / "results.db").string();
    {
      ResultsStore store(path);
      for (int day = 1; day <= 3; ++day)
        store.Save(test::ResultObject({.time = fmt::format("2026-12-0{}T00:00:00Z", day)}));
      ASSERT_EQ(store.Forget(c.forgotten), std::nullopt);
      EXPECT_EQ(store.Save(test::ResultObject({.time = "2026-12-04T00:00:00Z"})), 4);
      ASSERT_EQ(store.Forget({4}), std::nullopt);
    }
    ResultsStore reopened(path);
    EXPECT_EQ(reopened.Save(test::ResultObject({.time = "2026-12-05T00:00:00Z"})), 5);
  }
}

// A database of an older schema keeps every run's id when it moves
// forward, and its next run takes an id above the highest stored (what was
// forgotten before is not known). Its runs gain their summary intervals,
// read from their documents, which a reader of the older schema finds there
// too.
TEST(ResultsStoreTest, MigrationKeepsEveryId) {
  const std::string document = DumpJson(test::ResultObject(), JsonLayout::kCompact);
  const RunDocument expected = ReadRunDocument(ParseRunJson(document));
  const std::optional<ConfidenceInterval> single = SummaryInterval(expected.results, false);
  ASSERT_TRUE(single);
  for (const int version : {1, 3, 4}) {
    SCOPED_TRACE(version);
    test::TempDir dir;
    const std::string path = (dir.path() / "results.db").string();
    internal::CreateDatabaseAtVersionForTesting(path, version);
    // Runs 3 and 7 are left of seven.
    for (const auto& [id, time] :
         {std::pair{3, "2026-12-03T00:00:00Z"}, std::pair{7, "2026-12-07T00:00:00Z"}}) {
      ExecSql(path, fmt::format("INSERT INTO runs(id, time, program_name, program_version, "
                                "architecture, machine_identifier, processor, topology, threads, "
                                "single_score, multi_score, complete, imported, document, "
                                "document_sha1) VALUES({}, '{}', 'pacemeter', '0.1.0', 'x86_64', "
                                "'m', 'Old CPU', '', 2, 1000, 1900, 1, 0, '{}', 'x')",
                                id, time, document));
    }
    {
      ResultsStore reader(path, ResultsStore::Access::kRead);
      const std::vector<StoredRun> runs = reader.History(20);
      ASSERT_EQ(runs.size(), 2u);
      ASSERT_TRUE(runs[0].single_interval);
      EXPECT_EQ(runs[0].single_interval->low, single->low);
    }
    ResultsStore store(path);
    std::vector<StoredRun> runs = store.History(20);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, 7);
    EXPECT_EQ(runs[1].id, 3);
    ASSERT_TRUE(runs[1].single_interval);
    EXPECT_EQ(runs[1].single_interval->low, single->low);
    EXPECT_EQ(runs[1].single_interval->high, single->high);
    EXPECT_EQ(runs[1].single_interval->coverage, single->coverage);
    EXPECT_EQ(runs[1].multi_interval.has_value(),
              SummaryInterval(expected.results, true).has_value());
    ASSERT_EQ(store.Forget({7}), std::nullopt);
    EXPECT_EQ(store.Save(test::ResultObject({.time = "2026-12-08T00:00:00Z"})), 8);
  }
}

// --machine names a machine by the start of its identifier: matched as
// text, so % and _ are characters like any other (LIKE would take them as
// wildcards, and would ignore case).
TEST(ResultsStoreTest, MachinesByTheStartOfTheirIdentifier) {
  test::TempDir dir;
  ResultsStore store((dir.path() / "results.db").string());
  for (const char* machine : {"577bd190aa", "577bd190bb", "5f0c2a", "a%b_c", "axbyc", "a%b_c"})
    store.Save(test::ResultObject({.machine = machine}));
  const struct {
    const char* prefix;
    std::vector<std::string> machines;
  } kCases[] = {
      {"577bd190", {"577bd190aa", "577bd190bb"}},
      {"577bd190a", {"577bd190aa"}},
      {"5f0c2a", {"5f0c2a"}},
      {"5", {"577bd190aa", "577bd190bb", "5f0c2a"}},
      {"5F", {}},
      {"6", {}},
      {"5f0c2a0", {}},
      {"a%", {"a%b_c"}},
      {"a%b_", {"a%b_c"}},
      {"a_", {}},
      {"%", {}},
      {"_", {}},
      {"a", {"a%b_c", "axbyc"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.prefix);
    EXPECT_EQ(store.Machines(c.prefix), c.machines);
  }
}

// The history says which workloads a run named (its kind).
TEST(ResultsStoreTest, HistoryGivesTheKindsWorkloads) {
  test::TempDir dir;
  ResultsStore store((dir.path() / "results.db").string());
  std::string partial = test::ResultJson({.time = "2026-12-02T00:00:00Z"});
  const std::string all = R"("workloads": [], "samples")";
  ASSERT_NE(partial.find(all), std::string::npos);
  partial.replace(partial.find(all), all.size(), R"("workloads": ["nbody", "sha1"], "samples")");
  store.Save(ParseRunJson(partial));
  store.Save(test::ResultObject({.time = "2026-12-01T00:00:00Z"}));
  store.Save(test::ResultObject({.time = "2026-11-01T00:00:00Z", .format = 1}));
  const std::vector<StoredRun> runs = store.History(10);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].workloads, (std::vector<std::string>{"nbody", "sha1"}));
  EXPECT_EQ(runs[0].quick, false);
  EXPECT_EQ(runs[1].workloads, std::vector<std::string>{});
  EXPECT_EQ(runs[2].quick, std::nullopt);
  EXPECT_EQ(runs[2].workloads, std::vector<std::string>{});
}

TEST(ResultsStoreTest, DatabaseIsInWalModeWithOurMarks) {
  test::TempDir dir;
  std::string path = (dir.path() / "results.db").string();
  { ResultsStore store(path); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(QueryInteger(path, "PRAGMA application_id"), ResultsStore::kApplicationId);
  EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), ResultsStore::kSchemaVersion);
}

TEST(ResultsStoreTest, TheSameDocumentIsStoredOnce) {
  test::TempDir dir;
  ResultsStore store((dir.path() / "results.db").string());
  int64_t id = store.Save(test::ResultObject());
  std::vector<ImportedRun> imported =
      store.Import({test::ResultObject(), test::ResultObject({.single = 1.5}),
                    test::ResultObject({.single = 1.5})});
  ASSERT_EQ(imported.size(), 3u);
  EXPECT_EQ(imported[0].id, id);
  EXPECT_TRUE(imported[0].already_stored);
  EXPECT_FALSE(imported[1].already_stored);
  EXPECT_EQ(imported[2].id, imported[1].id);  // twice in one import
  EXPECT_TRUE(imported[2].already_stored);
  EXPECT_EQ(store.History(20).size(), 2u);
  EXPECT_TRUE(store.History(20)[0].imported);
}

TEST(ResultsStoreTest, ImportIsAllOrNothing) {
  test::TempDir dir;
  std::string path = (dir.path() / "results.db").string();
  ResultsStore store(path);
  store.Save(test::ResultObject({.time = "2026-01-01T00:00:00Z"}));
  // The bad document comes last, after the good ones went in.
  JsonObject bad = test::ResultObject();
  bad.Set("threads", JsonObject::Parse("[]"));
  try {
    store.Import({test::ResultObject({.single = 1}), test::ResultObject({.single = 2}), bad});
    ADD_FAILURE() << "imported";
  } catch (const InvalidRunDocument& error) {
    EXPECT_STREQ(error.what(), "threads: expected an integer, found an array");
  }
  EXPECT_EQ(store.History(20).size(), 1u);
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM workload_results"), 2);
  // And the store still takes the next write.
  EXPECT_EQ(store.Import({test::ResultObject({.single = 1})}).size(), 1u);
  EXPECT_EQ(store.History(20).size(), 2u);
}

TEST(ResultsStoreTest, MigratesOlderDatabasesForward) {
  for (int version : {0, 1, 2, 3}) {
    SCOPED_TRACE(version);
    test::TempDir dir;
    std::string path = (dir.path() / "results.db").string();
    internal::CreateDatabaseAtVersionForTesting(path, version);
    if (version >= 1) {
      // A run an older program saved: kept through the migration.
      ExecSql(
          path,
          "INSERT INTO runs(time, program_name, program_version, architecture, machine_identifier, "
          "processor, topology, threads, single_score, multi_score, complete, imported, document, "
          "document_sha1) VALUES('2026-01-02T03:04:05Z', 'pacemeter', '0.0.9', 'x86_64', 'm', 'Old "
          "CPU', "
          "'', 2, 10, 20, 1, 0, '{}', 'x')");
    }
    ResultsStore store(path);
    EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), ResultsStore::kSchemaVersion);
    EXPECT_EQ(
        QueryInteger(
            path,
            "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'runs_by_time'"),
        1);
    store.Save(test::ResultObject());
    std::vector<StoredRun> runs = store.History(20);
    ASSERT_EQ(runs.size(), version >= 1 ? 2u : 1u);
    if (version >= 1) {
      EXPECT_EQ(runs[1].processor, "Old CPU");
      EXPECT_EQ(runs[1].program_version, "0.0.9");
      // What that program's documents did not say stays unknown.
      EXPECT_EQ(runs[1].label, "");
      EXPECT_EQ(runs[1].quick, std::nullopt);
      EXPECT_EQ(runs[1].disturbed, std::nullopt);
    }
    // A document of format 1, as the program before samples saved it, goes
    // into the migrated store beside one of today.
    const ImportedRun old =
        store.Import({test::ResultObject({.time = "2026-01-03T00:00:00Z", .format = 1})})[0];
    EXPECT_FALSE(old.already_stored);
    EXPECT_TRUE(ReadRunDocument(ParseRunJson(*store.Document(old.id)))
                    .results.workloads[0]
                    .single->samples.empty());
  }
}

// A file that is not ours, damaged or newer: one line naming the file, and
// the file (and its folder) exactly as they were.
// A run saved before the multi-threaded references, as the program then
// stored it: its text, and rows scored against one reference thread.
void SaveAsSchema3Did(const std::string& path, const std::string& document) {
  ExecSql(path,
          "INSERT INTO runs(time, program_name, program_version, architecture, "
          "machine_identifier, processor, topology, threads, single_score, multi_score, "
          "complete, imported, document, document_sha1, label) VALUES('2026-12-01T00:00:00Z', "
          "'pacemeter', '0.1.0', 'x86_64', 'm', 'Old CPU', '', 2, 1000, 1900, 1, 0, '" +
              document + "', 'x', 'old')");
  ExecSql(path,
          "INSERT INTO workload_results(run_id, position, name, unit, single_threads, "
          "single_throughput, single_score, multi_threads, multi_throughput, multi_score) "
          "VALUES(1, 0, 'sha1', 'MiB/s', 1, 1015, 1000, 2, 2000, 1900)");
}

// Older runs keep their throughputs, so their scores follow today's
// references: when the database moves to the schema that knows them, and
// when a database of the older schema is only read.
TEST(ResultsStoreTest, RunsOfOlderReferencesAreScoredAgain) {
  const std::string document = DumpJson(test::ResultObject({.format = 3}), JsonLayout::kCompact);
  RunDocument expected = ReadRunDocument(ParseRunJson(document));
  ASSERT_TRUE(RescoreRun(expected));
  const double sha1_multi = expected.results.workloads[0].multi->score;
  ASSERT_NE(sha1_multi, 1900);
  const double multi = *expected.results.multi_score;  // sha1's alone

  test::TempDir dir;
  const std::string path = (dir.path() / "results.db").string();
  internal::CreateDatabaseAtVersionForTesting(path, 3);
  SaveAsSchema3Did(path, document);
  {
    ResultsStore reader(path, ResultsStore::Access::kRead);
    const std::vector<StoredRun> runs = reader.History(20);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].rescored);
    EXPECT_EQ(runs[0].single_score, expected.results.single_score);
    EXPECT_EQ(runs[0].multi_score, multi);
  }
  EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), 3);

  ResultsStore store(path);
  EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), ResultsStore::kSchemaVersion);
  const std::vector<StoredRun> runs = store.History(20);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].rescored);
  EXPECT_EQ(runs[0].multi_score, multi);
  EXPECT_EQ(QueryInteger(path, "SELECT rescored FROM runs"), 1);
  EXPECT_EQ(QueryInteger(path, "SELECT round(multi_score * 1000) FROM workload_results"),
            std::llround(sha1_multi * 1000));
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM workload_results WHERE category = 'integer'"),
            1);
  // The stored text stays as it was saved: it is recognised again.
  EXPECT_EQ(*store.Document(runs[0].id), document);
  // A run of today is saved as it was scored.
  const int64_t today = store.Save(test::ResultObject({.time = "2026-12-14T00:00:00Z"}));
  EXPECT_FALSE(store.History(20)[0].rescored);
  EXPECT_EQ(
      QueryInteger(path, ("SELECT rescored FROM runs WHERE id = " + std::to_string(today)).c_str()),
      0);
}

TEST(ResultsStoreTest, RefusesFilesItMustNotWrite) {
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
  } kCases[] = {
      {"truncated at a page boundary",
       [](const std::string& path) {
         MakeDatabase(path, 40);
         fs::resize_file(path, fs::file_size(path) / 2 / 4096 * 4096);
       },
       "database disk image is malformed"},
      {"truncated inside a page",
       [](const std::string& path) {
         MakeDatabase(path, 40);
         fs::resize_file(path, fs::file_size(path) / 2 + 100);
       },
       "truncated: "},
      {"truncated inside the header",
       [](const std::string& path) {
         MakeDatabase(path, 1);
         fs::resize_file(path, 60);
       },
       "truncated: 60 bytes is shorter than the database header"},
      {"a text file",
       [](const std::string& path) { test::WriteFile(path, "time,score\n2026-12-13,1000\n"); },
       "not an SQLite database"},
      {"binary bytes",
       [](const std::string& path) { test::WriteFile(path, std::string(8192, '\x5a')); },
       "not an SQLite database"},
      {"another program's database",
       [](const std::string& path) {
         ExecSql(path, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')");
       },
       "not a pacemeter results database"},
      {"another program's database with its own id",
       [](const std::string& path) {
         ExecSql(path, "PRAGMA application_id = 42; PRAGMA user_version = 1");
       },
       "not a pacemeter results database"},
      {"a newer schema",
       [](const std::string& path) {
         MakeDatabase(path, 3);
         ExecSql(path, "PRAGMA user_version = 6");
       },
       "written by a newer pacemeter (schema 6); this one knows schema 5"},
      {"a folder", [](const std::string& path) { fs::create_directory(path); },
       "not a regular file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::string path = (dir.path() / "results.db").string();
    c.make(path);
    std::string before = test::ReadFile(path);
    std::set<std::string> listing = FolderListing(dir.path());

    std::string error = OpenError(path);
    EXPECT_EQ(error.rfind("cannot use the results database " + path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(FolderListing(dir.path()), listing);
    // A second attempt finds it just the same.
    EXPECT_EQ(OpenError(path), error);
  }
}

TEST(ResultsStoreTest, AnEmptyFileIsANewDatabase) {
  test::TempDir dir;
  std::string path = (dir.path() / "results.db").string();
  test::WriteFile(path, "");
  ResultsStore store(path);
  store.Save(test::ResultObject());
  EXPECT_EQ(store.History(20).size(), 1u);
}

TEST(ResultsStoreTest, ADocumentOfANewerFormatLeavesTheDatabaseAsItWas) {
  test::TempDir dir;
  std::string path = (dir.path() / "results.db").string();
  MakeDatabase(path, 3);
  std::string before = test::ReadFile(path);
  {
    ResultsStore store(path);
    try {
      store.Save(test::ResultObject({.format = 5}));
      ADD_FAILURE() << "saved";
    } catch (const InvalidRunDocument& error) {
      EXPECT_STREQ(error.what(),
                   "written by a newer pacemeter (format 5); this one reads format 4");
    }
    EXPECT_EQ(store.History(20).size(), 3u);
  }
  EXPECT_EQ(test::ReadFile(path), before);
}

// Runs `attempt` where the database's folder cannot be written: as this
// user after a chmod, or, for root (whom modes do not stop), in a child
// that has become "nobody" and owns the folder. Returns what it returns.
std::string WithReadOnlyFolder(const fs::path& folder,
                               const std::function<std::string()>& attempt) {
  if (geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string result = attempt();
    fs::permissions(folder, fs::perms::owner_all);
    return result;
  }
  constexpr uid_t kNobody = 65534;
  fs::permissions(folder.parent_path(),
                  fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec);
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
      _exit(3);
    std::string result = attempt();
    ssize_t written = write(pipe_fds[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 4);
  }
  close(pipe_fds[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<size_t>(got));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::permissions(folder, fs::perms::owner_all);
  return result;
}

TEST(ResultsStoreTest, AReadOnlyFolderGivesOneErrorAndLosesNothing) {
  test::TempDir dir;
  fs::path folder = dir.path() / "store";
  fs::create_directory(folder);

  // No database yet: it cannot be created.
  std::string path = (folder / "results.db").string();
  std::string error = WithReadOnlyFolder(folder, [&] { return OpenError(path); });
  EXPECT_EQ(error, "cannot use the results database " + path + ": Permission denied");
  EXPECT_FALSE(fs::exists(path));

  // A database with runs: saving fails (WAL mode needs its files beside
  // it), the runs and the file stay as they were.
  MakeDatabase(path, 3);
  std::string before = test::ReadFile(path);
  error = WithReadOnlyFolder(folder, [&]() -> std::string {
    try {
      ResultsStore store(path);
      store.Save(test::ResultObject({.single = 5}));
    } catch (const ResultsStoreError& failure) {
      return failure.what();
    }
    return "saved";
  });
  EXPECT_EQ(error.rfind("cannot use the results database " + path + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("(the folder " + folder.string() + " is not writable)"), std::string::npos)
      << error;
  EXPECT_EQ(test::ReadFile(path), before);
  ResultsStore store(path);
  EXPECT_EQ(store.History(20).size(), 3u);
}

// Reading needs no write access: a database in a folder this user cannot
// write, the file itself read-only, of today's schema or an older one, is
// listed and its documents read, and stays exactly as it was (an older one
// is not migrated). An empty file holds no runs.
TEST(ResultsStoreTest, ReadingNeedsNoWriteAccess) {
  const struct {
    const char* name;
    int version;  // -1: an empty file
    size_t runs;
  } cases[] = {
      {"today's schema", ResultsStore::kSchemaVersion, 3},
      {"schema 1", 1, 1},
      {"schema 2", 2, 1},
      {"an empty file", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path folder = dir.path() / "store";
    fs::create_directory(folder);
    const std::string path = (folder / "results.db").string();
    if (c.version == ResultsStore::kSchemaVersion) {
      MakeDatabase(path, 3);
    } else if (c.version > 0) {
      internal::CreateDatabaseAtVersionForTesting(path, c.version);
      ExecSql(path,
              "INSERT INTO runs(time, program_name, program_version, architecture, "
              "machine_identifier, processor, topology, threads, single_score, multi_score, "
              "complete, imported, document, document_sha1) VALUES('2026-01-02T03:04:05Z', "
              "'pacemeter', '0.0.9', 'x86_64', 'm', 'Old CPU', '', 2, 10, 20, 1, 0, '{}', 'x')");
    } else {
      test::WriteFile(path, "");
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = test::ReadFile(path);
    const std::set<std::string> listing = FolderListing(folder);

    const auto read = [&]() -> std::string {
      try {
        ResultsStore store(path, ResultsStore::Access::kRead);
        const std::vector<StoredRun> runs = store.History(20);
        std::string text = std::to_string(runs.size());
        for (const StoredRun& run : runs)
          text += " " + run.processor + "[" + run.label + "]" + " " + *store.Document(run.id);
        return text;
      } catch (const ResultsStoreError& error) {
        return error.what();
      }
    };
    // Where nothing may be written, then where it may: read alike, and
    // nothing changed either time.
    for (const bool read_only : {true, false}) {
      SCOPED_TRACE(read_only ? "read-only folder" : "writable folder");
      const std::string text = read_only ? WithReadOnlyFolder(folder, read) : read();
      EXPECT_EQ(text.substr(0, text.find(' ')), std::to_string(c.runs)) << text;
      if (c.version > 0 && c.version < ResultsStore::kSchemaVersion) {
        EXPECT_EQ(text, "1 Old CPU[] {}");
      }
      EXPECT_EQ(test::ReadFile(path), before);
      EXPECT_EQ(FolderListing(folder), listing);
      if (c.version > 0) {
        EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), c.version);
      }
    }
  }
}

TEST(ResultsStoreTest, DatabaseHeaderChecks) {
  std::string header("SQLite format 3\0", 16);
  header += std::string("\x10\x00", 2);  // 4096-byte pages
  header.resize(100, '\0');
  std::string big_pages = header;
  big_pages[16] = 0;
  big_pages[17] = 1;  // 65536
  const struct {
    std::string header;
    uint64_t size;
    const char* expected;
  } kCases[] = {
      {header, 8192, ""},
      {header, 4096, ""},
      {header, 6000, "truncated: 6000 bytes is not a whole number of 4096-byte pages"},
      {header.substr(0, 40), 40, "truncated: 40 bytes is shorter than the database header"},
      {big_pages, 65536 * 3, ""},
      {big_pages, 8192, "truncated: 8192 bytes is not a whole number of 65536-byte pages"},
      {"SQLite format 2" + header.substr(15), 8192, "not an SQLite database"},
      {"PK\x03\x04", 4, "not an SQLite database"},
      {header.substr(0, 16) + std::string("\x03\x00", 2) + header.substr(18), 8192,
       "not an SQLite database"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(internal::CheckDatabaseHeader(c.header, c.size), c.expected);
  }
}

TEST(ResultsStoreTest, DefaultPath) {
  const struct {
    const char* xdg_data_home;
    const char* home;
    const char* expected;
  } kCases[] = {
      {"/data", "/home/a", "/data/pacemeter/results.db"},
      {nullptr, "/home/a", "/home/a/.local/share/pacemeter/results.db"},
      {"", "/home/a", "/home/a/.local/share/pacemeter/results.db"},
      {"relative/data", "/home/a", "/home/a/.local/share/pacemeter/results.db"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xdg_data_home ? c.xdg_data_home : "(unset)");
    EXPECT_EQ(internal::ResultsPathFor(c.xdg_data_home, c.home), c.expected);
  }
}

}  // namespace
}  // namespace pacemeter::benchmark
