// The console launcher: picks the architecture, finds "pacemeter_<arch>"
// beside its own real file, runs it with "--argv0 <invocation name>" and the
// user's other arguments, waits, and ends with the child's status.
//
//   pacemeter a --arch 32 b   ->  <dir>/pacemeter_x86_32 --argv0 pacemeter a b
//   pacemeter --arch          ->  the missing-value message, status 255
//   pacemeter --arch $'\e[2J'  ->  the missing-program message naming "\x1b[2J"
//                                 (a value is shown as typed, but for what
//                                 could command the terminal), status 255
#ifndef PACEMETER_LAUNCHER_LAUNCHER_H_
#define PACEMETER_LAUNCHER_LAUNCHER_H_

#include <string>

namespace pacemeter {

enum Architecture : int {
  kArchitectureNative = 0,  // ask the system
  kArchitecture32 = 1,
  kArchitecture64 = 2,
};

// "x86_64", "x86_32", or for kArchitectureNative the system's own (asked
// through BaseSystem::Is64Bit). Throws std::runtime_error("Unsupported
// architecture") for any other value.
[[nodiscard]] std::string ArchitectureName(Architecture architecture);

// Runs the launcher and returns the process status to end with: the child's
// exit code, 127 when the child's program could not be executed, -1 (255)
// when a signal ended the child, the child is missing, "--arch" lacks its
// value or the launcher cannot read its own location (/proc/self/exe).
// While the child runs, SIGTERM and SIGHUP sent to the launcher are passed on
// to it, and so is SIGINT sent by another process (the terminal's Ctrl-C
// reaches the child directly); the launcher keeps waiting for the child.
int LauncherMain(int argc, char** argv);

}  // namespace pacemeter

#endif  // PACEMETER_LAUNCHER_LAUNCHER_H_
