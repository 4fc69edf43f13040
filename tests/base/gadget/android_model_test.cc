#include "base/gadget/android_model.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using AndroidModelTest = test::DeviceDatabaseTest;

// SM-G991B has a row of its own for the "exynos2100" board and an
// empty-motherboard row (device 2); Pixel 6 has only board rows.
TEST_F(AndroidModelTest, FindByModelFallsBackToTheEmptyMotherboardRow) {
  struct Case {
    std::string model;
    std::string motherboard;
    int id;  // 0: not found
  };
  const Case cases[] = {
      {"SM-G991B", "exynos2100", 1},  // its own row wins over the fallback
      {"SM-G991B", "unknown", 2},
      {"SM-G991B", "", 2},
      {"Pixel 6", "slider", 3},
      {"Pixel 6", "unknown", 0},  // no fallback row
      {"Pixel 6", "", 0},
      {"SM-G991", "exynos2100", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    std::shared_ptr<AndroidModel> device = AndroidModel::find_by_model(c.model, c.motherboard);
    EXPECT_EQ(device ? device->id : 0, c.id) << c.model << " / " << c.motherboard;
  }
  EXPECT_TRUE(test::AllStatementsFinalized());
}

// Every field of a record, "none" for an empty result.
std::string Fields(const std::shared_ptr<AndroidModel>& device) {
  if (!device)
    return "none";
  return fmt::format("{} | {} | {} | {} | {}", device->id, device->name, device->description,
                     device->family, device->processor_name);
}

// The lookup by id joins the identifier rows: a device without one is not
// found, one with two identifier rows still is.
TEST_F(AndroidModelTest, LookupsFillTheRecordWithTheDevicesProcessor) {
  test::ExpectLookups({
      {"find_by_model SM-G991B/exynos2100",
       Fields(AndroidModel::find_by_model("SM-G991B", "exynos2100")),
       "1 | Galaxy S21 | Phone | Galaxy S | Exynos 2100"},
      {"find_by_id 3, two identifier rows", Fields(AndroidModel::find_by_id(3)),
       "3 | Pixel 6 | Phone | Pixel | Snapdragon 888"},
      {"find_by_id 4, no identifier row", Fields(AndroidModel::find_by_id(4)), "none"},
      {"find_by_id 99", Fields(AndroidModel::find_by_id(99)), "none"},
  });
}

}  // namespace
}  // namespace pacemeter::gadget
