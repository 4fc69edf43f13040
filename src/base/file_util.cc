#include "base/file_util.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Whether `folder` is shared the way /tmp is: writable by everyone, with
// the sticky bit that keeps each user's entries to that user. There the
// kernel follows a link only when it belongs to the follower or to the
// folder's owner (fs.protected_symlinks), and this writer keeps the same
// rule, as it reads links itself.
bool IsSharedStickyFolder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// Whether an entry owned by `owner` in `folder` is one the caller may
// trust: its own, or the folder owner's.
bool TrustedOwner(const struct stat& folder, uid_t owner) {
  return owner == geteuid() || owner == folder.st_uid;
}

// Follows symbolic links (a dangling one too) to the path they finally
// name; the path itself when it is no link. 0, or the errno that stops it:
// ELOOP when the links loop, EACCES for a link in a shared sticky folder
// that belongs to neither the caller nor the folder's owner. The links of
// /proc (/proc/self/fd/1, which /dev/stdout names) are not text to follow:
// they stop there, and the kernel opens what they stand for.
int FollowLinks(std::string path, std::string* followed) {
  for (int hops = 0; hops < 40; ++hops) {
    if (path.starts_with("/proc/")) {
      *followed = path;
      return 0;
    }
    // The link is read through the descriptor whose owner was checked, so
    // it cannot be swapped between the two.
    ScopedFd link_fd(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat link_status {};
    if (link_fd.get() < 0 || fstat(link_fd.get(), &link_status) != 0) {
      if (errno != ENOENT)
        return errno;
      *followed = path;
      return 0;
    }
    if (!S_ISLNK(link_status.st_mode)) {
      *followed = path;
      return 0;
    }
    const std::string folder = Folder(path);
    struct stat folder_status {};
    if (stat(folder.c_str(), &folder_status) != 0)
      return errno;
    if (IsSharedStickyFolder(folder_status) && !TrustedOwner(folder_status, link_status.st_uid))
      return EACCES;
    char target[PATH_MAX];
    const ssize_t length = readlinkat(link_fd.get(), "", target, sizeof target - 1);
    if (length <= 0)
      return length < 0 ? errno : ENOENT;
    const std::string link(target, static_cast<size_t>(length));
    if (link.front() == '/')
      path = link;
    else
      path = (folder == "/" ? "" : folder) + "/" + link;
  }
  return ELOOP;
}

// A character device or a FIFO, written through: a terminal, /dev/null, a
// pipe, or standard output named as /dev/stdout. Opened for appending, so a
// regular file reached through /dev/stdout gets the bytes after what the
// program printed there before. The path is the followed one, so it is
// opened as no link, but for the links of /proc that stand for this
// program's own descriptors.
int WriteThrough(const std::string& target, std::string_view bytes) {
  const int no_follow = target.starts_with("/proc/") ? 0 : O_NOFOLLOW;
  ScopedFd fd(open(target.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | no_follow));
  if (fd.get() < 0 || !WriteAll(fd.get(), bytes))
    return errno;
  return fd.Close() == 0 ? 0 : errno;
}

// Gives the temporary file `name` the name `path` when nothing is there
// yet; EEXIST when something is, which is then left as it is.
int RenameNoReplace(const std::string& name, const std::string& path) {
  if (renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS)
    return errno;
  // A file system without the flag: a second name never replaces either.
  if (link(name.c_str(), path.c_str()) != 0)
    return errno;
  unlink(name.c_str());
  return 0;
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
// renamed over it; `existing` describes the file it replaces, if any. With
// `no_replace` the path must still be free when the new file takes it.
int ReplaceRegularFile(const std::string& path,
                       std::string_view bytes,
                       const struct stat* existing,
                       bool no_replace) {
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
  if (code == 0)
    code = no_replace                                ? RenameNoReplace(name, path)
           : rename(name.c_str(), path.c_str()) == 0 ? 0
                                                     : errno;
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

// What the writer does with a path, decided before it writes anything.
struct WritePlan {
  enum class Way { kCreate, kReplace, kWriteThrough };
  std::string target;  // the path with its links followed
  Way way = Way::kCreate;
  struct stat existing {};     // the file at the target, for kReplace
  bool shared_folder = false;  // the target's folder is a shared sticky one
};

// Decides how `path` is written; "" with the plan, or why it cannot be.
std::string MakeWritePlan(const std::string& path, WritePlan* plan) {
  if (const int code = FollowLinks(path, &plan->target); code != 0)
    return code == EACCES ? "a symbolic link of another user in a shared sticky folder"
                          : std::strerror(code);
  const bool own_descriptor = plan->target.starts_with("/proc/");
  // The /proc links are the program's own open files, which stat reaches;
  // anything else is looked at as it is, a link planted since it was
  // followed included.
  struct stat& existing = plan->existing;
  const int found = own_descriptor ? stat(plan->target.c_str(), &existing)
                                   : lstat(plan->target.c_str(), &existing);
  if (found != 0) {
    if (errno != ENOENT)
      return std::strerror(errno);
    plan->way = WritePlan::Way::kCreate;
  } else if (S_ISLNK(existing.st_mode)) {
    return std::strerror(ELOOP);
  } else if (S_ISDIR(existing.st_mode)) {
    return std::strerror(EISDIR);
  } else if (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode)) {
    plan->way = WritePlan::Way::kWriteThrough;
    return "";
  } else if (!S_ISREG(existing.st_mode)) {
    return "not a regular file, a character device or a FIFO";
  } else if (own_descriptor) {
    // A regular file reached through /dev/stdout or /proc/self/fd: the
    // program's own open file, which a rename would not reach.
    plan->way = WritePlan::Way::kWriteThrough;
    return "";
  } else {
    plan->way = WritePlan::Way::kReplace;
  }
  struct stat folder {};
  if (stat(Folder(plan->target).c_str(), &folder) != 0)
    return std::strerror(errno);
  plan->shared_folder = IsSharedStickyFolder(folder);
  // Another user's file in a shared folder is theirs to replace, never ours
  // (the kernel's fs.protected_regular keeps the same rule for opens).
  if (plan->way == WritePlan::Way::kReplace && plan->shared_folder &&
      !TrustedOwner(folder, existing.st_uid))
    return "a file of another user in a shared sticky folder";
  return "";
}

// Whether a new file can be made in `folder`: one without a name
// (O_TMPFILE), or where the file system has none of those, a named one
// removed at once. 0 or the reason's errno.
int TryCreatingIn(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
    return errno;
  std::string name = (folder == "/" ? "" : folder) + "/.pacemeter-XXXXXX";
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named < 0)
    return errno;
  close(named);
  unlink(name.c_str());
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
  const auto fail = [&](std::string_view reason) {
    *error = fmt::format("cannot write \"{}\": {}", path, reason);
    return false;
  };
  WritePlan plan;
  if (const std::string problem = MakeWritePlan(path, &plan); !problem.empty())
    return fail(problem);
  int code = 0;
  switch (plan.way) {
    case WritePlan::Way::kWriteThrough:
      code = WriteThrough(plan.target, bytes);
      break;
    case WritePlan::Way::kCreate:
      // In a shared folder a file planted meanwhile is left to its owner.
      code = ReplaceRegularFile(plan.target, bytes, nullptr, /*no_replace=*/plan.shared_folder);
      break;
    case WritePlan::Way::kReplace:
      code = ReplaceRegularFile(plan.target, bytes, &plan.existing, /*no_replace=*/false);
      break;
  }
  return code == 0 || fail(std::strerror(code));
}

std::string WhyFileCannotBeWritten(const std::string& path) {
  const auto problem = [&](std::string_view reason) {
    return fmt::format("cannot write \"{}\": {}", path, reason);
  };
  WritePlan plan;
  if (const std::string reason = MakeWritePlan(path, &plan); !reason.empty())
    return problem(reason);
  if (plan.way == WritePlan::Way::kWriteThrough)
    return access(plan.target.c_str(), W_OK) == 0 ? "" : problem(std::strerror(errno));
  const int code = TryCreatingIn(Folder(plan.target));
  return code == 0 ? "" : problem(std::strerror(code));
}

bool NamesSameFile(const std::string& path, const std::string& other) {
  const auto followed = [](const std::string& name) {
    std::string target;
    return FollowLinks(name, &target) == 0 ? target : name;
  };
  const std::string first = followed(path);
  const std::string second = followed(other);
  struct stat a {
  }, b{};
  if (stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0)
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  // One of them is not there yet: the same name in the same folder.
  const auto name = [](const std::string& target) {
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? target : target.substr(slash + 1);
  };
  if (name(first) != name(second))
    return false;
  return stat(Folder(first).c_str(), &a) == 0 && stat(Folder(second).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string ByteCountText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
    return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

}  // namespace pacemeter
