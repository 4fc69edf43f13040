#include "base/gadget/ios_model.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using iOSModelTest = test::DeviceDatabaseTest;

// Every field of a record, "none" for an empty result.
std::string Fields(const std::shared_ptr<iOSModel>& phone) {
  if (!phone)
    return "none";
  return fmt::format("{} | {} | {} | {} | {} | {}", phone->id, phone->name, phone->description,
                     phone->family, phone->processor_name, phone->processor_frequency);
}

// Model identifiers are matched as given; the lookup by id joins the
// identifier rows, so a device without one is not found by id either.
TEST_F(iOSModelTest, LookupsFillEveryField) {
  const char* const kIphone13Pro = "1 | iPhone 13 Pro | Phone | iPhone | Apple A15 Bionic | 3230";
  test::ExpectLookups({
      {"find_by_model_id iPhone14,2", Fields(iOSModel::find_by_model_id("iPhone14,2")),
       kIphone13Pro},
      {"find_by_model_id iPhone14,3", Fields(iOSModel::find_by_model_id("iPhone14,3")), "none"},
      {"find_by_model_id, not trimmed", Fields(iOSModel::find_by_model_id(" iPhone14,2")), "none"},
      {"find_by_id 1, two identifier rows", Fields(iOSModel::find_by_id(1)), kIphone13Pro},
      {"find_by_id 3, no identifier row", Fields(iOSModel::find_by_id(3)), "none"},
      {"find_by_id 0", Fields(iOSModel::find_by_id(0)), "none"},
  });
}

}  // namespace
}  // namespace pacemeter::gadget
