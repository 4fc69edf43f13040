/* A stand-in child for the launcher tests. It appends its whole argument
 * vector, each argument ended by a NUL byte, to the file named by
 * PACEMETER_TEST_RECORD, then ends as PACEMETER_TEST_EXIT says: a number is
 * the exit status, "KILL" kills the process with SIGKILL. */
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  const char* record = getenv("PACEMETER_TEST_RECORD");
  if (record) {
    int fd = open(record, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 100;
    for (int i = 0; i < argc; ++i) {
      if (write(fd, argv[i], strlen(argv[i]) + 1) < 0) return 101;
    }
    close(fd);
  }
  const char* how = getenv("PACEMETER_TEST_EXIT");
  if (how && strcmp(how, "KILL") == 0) raise(SIGKILL);
  return how ? atoi(how) : 0;
}
