#include "benchmark/results/results_store.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "base/crypto/sha1.h"
#include "benchmark/disturbance/disturbance.h"
#include "benchmark/document/run_document.h"
#include "benchmark/workloads/scoring.h"

namespace pacemeter::benchmark {

namespace {

constexpr int kBusyTimeoutMilliseconds = 10000;

// kSchemaSteps[k] brings a database from schema version k to k + 1; a
// database is only ever moved forward, one step after the other, inside one
// transaction. Steps are never edited once released: a change is a new step.
constexpr const char* kSchemaSteps[] = {
    // 0 -> 1: the tables. `document` is the run's whole JSON document
    // (compact), `document_sha1` its digest, which recognises a document that
    // is imported again.
    R"sql(
      CREATE TABLE runs(
        id INTEGER PRIMARY KEY,
        time TEXT NOT NULL,
        program_name TEXT NOT NULL,
        program_version TEXT NOT NULL,
        architecture TEXT NOT NULL,
        machine_identifier TEXT NOT NULL,
        processor TEXT NOT NULL,
        topology TEXT NOT NULL,
        threads INTEGER NOT NULL,
        single_score REAL,
        multi_score REAL,
        complete INTEGER NOT NULL,
        imported INTEGER NOT NULL,
        document TEXT NOT NULL,
        document_sha1 TEXT NOT NULL);
      CREATE TABLE workload_results(
        run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        name TEXT NOT NULL,
        unit TEXT NOT NULL,
        failure TEXT,
        single_threads INTEGER,
        single_throughput REAL,
        single_score REAL,
        multi_threads INTEGER,
        multi_throughput REAL,
        multi_score REAL,
        PRIMARY KEY(run_id, name)) WITHOUT ROWID;
      CREATE TABLE system_entries(
        run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
        key_id INTEGER NOT NULL,
        key TEXT NOT NULL,
        label TEXT NOT NULL,
        integer INTEGER,
        text TEXT NOT NULL,
        PRIMARY KEY(run_id, key_id)) WITHOUT ROWID;
    )sql",
    // 1 -> 2: the indexes of the lookups: the history (newest first), the
    // runs of one machine, one workload across runs, and a document by its
    // digest.
    R"sql(
      CREATE INDEX runs_by_time ON runs(time, id);
      CREATE INDEX runs_by_machine ON runs(machine_identifier, time);
      CREATE INDEX runs_by_document ON runs(document_sha1);
      CREATE INDEX workload_results_by_name ON workload_results(name, run_id);
    )sql",
    // 2 -> 3: what format 2 documents add: the run's label and kind, each
    // phase's 95% interval, and what disturbed the run and its phases
    // (NULL where a document does not say).
    R"sql(
      ALTER TABLE runs ADD COLUMN label TEXT NOT NULL DEFAULT '';
      ALTER TABLE runs ADD COLUMN quick INTEGER;
      ALTER TABLE runs ADD COLUMN samples INTEGER;
      ALTER TABLE runs ADD COLUMN disturbed INTEGER;
      ALTER TABLE runs ADD COLUMN disturbance TEXT;
      ALTER TABLE workload_results ADD COLUMN single_low REAL;
      ALTER TABLE workload_results ADD COLUMN single_high REAL;
      ALTER TABLE workload_results ADD COLUMN single_disturbance TEXT;
      ALTER TABLE workload_results ADD COLUMN multi_low REAL;
      ALTER TABLE workload_results ADD COLUMN multi_high REAL;
      ALTER TABLE workload_results ADD COLUMN multi_disturbance TEXT;
    )sql",
    // 3 -> 4: a multi-threaded score counts against all the reference
    // machine's threads; the integer and floating-point sub-scores; each
    // workload's category. The runs stored before are scored again from
    // their throughputs (RescoreStoredRuns) and marked `rescored`.
    R"sql(
      ALTER TABLE runs ADD COLUMN rescored INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE runs ADD COLUMN single_integer_score REAL;
      ALTER TABLE runs ADD COLUMN single_floating_point_score REAL;
      ALTER TABLE runs ADD COLUMN multi_integer_score REAL;
      ALTER TABLE runs ADD COLUMN multi_floating_point_score REAL;
      ALTER TABLE workload_results ADD COLUMN category TEXT;
    )sql",
    // 4 -> 5: an id is never given twice. `run_ids` keeps the highest id
    // ever given, and a new run takes the one above it, also when the newest
    // runs were forgotten; what was forgotten before this step is not known,
    // so it starts from the highest id stored. Each run's summary intervals
    // (filled in from the documents by RescoreStoredRuns), which the history
    // shows beside the scores.
    R"sql(
      CREATE TABLE run_ids(highest INTEGER NOT NULL);
      INSERT INTO run_ids(highest) SELECT coalesce(max(id), 0) FROM runs;
      ALTER TABLE runs ADD COLUMN single_low REAL;
      ALTER TABLE runs ADD COLUMN single_high REAL;
      ALTER TABLE runs ADD COLUMN single_coverage REAL;
      ALTER TABLE runs ADD COLUMN multi_low REAL;
      ALTER TABLE runs ADD COLUMN multi_high REAL;
      ALTER TABLE runs ADD COLUMN multi_coverage REAL;
    )sql",
};
static_assert(std::size(kSchemaSteps) == ResultsStore::kSchemaVersion);

// What went wrong inside the store, without the file's name: the public
// functions turn it into one ResultsStoreError that names the file.
class Problem : public std::runtime_error {
 public:
  explicit Problem(const std::string& what, int sqlite_code = SQLITE_OK)
      : std::runtime_error(what), sqlite_code_(sqlite_code) {}
  int sqlite_code() const { return sqlite_code_; }

 private:
  int sqlite_code_;
};

// The connection's last error.
Problem SqliteProblem(sqlite3* db) {
  return Problem(sqlite3_errmsg(db), sqlite3_errcode(db));
}

std::string Describe(const std::string& path, std::string_view what) {
  return fmt::format("cannot use the results database {}: {}", path, what);
}

// One prepared statement, finalized on every path. Values are always bound,
// never written into the statement's text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw SqliteProblem(db);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value) {
    return Check(sqlite3_bind_int64(stmt_, index, value));
  }
  Statement& Bind(int index, double value) {
    return Check(sqlite3_bind_double(stmt_, index, value));
  }
  Statement& Bind(int index, const std::string& value) {
    return Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT));
  }
  template <typename T>
  Statement& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : Check(sqlite3_bind_null(stmt_, index));
  }

  // True while there is a row to read.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
      return true;
    if (rc != SQLITE_DONE)
      throw SqliteProblem(db_);
    return false;
  }
  void Run() {
    while (Step()) {
    }
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::optional<double> NumberOrNull(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
      return std::nullopt;
    return sqlite3_column_double(stmt_, column);
  }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              sqlite3_column_bytes(stmt_, column))
                : std::string();
  }

 private:
  Statement& Check(int rc) {
    if (rc != SQLITE_OK)
      throw SqliteProblem(db_);
    return *this;
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw SqliteProblem(db);
}

// BEGIN IMMEDIATE takes the write lock at once (waiting up to the busy
// timeout for another writer), so nothing read inside can change before the
// commit. Rolled back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
  ~WriteTransaction() {
    if (!committed_)
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Exec(db_, "COMMIT");
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

struct SchemaMarks {
  int64_t application_id = 0;
  int64_t version = 0;
  int64_t objects = 0;  // tables, indexes, views and triggers
};

SchemaMarks ReadSchemaMarks(sqlite3* db) {
  SchemaMarks marks;
  // One statement, so all three come from one snapshot even while another
  // process creates the schema.
  Statement query(db,
                  "SELECT (SELECT application_id FROM pragma_application_id()), "
                  "(SELECT user_version FROM pragma_user_version()), "
                  "(SELECT count(*) FROM sqlite_schema)");
  if (query.Step()) {
    marks.application_id = query.Integer(0);
    marks.version = query.Integer(1);
    marks.objects = query.Integer(2);
  }
  return marks;
}

// Why a database with these marks is not one we may write, or "". An SQLite
// file with nothing in it yet (a run stopped while creating it) is ours.
std::string RefusalOf(const SchemaMarks& marks) {
  if (marks.application_id != ResultsStore::kApplicationId &&
      !(marks.application_id == 0 && marks.objects == 0))
    return "not a pacemeter results database";
  if (marks.version > ResultsStore::kSchemaVersion) {
    return fmt::format("written by a newer pacemeter (schema {}); this one knows schema {}",
                       marks.version, ResultsStore::kSchemaVersion);
  }
  return std::string();
}

// The first 100 bytes of the file (fewer when it is shorter).
std::string ReadHeader(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw Problem(strerror(errno));
  std::string header(100, '\0');
  ssize_t got = pread(fd, header.data(), header.size(), 0);
  int error = errno;
  close(fd);
  if (got < 0)
    throw Problem(strerror(error));
  header.resize(static_cast<size_t>(got));
  return header;
}

// The file as an SQLite URI, every byte of the path that could mean
// something in a URI escaped.
std::string FileUri(const std::string& path, bool immutable) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return immutable ? uri + "?immutable=1" : uri;
}

// Checks the file through a connection that cannot write.
void Probe(const std::string& path, uint64_t size, bool immutable) {
  std::string reason = internal::CheckDatabaseHeader(ReadHeader(path), size);
  if (!reason.empty())
    throw Problem(reason);
  sqlite3* probe = nullptr;
  int rc = sqlite3_open_v2(FileUri(path, immutable).c_str(), &probe,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  try {
    if (rc != SQLITE_OK)
      throw probe ? SqliteProblem(probe) : Problem(sqlite3_errstr(rc), rc);
    sqlite3_busy_timeout(probe, kBusyTimeoutMilliseconds);
    reason = RefusalOf(ReadSchemaMarks(probe));
    if (!reason.empty())
      throw Problem(reason);
  } catch (...) {
    sqlite3_close(probe);
    throw;
  }
  sqlite3_close(probe);
}

bool SameFileState(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Checks an existing non-empty file before anything may write it, so a file
// that is not ours, damaged or newer is refused untouched.
//
// Even a read-only connection leaves a -wal and a -shm file beside a WAL
// database. Without a -wal file every committed page is in the file itself,
// so it is read as immutable (without locks), which leaves nothing beside a
// file that may be refused. Another process may start writing it meanwhile:
// a refusal then only stands when the file did not change during the read;
// otherwise it is read again through a read-only connection that takes the
// locks that process honours.
void ProbeExisting(const std::string& path, const struct stat& before) {
  struct stat wal;
  bool immutable = stat((path + "-wal").c_str(), &wal) != 0;
  try {
    Probe(path, static_cast<uint64_t>(before.st_size), immutable);
  } catch (const Problem&) {
    struct stat after;
    if (!immutable || stat(path.c_str(), &after) != 0 || SameFileState(before, after))
      throw;
    Probe(path, static_cast<uint64_t>(after.st_size), /*immutable=*/false);
  }
}

// Creates the folders of `path` that are missing, each private to the user.
void CreateFolders(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0)
    return;
  std::string folder = path.substr(0, slash);
  struct stat info;
  if (stat(folder.c_str(), &info) == 0)
    return;
  CreateFolders(folder);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw Problem(fmt::format("cannot create the folder {}: {}", folder, strerror(errno)));
}

}  // namespace

ResultsStore::ResultsStore(const std::string& path, Access access) : path_(path) {
  try {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode))
        throw Problem("not a regular file");
      if (info.st_size > 0)
        ProbeExisting(path, info);
    } else if (errno == ENOENT && access == Access::kWrite) {
      CreateFolders(path);
      // Our own creation, so the file is private to the user from the start;
      // another process may have created it a moment ago, which is fine.
      int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0 && errno != EEXIST)
        throw Problem(strerror(errno));
      if (fd >= 0)
        close(fd);
    } else {
      throw Problem(strerror(errno));
    }
    if (access == Access::kRead) {
      OpenForReading();
      return;
    }

    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
      throw db_ ? SqliteProblem(db_) : Problem(sqlite3_errstr(rc), rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    // Changing the journal mode needs a moment alone with the file; the busy
    // handler does not cover it, so a process that opens a new database at
    // the same moment as another one waits here.
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
    while (true) {
      rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (rc != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (rc != SQLITE_OK)
      throw SqliteProblem(db_);
    Exec(db_, "PRAGMA foreign_keys=ON");
    Migrate();
  } catch (const Problem& problem) {
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(problem.what(), problem.sqlite_code());
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

ResultsStore::~ResultsStore() {
  sqlite3_close(db_);
}

void ResultsStore::Fail(const std::string& what, int sqlite_code) const {
  std::string message = what;
  // SQLite only says it cannot open or write; say why when the folder is
  // the reason (WAL mode keeps two files beside the database).
  int primary = sqlite_code & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
    size_t slash = path_.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash == 0 ? 1 : slash);
    if (access(folder.c_str(), W_OK) != 0)
      message += fmt::format(" (the folder {} is not writable)", folder);
  }
  throw ResultsStoreError(Describe(path_, message));
}

// A connection that writes nothing. Where this user may write the file and
// its folder it is an ordinary one held to queries (PRAGMA query_only), so
// that, as the last to close, it removes the -wal and -shm files it found
// or made; elsewhere (a read-only mount, another user's folder, a
// read-only file) it is a read-only one. A WAL database needs its
// shared-memory file beside it, which SQLite cannot make where this user
// may not write; without a -wal file every committed page is in the file
// itself, so the file is then read as immutable.
void ResultsStore::OpenForReading() {
  const size_t slash = path_.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : path_.substr(0, slash == 0 ? 1 : slash);
  const bool writable = access(path_.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
  const auto open = [&](bool immutable) {
    sqlite3_close(db_);
    db_ = nullptr;
    const int flags =
        (writable && !immutable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(FileUri(path_, immutable).c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
      throw db_ ? SqliteProblem(db_) : Problem(sqlite3_errstr(rc), rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    Exec(db_, "PRAGMA query_only = 1");
    return ReadSchemaMarks(db_);
  };
  SchemaMarks marks;
  try {
    marks = open(/*immutable=*/false);
  } catch (const Problem& problem) {
    const int primary = problem.sqlite_code() & 0xff;
    struct stat wal;
    if ((primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY) ||
        stat((path_ + "-wal").c_str(), &wal) == 0)
      throw;
    marks = open(/*immutable=*/true);
  }
  if (const std::string refusal = RefusalOf(marks); !refusal.empty())
    throw Problem(refusal);
  schema_version_ = marks.application_id == kApplicationId ? marks.version : 0;
}

void ResultsStore::Migrate() {
  schema_version_ = kSchemaVersion;
  SchemaMarks marks = ReadSchemaMarks(db_);
  if (marks.application_id == kApplicationId && marks.version == kSchemaVersion)
    return;
  WriteTransaction transaction(db_);
  // Another process may have moved it forward while we waited for the lock.
  marks = ReadSchemaMarks(db_);
  std::string refusal = RefusalOf(marks);
  if (!refusal.empty())
    throw Problem(refusal);
  int64_t version = marks.application_id == kApplicationId ? marks.version : 0;
  for (int64_t step = version; step < kSchemaVersion; ++step)
    Exec(db_, kSchemaSteps[step]);
  if (version > 0 && version < 5)
    RescoreStoredRuns();
  // Pragmas take no bound parameters; both numbers are our own constants.
  Exec(db_, fmt::format("PRAGMA application_id = {}", kApplicationId).c_str());
  Exec(db_, fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
  transaction.Commit();
}

void ResultsStore::RescoreStoredRuns() {
  std::vector<std::pair<int64_t, std::string>> documents;
  {
    Statement query(db_, "SELECT id, document FROM runs");
    while (query.Step())
      documents.emplace_back(query.Integer(0), query.Text(1));
  }
  for (const auto& [id, text] : documents) {
    RunDocument run;
    try {
      run = ReadRunDocument(ParseRunJson(text));
    } catch (const InvalidRunDocument&) {
      continue;  // every stored text was read once; keep its rows as they are
    }
    RescoreRun(run);
    WriteScores(id, run);
  }
}

void ResultsStore::WriteScores(int64_t id, const RunDocument& run) {
  Statement scores(db_,
                   "UPDATE runs SET single_score = ?, multi_score = ?, rescored = ?, "
                   "single_integer_score = ?, single_floating_point_score = ?, "
                   "multi_integer_score = ?, multi_floating_point_score = ?, "
                   "single_low = ?, single_high = ?, single_coverage = ?, "
                   "multi_low = ?, multi_high = ?, multi_coverage = ? WHERE id = ?");
  scores.Bind(1, run.results.single_score)
      .Bind(2, run.results.multi_score)
      .Bind(3, int64_t{run.rescored});
  int column = 4;
  for (const bool multi : {false, true}) {
    for (const std::string_view category : kCategories)
      scores.Bind(column++, SummaryScore(run.results, multi, category));
  }
  for (const bool multi : {false, true}) {
    if (const std::optional<ConfidenceInterval> interval = SummaryInterval(run.results, multi)) {
      scores.Bind(column, interval->low)
          .Bind(column + 1, interval->high)
          .Bind(column + 2, interval->coverage);
    }
    column += 3;
  }
  scores.Bind(column, id).Run();

  Statement workload(db_,
                     "UPDATE workload_results SET category = ?, single_score = ?, single_low = ?, "
                     "single_high = ?, multi_score = ?, multi_low = ?, multi_high = ? "
                     "WHERE run_id = ? AND name = ?");
  for (const WorkloadResult& entry : run.results.workloads) {
    workload.Reset();
    workload.Bind(1, entry.category);
    int at = 2;
    for (const std::optional<PhaseResult>& phase : {entry.single, entry.multi}) {
      if (phase) {
        workload.Bind(at, phase->score);
        if (const std::optional<ConfidenceInterval> interval = ScoreInterval(*phase))
          workload.Bind(at + 1, interval->low).Bind(at + 2, interval->high);
      }
      at += 3;
    }
    workload.Bind(8, id).Bind(9, entry.name).Run();
  }
}

ImportedRun ResultsStore::Insert(const JsonObject& document, bool imported) {
  // The reader keeps reals to the digits the text gives, so the rows hold
  // exactly what the stored text says.
  // The text is stored as it came; its rows carry today's scores.
  RunDocument run = ReadRunDocument(document);
  RescoreRun(run);
  const std::string text = DumpJson(document, JsonLayout::kCompact);
  const std::string digest = crypto::sha1_hex(text);

  Statement known(db_, "SELECT id FROM runs WHERE document_sha1 = ? AND document = ?");
  known.Bind(1, digest).Bind(2, text);
  if (known.Step())
    return ImportedRun{known.Integer(0), true};

  // The id above the highest ever given, not SQLite's choice (the highest
  // stored plus one), so that a forgotten run's id is never given again.
  Statement next_id(db_,
                    "UPDATE run_ids SET highest = "
                    "max(highest, (SELECT coalesce(max(id), 0) FROM runs)) + 1");
  next_id.Run();
  Statement given(db_, "SELECT highest FROM run_ids");
  if (sqlite3_changes(db_) != 1 || !given.Step())
    throw Problem("the table of run ids is damaged");
  const int64_t id = given.Integer(0);

  Statement insert(db_,
                   "INSERT INTO runs(time, program_name, program_version, architecture, "
                   "machine_identifier, processor, topology, threads, single_score, multi_score, "
                   "complete, imported, document, document_sha1, label, quick, samples, "
                   "disturbed, disturbance, id) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(20, id);
  insert.Bind(1, run.time)
      .Bind(2, run.program.name)
      .Bind(3, run.program.version)
      .Bind(4, run.program.architecture)
      .Bind(5, run.system.machine_identifier)
      .Bind(6, run.system.ProcessorName())
      .Bind(7, run.system.topology)
      .Bind(8, run.threads)
      .Bind(9, run.results.single_score)
      .Bind(10, run.results.multi_score)
      .Bind(11, int64_t{run.results.complete})
      .Bind(12, int64_t{imported})
      .Bind(13, text)
      .Bind(14, digest)
      .Bind(15, run.label);
  if (run.kind) {
    insert.Bind(16, int64_t{run.kind->quick}).Bind(17, run.kind->samples);
  }
  // A run of format 3 on was judged once when it ended (loads and drift),
  // and the document keeps the judgement; older ones are judged by their
  // phases' loads, as the program then did.
  if (run.format >= 3) {
    bool watched = run.disturbance.has_value();
    for (const WorkloadResult& workload : run.results.workloads) {
      watched = watched || (workload.single && workload.single->load) ||
                (workload.multi && workload.multi->load);
    }
    if (watched) {
      insert.Bind(18, int64_t{run.disturbance.has_value()});
      if (run.disturbance)
        insert.Bind(19, *run.disturbance);
    }
  } else if (const RunDisturbance disturbance = JudgeRun(run.results);
             disturbance.single.watched + disturbance.multi.watched > 0) {
    insert.Bind(18, int64_t{disturbance.disturbed()});
    if (disturbance.disturbed())
      insert.Bind(19, disturbance.Summary());
  }
  insert.Run();

  Statement workload(db_,
                     "INSERT INTO workload_results(run_id, position, name, unit, failure, "
                     "single_threads, single_throughput, single_score, "
                     "multi_threads, multi_throughput, multi_score, "
                     "single_low, single_high, single_disturbance, "
                     "multi_low, multi_high, multi_disturbance) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  int64_t position = 0;
  for (const WorkloadResult& entry : run.results.workloads) {
    workload.Reset();
    workload.Bind(1, id)
        .Bind(2, position++)
        .Bind(3, entry.name)
        .Bind(4, entry.unit)
        .Bind(5, entry.failure);
    int column = 6;
    int extra = 12;
    for (const std::optional<PhaseResult>& phase : {entry.single, entry.multi}) {
      if (phase) {
        workload.Bind(column, phase->threads)
            .Bind(column + 1, phase->throughput)
            .Bind(column + 2, phase->score);
        if (const std::optional<ConfidenceInterval> interval = ScoreInterval(*phase))
          workload.Bind(extra, interval->low).Bind(extra + 1, interval->high);
        if (phase->load && phase->load->disturbance)
          workload.Bind(extra + 2, *phase->load->disturbance);
      }
      column += 3;
      extra += 3;
    }
    workload.Run();
  }

  Statement system(db_,
                   "INSERT INTO system_entries(run_id, key_id, key, label, integer, text) "
                   "VALUES(?, ?, ?, ?, ?, ?)");
  for (const SystemEntry& entry : run.system.entries) {
    system.Reset();
    system.Bind(1, id)
        .Bind(2, entry.id)
        .Bind(3, entry.key)
        .Bind(4, entry.label)
        .Bind(5, entry.integer)
        .Bind(6, entry.text)
        .Run();
  }
  WriteScores(id, run);
  return ImportedRun{id, false};
}

int64_t ResultsStore::Save(const JsonObject& document) {
  return Store({document}, /*imported=*/false).front().id;
}

std::vector<ImportedRun> ResultsStore::Import(const std::vector<JsonObject>& documents) {
  return Store(documents, /*imported=*/true);
}

std::vector<ImportedRun> ResultsStore::Store(const std::vector<JsonObject>& documents,
                                             bool imported) {
  std::vector<ImportedRun> stored;
  try {
    WriteTransaction transaction(db_);
    for (const JsonObject& document : documents)
      stored.push_back(Insert(document, imported));
    transaction.Commit();
  } catch (const Problem& problem) {
    Fail(problem.what(), problem.sqlite_code());
  }
  return stored;
}

std::vector<StoredRun> ResultsStore::History(int64_t count) {
  return Runs(count, nullptr);
}

std::vector<StoredRun> ResultsStore::History(int64_t count, const std::string& machine_identifier) {
  return Runs(count, &machine_identifier);
}

std::vector<StoredRun> ResultsStore::Runs(int64_t count, const std::string* machine_identifier) {
  std::vector<StoredRun> runs;
  if (schema_version_ == 0)
    return runs;  // no tables yet
  try {
    // Before schema 3 a run had no label, kind or disturbance: read as the
    // step that adds them would leave them.
    const std::string sql = fmt::format(
        "SELECT id, time, program_version, architecture, machine_identifier, processor, "
        "single_score, multi_score, complete, imported, {}, "
        "json_extract(document, '$.kind.workloads'), {}, {} FROM runs {}"
        "ORDER BY time DESC, id DESC LIMIT ?",
        schema_version_ >= 3 ? "label, quick, disturbed" : "'', NULL, NULL",
        // A database opened for reading stays at its schema: runs stored
        // before schema 4 are scored from their documents here, and their
        // intervals, kept from schema 5, are found there too.
        schema_version_ >= 5   ? "rescored, NULL"
        : schema_version_ >= 4 ? "rescored, document"
                               : "0, document",
        schema_version_ >= 5
            ? "single_low, single_high, single_coverage, multi_low, multi_high, multi_coverage"
            : "NULL, NULL, NULL, NULL, NULL, NULL",
        machine_identifier ? "WHERE machine_identifier = ? " : "");
    Statement query(db_, sql.c_str());
    int parameter = 1;
    if (machine_identifier)
      query.Bind(parameter++, *machine_identifier);
    query.Bind(parameter, count);
    while (query.Step()) {
      StoredRun& run = runs.emplace_back();
      run.id = query.Integer(0);
      run.time = query.Text(1);
      run.program_version = query.Text(2);
      run.architecture = query.Text(3);
      run.machine_identifier = query.Text(4);
      run.processor = query.Text(5);
      run.single_score = query.NumberOrNull(6);
      run.multi_score = query.NumberOrNull(7);
      run.complete = query.Integer(8) != 0;
      run.imported = query.Integer(9) != 0;
      run.label = query.Text(10);
      if (query.NumberOrNull(11))
        run.quick = query.Integer(11) != 0;
      if (query.NumberOrNull(12))
        run.disturbed = query.Integer(12) != 0;
      // The kind's workloads, a JSON array of names the reader checked
      // when the run was stored; NULL in documents of format 1.
      if (const std::string names = query.Text(13); names.starts_with('[')) {
        const JsonObject array = JsonObject::Parse(names);
        const JsonArray list(array.get());
        for (size_t i = 0; i < list.size(); ++i)
          run.workloads.push_back(list.At(i).AsString());
      }
      run.rescored = query.Integer(14) != 0;
      int column = 16;
      for (std::optional<ConfidenceInterval>* interval :
           {&run.single_interval, &run.multi_interval}) {
        const std::optional<double> low = query.NumberOrNull(column);
        const std::optional<double> high = query.NumberOrNull(column + 1);
        const std::optional<double> coverage = query.NumberOrNull(column + 2);
        if (low && high && coverage)
          *interval = ConfidenceInterval{*low, *high, *coverage};
        column += 3;
      }
      if (schema_version_ < 5)
        RescoreFromDocument(query.Text(15), run);
    }
  } catch (const Problem& problem) {
    Fail(problem.what(), problem.sqlite_code());
  }
  return runs;
}

void ResultsStore::RescoreFromDocument(const std::string& text, StoredRun& stored) {
  try {
    RunDocument run = ReadRunDocument(ParseRunJson(text));
    if (RescoreRun(run)) {
      stored.single_score = run.results.single_score;
      stored.multi_score = run.results.multi_score;
      stored.rescored = true;
    }
    stored.single_interval = SummaryInterval(run.results, false);
    stored.multi_interval = SummaryInterval(run.results, true);
  } catch (const InvalidRunDocument&) {
    // Every stored text was read once when it was stored; keep the row's.
  }
}

std::vector<std::string> ResultsStore::Machines(const std::string& prefix) {
  std::vector<std::string> machines;
  if (schema_version_ == 0)
    return machines;
  try {
    // Compared as text, not with LIKE or GLOB, where % _ * ? would match
    // other characters.
    Statement query(db_,
                    "SELECT DISTINCT machine_identifier FROM runs "
                    "WHERE substr(machine_identifier, 1, length(?1)) = ?1 "
                    "ORDER BY machine_identifier");
    query.Bind(1, prefix);
    while (query.Step())
      machines.push_back(query.Text(0));
  } catch (const Problem& problem) {
    Fail(problem.what(), problem.sqlite_code());
  }
  return machines;
}

std::optional<std::string> ResultsStore::Document(int64_t id) {
  if (schema_version_ == 0)
    return std::nullopt;
  try {
    Statement query(db_, "SELECT document FROM runs WHERE id = ?");
    query.Bind(1, id);
    if (query.Step())
      return query.Text(0);
  } catch (const Problem& problem) {
    Fail(problem.what(), problem.sqlite_code());
  }
  return std::nullopt;
}

std::optional<int64_t> ResultsStore::Forget(const std::vector<int64_t>& ids) {
  try {
    WriteTransaction transaction(db_);
    // The rows of workload_results and system_entries go with their run
    // (ON DELETE CASCADE; foreign keys are on for every connection).
    Statement remove(db_, "DELETE FROM runs WHERE id = ?");
    for (const int64_t id : ids) {
      remove.Reset();
      remove.Bind(1, id).Run();
      if (sqlite3_changes(db_) == 0)
        return id;  // the transaction rolls back
    }
    transaction.Commit();
  } catch (const Problem& problem) {
    Fail(problem.what(), problem.sqlite_code());
  }
  return std::nullopt;
}

std::string DefaultResultsPath() {
  std::string home;
  if (const char* variable = getenv("HOME"); variable != nullptr && variable[0] == '/') {
    home = variable;
  } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    home = user->pw_dir;
  }
  return internal::ResultsPathFor(getenv("XDG_DATA_HOME"), home);
}

namespace internal {

std::string ResultsPathFor(const char* xdg_data_home, const std::string& home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/')
    return fmt::format("{}/pacemeter/results.db", xdg_data_home);
  return fmt::format("{}/.local/share/pacemeter/results.db", home);
}

std::string CheckDatabaseHeader(const std::string& header, uint64_t file_size) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  if (header.size() < kMagic.size() || std::string_view(header).substr(0, kMagic.size()) != kMagic)
    return "not an SQLite database";
  if (header.size() < 100)
    return fmt::format("truncated: {} bytes is shorter than the database header", file_size);
  // The page size is big-endian at offset 16; 1 stands for 65536.
  uint32_t page_size = (static_cast<uint8_t>(header[16]) << 8) | static_cast<uint8_t>(header[17]);
  if (page_size == 1)
    page_size = 65536;
  if (page_size < 512 || (page_size & (page_size - 1)) != 0)
    return "not an SQLite database";
  if (file_size % page_size != 0) {
    return fmt::format("truncated: {} bytes is not a whole number of {}-byte pages", file_size,
                       page_size);
  }
  return std::string();
}

void CreateDatabaseAtVersionForTesting(const std::string& path, int version) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    throw ResultsStoreError(Describe(path, "cannot create it"));
  for (int step = 0; step < version; ++step)
    Exec(db, kSchemaSteps[step]);
  Exec(db, fmt::format("PRAGMA application_id = {}", ResultsStore::kApplicationId).c_str());
  Exec(db, fmt::format("PRAGMA user_version = {}", version).c_str());
  sqlite3_close(db);
}

}  // namespace internal

}  // namespace pacemeter::benchmark
