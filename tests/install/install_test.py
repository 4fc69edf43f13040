#!/usr/bin/env python3
"""The install tree and the Debian package, used the way a user would.

  install_test.py BUILD_DIR CMAKE CPACK

Installs BUILD_DIR into a temporary prefix with `cmake --install`, runs the
launcher through the prefix's bin/pacemeter link, and builds the .deb with
CPack into a temporary folder: reads its contents and fields back, checks it
with lintian, renders its manual page with `man -l` and completes with its
bash completion, both from the package's files unpacked (the package is not
installed: that would change this machine; contrib/ansible/test-local.sh
installs and removes it).

lintian, help2man (the manual page), man and bash-completion come with
`scripts/install-deps.sh --test`; a missing one fails the test.
"""
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR, CMAKE, CPACK = sys.argv[1:4]
TIMEOUT = 120
# Packing takes longest: the sanitizer build's programs are several times the
# size of the plain ones, on a machine that may be busy with other tests.
PACK_TIMEOUT = 900


def run(argv, timeout=TIMEOUT, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, timeout=timeout, **kwargs)


def cache_value(name):
    """The value of NAME in BUILD_DIR's CMakeCache.txt, or None."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    return None


# The sanitizer and fuzzing builds make programs several times the size of
# the plain ones, linked against the sanitizer runtimes: only a plain build
# makes the package that ships, so only its size and lintian's verdict count.
INSTRUMENTED = any(cache_value(name) in ("ON", "TRUE", "1")
                   for name in ("PACEMETER_SANITIZE", "PACEMETER_TSAN", "PACEMETER_BUILD_FUZZ"))
PROGRAMS = ("pacemeter", "pacemeter_x86_64", "pacemeter_x86_32", "qbox")


def is_stripped(path):
    """True when the ELF file has neither a symbol table nor debug sections."""
    sections = run(["readelf", "--section-headers", "--wide", path])
    if sections.returncode != 0:
        raise AssertionError(f"readelf {path}: {sections.stderr}")
    names = re.findall(r"\]\s+(\S+)", sections.stdout)
    return not any(name == ".symtab" or name.startswith(".debug_") for name in names)


def cpuinfo_field(name):
    with open("/proc/cpuinfo", encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.split(":", 1)[0].strip() == name:
                return line.split(":", 1)[1].strip()
    return None


class InstallTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="pacemeter-install-")
        cls.prefix = os.path.join(cls.temp.name, "prefix")
        done = run([CMAKE, "--install", BUILD_DIR, "--prefix", cls.prefix])
        if done.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + done.stdout + done.stderr)
        cls.launcher = os.path.join(cls.prefix, "bin", "pacemeter")

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def pacemeter(self, *arguments, launcher=None):
        # Runs are saved in the results database: one of the test's own.
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.temp.name, "data"))
        return run([launcher or self.launcher, *arguments], env=env)

    def test_layout(self):
        private = os.path.join(self.prefix, "lib", "pacemeter")
        for name in ("pacemeter", "pacemeter.qbox", "pacemeter_x86_64", "qbox"):
            self.assertTrue(os.path.isfile(os.path.join(private, name)), name)
        self.assertEqual(os.readlink(os.path.join(self.prefix, "bin", "pacemeter")),
                         "../lib/pacemeter/pacemeter")
        # The archive tool is pacemeter's own, not a command of the system's.
        self.assertEqual(os.listdir(os.path.join(self.prefix, "bin")), ["pacemeter"])
        for name in ("share/doc/pacemeter/copyright", "share/doc/pacemeter/changelog.gz",
                     "share/doc/pacemeter/README.md", "share/man/man1/pacemeter.1.gz",
                     "share/bash-completion/completions/pacemeter"):
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, name)), name)

    def test_readme_is_the_users(self):
        # The installed README tells a user how to run the program and read
        # it; it sends no one to the repository's folders, which the package
        # does not hold.
        with open(os.path.join(self.prefix, "share/doc/pacemeter/README.md"), encoding="utf-8") as f:
            text = f.read()
        for folder in ("scripts/", "contrib/", "docs/", "src/", "tests/", "bench/", "fuzz/"):
            self.assertNotRegex(text, r"(^|[\s`(\[])" + re.escape(folder), folder)
        for topic in ("pacemeter --quick", "Reading the scores", "results.db", "± x%"):
            self.assertIn(topic, text)

    def test_installed_programs_are_stripped(self):
        # The build keeps its programs as linked (debug information and all);
        # what is installed, the 32-bit program too, is stripped.
        installed = [name for name in PROGRAMS
                     if os.path.exists(os.path.join(self.prefix, "lib", "pacemeter", name))]
        self.assertIn("pacemeter_x86_64", installed)
        for name in installed:
            self.assertTrue(is_stripped(os.path.join(self.prefix, "lib", "pacemeter", name)), name)
        self.assertFalse(is_stripped(os.path.join(BUILD_DIR, "bin", "pacemeter_x86_64")))

    def test_sysinfo_names_the_processor(self):
        done = self.pacemeter("--sysinfo")
        self.assertEqual(done.returncode, 0, done.stderr)
        document = json.loads(self.pacemeter("--sysinfo", "--json").stdout)
        entries = {e["key"]: e for e in document["system"]}
        name = entries["sysinfo_processor"]["text"].strip()
        self.assertTrue(name)
        self.assertIn(name, done.stdout)
        # The processor identifier starts with the vendor the kernel reports.
        vendor = cpuinfo_field("vendor_id")
        if vendor:
            self.assertIn(vendor, entries["sysinfo_processorid"]["text"])
            self.assertIn(vendor, done.stdout)

    def test_json_report_counts_the_online_processors(self):
        done = self.pacemeter("--arch", "64", "--sysinfo", "--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        document = json.loads(done.stdout)
        threads = [e for e in document["system"] if e["key"] == "sysinfo_threads"]
        self.assertEqual(len(threads), 1)
        self.assertEqual(threads[0]["integer"], os.sysconf("SC_NPROCESSORS_ONLN"))
        self.assertEqual(document["workloads"], [])

    def test_quick_workload_scores(self):
        done = self.pacemeter("--quick", "--workload", "sha1", "--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        document = json.loads(done.stdout)
        self.assertEqual([w["name"] for w in document["workloads"]], ["sha1"])
        self.assertIsNone(document["workloads"][0]["failure"])
        self.assertGreater(document["scores"]["single"], 0)
        self.assertGreater(document["scores"]["multi"], 0)

    def test_usage_error_comes_from_the_program(self):
        done = self.pacemeter("--bogus")
        self.assertEqual(done.returncode, 2)
        self.assertIn("--bogus", done.stderr)
        self.assertIn("--help", done.stderr)

    def test_missing_architecture(self):
        # A copy of the tree without the 32-bit program, as on a machine
        # where it could not be built.
        copy = os.path.join(self.temp.name, "without-32")
        shutil.copytree(self.prefix, copy, symlinks=True)
        program_32 = os.path.join(copy, "lib", "pacemeter", "pacemeter_x86_32")
        if os.path.exists(program_32):
            os.remove(program_32)
        done = self.pacemeter("--arch", "32", launcher=os.path.join(copy, "bin", "pacemeter"))
        self.assertEqual(done.returncode, 255)
        self.assertIn('No benchmark program for the architecture "32"', " ".join((done.stdout + done.stderr).split()))


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="pacemeter-deb-")
        out = os.path.join(cls.temp.name, "out")
        # Built under umask 000: the package's modes must not follow the
        # packager's umask.
        done = run([CPACK, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", out],
                   umask=0, timeout=PACK_TIMEOUT)
        if done.returncode != 0:
            raise AssertionError("cpack failed:\n" + done.stdout + done.stderr)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"expected one .deb, found {os.listdir(out)}")
        cls.deb = os.path.join(out, debs[0])
        # The package's files, unpacked as dpkg would install them.
        cls.root = os.path.join(cls.temp.name, "root")
        unpacked = run(["dpkg-deb", "--extract", cls.deb, cls.root])
        if unpacked.returncode != 0:
            raise AssertionError("dpkg-deb --extract failed:\n" + unpacked.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def field(self, name):
        return run(["dpkg-deb", "--field", self.deb, name]).stdout.strip()

    def test_contents(self):
        contents = run(["dpkg-deb", "--contents", self.deb]).stdout
        entries = {line.split()[5]: line for line in contents.splitlines()}
        for name in ("pacemeter", "pacemeter.qbox", "pacemeter_x86_64", "qbox"):
            self.assertIn("./usr/lib/pacemeter/" + name, entries)
        self.assertIn("-> ../lib/pacemeter/pacemeter", entries["./usr/bin/pacemeter"])
        self.assertNotIn("./usr/bin/qbox", entries)
        for name in ("./usr/share/doc/pacemeter/copyright", "./usr/share/doc/pacemeter/changelog.gz",
                     "./usr/share/doc/pacemeter/README.md", "./usr/share/man/man1/pacemeter.1.gz",
                     "./usr/share/bash-completion/completions/pacemeter"):
            self.assertIn(name, entries)
        # Folders 0755, programs 0755, other files 0644, whoever built it.
        self.assertEqual(entries["./usr/lib/pacemeter/"].split()[0], "drwxr-xr-x")
        programs = {"./usr/lib/pacemeter/" + name for name in PROGRAMS}
        for name, line in entries.items():
            mode = line.split()[0]
            if mode.startswith("l"):
                continue
            if name.endswith("/"):
                expected = "drwxr-xr-x"
            elif name in programs:
                expected = "-rwxr-xr-x"
            else:
                expected = "-rw-r--r--"
            self.assertEqual(mode, expected, line)
        for name in PROGRAMS:
            path = os.path.join(self.root, "usr", "lib", "pacemeter", name)
            if os.path.exists(path):
                self.assertTrue(is_stripped(path), name)

    def test_fields(self):
        self.assertIn("libc6", self.field("Depends"))
        # A person and an address, a web address: the package's own, never
        # a placeholder on this machine.
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>$")
        self.assertNotIn("localhost", self.field("Maintainer"))
        self.assertRegex(self.field("Homepage"), r"^https://[^/\s]+\.[a-z]+/")
        # The changelog's latest entry is this version.
        with gzip.open(os.path.join(self.root, "usr/share/doc/pacemeter/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertEqual(first.split()[:2], ["pacemeter", f"({self.field('Version')})"])

    @unittest.skipIf(INSTRUMENTED, "a sanitizer or fuzzing build: its programs are not the ones that ship")
    def test_installed_size(self):
        # Installed-Size counts KiB; under 20 MB installed, the libraries the
        # workloads wrap included (both programs link them statically).
        size_kib = int(self.field("Installed-Size"))
        self.assertLess(size_kib * 1024, 20_000_000)
        on_disk = sum(os.lstat(os.path.join(folder, name)).st_size
                      for folder, _, names in os.walk(self.root) for name in names)
        self.assertLess(on_disk, 20_000_000)
        # Roughly what dpkg will put in place.
        self.assertLess(abs(size_kib * 1024 - on_disk), 256 * 1024)

    @unittest.skipIf(INSTRUMENTED, "a sanitizer or fuzzing build: its programs are not the ones that ship")
    def test_lintian_finds_no_error(self):
        lintian = shutil.which("lintian")
        self.assertIsNotNone(lintian, "lintian is missing: scripts/install-deps.sh --test")
        done = run([lintian, "--no-cfg", self.deb], timeout=PACK_TIMEOUT)
        errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], done.stdout + done.stderr)
        # Status 0: no error and lintian itself ran to the end.
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # The package overrides only what the build does on purpose
        # (packaging/lintian-overrides): static linking.
        shown = run([lintian, "--no-cfg", "--show-overrides", self.deb], timeout=PACK_TIMEOUT)
        overridden = {line.split()[2] for line in shown.stdout.splitlines() if line.startswith("O:")}
        self.assertLessEqual(overridden, {"embedded-library", "statically-linked-binary"},
                             shown.stdout)

    def test_manual_page_renders(self):
        page = os.path.join(self.root, "usr/share/man/man1/pacemeter.1.gz")
        env = dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat", LC_ALL="C.UTF-8")
        done = run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        text = re.sub(".\b", "", done.stdout)
        # Made from the help: the name line, every option, the program's name
        # as a user types it (not the build's path).
        self.assertRegex(text, r"pacemeter - processor benchmark for Linux on x86")
        for option in ("--workload", "--threads", "--arch", "--no-save", "--label", "--html"):
            self.assertIn(option, text)
        self.assertNotIn(BUILD_DIR, text)
        self.assertIn(self.field("Version"), text)
        # The sections a reader looks for, in the order help2man puts them.
        headings = re.findall(r"^([A-Z][A-Z ]+)$", text, re.MULTILINE)
        expected = ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "ENVIRONMENT", "FILES",
                    "EXAMPLES"]
        self.assertEqual([h for h in headings if h in expected], expected, headings)
        self.assertRegex(text, r"XDG_DATA_HOME[\s\S]*NO_COLOR[\s\S]*TERM")
        self.assertIn("pacemeter/results.db", text)
        exit_status = text[text.index("\nEXIT STATUS\n"):text.index("\nENVIRONMENT\n")]
        for status in ("0", "1", "2", "128+N", "127", "255"):
            self.assertRegex(exit_status, r"\n {4,}" + re.escape(status) + r" {2,}[A-Z]", status)
        # --version's further lines (the commit) stay out of the page.
        self.assertNotIn("Commit:", text)
        # The help's "±" stays one (the UTF-8 rendering), never "??".
        self.assertRegex(text, r"within +±PCT%")
        self.assertRegex(text, r'"± +x%"')
        self.assertNotIn("??", text)
        # On an ASCII terminal the same page says "+-".
        ascii_env = dict(env, LC_ALL="C")
        ascii_text = re.sub(".\b", "", run(["man", "-l", page], env=ascii_env).stdout)
        self.assertRegex(ascii_text, r"within +\+-PCT%")

    def complete(self, *words):
        """COMPREPLY of the packaged completion for the words typed, the last
        one being completed, with the packaged pacemeter first on PATH."""
        script = os.path.join(self.root, "usr/share/bash-completion/completions/pacemeter")
        words_text = " ".join("'" + w.replace("'", "'\\''") + "'" for w in words)
        program = f"""
            source {script!r}
            COMP_WORDS=(pacemeter {words_text})
            COMP_CWORD={len(words)}
            COMP_LINE="${{COMP_WORDS[*]}}"
            COMP_POINT=${{#COMP_LINE}}
            _pacemeter pacemeter "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
            printf '%s\\n' "${{COMPREPLY[@]}}"
        """
        env = dict(os.environ, PATH=os.path.join(self.root, "usr", "bin") + os.pathsep + os.environ["PATH"],
                   XDG_DATA_HOME=os.path.join(self.temp.name, "data"))
        done = run(["bash", "--norc", "--noprofile", "-c", program], env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        return sorted(line for line in done.stdout.splitlines() if line)

    def test_completion(self):
        launcher = os.path.join(self.root, "usr", "bin", "pacemeter")
        listed = run([launcher, "--list-workloads"])
        self.assertEqual(listed.returncode, 0, listed.stderr)
        workloads = sorted(line.split()[0] for line in listed.stdout.splitlines() if line.strip())
        self.assertIn("sha1", workloads)
        spaced = os.path.join(self.temp.name, "my run.json")
        with open(spaced, "w") as f:
            f.write("{}")
        cases = [
            (("--workload", ""), workloads),
            (("--workload", "sh"), [w for w in workloads if w.startswith("sh")]),
            (("--workload", "=", ""), workloads),
            (("--quick", "--workload", "sha1", "--workload", ""), workloads),
            (("--thr",), ["--threads"]),
            (("--arch", ""), ["32", "64"]),
            (("--machine", ""), ["this"]),
            (("--threads", ""), []),
            (("--no-s",), ["--no-save"]),
            # A file name with a blank is one name.
            (("--import", spaced[:-6]), [spaced]),
            (("--results-db", "=", spaced[:-6]), [spaced]),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(self.complete(*words), expected)
        # Every option of the help completes from "--".
        options = self.complete("--")
        for option in ("--arch", "--sysinfo", "--workload", "--threads", "--label", "--no-save",
                       "--history", "--help", "--version"):
            self.assertIn(option, options)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
