// Links only when g++ -m32 finds the i386 C libraries the benchmark program
// needs: the main build's check before it starts the 32-bit sub-build.
#define PCRE2_CODE_UNIT_WIDTH 8

#include <bzlib.h>
#include <jansson.h>
#include <pcre2.h>
#include <sqlite3.h>
#include <zstd.h>

int main() {
  return BZ2_bzlibVersion() && sqlite3_libversion() && jansson_version_str() &&
                 ZSTD_versionNumber() && pcre2_config(PCRE2_CONFIG_VERSION, nullptr) > 0
             ? 0
             : 1;
}
