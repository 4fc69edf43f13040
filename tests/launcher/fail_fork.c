/* Preloaded into the launcher to make every fork fail as a system that is
 * out of processes would. */
#include <errno.h>
#include <sys/types.h>

pid_t fork(void) {
  errno = EAGAIN;
  return -1;
}
