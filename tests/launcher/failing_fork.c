/* Preloaded into the launcher by launcher_messages_test: every fork fails
 * the way it does when the process limit is reached, so the launcher's
 * "child not created" path can be run for real. */
#include <errno.h>
#include <sys/types.h>

pid_t fork(void) {
  errno = EAGAIN;
  return -1;
}
