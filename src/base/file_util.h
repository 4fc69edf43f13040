// Whole files in and out: reading a file into memory with a size limit, and
// replacing a file atomically. Every program of the project reads and writes
// whole files through these two, so the rules hold everywhere:
//
// Reading takes only a regular file (the kernel's /proc and /sys files are
// regular too), opens it without waiting (a FIFO never blocks the reader),
// and stops at `max_bytes`, so a device such as /dev/zero or a huge sparse
// file is refused instead of filling the memory:
//
//   std::string text, error;
//   ReadFileToString("/proc/cpuinfo", 4 << 20, &text, &error)   -> true
//   ReadFileToString("/dev/zero", 4 << 20, &text, &error)       -> false,
//       error "not a regular file"
//   ReadFileToString("big.json", 4 << 20, &text, &error)        -> false,
//       error "larger than 4 MiB, the most that is read"
//
// Writing a regular file (or a new one) goes through a temporary file in the
// same folder that is synced and then renamed over the target, and the
// folder is synced after it: a reader sees the old file or the whole new one,
// a crash leaves no partial file, an existing file keeps its permissions.
// Anything else at the path is never replaced: a character device or a FIFO
// (/dev/null, /dev/stdout, a pipe to another program) is written through as
// a stream, and a symbolic link is followed to what it names. Other kinds
// (a directory, a socket, a block device) are refused.
//
// In a shared sticky folder (world-writable with the sticky bit, as /tmp)
// the writer keeps the kernel's rules for other users' entries, also for
// root and whatever fs.protected_symlinks says: a link there is followed
// only when it belongs to the caller or to the folder's owner, a file there
// that belongs to someone else is never replaced, and a new file never
// replaces one that appeared while it was written.
//
//   WriteFileAtomically("run.json", document, &error)           -> true
//   WriteFileAtomically("/nonexistent/run.json", ...)           -> false,
//       error "cannot write \"/nonexistent/run.json\": No such file or directory"
//   WriteFileAtomically("/tmp/s/run.json", ...)  (another user's link) -> false,
//       error "cannot write \"/tmp/s/run.json\": a symbolic link of another user
//       in a shared sticky folder"
#ifndef PACEMETER_BASE_FILE_UTIL_H_
#define PACEMETER_BASE_FILE_UTIL_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace pacemeter {

// Reads the regular file at `path` whole into `contents` when it holds at
// most `max_bytes`. False with a short reason in `error` (when given)
// otherwise: the system's text for open and read errors ("No such file or
// directory", "Is a directory", "Permission denied"), "not a regular file",
// or "larger than <limit>, the most that is read".
[[nodiscard]] bool ReadFileToString(const std::string& path,
                                    size_t max_bytes,
                                    std::string* contents,
                                    std::string* error = nullptr);

// As ReadFileToString, but a longer file is no error: its first `max_bytes`
// are read, while bytes come. For files whose useful length another record
// gives (the SMBIOS table after its entry point).
[[nodiscard]] bool ReadFilePrefix(const std::string& path,
                                  size_t max_bytes,
                                  std::string* contents,
                                  std::string* error = nullptr);

// Puts `bytes` at `path` as the header describes. False with one line naming
// the file and the reason in `error` on failure; then what was at `path` is
// unchanged (a stream target may have taken part of the bytes).
[[nodiscard]] bool WriteFileAtomically(const std::string& path,
                                       std::string_view bytes,
                                       std::string* error);

// Why WriteFileAtomically could not write `path`, found by the same rules
// without writing anything there (a new file is tried in the folder and
// removed at once), or "" when it could. The line is the one the writer
// would give. For asking before long work whose result goes there.
[[nodiscard]] std::string WhyFileCannotBeWritten(const std::string& path);

// Whether writing `path` would write the file `other` names: the same file
// (device and inode) when both are there, else the same name in the same
// folder, symbolic links followed as the writer follows them.
//   NamesSameFile("r.db", "./r.db")          -> true
//   NamesSameFile("r.db-wal", "r.db-wal")    -> true, also while neither exists
[[nodiscard]] bool NamesSameFile(const std::string& path, const std::string& other);

// "4 MiB", "16 KiB", "1000 bytes": a size limit as messages give it.
[[nodiscard]] std::string ByteCountText(size_t bytes);

}  // namespace pacemeter

#endif  // PACEMETER_BASE_FILE_UTIL_H_
