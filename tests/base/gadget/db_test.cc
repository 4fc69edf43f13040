#include "base/gadget/db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/gadget/android_model.h"
#include "base/gadget/archive_vfs.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/ios_model.h"
#include "base/gadget/mac_model.h"
#include "base/logging.h"
#include "base/path.h"
#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using ::testing::HasSubstr;

using DeviceDatabaseTest = test::DeviceDatabaseTest;

int CountRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
    return -1;
  int rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    ++rows;
  sqlite3_finalize(stmt);
  return rows;
}

TEST_F(DeviceDatabaseTest, OpensOnceReadOnlyFromTheAsset) {
  sqlite3* db = device_database();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(device_database(), db);
  EXPECT_EQ(sqlite3_db_readonly(db, "main"), 1);
  EXPECT_EQ(CountRows(db, "SELECT * FROM processors"), 8);
  EXPECT_EQ(sqlite3_exec(db, "DELETE FROM processors", nullptr, nullptr, nullptr), SQLITE_READONLY);
}

// The file claims every file control, PRAGMA included, so PRAGMAs do nothing.
TEST_F(DeviceDatabaseTest, PragmasRunAsNoOps) {
  Clear();
  test::InstallDeviceDatabase("PRAGMA user_version = 7;");
  EXPECT_EQ(CountRows(device_database(), "PRAGMA user_version"), 0);
  EXPECT_EQ(CountRows(device_database(), "PRAGMA table_info(processors)"), 0);
}

// A sort too large for the page cache spills to a temporary file, which the
// archive file system refuses: the statement fails, the connection lives on.
TEST_F(DeviceDatabaseTest, StatementsNeedingTemporaryFilesFailCleanly) {
  EXPECT_EQ(sqlite3_exec(device_database(),
                         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                         "LIMIT 200000) SELECT randomblob(100) AS b FROM c ORDER BY b",
                         nullptr, nullptr, nullptr),
            SQLITE_CANTOPEN);
  EXPECT_TRUE(test::AllStatementsFinalized());
  EXPECT_NE(CPUModel::find_by_brand("Apple M1"), nullptr);
}

TEST_F(DeviceDatabaseTest, MissingAssetErrorReachesTheCallerAndNothingIsRemembered) {
  Clear();
  try {
    device_database();
    FAIL() << "no error";
  } catch (const LoggedError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Unable to find asset"));
  }
  test::InstallDeviceDatabase();
  EXPECT_NE(device_database(), nullptr);
}

// The shipped schema allows no NULL, yet the reader of every lookup must
// take one: a NULL text column reads as empty text, a NULL integer as 0.
TEST_F(DeviceDatabaseTest, NullColumnsReadAsEmptyTextAndZero) {
  Statement stmt(device_database(), "SELECT NULL, NULL, 'x', 7", -1, kPrepareCall);
  ASSERT_TRUE(stmt.Step());
  EXPECT_EQ(stmt.ColumnText(0), "");
  EXPECT_EQ(stmt.ColumnInt(1), 0);
  EXPECT_EQ(stmt.ColumnText(2), "x");
  EXPECT_EQ(stmt.ColumnInt(3), 7);
}

// Unregistering the file system makes sqlite3_open_v2 itself fail.
class FailedOpenTest : public DeviceDatabaseTest {
 protected:
  void SetUp() override {
    DeviceDatabaseTest::SetUp();
    register_archive_vfs();
    vfs_ = sqlite3_vfs_find(kArchiveVfsName);
    ASSERT_NE(vfs_, nullptr);
    sqlite3_vfs_unregister(vfs_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(device_database(), nullptr);
    open_log_ = ::testing::internal::GetCapturedStderr();
    sqlite3_vfs_register(vfs_, 0);
  }

  sqlite3_vfs* vfs_ = nullptr;
  std::string open_log_;
};

TEST_F(FailedOpenTest, IsLoggedAndStaysNull) {
  EXPECT_THAT(open_log_, HasSubstr(":ERROR:src/base/gadget/db.cc("));
  EXPECT_THAT(open_log_, HasSubstr("] sqlite3_open() failed with error code 1\n"));
  // Would open now that the file system is back, but is not tried again.
  EXPECT_EQ(device_database(), nullptr);
}

struct LookupCase {
  const char* file;
  std::string call;
  std::function<void()> lookup;
};

// Runs each lookup, expecting the failure rule: two ERROR records from the
// lookup's file, the call with its result and then `error`, and a
// LoggedError carrying `error`.
void ExpectFailureRule(const std::vector<LookupCase>& cases, int result, const std::string& error) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.call);
    ::testing::internal::CaptureStderr();
    try {
      c.lookup();
      ADD_FAILURE() << "no error";
    } catch (const LoggedError& e) {
      EXPECT_EQ(e.what(), error);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string where = std::string(":ERROR:") + c.file + "(";
    EXPECT_THAT(log, HasSubstr(where));
    EXPECT_THAT(log, HasSubstr("] " + c.call + " failed " + std::to_string(result) + "\n"));
    EXPECT_THAT(log, HasSubstr("] " + error + "\n"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_TRUE(test::AllStatementsFinalized());
  }
}

TEST_F(FailedOpenTest, LookupsFailAtPrepare) {
  const std::vector<LookupCase> cases = {
      {"src/base/gadget/cpu_model.cc", kPrepareCall, [] { (void)CPUModel::find_by_id(1); }},
      {"src/base/gadget/cpu_model.cc", kPrepareCall, [] { (void)CPUModel::find_by_brand("x"); }},
      {"src/base/gadget/android_model.cc", kPrepareCall, [] { (void)AndroidModel::find_by_id(1); }},
      {"src/base/gadget/android_model.cc", kPrepareCall,
       [] { (void)AndroidModel::find_by_model("x", "y"); }},
      {"src/base/gadget/ios_model.cc", kPrepareCall, [] { (void)make_model("ios", 1); }},
      {"src/base/gadget/ios_model.cc", kPrepareCall, [] { (void)iOSModel::find_by_model_id("x"); }},
      {"src/base/gadget/mac_model.cc", kPrepareCall, [] { (void)MacModel::find_by_id(1); }},
      {"src/base/gadget/mac_model.cc", kPrepareCall, [] { (void)MacModel::find_by_model_id("x"); }},
      {"src/base/gadget/mac_model.cc", kPrepareCall,
       [] { (void)MacModel::find_by_model_id_and_brand("x", "y"); }},
      {"src/base/gadget/model.cc",
       "sqlite3_prepare_v2(db, query.data(), query.length(), &stmt, NULL)",
       [] { (void)MacModel().family_models(); }},
  };
  // SQLite's misuse code, with its text for a missing connection.
  ExpectFailureRule(cases, SQLITE_MISUSE, sqlite3_errmsg(nullptr));
}

TEST_F(DeviceDatabaseTest, FailedBindIsLoggedAndRaised) {
  ASSERT_NE(CPUModel::find_by_id(1), nullptr);  // reads the schema under the normal limits
  sqlite3_limit(device_database(), SQLITE_LIMIT_LENGTH, 1000);
  const std::string big(2000, 'x');
  const std::vector<LookupCase> cases = {
      {"src/base/gadget/cpu_model.cc",
       "sqlite3_bind_text(stmt, 1, trimmed_brand.data(), trimmed_brand.length(), SQLITE_STATIC)",
       [&] { (void)CPUModel::find_by_brand(big); }},
      {"src/base/gadget/android_model.cc",
       "sqlite3_bind_text(stmt, 1, model.data(), model.length(), SQLITE_STATIC)",
       [&] { (void)AndroidModel::find_by_model(big, ""); }},
      {"src/base/gadget/android_model.cc",
       "sqlite3_bind_text(stmt, 2, motherboard.data(), motherboard.length(), SQLITE_STATIC)",
       [&] { (void)AndroidModel::find_by_model("SM-G991B", big); }},
      {"src/base/gadget/ios_model.cc",
       "sqlite3_bind_text(stmt, 1, model_id.data(), model_id.length(), SQLITE_STATIC)",
       [&] { (void)iOSModel::find_by_model_id(big); }},
      {"src/base/gadget/mac_model.cc",
       "sqlite3_bind_text(stmt, 1, model_id.data(), model_id.length(), SQLITE_STATIC)",
       [&] { (void)MacModel::find_by_model_id(big); }},
      {"src/base/gadget/mac_model.cc",
       "sqlite3_bind_text(stmt, 2, brand.data(), brand.length(), SQLITE_STATIC)",
       [&] { (void)MacModel::find_by_model_id_and_brand("Macmini8,1", big); }},
      {"src/base/gadget/model.cc",
       "sqlite3_bind_text(stmt, 1, family.data(), family.length(), SQLITE_STATIC)",
       [&] {
         CPUModel model;
         model.family = big;
         (void)model.family_models();
       }},
  };
  ExpectFailureRule(cases, SQLITE_TOOBIG, "string or blob too big");
}

TEST_F(DeviceDatabaseTest, AssetThatIsNotADatabaseFailsAtPrepare) {
  Clear();
  test::RegisterAsset(kDeviceDatabaseName, std::string(300, 'z'));
  ASSERT_NE(device_database(), nullptr);  // SQLite reads nothing before the first query
  ExpectFailureRule({{"src/base/gadget/cpu_model.cc", kPrepareCall,
                      [] { (void)CPUModel::find_by_brand("Apple M1"); }}},
                    SQLITE_NOTADB, "file is not a database");
}

// Rows of a query on the open connection, each as its columns' text.
std::vector<std::vector<std::string>> Rows(const char* sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(device_database(), sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

// The archive the build ships, read the way the launcher reads it: every
// identifier the database lists leads back to its own record.
TEST_F(DeviceDatabaseTest, ShippedDatabaseAnswersEveryIdentifierItLists) {
  Clear();
  pacemeter::internal::ScopedPathOverridesForTesting overrides;
  OverridePath(kPathExecutableFile, std::string(PACEMETER_BIN_DIR) + "/pacemeter");
  ASSERT_TRUE(LoadArchive("pacemeter.qbox", AssetManager::Instance()));
  ASSERT_NE(device_database(), nullptr);

  const auto brands = Rows("SELECT processor_id, cpu_brand FROM processor_identifiers");
  EXPECT_GT(brands.size(), 100u);
  for (const auto& row : brands) {
    std::shared_ptr<CPUModel> cpu = CPUModel::find_by_brand(" " + row[1] + "\n");
    EXPECT_EQ(cpu ? std::to_string(cpu->id) : "none", row[0]) << row[1];
  }
  for (const auto& row :
       Rows("SELECT android_device_id, model, motherboard FROM android_device_identifiers")) {
    std::shared_ptr<AndroidModel> device = AndroidModel::find_by_model(row[1], row[2]);
    EXPECT_EQ(device ? std::to_string(device->id) : "none", row[0]) << row[1] << "/" << row[2];
  }
  for (const auto& row : Rows("SELECT ios_device_id, model FROM ios_device_identifiers")) {
    std::shared_ptr<iOSModel> device = iOSModel::find_by_model_id(row[1]);
    EXPECT_EQ(device ? std::to_string(device->id) : "none", row[0]) << row[1];
  }
  for (const auto& row : Rows("SELECT macs.id, macs.model, cpu_brand FROM macs JOIN "
                              "processor_identifiers USING (processor_id)")) {
    std::shared_ptr<MacModel> mac = MacModel::find_by_model_id_and_brand(row[1], row[2]);
    EXPECT_EQ(mac ? std::to_string(mac->id) : "none", row[0]) << row[1] << "/" << row[2];
  }
  EXPECT_TRUE(test::AllStatementsFinalized());
}

}  // namespace
}  // namespace pacemeter::gadget
