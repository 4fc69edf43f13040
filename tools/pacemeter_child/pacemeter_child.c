/* Stand-in for the benchmark program the launcher starts: prints its
 * argument vector, one argument per line, and exits with status 0. */
#include <stdio.h>

int main(int argc, char** argv) {
  printf("%s: benchmark stand-in started with %d arguments\n", argv[0], argc - 1);
  for (int i = 1; i < argc; ++i) printf("  [%d] %s\n", i, argv[i]);
  return 0;
}
