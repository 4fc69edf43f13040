# Builds gadget.db from the SQL files of one folder.
#
#   cmake -DSQLITE3=/usr/bin/sqlite3 -DSOURCE_DIR=<folder with build.sql>
#         -DOUTPUT=<path of gadget.db> -P build_db.cmake
#
# The database is written next to OUTPUT under a temporary name and renamed
# only when every statement succeeded, so a failed run leaves no file that
# looks up to date. The test suite runs this script on broken copies of the
# rows to check that they are refused.
foreach(var SQLITE3 SOURCE_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_db.cmake: ${var} is not set")
  endif()
endforeach()

set(temporary "${OUTPUT}.tmp")
file(REMOVE "${temporary}")
execute_process(
  COMMAND "${SQLITE3}" -bail "${temporary}" ".read build.sql"
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE "${temporary}")
  # NOTICE prints SQLite's report as it is; FATAL_ERROR would rewrap it.
  message(NOTICE "${output}")
  message(FATAL_ERROR "gadget.db: sqlite3 failed (${result}) on the rows in ${SOURCE_DIR}")
endif()
file(RENAME "${temporary}" "${OUTPUT}")
