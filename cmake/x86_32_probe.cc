// Links only when g++ -m32 finds the i386 C libraries the benchmark program
// needs: the main build's check before it starts the 32-bit sub-build.
#include <bzlib.h>
#include <jansson.h>
#include <sqlite3.h>

int main() {
  return BZ2_bzlibVersion() && sqlite3_libversion() && jansson_version_str() ? 0 : 1;
}
