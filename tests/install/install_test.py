#!/usr/bin/env python3
"""The install tree and the Debian package, used the way a user would.

  install_test.py BUILD_DIR CMAKE CPACK

Installs BUILD_DIR into a temporary prefix with `cmake --install`, runs the
launcher through the prefix's bin/pacemeter link, and builds the .deb with
CPack into a temporary folder to read its contents back.
"""
import json
import os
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
        for name in ("pacemeter", "qbox"):
            link = os.path.join(self.prefix, "bin", name)
            self.assertEqual(os.readlink(link), "../lib/pacemeter/" + name)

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
        self.assertIn("usage", done.stderr.lower())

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
    def test_contents(self):
        with tempfile.TemporaryDirectory(prefix="pacemeter-deb-") as out:
            # Built under umask 000: the package's modes must not follow the
            # packager's umask.
            done = run([CPACK, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                        "-B", out], umask=0, timeout=PACK_TIMEOUT)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            self.assertEqual(len(debs), 1, os.listdir(out))
            deb = os.path.join(out, debs[0])
            contents = run(["dpkg-deb", "--contents", deb]).stdout
            entries = {line.split()[5]: line for line in contents.splitlines()}
            for name in ("pacemeter", "pacemeter.qbox", "pacemeter_x86_64", "qbox"):
                self.assertIn("./usr/lib/pacemeter/" + name, entries)
            self.assertIn("-> ../lib/pacemeter/pacemeter", entries["./usr/bin/pacemeter"])
            self.assertIn("-> ../lib/pacemeter/qbox", entries["./usr/bin/qbox"])
            # Folders 0755, programs 0755, other files 0644, whoever built it.
            self.assertEqual(entries["./usr/lib/pacemeter/"].split()[0], "drwxr-xr-x")
            programs = {"./usr/lib/pacemeter/" + name
                        for name in ("pacemeter", "pacemeter_x86_64", "pacemeter_x86_32", "qbox")}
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
            depends = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
            self.assertIn("libc6", depends)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
