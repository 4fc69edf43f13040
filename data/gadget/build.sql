-- Turns the schema and the rows of this folder into gadget.db. Run from this
-- folder on an empty database by build_db.cmake:
--   sqlite3 -bail gadget.db.tmp ".read build.sql"
-- Any error (a constraint a row breaks, a typo in a statement) ends the run
-- with a non-zero status, so a bad row fails the build instead of shipping.
.bail on
-- Checked while the rows go in; the program never writes the database.
PRAGMA foreign_keys = ON;
PRAGMA page_size = 4096;
BEGIN;
.read schema.sql
.read processors.sql
.read processor_identifiers.sql
.read android_devices.sql
.read android_device_identifiers.sql
.read ios_devices.sql
.read ios_device_identifiers.sql
.read macs.sql
COMMIT;
-- Rewrites the file in one pass: no free pages, the same bytes for the same
-- rows and SQLite version.
VACUUM;
