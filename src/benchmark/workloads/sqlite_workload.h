// The "sqlite" workload: an in-memory SQLite database per workload, with a
// fixed customers table and, in each unit, 1000 orders that are inserted in
// one transaction, looked up one by one through an index on their code,
// joined with their customers, summed per customer and deleted again.
// Amount: the rows inserted (1000).
//
// The expected lookup sum, join result and per-customer groups are computed
// in C++ from the generated rows when the workload is created; every unit
// compares SQLite's answers with them:
//   "grouped aggregate row 17 is (18, 4, 20433), expected (18, 4, 20434)"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_SQLITE_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_SQLITE_WORKLOAD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition SqliteWorkloadDefinition();

namespace internal {

inline constexpr int kSqliteCustomers = 200;
inline constexpr int kSqliteOrders = 1000;

// The statements, also run by the benchmark that weighs the harness.
inline constexpr const char* kSqliteSchema =
    "CREATE TABLE customers(id INTEGER PRIMARY KEY, region INTEGER NOT NULL, "
    "name TEXT NOT NULL);"
    "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER NOT NULL, "
    "code INTEGER NOT NULL, amount INTEGER NOT NULL, note TEXT NOT NULL);"
    "CREATE INDEX orders_by_code ON orders(code);";
inline constexpr const char* kSqliteInsertCustomer =
    "INSERT INTO customers(id, region, name) VALUES(?1, ?2, ?3)";
inline constexpr const char* kSqliteInsertOrder =
    "INSERT INTO orders(customer, code, amount, note) VALUES(?1, ?2, ?3, ?4)";
inline constexpr const char* kSqliteLookup = "SELECT amount FROM orders WHERE code = ?1";
inline constexpr const char* kSqliteJoin =
    "SELECT COUNT(*), SUM(o.amount * c.region) FROM orders o JOIN customers c "
    "ON c.id = o.customer";
inline constexpr const char* kSqliteGroup =
    "SELECT customer, COUNT(*), SUM(amount) FROM orders GROUP BY customer ORDER BY customer";
inline constexpr const char* kSqliteClear = "DELETE FROM orders";

struct SqliteCustomer {
  int64_t id;
  int64_t region;
  std::string name;
};
struct SqliteOrder {
  int64_t customer;
  int64_t code;  // unique within the workload
  int64_t amount;
  std::string note;
};
struct SqliteInput {
  std::vector<SqliteCustomer> customers;
  std::vector<SqliteOrder> orders;
  std::vector<int64_t> lookup_codes;  // every order's code, in a shuffled order
};

// The rows of the workload created with `seed`.
[[nodiscard]] SqliteInput MakeSqliteInput(uint64_t seed);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_SQLITE_WORKLOAD_H_
