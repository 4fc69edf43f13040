// Consistency checks of the shipped device database (data/gadget): the built
// gadget.db must answer every lookup the program runs through an index (the
// statements as the code derives them, not copies), every identifier must
// lead to a record, and the rows must be plausible. The build script is also
// run on broken copies of the rows to show that it refuses them.

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/gadget/record_kinds.h"
#include "base/string_util.h"
#include "gtest/gtest.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

using test::ReadFile;

namespace fs = std::filesystem;

// The shipped database's path comes from the build definition PACEMETER_GADGET_DB. The data tests
// open it read-only, and the build tests compare a rebuilt file byte for byte against it.
constexpr char kDatabase[] = PACEMETER_GADGET_DB;

// The deleters let Db and Statement free SQLite objects when they go out of scope. std::unique_ptr
// calls its deleter only for a non-null pointer, so an empty handle is never passed to
// sqlite3_close or sqlite3_finalize.
struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The handle is wrapped before rc is checked because sqlite3_open_v2 usually returns a connection
// even on failure. That connection must still be closed, and sqlite3_errmsg reads the reason from
// it. EXPECT rather than ASSERT lets the caller decide whether to stop.
Db OpenDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Db handle(db);
  EXPECT_EQ(rc, SQLITE_OK) << path << ": " << sqlite3_errmsg(db);
  return handle;
}

// A length of -1 makes SQLite read the SQL up to its NUL byte. On failure stmt stays null, so
// callers test the returned Statement with ASSERT_TRUE or `if (!stmt)`, and the failure message
// carries the SQL text.
Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db) << "\n" << sql;
  return Statement(stmt);
}

// A NULL column gives a null pointer, which is turned into "". Rows therefore cannot tell NULL
// from an empty string; the typeof checks below catch NULLs separately.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Every row of a query, its columns joined with " | ": the offending rows of
// a check, printed when the check fails.
std::vector<std::string> Rows(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows;
  Statement stmt = Prepare(db, sql);
  if (!stmt)
    return rows;
  // Stepping stops at the first result that is not SQLITE_ROW, so an error partway through ends
  // the list just as SQLITE_DONE does.
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    std::string row;
    // The separator goes only before the second and later columns: the columns 7 and "x" become "7
    // | x".
    for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i)
      row += (i ? " | " : "") + ColumnText(stmt.get(), i);
    rows.push_back(row);
  }
  return rows;
}

// Each row is indented two spaces and ends with a newline, ready to follow a rule's label in a
// failure message. No rows give "".
std::string Join(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += "  " + row + "\n";
  return text;
}

// Every test gets its own connection to the shipped file. If the open fails, ASSERT_TRUE in SetUp
// ends the test before its body runs.
class GadgetDataTest : public testing::Test {
 protected:
  void SetUp() override {
    db_ = OpenDatabase(kDatabase);
    ASSERT_TRUE(db_);
  }
  sqlite3* db() { return db_.get(); }

 private:
  Db db_;
};

// Every statement the lookups run, as the code derives it, must compile
// against the schema (every column it reads exists) and find its rows
// through an index: "SCAN" in a plan is a walk over a whole table.
TEST_F(GadgetDataTest, LookupsCompileAndUseIndexes) {
  // The lookup list is checked for emptiness first, since an empty list would pass the loop
  // without checking anything.
  const std::vector<gadget::LookupStatement> statements = gadget::LookupStatements();
  ASSERT_FALSE(statements.empty());
  for (const gadget::LookupStatement& statement : statements) {
    SCOPED_TRACE(statement.lookup + ": " + statement.sql);
    // ASSERT stops at the first statement that does not compile, because its plan could not be
    // prepared either.
    ASSERT_TRUE(Prepare(db(), statement.sql));
    // Plan rows are (id, parent, notused, detail).
    const std::vector<std::string> plan = Rows(db(), "EXPLAIN QUERY PLAN " + statement.sql);
    // An empty plan means the EXPLAIN itself failed to prepare, since Rows returns nothing when
    // Prepare fails.
    EXPECT_FALSE(plan.empty());
    for (const std::string& row : plan)
      EXPECT_EQ(row.find("SCAN"), std::string::npos) << row;
  }
}

TEST_F(GadgetDataTest, IndexesExist) {
  const char* const indexes[] = {
      "processors_name",
      "processors_family",
      "processor_identifiers_cpu_brand",
      "processor_identifiers_processor_id",
      "android_devices_family",
      "android_device_identifiers_model",
      "android_device_identifiers_android_device_id",
      "ios_devices_family",
      "ios_device_identifiers_model",
      "ios_device_identifiers_ios_device_id",
      "macs_model",
      "macs_family",
  };
  // Each name is pasted into a string literal in the SQL, and exactly one index row must match it
  // in sqlite_master.
  for (const char* index : indexes) {
    EXPECT_EQ(Rows(db(), std::string("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                     "name = '") +
                             index + "'")
                  .size(),
              1u)
        << index;
  }
}

// Each query lists the rows that break one rule; all must come back empty.
struct Rule {
  // `what` is the label printed on failure; `offenders` is a query whose every returned row breaks
  // the rule.
  const char* what;
  const char* offenders;
};

void ExpectNoOffenders(sqlite3* db, const std::vector<Rule>& rules) {
  // Each rule gets its own EXPECT, so one failing rule does not hide the others, and the offending
  // rows are listed under its label.
  for (const Rule& rule : rules) {
    std::vector<std::string> rows = Rows(db, rule.offenders);
    EXPECT_TRUE(rows.empty()) << rule.what << ":\n" << Join(rows);
  }
}

TEST_F(GadgetDataTest, EveryReferenceLeadsToARecord) {
  // Each query returns referencing rows whose target is absent. iOS devices refer to processors by
  // name rather than by id, so their rule checks against processors.name.
  ExpectNoOffenders(
      db(),
      {
          {"brand string of a missing processor",
           "SELECT processor_id, cpu_brand FROM processor_identifiers WHERE processor_id NOT IN "
           "(SELECT id FROM processors)"},
          {"Android identifier of a missing device",
           "SELECT android_device_id, model FROM android_device_identifiers WHERE "
           "android_device_id NOT IN (SELECT id FROM android_devices)"},
          {"iOS identifier of a missing device",
           "SELECT ios_device_id, model FROM ios_device_identifiers WHERE ios_device_id NOT IN "
           "(SELECT id FROM ios_devices)"},
          {"Android device with a missing processor",
           "SELECT id, name FROM android_devices WHERE processor_id NOT IN (SELECT id FROM "
           "processors)"},
          {"Mac with a missing processor",
           "SELECT id, name FROM macs WHERE processor_id NOT IN (SELECT id FROM processors)"},
          {"iOS device naming an unknown processor",
           "SELECT id, name, processor_name FROM ios_devices WHERE processor_name NOT IN (SELECT "
           "name FROM processors)"},
      });
}

// A record the lookups cannot reach is dead weight: the lookups by id join
// the identifier tables, the model lookup falls back to the empty
// motherboard, and Macs are told apart by their processor's brand string.
TEST_F(GadgetDataTest, EveryRecordIsReachable) {
  // Every Android model needs a row with motherboard '', the fallback the model lookup reaches. A
  // Mac's processor needs at least one brand string, because Macs are matched by model and brand.
  ExpectNoOffenders(
      db(),
      {
          {"Android device without identifiers",
           "SELECT id, name FROM android_devices WHERE id NOT IN (SELECT android_device_id FROM "
           "android_device_identifiers)"},
          {"iOS device without identifiers",
           "SELECT id, name FROM ios_devices WHERE id NOT IN (SELECT ios_device_id FROM "
           "ios_device_identifiers)"},
          {"Android model without an empty-motherboard row",
           "SELECT DISTINCT model FROM android_device_identifiers WHERE model NOT IN (SELECT model "
           "FROM android_device_identifiers WHERE motherboard = '')"},
          {"Mac whose processor has no brand string",
           "SELECT id, name, model FROM macs WHERE processor_id NOT IN (SELECT processor_id FROM "
           "processor_identifiers)"},
      });
}

TEST_F(GadgetDataTest, NoDuplicates) {
  // Grouping on both columns allows one model with several motherboards, for example the ''
  // fallback plus specific ones. Only a repeated pair counts, since it would make a lookup return
  // two rows.
  ExpectNoOffenders(
      db(),
      {
          {"brand string listed twice",
           "SELECT cpu_brand FROM processor_identifiers GROUP BY cpu_brand HAVING count(*) > 1"},
          {"processor name listed twice",
           "SELECT name FROM processors GROUP BY name HAVING count(*) > 1"},
          {"Android model and motherboard listed twice",
           "SELECT model, motherboard FROM android_device_identifiers GROUP BY model, "
           "motherboard HAVING count(*) > 1"},
          {"iOS model listed twice",
           "SELECT model FROM ios_device_identifiers GROUP BY model HAVING count(*) > 1"},
          {"Mac model and processor listed twice",
           "SELECT model, processor_id FROM macs GROUP BY model, processor_id HAVING "
           "count(*) > 1"},
      });
}

TEST_F(GadgetDataTest, TextIsTrimmedAndRequiredTextPresent) {
  struct Column {
    const char* table;
    const char* column;
    // `required` means the value must not be empty. Every listed column must hold text either way.
    bool required;
  };
  const Column columns[] = {
      {"processors", "name", true},
      {"processors", "description", false},
      {"processors", "family", true},
      {"processors", "codename", false},
      {"processors", "package", false},
      {"processor_identifiers", "cpu_brand", true},
      {"android_devices", "name", true},
      {"android_devices", "description", false},
      {"android_devices", "family", true},
      {"android_device_identifiers", "model", true},
      {"android_device_identifiers", "motherboard", false},
      {"ios_devices", "name", true},
      {"ios_devices", "description", false},
      {"ios_devices", "family", true},
      {"ios_devices", "processor_name", true},
      {"ios_device_identifiers", "model", true},
      {"macs", "name", true},
      {"macs", "description", false},
      {"macs", "family", true},
      {"macs", "model", true},
  };
  // These are the six characters isspace treats as blanks in the C locale.
  const std::string blanks = " \t\n\r\v\f";
  for (const Column& c : columns) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    // The distinct types must be exactly {"text"}. A NULL adds "null", a number adds "integer",
    // and an empty table yields an empty list, so each of these fails.
    std::vector<std::string> types =
        Rows(db(), std::string("SELECT DISTINCT typeof(") + c.column + ") FROM " + c.table);
    EXPECT_EQ(types, std::vector<std::string>{"text"});
    for (const std::string& value :
         Rows(db(), std::string("SELECT ") + c.column + " FROM " + c.table)) {
      if (c.required) {
        EXPECT_FALSE(value.empty());
      }
      // Only the first and last characters are tested, so inner spaces are allowed: "a b" passes,
      // while " a" and "a\n" fail.
      if (!value.empty()) {
        EXPECT_EQ(blanks.find(value.front()), std::string::npos) << "'" << value << "'";
        EXPECT_EQ(blanks.find(value.back()), std::string::npos) << "'" << value << "'";
      }
    }
  }
}

TEST_F(GadgetDataTest, NumbersArePlausible) {
  // The type rule matters for the range rules after it. With a NULL cores value, NOT (cores > 0
  // AND ...) is NULL, so no row is returned, and only the typeof check reports it. UNION ALL
  // merges three tables into one offender list.
  ExpectNoOffenders(
      db(),
      {
          {"number not stored as an integer",
           "SELECT id, name FROM processors WHERE typeof(cores) <> 'integer' OR typeof(threads) <> "
           "'integer' OR typeof(frequency) <> 'integer' UNION ALL SELECT id, name FROM "
           "android_devices WHERE typeof(processor_frequency) <> 'integer' UNION ALL SELECT id, "
           "name FROM ios_devices WHERE typeof(processor_frequency) <> 'integer'"},
          // No processor here runs more than two threads per core.
          {"cores and threads out of order",
           "SELECT id, name, cores, threads FROM processors WHERE NOT (cores > 0 AND threads >= "
           "cores AND threads <= 2 * cores)"},
          // MHz: from the 900 MHz base of a 4.5 W tablet chip to the 4.7 GHz
          // base of a desktop part and 4.5 GHz peak clocks of phones.
          {"processor frequency outside 500 to 6000 MHz",
           "SELECT id, name, frequency FROM processors WHERE frequency NOT BETWEEN 500 AND 6000"},
          {"device frequency outside 500 to 6000 MHz",
           "SELECT id, name, processor_frequency FROM android_devices WHERE processor_frequency "
           "NOT "
           "BETWEEN 500 AND 6000 UNION ALL SELECT id, name, processor_frequency FROM ios_devices "
           "WHERE processor_frequency NOT BETWEEN 500 AND 6000"},
      });
}

// A brand string filed under the wrong id would name some other processor:
// every word of the display name ("Intel Core i7-8700K") occurs in each brand
// string of the processor ("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"). Case
// is ignored: some processors report their brand in capitals ("AMD RYZEN AI
// MAX+ 395 w/ Radeon 8060S").
TEST_F(GadgetDataTest, BrandStringsNameTheirProcessor) {
  // The join yields one row per brand string, paired with its processor's display name.
  Statement stmt =
      Prepare(db(),
              "SELECT processors.name, processor_identifiers.cpu_brand FROM processors JOIN "
              "processor_identifiers ON processor_identifiers.processor_id = processors.id");
  ASSERT_TRUE(stmt);
  int pairs = 0;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    ++pairs;
    std::string name = ColumnText(stmt.get(), 0);
    std::string brand = ColumnText(stmt.get(), 1);
    // Both sides are lowered with ToLower, and `>>` splits the name on whitespace. Each word only
    // needs to occur as a substring, so "core" is found inside "core(tm)".
    std::istringstream words(ToLower(name));
    for (std::string word; words >> word;)
      EXPECT_NE(ToLower(brand).find(word), std::string::npos) << name << " <- " << brand;
  }
  // This guards against an empty join, which would pass the loop without checking anything.
  EXPECT_GT(pairs, 0);
}

// End to end on real identifiers, with the padding real machines report,
// through the statements the lookups run; each case shows some of the
// selected columns.
TEST_F(GadgetDataTest, KnownMachinesAreFound) {
  // This maps each lookup name to its SQL; a repeated name would keep the last statement.
  std::map<std::string, std::string> statements;  // lookup -> its statement
  for (const gadget::LookupStatement& statement : gadget::LookupStatements())
    statements[statement.lookup] = statement.sql;
  // Parameters bind in order to the statement's placeholders 1, 2 and so on. `columns` are indexes
  // into the result row, and `expected` is those columns joined with " | ".
  struct Case {
    const char* lookup;
    std::vector<std::string> parameters;
    std::vector<int> columns;
    const char* expected;
  };
  const char* const kByBrand = "CPUModel::find_by_brand";
  const char* const kAndroid = "AndroidModel::find_by_model";
  const char* const kIos = "iOSModel::find_by_model_id";
  const char* const kMac = "MacModel::find_by_model_id_and_brand";
  // These are column indexes into each lookup's result row, matching the expected strings: 1 is
  // the name; 4, 5 and 6 are cores, threads and MHz for processors, and 4 is the processor name
  // for devices.
  const std::vector<int> kNameCoresThreadsFrequency = {1, 4, 5, 6};
  const std::vector<int> kNameAndProcessor = {1, 4};
  const Case cases[] = {
      {kByBrand,
       {"Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"},
       kNameCoresThreadsFrequency,
       "Intel Core i7-8700K | 6 | 12 | 3700"},
      {kByBrand,
       {TrimWhitespace("AMD Ryzen 7 5800X 8-Core Processor             \n")},
       kNameCoresThreadsFrequency,
       "AMD Ryzen 7 5800X | 8 | 16 | 3800"},
      {kByBrand,
       {"13th Gen Intel(R) Core(TM) i9-13900K"},
       kNameCoresThreadsFrequency,
       "Intel Core i9-13900K | 24 | 32 | 3000"},
      {kByBrand,
       {"Intel(R) Core(TM) Ultra 7 155H"},
       kNameCoresThreadsFrequency,
       "Intel Core Ultra 7 155H | 16 | 22 | 1400"},
      {kByBrand,
       {TrimWhitespace("AMD EPYC 9965 192-Core Processor                \n")},
       kNameCoresThreadsFrequency,
       "AMD EPYC 9965 | 192 | 384 | 2250"},
      {kByBrand,
       {"AMD EPYC 7R13 Processor"},
       kNameCoresThreadsFrequency,
       "AMD EPYC 7R13 | 48 | 96 | 2650"},
      {kByBrand, {"Intel(R) N100"}, kNameCoresThreadsFrequency, "Intel N100 | 4 | 4 | 800"},
      {kByBrand,
       {"AMD RYZEN AI MAX+ 395 w/ Radeon 8060S"},
       kNameCoresThreadsFrequency,
       "AMD Ryzen AI Max+ 395 | 16 | 32 | 3000"},
      {kAndroid, {"SM-G991B", ""}, kNameAndProcessor, "Samsung Galaxy S21 | Samsung Exynos 2100"},
      {kAndroid, {"SM-S921N", ""}, kNameAndProcessor, "Samsung Galaxy S24 | Samsung Exynos 2400"},
      {kAndroid,
       {"SM-S921U1", ""},
       kNameAndProcessor,
       "Samsung Galaxy S24 | Qualcomm Snapdragon 8 Gen 3"},
      {kAndroid,
       {"SM-G991U", ""},
       kNameAndProcessor,
       "Samsung Galaxy S21 | Qualcomm Snapdragon 888"},
      {kIos, {"iPhone14,2"}, kNameAndProcessor, "iPhone 13 Pro | Apple A15 Bionic"},
      {kIos, {"iPhone17,5"}, kNameAndProcessor, "iPhone 16e | Apple A18"},
      {kMac,
       {"MacBookPro16,1", "  Intel(R) Core(TM) i9-9880H CPU @ 2.30GHz  "},
       kNameAndProcessor,
       "MacBook Pro (16-inch, 2019) | Intel Core i9-9880H"},
      {kMac,
       {"MacBookPro18,3", "Apple M1 Pro"},
       kNameAndProcessor,
       "MacBook Pro (14-inch, 2021) | Apple M1 Pro"},
      {kMac, {"Mac16,11", "Apple M4 Pro"}, kNameAndProcessor, "Mac mini (2024) | Apple M4 Pro"},
  };
  for (const Case& c : cases) {
    // The first parameter is enough to tell the cases apart in a failure trace.
    SCOPED_TRACE(c.parameters.front());
    // ASSERT stops the whole test if a lookup name is missing from LookupStatements, rather than
    // preparing an empty statement.
    ASSERT_EQ(statements.count(c.lookup), 1u) << c.lookup;
    Statement stmt = Prepare(db(), statements[c.lookup]);
    ASSERT_TRUE(stmt);
    for (size_t i = 0; i < c.parameters.size(); ++i) {
      // Placeholders count from 1, hence i + 1. The length is passed explicitly, and SQLITE_STATIC
      // needs the bound text to outlive its use; the strings in `cases` last until after stmt is
      // finalized at the end of each pass.
      ASSERT_EQ(sqlite3_bind_text(stmt.get(), static_cast<int>(i + 1), c.parameters[i].data(),
                                  static_cast<int>(c.parameters[i].size()), SQLITE_STATIC),
                SQLITE_OK);
    }
    // Exactly one match is required: the first step must give a row, and the second step must end
    // the query.
    ASSERT_EQ(sqlite3_step(stmt.get()), SQLITE_ROW);
    std::string row;
    for (int column : c.columns)
      row += (row.empty() ? "" : " | ") + ColumnText(stmt.get(), column);
    EXPECT_EQ(row, c.expected);
    EXPECT_EQ(sqlite3_step(stmt.get()), SQLITE_DONE) << "more than one match";
  }
}

// The build script run on a copy of the rows, as the build runs it.
class GadgetDbBuildTest : public testing::Test {
 protected:
  // The work folder is named after the running test, so the two build tests never share files.
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    work_ = fs::path(testing::TempDir()) / (std::string("gadget_") + test->name());
    CopyRows();
  }
  // Removal takes the copied rows, the built database and the log together.
  void TearDown() override { fs::remove_all(work_); }

  // A fresh copy of the shipped rows in the work folder, nothing built yet.
  void CopyRows() {
    // Clearing first drops appended rows, a built database and the log left by an earlier case.
    // Only .sql files are copied; build_db.cmake is still run from the source tree.
    fs::remove_all(work_);
    fs::create_directories(work_ / "rows");
    for (const auto& entry :
         fs::directory_iterator(fs::path(PACEMETER_SOURCE_DIR) / "data/gadget")) {
      if (entry.path().extension() == ".sql")
        fs::copy_file(entry.path(), work_ / "rows" / entry.path().filename());
    }
  }

  void Append(const std::string& file, const std::string& sql) {
    // The newlines on both sides put the appended statement on its own line, even if the file
    // lacks a final newline. The temporary stream is flushed and closed at the end of the
    // statement, before Build runs.
    std::ofstream(work_ / "rows" / file, std::ios::app) << "\n" << sql << "\n";
  }

  // Runs the build script; returns its exit status and leaves its output in
  // log().
  int Build() {
    // Every path is single-quoted for the shell. Standard output and standard error both go to the
    // log, where BadRowsFailTheBuild looks for SQLite's messages.
    std::string command = std::string("'") + PACEMETER_CMAKE + "' -DSQLITE3='" + PACEMETER_SQLITE3 +
                          "' -DSOURCE_DIR='" + (work_ / "rows").string() + "' -DOUTPUT='" +
                          output().string() + "' -P '" + PACEMETER_SOURCE_DIR +
                          "/data/gadget/build_db.cmake' > '" + (work_ / "log").string() + "' 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status. A run ended by a signal maps to -1, which is nonzero like
    // any failed build.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string log() { return ReadFile(work_ / "log"); }
  fs::path output() { return work_ / "gadget.db"; }

 private:
  fs::path work_;
};

// Same rows, same bytes: no timestamps or other run-dependent state go into
// the file, so an unchanged database never changes the archive.
TEST_F(GadgetDbBuildTest, SameRowsGiveTheSameBytes) {
  // The log is printed only when the build fails.
  ASSERT_EQ(Build(), 0) << log();
  std::string built = ReadFile(output());
  EXPECT_FALSE(built.empty());
  // The files are compared with == inside EXPECT_TRUE, so a mismatch prints a short message
  // instead of two binary dumps.
  EXPECT_TRUE(built == ReadFile(kDatabase)) << "rebuilt gadget.db differs from the shipped one";
}

TEST_F(GadgetDbBuildTest, BadRowsFailTheBuild) {
  // A brand string already in the shipped rows is read so that appending it again hits the UNIQUE
  // constraint on cpu_brand.
  Db shipped = OpenDatabase(kDatabase);
  ASSERT_TRUE(shipped);
  const std::string brand =
      Rows(shipped.get(), "SELECT cpu_brand FROM processor_identifiers LIMIT 1").at(0);
  const std::string processor_columns =
      "INSERT INTO processors (id, name, description, family, cores, threads, frequency, "
      "codename, package) VALUES ";
  struct Case {
    const char* file;
    std::string sql;
    const char* message;
  };
  // Each case breaks one rule: 8 cores with 4 threads, a real 3.7 for frequency, an empty family,
  // a NULL codename, and two value tuples without a comma between them. `message` must occur
  // somewhere in the log.
  const Case cases[] = {
      {"processors.sql", processor_columns + "(90001, 'X', '', 'F', 8, 4, 3000, '', '');",
       "threads >= cores"},
      {"processors.sql", processor_columns + "(90001, 'X', '', 'F', 4, 8, 3.7, '', '');",
       "CHECK constraint failed"},
      {"processors.sql", processor_columns + "(90001, 'X', '', '', 4, 8, 3700, '', '');",
       "family <> ''"},
      {"processors.sql", processor_columns + "(90001, 'X', '', 'F', 4, 8, 3700, NULL, '');",
       "NOT NULL constraint failed: processors.codename"},
      {"processors.sql",
       processor_columns + "(90001, 'X', '', 'F', 4, 8, 3700, '', '') (90002, 'Y', '', 'F', 4, 8, "
                           "3700, '', '');",
       "syntax error"},
      {"processor_identifiers.sql",
       "INSERT INTO processor_identifiers VALUES (90001, 'Made-up CPU');",
       "FOREIGN KEY constraint failed"},
      {"processor_identifiers.sql",
       "INSERT INTO processor_identifiers VALUES (1, '" + brand + "');",
       "UNIQUE constraint failed: processor_identifiers.cpu_brand"},
      {"processor_identifiers.sql", "INSERT INTO processor_identifiers VALUES (1, 'Made-up CPU ');",
       "CHECK constraint failed"},
      {"android_device_identifiers.sql",
       "INSERT INTO android_device_identifiers VALUES (90001, 'XX-0000', '');",
       "FOREIGN KEY constraint failed"},
      {"ios_devices.sql",
       "INSERT INTO ios_devices VALUES (90001, 'iThing', '', 'iThing', 'Apple Z1', 2000);",
       "FOREIGN KEY constraint failed"},
      {"macs.sql", "INSERT INTO macs VALUES (90001, 'Mac', '', 'Mac', 90001, 'Mac1,1');",
       "FOREIGN KEY constraint failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each case starts from a fresh copy, so exactly one bad row is present when Build runs.
    CopyRows();
    Append(c.file, c.sql);
    EXPECT_NE(Build(), 0);
    EXPECT_NE(log().find(c.message), std::string::npos) << log();
    // A failed build must leave no gadget.db behind, so a broken build cannot produce a database.
    EXPECT_FALSE(fs::exists(output()));
  }
}

}  // namespace

}  // namespace pacemeter
