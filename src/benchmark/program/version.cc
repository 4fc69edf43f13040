#include "benchmark/program/version.h"

#include <fmt/format.h>

#include "benchmark/program/build_commit.h"
#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

std::string VersionText(std::string_view architecture) {
  // An empty flag set (a build without a build type) says so rather than
  // leaving "flags" dangling.
  const std::string_view flags = PACEMETER_COMPILER_FLAGS;
  return fmt::format(
      "pacemeter {} {}\n"
      "Commit: {}\n"
      "Compiler: {}, flags {}\n"
      "Reference figures: {}\n",
      PACEMETER_VERSION, architecture, PACEMETER_BUILD_COMMIT, PACEMETER_COMPILER,
      flags.empty() ? "(none)" : flags, ReferenceFiguresDate());
}

}  // namespace pacemeter::benchmark
