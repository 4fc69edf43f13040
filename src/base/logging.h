// Diagnostic records of the base library.
//
// A LogMessage is composed in a string stream and written out when it is
// destroyed. Its prefix names the level and the source location:
//
//   [1212/094512:ERROR:src/base/process_posix.cc(87)] fork
//
// Records below the process-wide minimum level are dropped; the others go to
// standard error, to the log file ("debug.log" by default), or both. Records
// of level ERROR and above always reach standard error. Use PM_LOG so that a
// disabled level does not even evaluate its arguments:
//
//   PM_LOG(kLogError) << "Unable to find asset \"" << key << "\".";
//
// The settings are plain process-wide variables: set them before other
// threads start logging.
#ifndef PACEMETER_BASE_LOGGING_H_
#define PACEMETER_BASE_LOGGING_H_

#include <sstream>
#include <stdexcept>
#include <string>

namespace pacemeter {

using LogLevel = int;
inline constexpr LogLevel kLogInfo = 0;
inline constexpr LogLevel kLogWarning = 1;
inline constexpr LogLevel kLogError = 2;
inline constexpr LogLevel kLogErrorReport = 3;
inline constexpr LogLevel kLogFatal = 4;

// Bit set of where records go.
using LogDestination = int;
inline constexpr LogDestination kLogToFile = 1;
inline constexpr LogDestination kLogToStderr = 2;

class LogMessage {
 public:
  // Level kLogInfo.
  LogMessage(const char* file, int line);
  LogMessage(const char* file, int line, LogLevel level);
  // Level kLogFatal; the stream starts with "Check failed: " + condition.
  LogMessage(const char* file, int line, const std::string& condition);
  LogMessage(const char* file, int line, LogLevel level, const std::string& condition);
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  // Emits the record. A failure to lock the log mutex leaves as the mutex's
  // system error, hence noexcept(false).
  ~LogMessage() noexcept(false);

  std::ostream& stream() { return stream_; }
  LogLevel level() const { return level_; }

 private:
  void Init(const char* file, int line);

  LogLevel level_;
  std::ostringstream stream_;
};

// A runtime error whose message the raising module has already written as an
// ERROR record; whoever catches it last need not log it again.
class LoggedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void SetMinLogLevel(LogLevel level);
LogLevel GetMinLogLevel();

// Which items the prefix carries, in prefix order. Defaults: only the
// timestamp.
void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount);

// Closes the open log file, stores the destination and, when it includes the
// file, the file name, and opens the file. Only the two defined bits of the
// destination are kept; any other bits are ignored.
void InitLogging(const char* log_file, LogDestination destination);

// Opens the log file if records should go to one; true when no file is
// needed or it is open.
bool EnsureLogFileOpen();
void CloseLogFile();

namespace internal {
// Restores every logging setting to its program-start value and closes the
// log file. For tests.
void ResetLoggingForTesting();
// Makes "a ? (void)0 : LogMessageVoidify() & stream" well-typed.
struct LogMessageVoidify {
  void operator&(std::ostream&) {}
};
}  // namespace internal

#define PM_LOG_IS_ON(level) ((level) >= ::pacemeter::GetMinLogLevel())

// A record of the given level from this source location. Arguments are not
// evaluated when the level is below the minimum.
#define PM_LOG(level)                                                 \
  !PM_LOG_IS_ON(level) ? static_cast<void>(0)                         \
                       : ::pacemeter::internal::LogMessageVoidify() & \
                             ::pacemeter::LogMessage(__FILE__, __LINE__, level).stream()

}  // namespace pacemeter

#endif  // PACEMETER_BASE_LOGGING_H_
