#!/usr/bin/env bash
# Runs the playbook against this machine alone, over a local connection:
# builds the .deb with CPack from a build folder, installs it here with the
# playbook, runs a quick benchmark, imports the result into a throw-away
# results database and writes the report, then checks what came out.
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

echo "== running the playbook on localhost with $(basename "$deb")"
# Debian's own python3 has the apt bindings the apt module needs.
ansible-playbook -i localhost, -c local "$here/pacemeter.yml" \
  -e "pacemeter_deb=$deb" -e pacemeter_quick=true -e "pacemeter_become=$become" \
  -e "pacemeter_results_dir=$work/results" -e "pacemeter_results_db=$work/results.db" \
  -e "pacemeter_control_command=/usr/bin/pacemeter" \
  -e ansible_python_interpreter=/usr/bin/python3

echo "== checking the result, the database and the report"
result=$work/results/localhost.json
/usr/bin/python3 - "$result" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
assert document["format"] == 1, document.get("format")
assert document["workloads"], "no workloads in the result"
assert document["scores"]["single"] is not None, "no summary score"
print("result:", document["program"]["version"], document["scores"])
PY
history=$(/usr/bin/pacemeter --history --results-db "$work/results.db")
echo "$history"
[ "$(grep -c . <<<"$history")" -ge 1 ] || { echo "the imported run is not in the database" >&2; exit 1; }
report=$work/results/report.html
grep -q '<!DOCTYPE html>' "$report" || { echo "no report at $report" >&2; exit 1; }
processor=$(/usr/bin/python3 -c 'import json,sys,html; d=json.load(open(sys.argv[1])); print(html.escape(next(e["text"] for e in d["system"] if e["key"] == "sysinfo_processor"), quote=True).replace("&#x27;", "&#39;"))' "$result")
grep -qF "$processor" "$report" || { echo "the report does not name the processor: $processor" >&2; exit 1; }
echo "test-local: passed"
