// Helpers shared by the fuzz targets: the check that turns a broken
// property into a crash libFuzzer saves, a reader of inputs laid out as
// length-prefixed fields, and a scratch directory for targets that hand
// their input to readers of files.
//
//   fuzz::Check(parts.size() == count + 1, "SplitString lost a part");
//   static const std::string root = fuzz::ScratchDirectory("platform");
//   fuzz::WriteFile(root + "/etc/os-release", text);
#ifndef PACEMETER_FUZZ_FUZZ_UTIL_H_
#define PACEMETER_FUZZ_FUZZ_UTIL_H_

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace pacemeter::fuzz {

// Aborts with `what` when the property does not hold.
inline void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// Reads an input from its front, so that seeds are easy to write by hand:
// a length byte, then that many bytes, then the rest.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, or 0 once the input is used up.
  uint8_t Byte() {
    if (rest_.empty())
      return 0;
    const auto byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // The next two bytes, little-endian.
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  // The next `count` bytes, or as many as are left.
  std::string Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return std::string(taken);
  }
  // Everything not read yet.
  std::string Rest() {
    std::string rest(rest_);
    rest_ = {};
    return rest;
  }

 private:
  std::string_view rest_;
};

// The process's one scratch directory, made on the first call: in memory
// (/dev/shm) when the machine has it, so that targets writing files on each
// run touch no disk. Removed when the process exits normally; a crash leaves
// it for inspection.
inline const std::string& ScratchDirectory(const char* name) {
  static const std::string* const dir = [name] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    auto* made = new std::string(std::string(base) + "/pacemeter-fuzz-" + name + "-XXXXXX");
    Check(mkdtemp(made->data()) != nullptr, "cannot create a scratch directory");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*dir, ignored);
    });
    return made;
  }();
  return *dir;
}

// Replaces the file at `path` with `bytes`; its directory must exist.
inline void WriteFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, "cannot create a scratch file");
  Check(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
        "cannot write a scratch file");
  close(fd);
}

}  // namespace pacemeter::fuzz

#endif  // PACEMETER_FUZZ_FUZZ_UTIL_H_
