#include "base/gadget/model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/gadget/android_model.h"
#include "base/gadget/cpu_model.h"
#include "base/gadget/ios_model.h"
#include "base/gadget/mac_model.h"
#include "base/gadget/record_kinds.h"
#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ModelTest = test::DeviceDatabaseTest;

// "type:id name" of each record, to compare whole results at once.
std::vector<std::string> Describe(const std::vector<std::shared_ptr<Model>>& models) {
  std::vector<std::string> out;
  for (const auto& model : models) {
    out.push_back(model->type() + ":" + std::to_string(model->id) + " " + model->name);
  }
  return out;
}

TEST_F(ModelTest, MakeModelPicksTheLookupByKindWord) {
  struct Case {
    std::string type;
    int id;
    std::string expected;  // "" for an empty result
  };
  const Case cases[] = {
      {"processor", 3, "processor:3 Ryzen 7 5800X"},
      {"android", 1, "android:1 Galaxy S21"},
      {"ios", 2, "ios:2 iPhone 13"},
      {"mac", 1, "mac:1 MacBook Air (M1, 2020)"},
      {"mac", 42, ""},
      {"Mac", 1, ""},
      {"tablet", 1, ""},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Model> model = make_model(c.type, c.id);
    EXPECT_EQ(model ? Describe({model}).front() : "", c.expected) << c.type << " " << c.id;
  }
  EXPECT_NE(std::dynamic_pointer_cast<AndroidModel>(make_model("android", 1)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<iOSModel>(make_model("ios", 1)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<MacModel>(make_model("mac", 1)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<CPUModel>(make_model("processor", 1)), nullptr);
}

TEST_F(ModelTest, FamilyModelsListTheFamilyOfEachKind) {
  EXPECT_THAT(Describe(CPUModel::find_by_id(1)->family_models()),
              UnorderedElementsAre("processor:1 Core i7-8700", "processor:2 Core i5-8400"));
  EXPECT_THAT(
      Describe(MacModel::find_by_id(2)->family_models()),
      UnorderedElementsAre("mac:2 Mac mini (2018, Core i7)", "mac:3 Mac mini (2018, Core i5)"));
  EXPECT_THAT(Describe(MacModel::find_by_id(1)->family_models()),
              ElementsAre("mac:1 MacBook Air (M1, 2020)"));
  EXPECT_TRUE(test::AllStatementsFinalized());
}

// Devices without identifier rows are in the family but cannot be looked up
// by id, so they are left out.
TEST_F(ModelTest, FamilyModelsSkipRecordsTheLookupByIdCannotFind) {
  EXPECT_THAT(Describe(AndroidModel::find_by_id(1)->family_models()),
              UnorderedElementsAre("android:1 Galaxy S21", "android:2 Galaxy S21 (Snapdragon)"));
  EXPECT_THAT(Describe(iOSModel::find_by_id(1)->family_models()),
              UnorderedElementsAre("ios:1 iPhone 13 Pro", "ios:2 iPhone 13"));
}

TEST_F(ModelTest, FamilyModelsOfAFreshRecordListTheEmptyFamily) {
  EXPECT_THAT(Describe(CPUModel().family_models()),
              UnorderedElementsAre("processor:7 Unfiled One", "processor:8 Unfiled Two"));
  EXPECT_THAT(Describe(CPUModel::find_by_id(7)->family_models()),
              UnorderedElementsAre("processor:7 Unfiled One", "processor:8 Unfiled Two"));
  EXPECT_THAT(Describe(MacModel().family_models()), IsEmpty());
  EXPECT_THAT(Describe(AndroidModel().family_models()), IsEmpty());
  EXPECT_THAT(Describe(iOSModel().family_models()), IsEmpty());
}

// The statements SQLite runs for the lookups are exactly those that
// LookupStatements lists, so the checks of the listed statements against the
// shipped database (tests/shipped/gadget_db_test.cc) cover every statement the
// program runs.
TEST_F(ModelTest, LookupsRunExactlyTheListedStatements) {
  ASSERT_NE(CPUModel::find_by_id(1), nullptr);  // reads the schema before tracing starts
  std::set<std::string> run;
  sqlite3_trace_v2(
      device_database(), SQLITE_TRACE_STMT,
      [](unsigned, void* context, void* stmt, void*) {
        static_cast<std::set<std::string>*>(context)->insert(
            sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        return 0;
      },
      &run);
  (void)CPUModel::find_by_id(1);
  (void)CPUModel::find_by_brand("Apple M1");
  (void)AndroidModel::find_by_id(1);
  (void)AndroidModel::find_by_model("SM-G991B", "unknown");  // runs its fallback too
  (void)iOSModel::find_by_id(1);
  (void)iOSModel::find_by_model_id("iPhone14,2");
  (void)MacModel::find_by_id(1);
  (void)MacModel::find_by_model_id("Macmini8,1");
  (void)MacModel::find_by_model_id_and_brand("Macmini8,1", "Apple M1");
  (void)CPUModel().family_models();
  (void)AndroidModel().family_models();
  (void)iOSModel().family_models();
  (void)MacModel().family_models();
  sqlite3_trace_v2(device_database(), 0, nullptr, nullptr);

  std::set<std::string> listed;
  for (const LookupStatement& statement : LookupStatements())
    listed.insert(statement.sql);
  std::vector<std::string> unlisted;
  std::vector<std::string> never_run;
  std::ranges::set_difference(run, listed, std::back_inserter(unlisted));
  std::ranges::set_difference(listed, run, std::back_inserter(never_run));
  EXPECT_THAT(unlisted, IsEmpty());
  EXPECT_THAT(never_run, IsEmpty());
}

}  // namespace
}  // namespace pacemeter::gadget
