// The device database: a read-only SQLite database that travels inside the
// asset archive as "gadget/gadget.db" and maps processors, Android devices,
// iOS devices and Macs to descriptive records (see model.h).
//
// The database is read through the "archive" file system (archive_vfs.h)
// straight from the asset's bytes in memory, over one process-wide
// connection that is opened on first use and never closed.
//
// The lookups share one way of handling SQLite failures, which Statement
// implements: a prepare or bind that returns anything but SQLITE_OK or
// SQLITE_DONE is logged as two ERROR records from the lookup's source line,
//
//   sqlite3_bind_int(stmt, 1, id) failed 25
//   column index out of range
//
// and then raised as a LoggedError carrying SQLite's error text.
#ifndef PACEMETER_BASE_GADGET_DB_H_
#define PACEMETER_BASE_GADGET_DB_H_

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "base/process_wide.h"

namespace pacemeter::gadget {

// The asset that holds the database.
inline constexpr char kDeviceDatabaseName[] = "gadget/gadget.db";

// The failure message of every prepare with a statement text of length -1.
inline constexpr char kPrepareCall[] = "sqlite3_prepare_v2(db, sql, -1, &stmt, NULL)";

// SQLite's process-wide settings, applied the first time this is called and
// before SQLite's first use in the process (afterwards SQLite refuses them,
// which is harmless):
//   - no page-cache slots set up in advance: the device database reads a
//     handful of pages once, and touching a bulk of slots per connection
//     costs more page faults than the whole lookup;
//   - no memory statistics, whose one mutex every allocation of every
//     connection takes: threads that each work on their own database would
//     queue for it (the benchmark's sqlite workload would measure the queue).
// The benchmark program calls it first thing; opening the device database
// calls it too.
void ConfigureSqliteProcess();

// The process-wide read-only connection, opened on the first call (safe
// against concurrent first calls); callers never close it. When SQLite
// cannot open the database, the failure is logged and the connection is null
// for the rest of the process. When the asset manager cannot supply the asset
// (missing, or its decompression fails), its error is raised to the caller
// unchanged and the next call tries again.
sqlite3* device_database();

// One prepared statement of a lookup, finalized when it goes out of scope.
// Each operation that can fail takes the text of the SQLite call it stands
// for, which the failure records quote; `file` and `line` default to the
// caller's, so the records name the lookup's own source line.
class Statement {
 public:
  // Prepares `length` bytes of `sql` (-1: up to its terminating NUL) on `db`.
  Statement(sqlite3* db,
            const char* sql,
            int length,
            std::string_view call,
            const char* file = __builtin_FILE(),
            int line = __builtin_LINE());
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindInt(int index,
               int value,
               std::string_view call,
               const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
  // Binds `length` bytes without copying them: `text` must stay alive until
  // the statement is finalized.
  void BindText(int index,
                const char* text,
                int length,
                std::string_view call,
                const char* file = __builtin_FILE(),
                int line = __builtin_LINE());

  // True when a row is available; any other outcome reads as "no more rows".
  bool Step();
  // Rewinds the statement so it can be stepped again, keeping its bindings
  // until they are replaced.
  void Reset();

  // Column values of the current row. A NULL text column reads as "".
  [[nodiscard]] int ColumnInt(int column) const;
  [[nodiscard]] std::string ColumnText(int column) const;

 private:
  // The failure rule for one call's result.
  void Check(int result, std::string_view call, const char* file, int line);

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

struct DeviceDatabaseConnection;

namespace internal {
// For tests: while it lives, the next device_database() call opens afresh;
// then this connection is closed and the previous one is back. The "archive"
// file system stays registered. Declare it after the asset manager override
// whose assets it reads, so that it closes before those assets go.
class ScopedDeviceDatabaseForTesting : public ScopedProcessWideOverride<DeviceDatabaseConnection> {
 public:
  ScopedDeviceDatabaseForTesting();
  ~ScopedDeviceDatabaseForTesting();
};
}  // namespace internal

}  // namespace pacemeter::gadget

#endif  // PACEMETER_BASE_GADGET_DB_H_
