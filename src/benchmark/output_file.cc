#include "benchmark/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace pacemeter::benchmark {

namespace {

std::string Directory(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// The permissions of a new file under the process's umask, read without
// changing it for longer than the two calls.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  const auto fail = [&](int code) {
    *error = fmt::format("cannot write \"{}\": {}", path, std::strerror(code));
    return false;
  };
  const std::string directory = Directory(path);
  // Hidden and unique beside the target, so the rename never crosses file
  // systems and two runs never share one.
  std::string temporary = (directory == "/" ? "" : directory) + "/.pacemeter-output-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return fail(errno);

  int code = 0;
  if (fchmod(fd, NewFileMode()) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0)
    code = errno;
  if (close(fd) != 0 && code == 0)
    code = errno;
  if (code == 0 && rename(temporary.c_str(), path.c_str()) != 0)
    code = errno;
  if (code != 0) {
    unlink(temporary.c_str());
    return fail(code);
  }
  // The rename itself is on disk once the folder is.
  if (const int dir_fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir_fd >= 0) {
    fsync(dir_fd);
    close(dir_fd);
  }
  return true;
}

}  // namespace pacemeter::benchmark
