// Entry point of the benchmark program: everything it does is
// benchmark/program/run_program.h.
#include "benchmark/program/run_program.h"

int main(int argc, char** argv) {
  return pacemeter::benchmark::ProgramMain(argc, argv);
}
