// A process that saves runs into a results database the moment it is
// released, for the test of several processes saving at once.
//
//   results_saver DATABASE SEED COUNT
//
// Writes "r" to standard output when it is ready, then waits for the end of
// standard input (the test closes the pipe for all savers at once), then
// saves COUNT runs whose single score is SEED * 1000 + i, each through its
// own ResultsStore as separate runs of the program would. Status 0 when all
// were saved; otherwise the store's error on standard error and status 1.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "benchmark/program/commands.h"
#include "tests/support/result_fixture.h"

int main(int argc, char** argv) {
  if (argc != 4)
    return 2;
  std::string database = argv[1];
  int seed = std::atoi(argv[2]);
  int count = std::atoi(argv[3]);
  if (write(STDOUT_FILENO, "r", 1) != 1)
    return 2;
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  for (int i = 0; i < count; ++i) {
    pacemeter::JsonObject run = pacemeter::test::ResultObject({.single = seed * 1000.0 + i});
    if (!pacemeter::benchmark::SaveRun(database, run, std::cerr))
      return 1;
  }
  return 0;
}
