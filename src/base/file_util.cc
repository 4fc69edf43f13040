#include "base/file_util.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fmt/format.h>

namespace pacemeter {

namespace {

// Closes the descriptor on every path out.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0)
      close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return fd_; }
  // Closes now, so the caller sees what close says (a write error may only
  // show there).
  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

void SetError(std::string* error, std::string text) {
  if (error != nullptr)
    *error = std::move(text);
}

// Reads up to `max_bytes`; with `limit_is_error` a file longer than that is
// refused, else its first `max_bytes` are kept.
bool ReadRegularFile(const std::string& path,
                     size_t max_bytes,
                     bool limit_is_error,
                     std::string* contents,
                     std::string* error) {
  contents->clear();
  // Non-blocking, so a FIFO at the path cannot hold the open; it is refused
  // just after, like every other kind of file that is not regular.
  ScopedFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    SetError(error, std::strerror(errno));
    return false;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    SetError(error, std::strerror(errno));
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    SetError(error, std::strerror(EISDIR));
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, "not a regular file");
    return false;
  }
  const auto too_large = [&] {
    SetError(error, fmt::format("larger than {}, the most that is read", ByteCountText(max_bytes)));
    return false;
  };
  const size_t size = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
  if (limit_is_error && size > max_bytes)
    return too_large();
  // The kernel's pseudo-files say 0 or 4096 whatever they hold, so the size
  // is only a first guess: the read goes on until the end of the file.
  contents->reserve(std::min(size, max_bytes) + 1);
  char chunk[16384];
  while (true) {
    const size_t room = max_bytes - contents->size();
    // One byte past the limit tells a file that ends there from a longer one.
    const size_t want = std::min(sizeof chunk, limit_is_error ? room + 1 : room);
    if (want == 0)
      break;
    const ssize_t got = read(fd.get(), chunk, want);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      SetError(error, std::strerror(errno));
      contents->clear();
      return false;
    }
    if (got == 0)
      break;
    if (static_cast<size_t>(got) > room) {
      contents->clear();
      return too_large();
    }
    contents->append(chunk, static_cast<size_t>(got));
  }
  return true;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Follows symbolic links (a dangling one too) to the path they finally
// name; the path itself when it is no link. Nothing when the links loop.
// The links of /proc (/proc/self/fd/1, which /dev/stdout names) are not
// text to follow: they stop there, and the kernel opens what they stand for.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    if (path.starts_with("/proc/"))
      return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0)
      return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
    const std::string link(target, static_cast<size_t>(length));
    if (link.front() == '/') {
      path = link;
    } else {
      const std::string folder = Folder(path);
      path = (folder == "/" ? "" : folder) + "/" + link;
    }
  }
  errno = ELOOP;
  return std::nullopt;
}

// A character device or a FIFO, written through: a terminal, /dev/null, a
// pipe, or standard output named as /dev/stdout. Opened for appending, so a
// regular file reached through /dev/stdout gets the bytes after what the
// program printed there before.
int WriteThrough(const std::string& path, std::string_view bytes) {
  ScopedFd fd(open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0 || !WriteAll(fd.get(), bytes))
    return errno;
  return fd.Close() == 0 ? 0 : errno;
}

// The temporary file, unnamed where the file system allows it (O_TMPFILE),
// so a crash cannot leave it behind; its name, when it has one, in `name`.
int CreateTemporary(const std::string& folder, std::string* name) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    name->clear();
    return fd;
  }
  *name = (folder == "/" ? "" : folder) + "/.pacemeter-output-XXXXXX";
  const int named = mkostemp(name->data(), O_CLOEXEC);
  if (named >= 0) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(named, 0666 & ~mask);
  }
  return named;
}

// Writes a regular file (or a new one) through a synced temporary file
// renamed over it; `existing` describes the file it replaces, if any.
int ReplaceRegularFile(const std::string& path,
                       std::string_view bytes,
                       const struct stat* existing) {
  const std::string folder = Folder(path);
  std::string name;
  ScopedFd fd(CreateTemporary(folder, &name));
  if (fd.get() < 0)
    return errno;
  int code = 0;
  if (existing != nullptr) {
    // The replacement keeps the permissions and, where we may set it, the
    // owner of what it replaces.
    if (fchmod(fd.get(), existing->st_mode & 07777) != 0)
      code = errno;
    if (existing->st_uid != geteuid() || existing->st_gid != getegid())
      (void)!fchown(fd.get(), existing->st_uid, existing->st_gid);
  }
  if (code == 0 && (!WriteAll(fd.get(), bytes) || fsync(fd.get()) != 0))
    code = errno;
  if (code == 0 && name.empty()) {
    // The unnamed file gets a name for the moment before the rename.
    name = (folder == "/" ? "" : folder) + "/.pacemeter-output-" + std::to_string(getpid()) + "-" +
           std::to_string(fd.get());
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    unlink(name.c_str());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      code = errno;
      name.clear();
    }
  }
  if (fd.Close() != 0 && code == 0)
    code = errno;
  if (code == 0 && rename(name.c_str(), path.c_str()) != 0)
    code = errno;
  if (code != 0) {
    if (!name.empty())
      unlink(name.c_str());
    return code;
  }
  // The rename itself is on disk once the folder is.
  if (ScopedFd folder_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      folder_fd.get() >= 0) {
    fsync(folder_fd.get());
  }
  return 0;
}

}  // namespace

bool ReadFileToString(const std::string& path,
                      size_t max_bytes,
                      std::string* contents,
                      std::string* error) {
  return ReadRegularFile(path, max_bytes, /*limit_is_error=*/true, contents, error);
}

bool ReadFilePrefix(const std::string& path,
                    size_t max_bytes,
                    std::string* contents,
                    std::string* error) {
  return ReadRegularFile(path, max_bytes, /*limit_is_error=*/false, contents, error);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  const auto fail = [&](int code, std::string_view reason = {}) {
    *error =
        fmt::format("cannot write \"{}\": {}", path, reason.empty() ? std::strerror(code) : reason);
    return false;
  };
  const std::optional<std::string> target = FollowLinks(path);
  if (!target)
    return fail(errno);
  int code = 0;
  struct stat existing {};
  if (stat(target->c_str(), &existing) != 0) {
    if (errno != ENOENT)
      return fail(errno);
    code = ReplaceRegularFile(*target, bytes, nullptr);
  } else if (S_ISDIR(existing.st_mode)) {
    return fail(EISDIR);
  } else if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
    code = WriteThrough(path, bytes);
  } else if (!S_ISREG(existing.st_mode)) {
    return fail(0, "not a regular file, a character device or a FIFO");
  } else if (target->starts_with("/proc/")) {
    // A regular file reached through /dev/stdout or /proc/self/fd: the
    // program's own open file, which a rename would not reach.
    code = WriteThrough(path, bytes);
  } else {
    code = ReplaceRegularFile(*target, bytes, &existing);
  }
  return code == 0 || fail(code);
}

std::string ByteCountText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
    return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

}  // namespace pacemeter
