#include "base/gadget/archive_vfs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/asset_manager.h"
#include "base/logging.h"
#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

constexpr char kBlob[] = "data/blob.bin";

class ArchiveVfsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterAsset(kBlob, "0123456789");
    ASSERT_EQ(register_archive_vfs(), SQLITE_OK);
    vfs_ = sqlite3_vfs_find(kArchiveVfsName);
    ASSERT_NE(vfs_, nullptr);
    default_vfs_ = sqlite3_vfs_find(nullptr);
    storage_ = std::make_unique<char[]>(static_cast<size_t>(vfs_->szOsFile));
    std::memset(storage_.get(), 0x5A, static_cast<size_t>(vfs_->szOsFile));
  }

  sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(storage_.get()); }
  const sqlite3_io_methods* io() { return file()->pMethods; }

  int Open(const char* name, int* out_flags = nullptr) {
    return vfs_->xOpen(vfs_, name, file(),
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_DB, out_flags);
  }

  sqlite3_vfs* vfs_ = nullptr;
  sqlite3_vfs* default_vfs_ = nullptr;
  std::unique_ptr<char[]> storage_;
  pacemeter::internal::ScopedAssetManagerForTesting assets_;
};

TEST_F(ArchiveVfsTest, IsRegisteredOnceByNameWithoutBecomingTheDefault) {
  EXPECT_NE(default_vfs_, vfs_);
  EXPECT_EQ(vfs_->iVersion, 1);
  EXPECT_STREQ(vfs_->zName, "archive");
  EXPECT_EQ(vfs_->szOsFile, static_cast<int>(sizeof(ArchiveVfsFile)));
  EXPECT_EQ(vfs_->mxPathname, default_vfs_->mxPathname);
  EXPECT_EQ(register_archive_vfs(), SQLITE_OK);
  EXPECT_EQ(sqlite3_vfs_find(kArchiveVfsName), vfs_);
}

TEST_F(ArchiveVfsTest, OpensAnAssetReadOnlyWhateverTheFlags) {
  int out_flags = -1;
  ASSERT_EQ(Open(kBlob, &out_flags), SQLITE_OK);
  EXPECT_EQ(out_flags, SQLITE_OPEN_READONLY);
  ASSERT_NE(io(), nullptr);
  EXPECT_EQ(io()->iVersion, 1);
  // The asset manager's own asset, read in place.
  EXPECT_EQ(reinterpret_cast<ArchiveVfsFile*>(file())->asset,
            AssetManager::Instance()->GetFileAsset(kBlob));

  sqlite3_int64 size = -1;
  EXPECT_EQ(io()->xFileSize(file(), &size), SQLITE_OK);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(io()->xWrite(file(), "x", 1, 0), SQLITE_IOERR_WRITE);
  EXPECT_EQ(io()->xTruncate(file(), 0), SQLITE_IOERR_TRUNCATE);
  EXPECT_EQ(io()->xSync(file(), SQLITE_SYNC_FULL), SQLITE_OK);
  EXPECT_EQ(io()->xLock(file(), SQLITE_LOCK_EXCLUSIVE), SQLITE_OK);
  EXPECT_EQ(io()->xUnlock(file(), SQLITE_LOCK_NONE), SQLITE_OK);
  int reserved = 1;
  EXPECT_EQ(io()->xCheckReservedLock(file(), &reserved), SQLITE_OK);
  EXPECT_EQ(reserved, 0);
  for (int op : {SQLITE_FCNTL_PRAGMA, SQLITE_FCNTL_SIZE_HINT, SQLITE_FCNTL_VFSNAME, 12345}) {
    EXPECT_EQ(io()->xFileControl(file(), op, nullptr), SQLITE_OK) << "op " << op;
  }
  EXPECT_EQ(io()->xSectorSize(file()), 0);
  EXPECT_EQ(io()->xDeviceCharacteristics(file()), SQLITE_IOCAP_IMMUTABLE);

  EXPECT_EQ(io()->xClose(file()), SQLITE_OK);
  EXPECT_TRUE(AssetManager::Instance()->Contains(kBlob));
}

TEST_F(ArchiveVfsTest, ReadsZeroFillPastTheEnd) {
  struct Case {
    sqlite3_int64 offset;
    int amount;
    int result;
    std::string buffer;  // after the read; the buffer starts as "####"
  };
  const Case cases[] = {
      {0, 4, SQLITE_OK, "0123"},
      {6, 4, SQLITE_OK, "6789"},
      {8, 4, SQLITE_IOERR_SHORT_READ, std::string("89\0\0", 4)},
      {10, 4, SQLITE_IOERR_SHORT_READ, std::string(4, '\0')},
      {11, 4, SQLITE_IOERR_READ, "####"},
      {1 << 20, 4, SQLITE_IOERR_READ, "####"},
      {-1, 4, SQLITE_IOERR_READ, "####"},
  };
  ASSERT_EQ(Open(kBlob), SQLITE_OK);
  for (const Case& c : cases) {
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(io()->xRead(file(), buffer, c.amount, c.offset), c.result) << "offset " << c.offset;
    EXPECT_EQ(std::string(buffer, 4), c.buffer) << "offset " << c.offset;
  }
}

TEST_F(ArchiveVfsTest, RefusesTemporaryFiles) {
  EXPECT_EQ(Open(nullptr), SQLITE_CANTOPEN);
  // Nothing for SQLite to close.
  EXPECT_EQ(io(), nullptr);
  EXPECT_EQ(TakeArchiveVfsOpenError(), nullptr);
}

TEST_F(ArchiveVfsTest, MissingAssetFailsTheOpenAndKeepsTheAssetManagersError) {
  EXPECT_EQ(Open("gadget/missing.db"), SQLITE_CANTOPEN);
  EXPECT_EQ(io(), nullptr);
  std::exception_ptr error = TakeArchiveVfsOpenError();
  ASSERT_NE(error, nullptr);
  try {
    std::rethrow_exception(error);
  } catch (const LoggedError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to find asset"), std::string::npos) << e.what();
  }
  EXPECT_EQ(TakeArchiveVfsOpenError(), nullptr);
}

TEST_F(ArchiveVfsTest, AccessAnswersExistenceButNeverWritable) {
  struct Case {
    const char* name;
    int flags;
    int answer;
  };
  const Case cases[] = {
      {kBlob, SQLITE_ACCESS_READWRITE, 0},     {kBlob, SQLITE_ACCESS_EXISTS, 1},
      {kBlob, SQLITE_ACCESS_READ, 1},          {"data/missing", SQLITE_ACCESS_EXISTS, 0},
      {"data/missing", SQLITE_ACCESS_READ, 0},
  };
  for (const Case& c : cases) {
    int answer = -1;
    EXPECT_EQ(vfs_->xAccess(vfs_, c.name, c.flags, &answer), SQLITE_OK);
    EXPECT_EQ(answer, c.answer) << c.name << " flags " << c.flags;
  }
}

TEST_F(ArchiveVfsTest, FullPathnameIsTheNameTruncatedToTheBuffer) {
  char out[64];
  EXPECT_EQ(vfs_->xFullPathname(vfs_, "gadget/gadget.db", sizeof(out), out), SQLITE_OK);
  EXPECT_STREQ(out, "gadget/gadget.db");
  EXPECT_EQ(vfs_->xFullPathname(vfs_, "gadget/gadget.db", 7, out), SQLITE_OK);
  EXPECT_STREQ(out, "gadget");
}

TEST_F(ArchiveVfsTest, ForwardsEverythingButFilesToTheDefault) {
  double archive_now = 0, default_now = 0;
  EXPECT_EQ(vfs_->xCurrentTime(vfs_, &archive_now),
            default_vfs_->xCurrentTime(default_vfs_, &default_now));
  EXPECT_NEAR(archive_now, default_now, 1.0 / 24);  // Julian days

  char random[16] = {};
  char zeros[16] = {};
  EXPECT_EQ(vfs_->xRandomness(vfs_, sizeof(random), random),
            default_vfs_->xRandomness(default_vfs_, sizeof(random), zeros));
  EXPECT_NE(std::memcmp(random, zeros, sizeof(random)), 0);
  EXPECT_EQ(vfs_->xSleep(vfs_, 0), default_vfs_->xSleep(default_vfs_, 0));

  void* program = vfs_->xDlOpen(vfs_, nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_NE(vfs_->xDlSym(vfs_, program, "malloc"), nullptr);
  vfs_->xDlClose(vfs_, program);
}

// The whole path: SQLite itself opening and querying a database asset.
TEST_F(ArchiveVfsTest, SqliteReadsADatabaseAsset) {
  test::RegisterAsset("data/numbers.db",
                      test::SerializeDatabase("CREATE TABLE t (n INTEGER);"
                                              "INSERT INTO t VALUES (1), (2), (39);"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2("data/numbers.db", &db, SQLITE_OPEN_READONLY, kArchiveVfsName),
            SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sum(n) FROM t", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
  sqlite3_finalize(stmt);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES (4)", nullptr, nullptr, nullptr),
            SQLITE_READONLY);
  sqlite3_close(db);
}

}  // namespace
}  // namespace pacemeter::gadget
