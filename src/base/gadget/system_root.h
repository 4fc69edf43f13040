// The one root under which the system-information readers open every file of
// /proc, /sys, /etc and /dev.
//
// It is "/" unless set, so the readers see the running machine. Pointing it at
// a saved tree makes them describe that tree instead: tests use fixture trees
// under tests/data/sysroot/, and a user can hand a copy of another machine's
// files to the program, the way lscpu's --sysroot does. CPUID is not a file
// and always describes the processor the program runs on.
//
//   SystemPath("/proc/cpuinfo")                 -> "/proc/cpuinfo"
//   after SetSystemRoot("/tmp/box"):
//   SystemPath("/proc/cpuinfo")                 -> "/tmp/box/proc/cpuinfo"
//
// A saved tree is whatever its owner put there, so the readers take its files
// through ReadSystemFile: a FIFO, a device or a huge file where a small
// kernel file belongs reads as a missing one, at once.
#ifndef PACEMETER_BASE_GADGET_SYSTEM_ROOT_H_
#define PACEMETER_BASE_GADGET_SYSTEM_ROOT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/process_wide.h"

namespace pacemeter {

// The current root, "/" by default.
[[nodiscard]] std::string SystemRoot();

// Sets the root for every later read. Set it once, before the first use of
// the system object and before other threads start; an empty text means "/".
void SetSystemRoot(std::string root);

// `absolute_path` (which starts with "/") under the current root.
[[nodiscard]] std::string SystemPath(std::string_view absolute_path);

// The most that is read of one file of the system tree. The kernel's
// attributes hold a few bytes, the release files a few KiB, and the
// processor listing of a machine with a thousand logical processors under
// 2 MiB.
inline constexpr size_t kMaxSystemFileBytes = 8 << 20;

// The whole regular file at `path` (a SystemPath), or nothing when it cannot
// be read: it is missing, not a regular file (a FIFO is not waited on), longer
// than kMaxSystemFileBytes, or its open or read fails. Every failure but a
// missing file leaves an INFO record naming the file and the reason.
//   ReadSystemFile(SystemPath("/etc/os-release"))  -> "PRETTY_NAME=..."
//   (os-release a FIFO or a folder)                -> nullopt
[[nodiscard]] std::optional<std::string> ReadSystemFile(const std::string& path);

namespace internal {

// Points the readers at `root` for the lifetime of the object, then restores
// the previous root. For tests; no other thread may read the root while one
// is created or destroyed.
class ScopedSystemRootForTesting : public ScopedProcessWideOverride<const std::string> {
 public:
  explicit ScopedSystemRootForTesting(std::string root);
};

}  // namespace internal

}  // namespace pacemeter

#endif  // PACEMETER_BASE_GADGET_SYSTEM_ROOT_H_
