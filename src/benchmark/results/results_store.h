// The results store: every finished run kept in a local SQLite database, so
// that runs can be listed (--history), compared (--compare) and collected
// from other machines (--import).
//
// One row of `runs` per run (time, program version, architecture, machine
// identifier, processor name, summary scores, the complete flag, the label,
// the kind, whether and how it was disturbed, and the whole document as
// compact JSON), its workloads in `workload_results` (with each phase's
// interval and disturbance) and its system table in `system_entries`:
//
//   ResultsStore store(DefaultResultsPath());   // ~/.local/share/pacemeter/results.db
//   int64_t id = store.Save(document);          // 1, 2, ...; never an id given before
//   store.History(20)                           // newest first: {{2, "2026-12-13T04:12:33Z", ...},
//   ...} store.Document(id)                          // the document's text
//
// Safe to share between processes: the database is in WAL mode with a busy
// timeout of 10 s and every write is one BEGIN IMMEDIATE transaction, so two
// runs that finish at the same moment both land.
//
// A file that is not ours is never written: an existing file is first
// checked through a read-only connection (an SQLite file, whole pages, our
// application id, a schema version we know) and refused with one line that
// names it:
//
//   "cannot use the results database /x/results.db: not an SQLite database"
//
// The schema version is `PRAGMA user_version`; an older database is brought
// forward step by step when it is written, a newer one is refused and left
// as it is.
//
// The reading commands (--history, --compare, --html) open the store for
// reading only: a connection that cannot write, no journal mode set, no
// schema step taken (an older schema is read as it is), so a database that
// can be read but not written (a copy, a read-only mount, another user's
// folder) is listed like any other.
#ifndef PACEMETER_BENCHMARK_RESULTS_RESULTS_STORE_H_
#define PACEMETER_BENCHMARK_RESULTS_RESULTS_STORE_H_

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json.h"
#include "benchmark/document/run_document.h"

struct sqlite3;

namespace pacemeter::benchmark {

// The store could not open, check or write its database; what() is one line
// that names the file.
class ResultsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of the history.
struct StoredRun {
  int64_t id = 0;
  std::string time;  // "2026-12-13T04:12:33Z"
  std::string program_version;
  std::string architecture;
  std::string machine_identifier;
  std::string processor;
  std::optional<double> single_score;
  std::optional<double> multi_score;
  bool complete = false;
  bool imported = false;
  std::string label = {};                   // "" for runs of format 1
  std::optional<bool> quick = {};           // absent for runs of format 1
  std::vector<std::string> workloads = {};  // those named for the run; empty: all of them
  std::optional<bool> disturbed = {};       // absent when no phase was watched
  // Scored again against newer references than it was measured with
  // (workloads/scoring.h: RescoreRun).
  bool rescored = false;
  // The summary scores' intervals (run_document.h: SummaryInterval); absent
  // for runs of format 1 and phases that did not run.
  std::optional<ConfidenceInterval> single_interval = {};
  std::optional<ConfidenceInterval> multi_interval = {};
};

// What Import did with one document.
struct ImportedRun {
  int64_t id = 0;
  bool already_stored = false;  // the same document was stored before, as run `id`
};

class ResultsStore {
 public:
  // The schema this program writes; databases up to it are opened.
  static constexpr int kSchemaVersion = 5;
  // "PMTR": `PRAGMA application_id` of our databases.
  static constexpr int32_t kApplicationId = 0x504d5452;

  // What the store is opened for.
  enum class Access {
    kWrite,  // saving, importing, forgetting, and reading
    kRead,   // reading only: History and Document
  };

  // Opens the database at `path` for writing, creating it (mode 0600) and
  // its missing folders (mode 0700) when it does not exist; an empty file is
  // taken as a new database. For reading, the file must exist; an empty one
  // holds no runs, and nothing is created or changed. ResultsStoreError when
  // it cannot, or when the file is not ours or is damaged (then it is left
  // untouched).
  explicit ResultsStore(const std::string& path, Access access = Access::kWrite);
  ~ResultsStore();
  ResultsStore(const ResultsStore&) = delete;
  ResultsStore& operator=(const ResultsStore&) = delete;

  const std::string& path() const { return path_; }

  // Stores one run document in one transaction and returns its id (the id it
  // already had when the same document was stored before).
  // InvalidRunDocument when the document does not read, ResultsStoreError
  // when the database cannot take it.
  int64_t Save(const JsonObject& document);

  // Stores every document in one transaction: all of them or, on any
  // error, none. Documents stored before are not stored again.
  std::vector<ImportedRun> Import(const std::vector<JsonObject>& documents);

  // The last `count` runs by time, newest first.
  [[nodiscard]] std::vector<StoredRun> History(int64_t count);
  // The same, only the runs of the machine with that identifier.
  [[nodiscard]] std::vector<StoredRun> History(int64_t count,
                                               const std::string& machine_identifier);

  // The machine identifiers of the stored runs that begin with `prefix`,
  // in order, each once; the prefix is matched as text (no character in it
  // is a wildcard).
  //   Machines("577b")  -> {"577bd190a1c9776b04e624440f73e68eb5fd05a7"}
  [[nodiscard]] std::vector<std::string> Machines(const std::string& prefix);

  // The stored document text of run `id`, or nothing when there is no such run.
  [[nodiscard]] std::optional<std::string> Document(int64_t id);

  // Deletes the runs with these ids, their workload rows and system entries
  // with them, in one transaction. When one of the ids is no stored run,
  // nothing is deleted and that id is returned.
  //   Forget({3, 5})   -> nothing (runs 3 and 5 are gone)
  //   Forget({3, 99})  -> 99 (run 3 is still there)
  [[nodiscard]] std::optional<int64_t> Forget(const std::vector<int64_t>& ids);

 private:
  // Throws ResultsStoreError naming the file; `sqlite_code` is the SQLite
  // result code behind `what`, if any.
  [[noreturn]] void Fail(const std::string& what, int sqlite_code = 0) const;
  void Migrate();
  void OpenForReading();
  // Scores every stored run of an older schema again, with its summary
  // intervals (inside Migrate's transaction).
  void RescoreStoredRuns();
  // The rows' scores, sub-scores, summary intervals, categories and
  // `rescored` mark of run `id` as `run` has them.
  void WriteScores(int64_t id, const RunDocument& run);
  // `stored` with the scores of its document `text` when they are scored
  // again, and the summary intervals found there (a database of an older
  // schema opened for reading).
  static void RescoreFromDocument(const std::string& text, StoredRun& stored);
  std::vector<StoredRun> Runs(int64_t count, const std::string* machine_identifier);
  std::vector<ImportedRun> Store(const std::vector<JsonObject>& documents, bool imported);
  ImportedRun Insert(const JsonObject& document, bool imported);

  std::string path_;
  sqlite3* db_ = nullptr;
  // The schema the tables have: kSchemaVersion once written, older when
  // read as it is; 0 for a file without our tables yet.
  int64_t schema_version_ = 0;
};

// $XDG_DATA_HOME/pacemeter/results.db, or ~/.local/share/pacemeter/results.db
// when XDG_DATA_HOME is unset or not an absolute path.
[[nodiscard]] std::string DefaultResultsPath();

namespace internal {

// The default path for these variables (null: unset); `home` is used when
// `xdg_data_home` is not absolute.
//   ("/data", "/home/a")   -> "/data/pacemeter/results.db"
//   ("rel", "/home/a")     -> "/home/a/.local/share/pacemeter/results.db"
[[nodiscard]] std::string ResultsPathFor(const char* xdg_data_home, const std::string& home);

// Why the first bytes (up to 100) of an existing non-empty file of
// `file_size` bytes cannot be one of our databases, or "" when they can.
//   ("SQLite format 3\0" + ... page size 4096 ..., 8192)  -> ""
//   ("PK\3\4...", 300)                                    -> "not an SQLite database"
//   (a good header, 6000)          -> "truncated: 6000 bytes is not a whole number of 4096-byte
//   pages"
[[nodiscard]] std::string CheckDatabaseHeader(const std::string& header, uint64_t file_size);

// Creates a database at `path` with the schema steps up to `version` only,
// as an older program would have left it.
void CreateDatabaseAtVersionForTesting(const std::string& path, int version);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_RESULTS_RESULTS_STORE_H_
