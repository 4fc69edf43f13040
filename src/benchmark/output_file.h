// Writing the run's document to the file the user named, atomically: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the target, so a reader sees the old file or the
// whole new one, and a failure leaves the old file (or none) and no
// temporary file behind.
//
//   std::string error;
//   WriteFileAtomically("run.json", document, &error)   -> true
//   WriteFileAtomically("/nonexistent/run.json", ...)   -> false, error
//       "cannot write \"/nonexistent/run.json\": No such file or directory"
#ifndef PACEMETER_BENCHMARK_OUTPUT_FILE_H_
#define PACEMETER_BENCHMARK_OUTPUT_FILE_H_

#include <string>
#include <string_view>

namespace pacemeter::benchmark {

// Replaces `path` with `bytes`. The new file has the permissions a newly
// created file gets (0666 less the umask). False with one line naming the
// file and the reason in `error` on failure.
[[nodiscard]] bool WriteFileAtomically(const std::string& path,
                                       std::string_view bytes,
                                       std::string* error);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_OUTPUT_FILE_H_
