// Links only when g++ -m32 finds the i386 C libraries the benchmark program
// needs: the main build's check before it starts the 32-bit sub-build.
#define PCRE2_CODE_UNIT_WIDTH 8

#include <bzlib.h>
#include <expat.h>
#include <jansson.h>
#include <pcre2.h>
#include <sqlite3.h>
#include <zstd.h>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <lua5.4/lauxlib.h>
#include <mbedtls/version.h>

int main() {
  lua_State* lua = luaL_newstate();
  if (lua != nullptr)
    lua_close(lua);
  jpeg_compress_struct jpeg;
  jpeg_error_mgr error;
  jpeg.err = jpeg_std_error(&error);
  jpeg_create_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return BZ2_bzlibVersion() && sqlite3_libversion() && jansson_version_str() &&
                 ZSTD_versionNumber() && pcre2_config(PCRE2_CONFIG_VERSION, nullptr) > 0 &&
                 XML_ExpatVersion() && lua != nullptr && mbedtls_version_get_number()
             ? 0
             : 1;
}
