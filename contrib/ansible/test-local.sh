#!/usr/bin/env bash
# Runs the playbook against this machine alone, over a local connection:
# builds the .deb with CPack from a build folder, installs it here with the
# playbook, runs a quick benchmark, imports the result into a throw-away
# results database and writes the report, then checks what came out.
#
# The inventory names this machine five times: "localhost", three names that
# read alike as file names ("a b", "a/b", "a_b") and one that Ansible would
# run as a command on the control machine if the playbook templated it
# ({{ lookup('pipe', ...) }}). Every name must keep a result of its own,
# labelled with the name as written, and the command must not run. The hosts
# run with --no-save: nothing lands in their own results database (here
# XDG_DATA_HOME points into the test's folder). A second run, whose benchmark
# fails, must leave no copy of the package on the host, and with
# pacemeter_remove_package=true no package either.
#
#   contrib/ansible/test-local.sh [BUILD_DIR]     (default: build)
#
# Needs Debian's ansible package (apt-get install ansible) and root or sudo
# (the package is installed with apt). A pacemeter package that was not
# installed before is removed again at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)

if ! command -v ansible-playbook >/dev/null; then
  echo "ansible-playbook is missing: apt-get install ansible" >&2
  exit 1
fi
become=true
[ "$(id -u)" -eq 0 ] && become=false

work=$(mktemp -d "${TMPDIR:-/tmp}/pacemeter-ansible-XXXXXX")
installed_before=false
dpkg-query -W -f='${Status}' pacemeter 2>/dev/null | grep -q 'ok installed' && installed_before=true
cleanup() {
  if [ "$installed_before" = false ] && dpkg-query -W -f='${Status}' pacemeter 2>/dev/null | grep -q 'ok installed'; then
    if [ "$become" = true ]; then sudo apt-get remove -y -qq pacemeter; else apt-get remove -y -qq pacemeter; fi >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package from $build_dir"
cmake --build "$build_dir" -j "$(nproc)" >/dev/null
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)

marker=$work/the-host-name-ran
cat >"$work/inventory.yml" <<EOF
all:
  vars:
    ansible_connection: local
    # Debian's own python3 has the apt bindings the apt module needs.
    ansible_python_interpreter: /usr/bin/python3
  hosts:
    localhost: {}
    "a b": {}
    "a/b": {}
    "a_b": {}
    "{{ lookup('pipe', 'touch $marker') }}": {}
EOF
hosts=5
host_data=$work/host-data
playbook() {
  # One host at a time: they all install and benchmark on this machine.
  XDG_DATA_HOME=$host_data ansible-playbook --forks 1 "$here/pacemeter.yml" \
    -e "pacemeter_deb=$deb" -e pacemeter_quick=true -e "pacemeter_become=$become" \
    -e "pacemeter_results_dir=$work/results" -e "pacemeter_results_db=$work/results.db" \
    -e "pacemeter_control_command=/usr/bin/pacemeter" "$@"
}

echo "== running the playbook on this machine as $hosts hosts with $(basename "$deb")"
playbook -i "$work/inventory.yml"

echo "== checking the results, the database and the report"
[ ! -e "$marker" ] || { echo "a host name ran as a command on the control machine" >&2; exit 1; }
results=("$work"/results/*.json)
[ "${#results[@]}" -eq "$hosts" ] ||
  { echo "expected $hosts result files, found: ${results[*]##*/}" >&2; exit 1; }
/usr/bin/python3 - "$marker" "${results[@]}" <<'PY'
import json, sys
marker, paths = sys.argv[1], sys.argv[2:]
labels = set()
for path in paths:
    document = json.load(open(path))
    assert document["format"] == 4, (path, document.get("format"))
    assert document["workloads"], path + ": no workloads in the result"
    assert document["scores"]["single"] is not None, path + ": no summary score"
    labels.add(document["label"])
    print("result:", path.rsplit("/", 1)[1], repr(document["label"]), document["scores"])
# Each run is labelled with its host's inventory name, exactly as written.
names = {"localhost", "a b", "a/b", "a_b", "{{ lookup('pipe', 'touch %s') }}" % marker}
assert labels == names, ("labels", sorted(labels), "inventory names", sorted(names))
PY
# --no-save: the hosts' own results database stays empty.
if [ -e "$host_data/pacemeter/results.db" ]; then
  saved=$(/usr/bin/python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM runs").fetchone()[0])' "$host_data/pacemeter/results.db")
  [ "$saved" -eq 0 ] || { echo "$saved runs saved on the host despite --no-save" >&2; exit 1; }
fi
/usr/bin/pacemeter --history --results-db "$work/results.db"
runs=$(/usr/bin/python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM runs").fetchone()[0])' "$work/results.db")
[ "$runs" -eq "$hosts" ] || { echo "$runs runs in the database, not $hosts" >&2; exit 1; }
report=$work/results/report.html
grep -q '<!DOCTYPE html>' "$report" || { echo "no report at $report" >&2; exit 1; }
processor=$(/usr/bin/python3 -c 'import json,sys,html; d=json.load(open(sys.argv[1])); print(html.escape(next(e["text"] for e in d["system"] if e["key"] == "sysinfo_processor"), quote=True).replace("&#x27;", "&#39;"))' "${results[0]}")
grep -qF "$processor" "$report" || { echo "the report does not name the processor: $processor" >&2; exit 1; }

echo "== a host whose benchmark fails keeps no copy of the package"
copies() { find /tmp "${TMPDIR:-/tmp}" -maxdepth 2 -path '*/pacemeter-*/pacemeter.deb' 2>/dev/null | sort -u; }
before=$(copies)
# The package is removed too, unless it was here before the test.
remove=false
[ "$installed_before" = true ] || remove=true
if playbook -i localhost, -c local -e ansible_python_interpreter=/usr/bin/python3 \
    -e "pacemeter_remove_package=$remove" \
    -e '{"pacemeter_extra_args": ["--no-such-option"]}' >"$work/failing.log" 2>&1; then
  echo "the playbook passed with a benchmark that fails" >&2
  exit 1
fi
grep -q 'no-such-option' "$work/failing.log" ||
  { cat "$work/failing.log" >&2; echo "the playbook failed before the benchmark ran" >&2; exit 1; }
[ "$(copies)" = "$before" ] || { echo "left on the host: $(copies)" >&2; exit 1; }
if [ "$remove" = true ]; then
  ! dpkg-query -W -f='${Status}' pacemeter 2>/dev/null | grep -q 'ok installed' ||
    { echo "pacemeter_remove_package=true left the package installed" >&2; exit 1; }
else
  echo "(pacemeter was installed before the test: its removal is not tried)"
fi
echo "test-local: passed"
