#include "base/gadget/system_root.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "base/file_util.h"
#include "base/logging.h"

namespace pacemeter {
namespace {

ProcessWide<const std::string> g_root;

std::unique_ptr<const std::string> RootOf(std::string root) {
  return std::make_unique<const std::string>(root.empty() ? std::string("/") : std::move(root));
}

const std::string& Root() {
  return *g_root.Get([] { return RootOf("/"); });
}

}  // namespace

std::string SystemRoot() {
  return Root();
}

void SetSystemRoot(std::string root) {
  g_root.Exchange(RootOf(std::move(root)));
}

std::string SystemPath(std::string_view absolute_path) {
  std::string path = Root();
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  if (path == "/")
    path.clear();
  if (absolute_path.empty() || absolute_path.front() != '/')
    path += '/';
  path += absolute_path;
  return path;
}

std::optional<std::string> ReadSystemFile(const std::string& path) {
  std::string contents;
  std::string error;
  if (ReadFileToString(path, kMaxSystemFileBytes, &contents, &error))
    return contents;
  // Most missing files are simply absent on this kind of machine (no DMI on
  // a board with a device tree, no lsb-release): not worth a record.
  if (error != std::strerror(ENOENT) && error != std::strerror(ENOTDIR))
    PM_LOG(kLogInfo) << "Cannot read " << path << ": " << error;
  return std::nullopt;
}

namespace internal {

ScopedSystemRootForTesting::ScopedSystemRootForTesting(std::string root)
    : ScopedProcessWideOverride<const std::string>(g_root, RootOf(std::move(root))) {}

}  // namespace internal

}  // namespace pacemeter
