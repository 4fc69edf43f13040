/* A stand-in child for the launcher tests. It appends its whole argument
 * vector, each argument ended by a NUL byte, to the file named by
 * PACEMETER_TEST_RECORD, then ends as PACEMETER_TEST_EXIT says: a number is
 * the exit status, "KILL" kills the process with SIGKILL.
 *
 * Two more ways wait for a signal, for a minute at most (then SIGALRM ends it):
 * "CATCH" catches SIGTERM, SIGHUP and SIGINT, records "caught <n>" and exits
 * with 40 + n; "WAIT" leaves every disposition as it found it, so such a
 * signal ends it. Both first record "blocked <n>" for every signal blocked
 * when it started, then "ready". */
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int record_fd = -1;

static void Record(const char* entry) {
  if (record_fd >= 0 && write(record_fd, entry, strlen(entry) + 1) < 0)
    _exit(101);
}

/* Records `label` followed by the number, as "caught 15". */
static void RecordNumber(const char* label, int number) {
  char entry[32];
  size_t length = strlen(label);
  memcpy(entry, label, length);
  entry[length++] = ' ';
  if (number >= 10)
    entry[length++] = (char)('0' + number / 10);
  entry[length++] = (char)('0' + number % 10);
  entry[length] = '\0';
  Record(entry);
}

static volatile sig_atomic_t caught = 0;

static void Catch(int sig) {
  caught = sig;
}

static int AwaitSignal(int catching) {
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, NULL, &blocked);
  for (int sig = 1; sig < 32; ++sig) {
    if (sigismember(&blocked, sig))
      RecordNumber("blocked", sig);
  }
  const int watched[] = {SIGTERM, SIGHUP, SIGINT};
  sigset_t mask = blocked;
  if (catching) {
    for (size_t i = 0; i < sizeof watched / sizeof watched[0]; ++i) {
      struct sigaction action;
      memset(&action, 0, sizeof action);
      action.sa_handler = Catch;
      sigaction(watched[i], &action, NULL);
      sigaddset(&mask, watched[i]);
    }
    /* Blocked until sigsuspend, so a signal cannot slip in between the test
     * of `caught` and the wait. */
    sigprocmask(SIG_SETMASK, &mask, NULL);
  }
  alarm(60);
  Record("ready");
  while (!caught)
    sigsuspend(&blocked);
  RecordNumber("caught", caught);
  return 40 + caught;
}

int main(int argc, char** argv) {
  const char* record = getenv("PACEMETER_TEST_RECORD");
  if (record) {
    record_fd = open(record, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (record_fd < 0)
      return 100;
    for (int i = 0; i < argc; ++i)
      Record(argv[i]);
  }
  const char* how = getenv("PACEMETER_TEST_EXIT");
  if (how && strcmp(how, "KILL") == 0)
    raise(SIGKILL);
  if (how && strcmp(how, "CATCH") == 0)
    return AwaitSignal(1);
  if (how && strcmp(how, "WAIT") == 0)
    return AwaitSignal(0);
  return how ? atoi(how) : 0;
}
