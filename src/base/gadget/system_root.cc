#include "base/gadget/system_root.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "base/file_util.h"
#include "base/logging.h"

namespace pacemeter {
namespace {

// Readers may run on several threads, so the root is read under a lock; the
// copy each reader takes stays valid whatever happens to the root later.
std::mutex g_root_lock;
std::string& Root() {
  static std::string* root = new std::string("/");
  return *root;
}

}  // namespace

std::string SystemRoot() {
  std::lock_guard<std::mutex> hold(g_root_lock);
  return Root();
}

void SetSystemRoot(std::string root) {
  std::lock_guard<std::mutex> hold(g_root_lock);
  if (root.empty())
    Root().assign(1, '/');
  else
    Root() = std::move(root);
}

std::string SystemPath(std::string_view absolute_path) {
  std::string path = SystemRoot();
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

ScopedSystemRoot::ScopedSystemRoot(std::string root) : previous_(SystemRoot()) {
  SetSystemRoot(std::move(root));
}

ScopedSystemRoot::~ScopedSystemRoot() {
  SetSystemRoot(std::move(previous_));
}

}  // namespace pacemeter
