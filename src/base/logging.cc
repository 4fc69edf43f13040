#include "base/logging.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <memory>
#include <mutex>
#include <string>

#include "base/process_wide.h"

namespace pacemeter {

namespace {

constexpr const char* kLevelNames[] = {"INFO", "WARNING", "ERROR", "ERROR_REPORT", "FATAL"};
constexpr const char kDefaultLogFile[] = "debug.log";

// Every logging setting, with its value at program start.
struct LogSettings {
  LogLevel min_level = kLogInfo;
  bool process_id = false;
  bool thread_id = false;
  bool timestamp = true;
  bool tickcount = false;
  LogDestination destination = kLogToStderr;
  std::string file_name;  // empty: "debug.log" when the file is first needed
  FILE* file = nullptr;   // written under g_file_lock
};

// Never destroyed, so records emitted while static objects are being
// destroyed still find the settings and the lock.
ProcessWide<LogSettings> g_settings;
constinit std::mutex g_file_lock;

LogSettings& Settings() {
  return *g_settings.Get([] { return std::make_unique<LogSettings>(); });
}

bool WantsFile(LogDestination destination) {
  return (destination & ~kLogToStderr) != 0;
}

// Opens the log file unless it is open; call with g_file_lock held.
bool OpenLogFileLocked(LogSettings& settings) {
  if (settings.file != nullptr)
    return true;
  if (settings.file_name.empty())
    settings.file_name = kDefaultLogFile;
  // "e": the descriptor is close-on-exec, so children never inherit it.
  settings.file = std::fopen(settings.file_name.c_str(), "ae");
  return settings.file != nullptr;
}

const char* LevelName(LogLevel level) {
  if (level < kLogInfo || level > kLogFatal)
    return "UNKNOWN";
  return kLevelNames[level];
}

// The part of a source file name after its last backslash. Only backslashes
// cut: our own names arrive as repository paths with "/" separators
// ("src/base/path.cc", the build maps __FILE__ that way) and are shown whole,
// which tells apart modules of the same name in different folders; a name
// built on Windows would carry the builder's drive and folders before its
// last backslash, which say nothing about the module.
const char* ShortFileName(const char* file) {
  const char* last = std::strrchr(file, '\\');
  return last ? last + 1 : file;
}

void WriteToStderr(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

LogMessage::LogMessage(const char* file, int line) : level_(kLogInfo) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, LogLevel level) : level_(level) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, const std::string& condition)
    : level_(kLogFatal) {
  Init(file, line);
  stream_ << "Check failed: " << condition;
}

LogMessage::LogMessage(const char* file, int line, LogLevel level, const std::string& condition)
    : level_(level) {
  Init(file, line);
  stream_ << "Check failed: " << condition;
}

void LogMessage::Init(const char* file, int line) {
  const LogSettings& settings = Settings();
  stream_ << '[';
  if (settings.process_id)
    stream_ << getpid() << ':';
  if (settings.thread_id)
    stream_ << static_cast<long>(syscall(SYS_gettid)) << ':';
  if (settings.timestamp) {
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    stream_ << std::setfill('0') << std::setw(2) << 1 + local.tm_mon << std::setw(2)
            << local.tm_mday << '/' << std::setw(2) << local.tm_hour << std::setw(2) << local.tm_min
            << std::setw(2) << local.tm_sec << std::setfill(' ') << ':';
  }
  if (settings.tickcount) {
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    stream_ << static_cast<unsigned long long>(ts.tv_sec) * 1000000ULL +
                   static_cast<unsigned long long>(ts.tv_nsec) / 1000ULL
            << ':';
  }
  stream_ << LevelName(level_) << ':' << ShortFileName(file) << '(' << line << ")] ";
}

LogMessage::~LogMessage() noexcept(false) {
  LogSettings& settings = Settings();
  if (level_ < settings.min_level)
    return;
  const std::string body = stream_.str();
  const std::string text = body + "\n";

  if ((settings.destination & kLogToStderr) || level_ >= kLogError)
    WriteToStderr(text);

  if (WantsFile(settings.destination)) {
    // The first record opens the file under the lock, so threads that log
    // at once open it once and all write to that one.
    std::lock_guard<std::mutex> lock(g_file_lock);
    if (OpenLogFileLocked(settings)) {
      std::fwrite(text.data(), 1, text.size(), settings.file);
      std::fflush(settings.file);
    }
  }

  // Reports and fatal records are written a second time, so they stand out
  // in a terminal full of other output. A FATAL record does not end the
  // process: the library logs it where it can still carry on with a safe
  // answer (an asset that was never compressed is handed out as it is), and
  // ending the run is left to whoever catches the error that follows, which
  // for the launcher is main() with status 255.
  if ((level_ == kLogErrorReport || level_ == kLogFatal) && !body.empty())
    WriteToStderr(text);
}

void SetMinLogLevel(LogLevel level) {
  Settings().min_level = level;
}

LogLevel GetMinLogLevel() {
  return Settings().min_level;
}

void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount) {
  LogSettings& settings = Settings();
  settings.process_id = enable_process_id;
  settings.thread_id = enable_thread_id;
  settings.timestamp = enable_timestamp;
  settings.tickcount = enable_tickcount;
}

void InitLogging(const char* log_file, LogDestination destination) {
  CloseLogFile();
  LogSettings& settings = Settings();
  std::lock_guard<std::mutex> lock(g_file_lock);
  settings.destination = destination & (kLogToFile | kLogToStderr);
  if (!WantsFile(settings.destination))
    return;
  settings.file_name = log_file ? log_file : "";
  OpenLogFileLocked(settings);
}

bool EnsureLogFileOpen() {
  LogSettings& settings = Settings();
  std::lock_guard<std::mutex> lock(g_file_lock);
  if (settings.file != nullptr)
    return true;
  if (settings.file_name.empty())
    settings.file_name = kDefaultLogFile;
  if (!WantsFile(settings.destination))
    return true;
  return OpenLogFileLocked(settings);
}

void CloseLogFile() {
  LogSettings& settings = Settings();
  std::lock_guard<std::mutex> lock(g_file_lock);
  if (settings.file == nullptr)
    return;
  std::fclose(settings.file);
  settings.file = nullptr;
}

namespace internal {

void ResetLoggingForTesting() {
  CloseLogFile();
  std::lock_guard<std::mutex> lock(g_file_lock);
  Settings() = LogSettings();
}

}  // namespace internal

}  // namespace pacemeter
