-- The device database shipped in pacemeter.qbox as "gadget/gadget.db".
--
-- It maps what a machine reports about itself (a processor brand string, an
-- Android model and board, an iOS or Mac model identifier) to a descriptive
-- record. The program opens it read-only and runs one indexed query per
-- lookup; every column a lookup reads is declared here, and every column a
-- lookup filters or joins on has an index.
--
-- Conventions (data/gadget/README.md has the long form):
--   * Text is UTF-8 and never has leading or trailing blanks.
--   * Integers are plain 32-bit integers: the readers use sqlite3_column_int.
--   * Frequencies are in MHz. A 32-bit signed integer cannot hold clock rates
--     in Hz beyond 2.147 GHz, so MHz is the unit of every frequency column.
--   * Row ids are stable: result files may store (kind, id) pairs, so an id is
--     never renumbered or reused.
--
-- The CHECK constraints make the build fail on a bad row instead of shipping
-- it; typeof() rejects a number written with a decimal point or as a word.

-- Processors: x86 processors and the ARM systems-on-chip of the device tables.
CREATE TABLE processors (
  id          INTEGER PRIMARY KEY,
  -- Display name, "Intel Core i7-8700K"; shown instead of the brand string.
  name        TEXT NOT NULL CHECK (name <> '' AND name = trim(name, ' ' || char(9, 10, 11, 12, 13))),
  -- Market segment, plus the core split of hybrid designs.
  description TEXT NOT NULL,
  -- Product series, "Intel Core 8th Gen", "AMD Ryzen 5000 Series"; records with
  -- equal family text are listed together.
  family      TEXT NOT NULL CHECK (family <> ''),
  -- Physical cores and hardware threads of one package.
  cores       INTEGER NOT NULL CHECK (typeof(cores) = 'integer' AND cores > 0),
  threads     INTEGER NOT NULL CHECK (typeof(threads) = 'integer' AND threads >= cores),
  -- MHz: the base clock of x86 processors (of the performance cores on hybrid
  -- designs), the peak clock of the fastest core on ARM systems-on-chip.
  frequency   INTEGER NOT NULL CHECK (typeof(frequency) = 'integer' AND frequency BETWEEN 100 AND 10000),
  -- Vendor code name of the design ("Coffee Lake", "Vermeer") or the part
  -- number of a system-on-chip ("SM8350"); empty when unknown.
  codename    TEXT NOT NULL,
  -- Socket or package ("LGA1700", "AM4", "BGA1744"); empty when unknown or
  -- for systems-on-chip.
  package     TEXT NOT NULL
);
CREATE UNIQUE INDEX processors_name ON processors (name);
CREATE INDEX processors_family ON processors (family);

-- Brand strings as the processor reports them: CPUID leaves 80000002h to
-- 80000004h on x86 ("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz"), the
-- machdep.cpu.brand_string of macOS on Apple silicon ("Apple M1"). Stored
-- without the blanks some processors pad them with; the lookup trims too.
CREATE TABLE processor_identifiers (
  processor_id INTEGER NOT NULL REFERENCES processors (id),
  cpu_brand    TEXT NOT NULL
               CHECK (cpu_brand <> '' AND cpu_brand = trim(cpu_brand, ' ' || char(9, 10, 11, 12, 13)))
);
CREATE UNIQUE INDEX processor_identifiers_cpu_brand ON processor_identifiers (cpu_brand);
CREATE INDEX processor_identifiers_processor_id ON processor_identifiers (processor_id);

-- Android devices: one row per device and system-on-chip, so a phone sold
-- with two chips has two rows.
CREATE TABLE android_devices (
  id                  INTEGER PRIMARY KEY,
  name                TEXT NOT NULL CHECK (name <> '' AND name = trim(name, ' ' || char(9, 10, 11, 12, 13))),
  description         TEXT NOT NULL,
  family              TEXT NOT NULL CHECK (family <> ''),
  processor_id        INTEGER NOT NULL REFERENCES processors (id),
  -- MHz: the peak clock of the fastest core as this device runs its chip.
  processor_frequency INTEGER NOT NULL
                      CHECK (typeof(processor_frequency) = 'integer' AND processor_frequency BETWEEN 100 AND 10000)
);
CREATE INDEX android_devices_family ON android_devices (family);

-- What an Android device reports: its model (Build.MODEL, "SM-G991B") and its
-- board (Build.BOARD). The row with an empty motherboard matches the model on
-- any board; a row with a board wins over it for that board.
CREATE TABLE android_device_identifiers (
  android_device_id INTEGER NOT NULL REFERENCES android_devices (id),
  model             TEXT NOT NULL CHECK (model <> '' AND model = trim(model, ' ' || char(9, 10, 11, 12, 13))),
  motherboard       TEXT NOT NULL CHECK (motherboard = trim(motherboard, ' ' || char(9, 10, 11, 12, 13)))
);
CREATE UNIQUE INDEX android_device_identifiers_model ON android_device_identifiers (model, motherboard);
CREATE INDEX android_device_identifiers_android_device_id ON android_device_identifiers (android_device_id);

-- iOS and iPadOS devices. The chip is named, not linked: processor_name is the
-- name of a processors row.
CREATE TABLE ios_devices (
  id                  INTEGER PRIMARY KEY,
  name                TEXT NOT NULL CHECK (name <> '' AND name = trim(name, ' ' || char(9, 10, 11, 12, 13))),
  description         TEXT NOT NULL,
  family              TEXT NOT NULL CHECK (family <> ''),
  processor_name      TEXT NOT NULL REFERENCES processors (name),
  -- MHz: the peak clock of the fastest core as this device runs its chip.
  processor_frequency INTEGER NOT NULL
                      CHECK (typeof(processor_frequency) = 'integer' AND processor_frequency BETWEEN 100 AND 10000)
);
CREATE INDEX ios_devices_family ON ios_devices (family);

-- Model identifiers as iOS reports them (hw.machine, "iPhone14,2").
CREATE TABLE ios_device_identifiers (
  ios_device_id INTEGER NOT NULL REFERENCES ios_devices (id),
  model         TEXT NOT NULL CHECK (model <> '' AND model = trim(model, ' ' || char(9, 10, 11, 12, 13)))
);
CREATE UNIQUE INDEX ios_device_identifiers_model ON ios_device_identifiers (model);
CREATE INDEX ios_device_identifiers_ios_device_id ON ios_device_identifiers (ios_device_id);

-- Macs: one row per model identifier and processor option, since one model
-- identifier ("MacBookPro16,1") was sold with several processors; the brand
-- string of the processor tells them apart.
CREATE TABLE macs (
  id           INTEGER PRIMARY KEY,
  name         TEXT NOT NULL CHECK (name <> '' AND name = trim(name, ' ' || char(9, 10, 11, 12, 13))),
  description  TEXT NOT NULL,
  family       TEXT NOT NULL CHECK (family <> ''),
  processor_id INTEGER NOT NULL REFERENCES processors (id),
  -- Model identifier as macOS reports it (hw.model, "MacBookPro18,3").
  model        TEXT NOT NULL CHECK (model <> '' AND model = trim(model, ' ' || char(9, 10, 11, 12, 13)))
);
CREATE UNIQUE INDEX macs_model ON macs (model, processor_id);
CREATE INDEX macs_family ON macs (family);
