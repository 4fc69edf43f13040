#include "launcher/launcher.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/console_message.h"
#include "base/gadget/base_system.h"
#include "base/localization.h"
#include "base/logging.h"
#include "base/path.h"
#include "base/process_posix.h"
#include "base/string_util.h"

namespace pacemeter {

namespace {

constexpr char kArchiveName[] = "pacemeter.qbox";
constexpr char kChildPrefix[] = "pacemeter_";
constexpr char kArchOption[] = "--arch";

void ShowMessage(std::ostream& target, const char* key, const std::string& arg1) {
  ConsoleMessage message(target);
  message.stream() << Localization::Instance()->Format(key, arg1, "", "", "") << '\n';
}

}  // namespace

std::string ArchitectureName(Architecture architecture) {
  switch (architecture) {
    case kArchitecture64:
      return "x86_64";
    case kArchitecture32:
      return "x86_32";
    case kArchitectureNative:
      return BaseSystem::Instance()->Is64Bit() ? "x86_64" : "x86_32";
  }
  throw std::runtime_error("Unsupported architecture");
}

int LauncherMain(int argc, char** argv) {
  SetMinLogLevel(kLogError);
  // Without its own file the launcher's directory would be "." and it would
  // run whatever "pacemeter_<arch>" and archive lie in the working
  // directory: it starts nothing and reads nothing then.
  int error = 0;
  if (ReadExecutableFile(error).empty()) {
    PM_LOG(kLogError) << "Cannot find the launcher's own directory: readlink of /proc/self/exe "
                      << "failed (" << std::strerror(error) << "). No program is started.";
    return -1;
  }
  // Without the archive the messages come out empty and the native
  // architecture cannot be asked; a run with "--arch" needs no asset.
  LoadArchive(kArchiveName, AssetManager::Instance());

  CommandLine command;
  // With an empty argument vector there is no invocation name: an empty
  // one is forwarded.
  command.AppendOption("--argv0", argc > 0 && argv[0] ? argv[0] : "");

  std::optional<std::string> arch_value;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument != kArchOption) {
      command.AppendArgument(argument);
      continue;
    }
    if (i + 1 >= argc) {
      ShowMessage(std::cout, "console_error_missing_arch_argument", "");
      return -1;
    }
    // Whatever follows is the value, even when it begins with "--".
    arch_value = argv[++i];
  }

  std::string arch_text;
  if (!arch_value) {
    arch_text = ArchitectureName(kArchitectureNative);
  } else if (*arch_value == "64" || *arch_value == "64bit") {
    arch_text = ArchitectureName(kArchitecture64);
  } else if (*arch_value == "32" || *arch_value == "32bit") {
    arch_text = ArchitectureName(kArchitecture32);
  } else {
    arch_text = *arch_value;
  }
  // Messages name the value as typed ("64", not "x86_64"), with what could
  // command the terminal (an escape sequence, a right-to-left override)
  // shown as escapes.
  const std::string arch_argument =
      EscapeText(arch_value ? *arch_value : arch_text, TextEscapes::kControlsAndHiddenFormat);

  // The child is looked for only beside the launcher's real file. A value
  // with a "/" would name a file elsewhere, so it names no child at all.
  const Path child = GetPath(kPathExecutableDir).Append(kChildPrefix + arch_text);
  if (arch_text.find('/') != std::string::npos || !child.Exists()) {
    ShowMessage(std::cerr, "error_console_arch", arch_argument);
    return -1;
  }

  command.SetProgram(child.value());
  Process process(0);
  // SIGTERM and SIGHUP go on to the child, which decides how the run ends;
  // its status stays the launcher's.
  if (!LaunchProcessAndWait(process, command)) {
    ShowMessage(std::cerr, "error_console_launch", arch_argument);
    return -1;
  }
  return process.exit_code;
}

}  // namespace pacemeter
