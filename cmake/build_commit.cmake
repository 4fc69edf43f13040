# Writes the commit the program is built from into a header, for --version:
#
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<header> [-DGIT=<git>] -P build_commit.cmake
#     -> #define PACEMETER_BUILD_COMMIT "05125a2c3f1e-dirty"
#
# Run at every build (src/benchmark/program/CMakeLists.txt), so the commit
# follows new commits and edits without configuring again; the header is
# rewritten only when its text changes, so an unchanged tree rebuilds
# nothing. Outside a git checkout of this very tree (a source archive, even
# one unpacked inside another repository), without git, or when git refuses
# the tree (another user's checkout), the commit is "unknown": the build
# never fails for it.
cmake_minimum_required(VERSION 3.25)
set(commit unknown)
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --show-toplevel
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE top RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    file(REAL_PATH "${SOURCE_DIR}" source_real)
    file(REAL_PATH "${top}" top_real)
  endif()
  if(NOT failed AND source_real STREQUAL top_real)
    execute_process(COMMAND "${GIT}" describe --always --dirty --abbrev=12
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE described RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A tag name is the project's own text, but it ends up in a C string.
    if(NOT failed AND described MATCHES "^[A-Za-z0-9._+/-]+$")
      set(commit "${described}")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}"
     CONTENT "// Made by cmake/build_commit.cmake at build time.\n#define PACEMETER_BUILD_COMMIT \"@commit@\"\n"
     @ONLY)
