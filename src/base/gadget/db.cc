#include "base/gadget/db.h"

#include <exception>
#include <memory>
#include <mutex>

#include "base/gadget/archive_vfs.h"
#include "base/logging.h"
#include "base/process_wide.h"

namespace pacemeter::gadget {

// The outcome of opening the database: a connection, or nullptr when SQLite
// could not open it (which is not tried again).
struct DeviceDatabaseConnection {
  explicit DeviceDatabaseConnection(sqlite3* connection) : db(connection) {}
  ~DeviceDatabaseConnection() { sqlite3_close_v2(db); }
  DeviceDatabaseConnection(const DeviceDatabaseConnection&) = delete;
  DeviceDatabaseConnection& operator=(const DeviceDatabaseConnection&) = delete;

  sqlite3* const db;
};

namespace {

ProcessWide<DeviceDatabaseConnection> g_connection;
std::once_flag g_sqlite_configured;

}  // namespace

void ConfigureSqliteProcess() {
  std::call_once(g_sqlite_configured, [] {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  });
}

namespace {

std::unique_ptr<DeviceDatabaseConnection> OpenDeviceDatabase() {
  ConfigureSqliteProcess();
  register_archive_vfs();

  TakeArchiveVfsOpenError();  // drop whatever an earlier, unrelated open left
  sqlite3* db = nullptr;
  const int result =
      sqlite3_open_v2(kDeviceDatabaseName, &db, SQLITE_OPEN_READONLY, kArchiveVfsName);
  if (result != SQLITE_OK) {
    // The asset manager's own error, already logged there: hand it on and
    // remember nothing, so a later call can try again.
    if (std::exception_ptr error = TakeArchiveVfsOpenError()) {
      sqlite3_close(db);
      std::rethrow_exception(error);
    }
    PM_LOG(kLogError) << "sqlite3_open() failed with error code " << result;
    sqlite3_close(db);
    db = nullptr;
  }
  return std::make_unique<DeviceDatabaseConnection>(db);
}

}  // namespace

sqlite3* device_database() {
  return g_connection.Get(OpenDeviceDatabase)->db;
}

Statement::Statement(sqlite3* db,
                     const char* sql,
                     int length,
                     std::string_view call,
                     const char* file,
                     int line)
    : db_(db) {
  Check(sqlite3_prepare_v2(db, sql, length, &stmt_, nullptr), call, file, line);
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

void Statement::BindInt(int index, int value, std::string_view call, const char* file, int line) {
  Check(sqlite3_bind_int(stmt_, index, value), call, file, line);
}

void Statement::BindText(int index,
                         const char* text,
                         int length,
                         std::string_view call,
                         const char* file,
                         int line) {
  Check(sqlite3_bind_text(stmt_, index, text, length, SQLITE_STATIC), call, file, line);
}

bool Statement::Step() {
  return sqlite3_step(stmt_) == SQLITE_ROW;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
}

int Statement::ColumnInt(int column) const {
  return sqlite3_column_int(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr)
    return std::string();
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

void Statement::Check(int result, std::string_view call, const char* file, int line) {
  if (result == SQLITE_OK || result == SQLITE_DONE)
    return;
  const std::string error = sqlite3_errmsg(db_);
  LogMessage(file, line, kLogError).stream() << call << " failed " << result;
  LogMessage(file, line, kLogError).stream() << error;
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  throw LoggedError(error);
}

namespace internal {

ScopedDeviceDatabaseForTesting::ScopedDeviceDatabaseForTesting()
    : ScopedProcessWideOverride(g_connection) {}

// Defined here, where the connection type is complete.
ScopedDeviceDatabaseForTesting::~ScopedDeviceDatabaseForTesting() = default;

}  // namespace internal

}  // namespace pacemeter::gadget
