/*
 * Runs a fixed SQLite job per unit on an in-memory database and checks SQLite's answers against
 * ones worked out in C++. MakeSqliteInput derives the customers, the orders and a shuffled list of
 * order codes from the seed alone. The constructor opens the connection, creates the schema,
 * prepares the statements once, inserts the customers and computes the expected lookup sum, join
 * sum and per-customer groups. Each RunUnit inserts all orders in one transaction, looks up every
 * code, runs the join and the grouped query, then deletes the orders. Mismatches and failed steps
 * go to Note, while failures during setup throw.
 */
#include "benchmark/workloads/sqlite_workload.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

SqliteInput MakeSqliteInput(uint64_t seed) {
  SeededRandom random(seed);
  SqliteInput input;
  for (int id = 1; id <= kSqliteCustomers; ++id) {
    input.customers.push_back(
        {id, random.Below(8), "customer " + std::to_string(random.Below(1000000))});
  }
  for (int i = 0; i < kSqliteOrders; ++i) {
    // The low bits hold the row's number, which keeps the codes unique.
    const int64_t code = static_cast<int64_t>((random.Next() >> 24) << 10) | i;
    // A braced list is evaluated left to right, so the generator is drawn in a fixed order:
    // customer (1 to 200, always an existing id), then amount (1 to 10000), then the note.
    input.orders.push_back({random.Below(kSqliteCustomers) + 1, code, random.Below(10000) + 1,
                            "order note " + std::to_string(random.Next() % 100000000)});
    input.lookup_codes.push_back(code);
  }
  // This is a Fisher-Yates shuffle: position i swaps with one drawn from 0..i. Every code stays in
  // the list exactly once, and only the lookup order changes.
  for (size_t i = input.lookup_codes.size() - 1; i > 0; --i) {
    std::swap(input.lookup_codes[i],
              input.lookup_codes[random.Below(static_cast<uint32_t>(i + 1))]);
  }
  return input;
}

}  // namespace internal

namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// One row of the grouped aggregate: customer, order count, amount sum.
using Group = std::tuple<int64_t, int64_t, int64_t>;

std::string GroupText(const Group& group) {
  return "(" + std::to_string(std::get<0>(group)) + ", " + std::to_string(std::get<1>(group)) +
         ", " + std::to_string(std::get<2>(group)) + ")";
}

class SqliteWorkload final : public CheckedWorkload {
 public:
  explicit SqliteWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("sqlite")),
        input_(internal::MakeSqliteInput(seed)) {
    sqlite3* db = nullptr;
    // One connection per thread: no mutex of SQLite's is needed.
    const int status = sqlite3_open_v2(
        ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is owned before the status is checked, because SQLite usually returns a
    // connection even when opening fails, and that connection must still be closed.
    db_.reset(db);
    if (status != SQLITE_OK)
      throw std::runtime_error("sqlite3_open_v2() failed");
    Check(sqlite3_exec(db_.get(), internal::kSqliteSchema, nullptr, nullptr, nullptr));
    // Each statement is prepared once with the persistent hint and reused in every unit through
    // bind, step and reset.
    insert_ = Prepare(internal::kSqliteInsertOrder);
    lookup_ = Prepare(internal::kSqliteLookup);
    join_ = Prepare(internal::kSqliteJoin);
    group_ = Prepare(internal::kSqliteGroup);
    clear_ = Prepare(internal::kSqliteClear);
    begin_ = Prepare("BEGIN");
    commit_ = Prepare("COMMIT");

    Statement insert_customer = Prepare(internal::kSqliteInsertCustomer);
    std::map<int64_t, int64_t> region_of;
    for (const internal::SqliteCustomer& customer : input_.customers) {
      sqlite3_bind_int64(insert_customer.get(), 1, customer.id);
      sqlite3_bind_int64(insert_customer.get(), 2, customer.region);
      // SQLITE_STATIC lets SQLite use the string without copying it. That holds because input_ is
      // a const member that outlives every step.
      sqlite3_bind_text(insert_customer.get(), 3, customer.name.data(),
                        static_cast<int>(customer.name.size()), SQLITE_STATIC);
      if (sqlite3_step(insert_customer.get()) != SQLITE_DONE)
        Check(sqlite3_errcode(db_.get()));
      sqlite3_reset(insert_customer.get());
      region_of[customer.id] = customer.region;
    }

    // The answers, worked out without SQL.
    std::map<int64_t, std::pair<int64_t, int64_t>> groups;
    // Codes are unique, so the lookups should add each amount once. The join weights each amount
    // by its customer's region; the total is at most 1000 x 10000 x 7 = 70,000,000.
    for (const internal::SqliteOrder& order : input_.orders) {
      expected_lookup_sum_ += order.amount;
      expected_join_sum_ += order.amount * region_of.at(order.customer);
      auto& [count, sum] = groups[order.customer];
      ++count;
      sum += order.amount;
    }
    // std::map iterates in ascending customer order, matching ORDER BY customer. Customers without
    // orders appear in neither list.
    for (const auto& [customer, count_sum] : groups) {
      expected_groups_.emplace_back(customer, count_sum.first, count_sum.second);
    }
  }

  double RunUnit() override {
    // A single transaction surrounds the 1000 inserts. Step resets each statement even after a
    // failure, so the next unit can still run.
    Step(begin_.get());
    for (const internal::SqliteOrder& order : input_.orders) {
      sqlite3_bind_int64(insert_.get(), 1, order.customer);
      sqlite3_bind_int64(insert_.get(), 2, order.code);
      sqlite3_bind_int64(insert_.get(), 3, order.amount);
      sqlite3_bind_text(insert_.get(), 4, order.note.data(), static_cast<int>(order.note.size()),
                        SQLITE_STATIC);
      Step(insert_.get());
    }
    Step(commit_.get());

    int64_t lookup_sum = 0;
    for (const int64_t code : input_.lookup_codes) {
      sqlite3_bind_int64(lookup_.get(), 1, code);
      // A code with no row adds nothing, so a lost order shows up as a lower sum.
      if (sqlite3_step(lookup_.get()) == SQLITE_ROW)
        lookup_sum += sqlite3_column_int64(lookup_.get(), 0);
      sqlite3_reset(lookup_.get());
    }
    if (fault_)
      ++lookup_sum;
    Expect("indexed lookup sum", lookup_sum, expected_lookup_sum_);

    int64_t join_count = 0, join_sum = 0;
    // The aggregate yields one row. With no row, both figures stay 0 and the checks below report
    // it.
    if (sqlite3_step(join_.get()) == SQLITE_ROW) {
      join_count = sqlite3_column_int64(join_.get(), 0);
      join_sum = sqlite3_column_int64(join_.get(), 1);
    }
    sqlite3_reset(join_.get());
    Expect("join row count", join_count, internal::kSqliteOrders);
    Expect("join sum", join_sum, expected_join_sum_);

    size_t row = 0;
    // Rows are compared in order. Extra rows are noted one by one, and missing rows show up in the
    // row count checked below.
    while (sqlite3_step(group_.get()) == SQLITE_ROW) {
      const Group group{sqlite3_column_int64(group_.get(), 0),
                        sqlite3_column_int64(group_.get(), 1),
                        sqlite3_column_int64(group_.get(), 2)};
      if (row >= expected_groups_.size()) {
        Note("grouped aggregate has an extra row " + GroupText(group));
      } else if (group != expected_groups_[row]) {
        Note("grouped aggregate row " + std::to_string(row) + " is " + GroupText(group) +
             ", expected " + GroupText(expected_groups_[row]));
      }
      ++row;
    }
    sqlite3_reset(group_.get());
    Expect("grouped aggregate row count", static_cast<int64_t>(row),
           static_cast<int64_t>(expected_groups_.size()));

    // Deleting the orders leaves only the customers. Without it, the next unit's inserts would add
    // to these rows and the join count and group figures would grow.
    Step(clear_.get());
    return internal::kSqliteOrders;
  }

 private:
  // Called only while the workload is created. A failure throws with SQLite's message for the
  // connection.
  void Check(int status) {
    if (status != SQLITE_OK) {
      throw std::runtime_error(std::string("SQLite error: ") + sqlite3_errmsg(db_.get()));
    }
  }
  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    return Statement(statement);
  }
  // Runs a statement that returns no rows; a failure is kept for Verify().
  void Step(sqlite3_stmt* statement) {
    // A failure here is noted rather than thrown, so RunUnit keeps its rule of recording wrong
    // results for Verify(). The reset runs either way.
    if (sqlite3_step(statement) != SQLITE_DONE) {
      Note(std::string("\"") + sqlite3_sql(statement) + "\" failed: " + sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(statement);
  }
  void Expect(const char* what, int64_t actual, int64_t expected) {
    if (actual != expected) {
      Note(std::string(what) + " is " + std::to_string(actual) + ", expected " +
           std::to_string(expected));
    }
  }
  const bool fault_;
  const internal::SqliteInput input_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  // These are declared after db_, so they are destroyed first. sqlite3_close returns SQLITE_BUSY
  // and leaves the connection open while unfinalized statements remain.
  Statement insert_, lookup_, join_, group_, clear_, begin_, commit_;
  int64_t expected_lookup_sum_ = 0;
  int64_t expected_join_sum_ = 0;
  std::vector<Group> expected_groups_;
};

}  // namespace

WorkloadDefinition SqliteWorkloadDefinition() {
  return {
      .name = "sqlite",
      .description = "SQLite in memory: inserts, indexed lookups, a join, a grouped aggregate",
      .unit = "rows/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: the reference machine's single-threaded figure of
      // 2026-12-13; the two-thread one calibrated against the first six.
      .reference_throughput = 650000.0,
      .reference_multi_throughput = 1146000.0,
      .create = MakeWorkload<SqliteWorkload>,
  };
}

}  // namespace pacemeter::benchmark
