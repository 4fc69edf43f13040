// A small device database for the tests: the shipped schema
// (data/gadget/schema.sql) with a few rows of its own, built with SQLite in
// memory, serialised to its file bytes and registered with the AssetManager
// as "gadget/gadget.db", where gadget::device_database() reads it through the
// "archive" file system. Sharing the schema keeps the lookups' tests on the
// tables, columns and indexes the program really meets.
#ifndef PACEMETER_TESTS_SUPPORT_TEST_DEVICE_DATABASE_H_
#define PACEMETER_TESTS_SUPPORT_TEST_DEVICE_DATABASE_H_

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/gadget/db.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace test {

// The shipped database's schema, indexes and constraints included, as the
// build creates it.
inline std::string ShippedSchemaSql() {
  const std::string path = std::string(PACEMETER_SOURCE_DIR) + "/data/gadget/schema.sql";
  std::string schema = pacemeter::test::ReadFile(path);
  if (schema.empty())
    throw std::runtime_error("cannot read " + path);
  return schema;
}

// A handful of rows, each there for an edge case of the lookups. Some break
// the CHECKs that keep bad rows out of the shipped data (processors with an
// empty family, a test's empty brand string), yet the lookups must answer
// them as they are, so the checks are off while the rows go in.
inline constexpr char kRowsSql[] = R"sql(
PRAGMA ignore_check_constraints = ON;
INSERT INTO processors VALUES
  (1, 'Core i7-8700', 'Desktop processor', 'Coffee Lake', 6, 12, 3200, 'Coffee Lake', 'LGA1151'),
  (2, 'Core i5-8400', 'Desktop processor', 'Coffee Lake', 6, 6, 2800, 'Coffee Lake', 'LGA1151'),
  (3, 'Ryzen 7 5800X', 'Desktop processor', 'Ryzen 7', 8, 16, 3800, 'Vermeer', 'AM4'),
  (4, 'Apple M1', 'System on a chip', 'Apple M', 8, 8, 3200, '', ''),
  (5, 'Snapdragon 888', '', 'Snapdragon', 8, 8, 2840, 'Lahaina', ''),
  (6, 'Exynos 2100', '', 'Exynos', 8, 8, 2900, '', ''),
  (7, 'Unfiled One', '', '', 1, 1, 1000, '', ''),
  (8, 'Unfiled Two', '', '', 2, 2, 2000, '', '');
INSERT INTO processor_identifiers VALUES
  (1, 'Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz'),
  (2, 'Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz'),
  (3, 'AMD Ryzen 7 5800X 8-Core Processor'),
  (3, 'AMD Ryzen 7 5800X 8-Core Processor (ES)'),
  (4, 'Apple M1');
-- Device 4 has no identifier row; device 2's row with an empty motherboard
-- is the fallback for model SM-G991B.
INSERT INTO android_devices VALUES
  (1, 'Galaxy S21', 'Phone', 'Galaxy S', 6, 2900),
  (2, 'Galaxy S21 (Snapdragon)', 'Phone', 'Galaxy S', 5, 2840),
  (3, 'Pixel 6', 'Phone', 'Pixel', 5, 2800),
  (4, 'Galaxy S Prototype', 'Phone', 'Galaxy S', 6, 2900);
INSERT INTO android_device_identifiers VALUES
  (1, 'SM-G991B', 'exynos2100'),
  (2, 'SM-G991B', ''),
  (3, 'Pixel 6', 'oriole'),
  (3, 'Pixel 6', 'slider');
-- Device 3 has no identifier row; device 1 has two.
INSERT INTO ios_devices VALUES
  (1, 'iPhone 13 Pro', 'Phone', 'iPhone', 'Apple A15 Bionic', 3230),
  (2, 'iPhone 13', 'Phone', 'iPhone', 'Apple A15 Bionic', 3230),
  (3, 'iPhone Prototype', 'Phone', 'iPhone', 'Apple A15 Bionic', 3230);
INSERT INTO ios_device_identifiers VALUES (1, 'iPhone14,2'), (2, 'iPhone14,5'), (1, 'iPhone14,2-b');
-- Macs 2 and 3 share a model identifier and differ in processor.
INSERT INTO macs VALUES
  (1, 'MacBook Air (M1, 2020)', 'Laptop', 'MacBook Air', 4, 'MacBookAir10,1'),
  (2, 'Mac mini (2018, Core i7)', 'Desktop', 'Mac mini', 1, 'Macmini8,1'),
  (3, 'Mac mini (2018, Core i5)', 'Desktop', 'Mac mini', 2, 'Macmini8,1');
)sql";

// Runs `sql` on an empty in-memory database and returns the database file's
// bytes.
inline std::string SerializeDatabase(const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK)
    throw std::runtime_error("sqlite3_open");
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string text = error ? error : "?";
    sqlite3_free(error);
    sqlite3_close(db);
    throw std::runtime_error("test database: " + text);
  }
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string file(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return file;
}

// Registers `contents` as an in-memory asset.
inline void RegisterAsset(const std::string& name, const std::string& contents) {
  ASSERT_EQ(AssetManager::Instance()->Register(name, FileAsset::FromContents(name, contents)),
            nullptr)
      << name;
}

// Registers the test database, with `extra_sql` run after the standard rows.
inline void InstallDeviceDatabase(const std::string& extra_sql = "") {
  RegisterAsset(gadget::kDeviceDatabaseName,
                SerializeDatabase(ShippedSchemaSql() + kRowsSql + extra_sql));
}

// True when no statement of the connection is left unfinalized.
inline bool AllStatementsFinalized() {
  sqlite3* db = gadget::device_database();
  return db == nullptr || sqlite3_next_stmt(db, nullptr) == nullptr;
}

// One lookup's result as the test renders it, and the text expected.
struct LookupCase {
  const char* lookup;
  std::string result;
  std::string expected;
};

// Checks every case, naming a failing one, and that the lookups left no
// statement unfinalized.
inline void ExpectLookups(std::initializer_list<LookupCase> cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.lookup);
    EXPECT_EQ(c.result, c.expected);
  }
  EXPECT_TRUE(AllStatementsFinalized());
}

// Starts every test with a closed connection and only the test database in
// the asset manager. The connection is closed before the assets go, since
// it reads the asset's bytes in place.
class DeviceDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallDeviceDatabase(); }

  // Back to an empty asset manager and no connection.
  void Clear() {
    database_.reset();
    assets_.emplace();
    database_.emplace();
  }

 private:
  // In this order, so that the connection closes before its asset goes.
  std::optional<pacemeter::internal::ScopedAssetManagerForTesting> assets_{std::in_place};
  std::optional<gadget::internal::ScopedDeviceDatabaseForTesting> database_{std::in_place};
};

}  // namespace test

}  // namespace pacemeter

#endif  // PACEMETER_TESTS_SUPPORT_TEST_DEVICE_DATABASE_H_
