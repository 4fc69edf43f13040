# The 32-bit benchmark program, pacemeter_x86_32, for `pacemeter --arch 32`.
#
# In 32-bit builds (the "x86-32" preset, or the sub-build below) the benchmark
# program is linked statically: the launcher and the .deb stay 64-bit, and a
# static program needs none of Debian's i386 runtime packages (libc6:i386,
# libstdc++6:i386, libbz2, libsqlite3, libjansson, libzstd, libpcre2,
# liblua5.4, libexpat, libjpeg62-turbo, libmbedcrypto) on the machines that
# run it.
#
# In the main 64-bit build, the same source tree is configured a second time
# with cmake/toolchains/i686-linux-gnu.cmake into build/x86-32/, only the
# benchmark program is built there, and it is copied beside the launcher as
# build/bin/pacemeter_x86_32 (installed and packaged from there). A check
# first links a probe with g++ -m32 against the i386 bzip2, SQLite, jansson,
# zstd, PCRE2, Lua, Expat, libjpeg and Mbed TLS; when that fails, one line
# says so and the build goes on without the 32-bit program
# (scripts/install-deps.sh installs what it needs).
if(PACEMETER_ARCH_BITS EQUAL 32 AND NOT PACEMETER_INSTRUMENTED AND PACEMETER_bz2_ARCHIVE
   AND PACEMETER_sqlite3_ARCHIVE AND PACEMETER_jansson_ARCHIVE AND PACEMETER_zstd_ARCHIVE
   AND PACEMETER_pcre2_ARCHIVE AND PACEMETER_lua_ARCHIVE AND PACEMETER_expat_ARCHIVE
   AND PACEMETER_jpeg_ARCHIVE AND PACEMETER_mbedcrypto_ARCHIVE)
  target_link_options(${PACEMETER_BENCHMARK_PROGRAM} PRIVATE -static)
endif()

option(PACEMETER_BUILD_X86_32 "Build pacemeter_x86_32 beside the 64-bit programs" ON)
if(NOT PACEMETER_BUILD_X86_32 OR CMAKE_CROSSCOMPILING OR PACEMETER_INSTRUMENTED
   OR NOT PACEMETER_ARCH_BITS EQUAL 64 OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

# Asked again at every configure run, so installing the packages later is
# enough to get the program.
unset(PACEMETER_X86_32_LINKS CACHE)
try_compile(PACEMETER_X86_32_LINKS ${CMAKE_BINARY_DIR}/CMakeFiles/x86-32-probe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/x86_32_probe.cc
  COMPILE_DEFINITIONS -m32
  LINK_OPTIONS -m32 -static
  LINK_LIBRARIES bz2 sqlite3 jansson zstd pcre2-8 lua5.4 expat jpeg mbedcrypto
  OUTPUT_VARIABLE probe_output)
if(NOT PACEMETER_X86_32_LINKS)
  message(STATUS "pacemeter_x86_32 is not built: g++ -m32 cannot link the i386 bzip2, SQLite, "
                 "jansson, zstd, PCRE2, Lua, Expat, libjpeg and Mbed TLS libraries "
                 "(scripts/install-deps.sh installs them)")
  return()
endif()

include(ExternalProject)
# Under make the sub-build shares the main build's job slots.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(build_command "$(MAKE)" pacemeter_x86_32)
else()
  set(build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target pacemeter_x86_32)
endif()
set(PACEMETER_X86_32_BUILD_DIR ${CMAKE_BINARY_DIR}/x86-32)
ExternalProject_Add(pacemeter_x86_32_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PACEMETER_X86_32_BUILD_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/i686-linux-gnu.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DPACEMETER_BUILD_TESTS=OFF
    -DPACEMETER_BUILD_BENCH=OFF
    -DPACEMETER_BUILD_FUZZ=OFF
  BUILD_COMMAND ${build_command}
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/bin/pacemeter_x86_32
                  ${PACEMETER_BIN_DIR}/pacemeter_x86_32
  # The sub-build knows best what is out of date in it.
  BUILD_ALWAYS ON
  # Its configure output goes to a log file, shown when it fails.
  LOG_CONFIGURE ON
  LOG_OUTPUT_ON_FAILURE ON)
