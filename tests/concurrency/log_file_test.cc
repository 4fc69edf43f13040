// Records from several threads into one log file: the first records open the
// file while other threads log, and every record lands whole, once, in its
// thread's order. Built and run under ThreadSanitizer too (label
// "concurrency").
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/logging.h"
#include "tests/support/test_util.h"

namespace pacemeter {

namespace {

TEST(ConcurrentLoggingTest, RecordsFromSeveralThreadsLandWholeInOneFile) {
  constexpr int kThreads = 8;
  constexpr int kRecords = 200;
  internal::ResetLoggingForTesting();
  test::TempDir dir;
  const std::string path = dir.str() + "/debug.log";
  // Every prefix item, so that each thread also reads the clock and its id.
  SetLogItems(true, true, true, true);
  InitLogging(path.c_str(), kLogToFile);
  CloseLogFile();  // the threads' first records open it again

  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&start, i] {
      start.arrive_and_wait();
      for (int n = 0; n < kRecords; ++n)
        PM_LOG(kLogWarning) << "thread " << i << " record " << n;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  CloseLogFile();
  internal::ResetLoggingForTesting();

  std::istringstream log(test::ReadFile(path));
  std::vector<int> next(kThreads, 0);
  std::string line;
  int lines = 0;
  while (std::getline(log, line)) {
    ++lines;
    SCOPED_TRACE(line);
    const size_t text = line.find("] thread ");
    ASSERT_EQ(line.front(), '[');
    ASSERT_NE(text, std::string::npos);
    EXPECT_NE(line.find(":WARNING:tests/concurrency/log_file_test.cc("), std::string::npos);
    std::istringstream fields(line.substr(text + 2));
    std::string thread_word, record_word;
    int thread = -1, record = -1;
    fields >> thread_word >> thread >> record_word >> record;
    ASSERT_TRUE(fields.eof() && thread >= 0 && thread < kThreads) << "torn record";
    EXPECT_EQ(record, next[thread]++) << "a record of thread " << thread << " lost or reordered";
  }
  EXPECT_EQ(lines, kThreads * kRecords);
}

}  // namespace

}  // namespace pacemeter
