// What --version prints: the program's version and build, one line each,
// the way compilers answer it.
//
//   pacemeter 0.3.0 x86_64
//   Commit: 05125a2c3f1e-dirty
//   Compiler: GNU 12.2.0, flags -O2 -g -DNDEBUG
//   Reference figures: 2026-12-14
//
// The commit is what `git describe --always --dirty` said when the program
// was built ("unknown" outside a git checkout); the flags are the build
// type's (CMAKE_CXX_FLAGS and CMAKE_CXX_FLAGS_<TYPE>), with the source and
// build folders written as <source> and <build>, so no absolute path of the
// build machine is printed; the date is that of the workloads' reference
// throughputs (workloads/workload.h).
#ifndef PACEMETER_BENCHMARK_PROGRAM_VERSION_H_
#define PACEMETER_BENCHMARK_PROGRAM_VERSION_H_

#include <string>
#include <string_view>

namespace pacemeter::benchmark {

// The text of --version for the program built for `architecture`
// ("x86_64"), each line ending in a newline.
[[nodiscard]] std::string VersionText(std::string_view architecture);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_PROGRAM_VERSION_H_
