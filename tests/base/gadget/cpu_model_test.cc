#include "base/gadget/cpu_model.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_device_database.h"

namespace pacemeter::gadget {
namespace {

using CPUModelTest = test::DeviceDatabaseTest;

// Every field of a record, "none" for an empty result.
std::string Fields(const std::shared_ptr<CPUModel>& cpu) {
  if (!cpu)
    return "none";
  return fmt::format("{} | {} | {} | {} | {} | {} | {} | {} | {}", cpu->id, cpu->name,
                     cpu->description, cpu->family, cpu->cores, cpu->threads, cpu->frequency,
                     cpu->codename, cpu->package);
}

TEST_F(CPUModelTest, LookupsFillEveryField) {
  test::ExpectLookups({
      {"find_by_brand i7-8700",
       Fields(CPUModel::find_by_brand("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz")),
       "1 | Core i7-8700 | Desktop processor | Coffee Lake | 6 | 12 | 3200 | Coffee Lake | "
       "LGA1151"},
      // Empty codename and package read as empty text.
      {"find_by_id 4", Fields(CPUModel::find_by_id(4)),
       "4 | Apple M1 | System on a chip | Apple M | 8 | 8 | 3200 |  | "},
      {"find_by_id 99", Fields(CPUModel::find_by_id(99)), "none"},
      {"find_by_id -1", Fields(CPUModel::find_by_id(-1)), "none"},
  });
}

TEST_F(CPUModelTest, FindByBrandTrimsSpacesTabsAndNewlinesOnly) {
  struct Case {
    std::string brand;
    int id;  // 0: not found
  };
  const Case cases[] = {
      {"AMD Ryzen 7 5800X 8-Core Processor", 3},
      {" AMD Ryzen 7 5800X 8-Core Processor\n", 3},
      {"\t\n AMD Ryzen 7 5800X 8-Core Processor \t", 3},
      {"AMD Ryzen 7 5800X 8-Core Processor (ES)", 3},  // a second brand string
      {"AMD Ryzen 7 5800X 8-Core Processor\r", 0},
      {"AMD Ryzen 7  5800X 8-Core Processor", 0},  // inner blanks count
      {"amd ryzen 7 5800x 8-core processor", 0},
      {"AMD Ryzen 7 5800X", 0},
      {"", 0},
      {" \t\n", 0},
  };
  for (const Case& c : cases) {
    std::shared_ptr<CPUModel> cpu = CPUModel::find_by_brand(c.brand);
    EXPECT_EQ(cpu ? cpu->id : 0, c.id) << '"' << c.brand << '"';
  }
}

TEST_F(CPUModelTest, BlankBrandFindsAProcessorListingTheEmptyBrand) {
  Clear();
  test::InstallDeviceDatabase("INSERT INTO processor_identifiers VALUES (7, '');");
  for (const char* brand : {"", "  \n"}) {
    std::shared_ptr<CPUModel> cpu = CPUModel::find_by_brand(brand);
    ASSERT_NE(cpu, nullptr) << '"' << brand << '"';
    EXPECT_EQ(cpu->name, "Unfiled One");
  }
}

}  // namespace
}  // namespace pacemeter::gadget
