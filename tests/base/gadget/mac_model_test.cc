#include "base/gadget/mac_model.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using MacModelTest = test::DeviceDatabaseTest;

// Every field of a record, "none" for an empty result.
std::string Fields(const std::shared_ptr<MacModel>& mac) {
  if (!mac)
    return "none";
  return fmt::format("{} | {} | {} | {} | {}", mac->id, mac->name, mac->description, mac->family,
                     mac->processor_name);
}

TEST_F(MacModelTest, LookupsFillTheRecordWithTheMacsProcessor) {
  test::ExpectLookups({
      {"find_by_model_id MacBookAir10,1", Fields(MacModel::find_by_model_id("MacBookAir10,1")),
       "1 | MacBook Air (M1, 2020) | Laptop | MacBook Air | Apple M1"},
      {"find_by_id 3", Fields(MacModel::find_by_id(3)),
       "3 | Mac mini (2018, Core i5) | Desktop | Mac mini | Core i5-8400"},
      {"find_by_model_id MacBookAir10,2", Fields(MacModel::find_by_model_id("MacBookAir10,2")),
       "none"},
      {"find_by_id 4", Fields(MacModel::find_by_id(4)), "none"},
  });
}

TEST_F(MacModelTest, SharedModelIdGivesOneOfItsMacs) {
  std::shared_ptr<MacModel> mac = MacModel::find_by_model_id("Macmini8,1");
  ASSERT_NE(mac, nullptr);
  EXPECT_EQ(mac->family, "Mac mini");
  EXPECT_TRUE(mac->id == 2 || mac->id == 3) << mac->id;
}

// The database trims spaces, and only spaces, around the brand.
TEST_F(MacModelTest, FindByModelIdAndBrandTellsSharedModelIdsApart) {
  const std::string i5 = "Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz";
  const std::string i7 = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
  struct Case {
    std::string model_id;
    std::string brand;
    int id;  // 0: not found
  };
  const Case cases[] = {
      {"Macmini8,1", i5, 3},
      {"Macmini8,1", i7, 2},
      {"Macmini8,1", "  " + i5 + "   ", 3},
      {"Macmini8,1", "\t" + i5, 0},
      {"Macmini8,1", i5 + "\n", 0},
      {"MacBookAir10,1", i5, 0},
      {"MacBookAir10,1", "Apple M1", 1},
      {" Macmini8,1", i5, 0},  // the model identifier is not trimmed
  };
  for (const Case& c : cases) {
    std::shared_ptr<MacModel> mac = MacModel::find_by_model_id_and_brand(c.model_id, c.brand);
    EXPECT_EQ(mac ? mac->id : 0, c.id) << c.model_id << " / \"" << c.brand << '"';
  }
  EXPECT_TRUE(test::AllStatementsFinalized());
}

}  // namespace
}  // namespace pacemeter::gadget
