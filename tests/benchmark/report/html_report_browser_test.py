#!/usr/bin/env python3
"""The results report in a real browser.

Renders the report of the fixture documents in tests/data/results with the
render_report program, loads it in headless Chromium (Debian's chromium and
chromium-driver, driven by python3-selenium) at a desktop size (1280x800)
and a phone size (390x844), and checks from the page's own geometry that:
  - every workload and the summary have a bar per run and phase, labelled
    with the run and the score, bar lengths in proportion to the scores, the
    labels inside their chart;
  - failed workloads and phases that did not run are text, not bars;
  - nothing sticks out of the page or overflows its box (only the tables'
    own boxes may scroll sideways, and at the desktop size not even those);
  - a document's markup stays text and the page runs no script;
  - the browser's console shows no error.
Full-page screenshots and a printed PDF are kept in --artifacts.

Exits 77 (reported by CTest as skipped) with the reason on standard output
when python3-selenium, Chromium or its driver is missing or Chromium cannot
start; 1 on any failed check.
"""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

RUNS = [
    ("#1 2026-12-10 09:15 (x86_64)", "laptop-1.json"),
    ("#2 2026-12-13 04:12 (x86_64)", "laptop-2.json"),
    ("server 2026-12-12 21:40 (x86_64)", "server.json"),
]
VIEWPORTS = [("desktop", 1280, 800, False), ("phone", 390, 844, True)]
# The server's board name as its document has it; the page must show it as is.
HOSTILE_BOARD = 'Amazon EC2 <script>alert("board")</script> & Co'

# Everything the checks need from the page, in one call.
COLLECT = r"""
const describe = (el) => el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') +
    (el.className && typeof el.className === 'string' ? '.' + el.className.trim().replace(/\s+/g, '.') : '');
const scrolls = (el) => ['auto', 'scroll'].includes(getComputedStyle(el).overflowX);
const insideScroller = (el) => {
  for (let p = el.parentElement; p; p = p.parentElement) if (scrolls(p)) return true;
  return false;
};
const viewport = document.documentElement.clientWidth;
const problems = [];
if (document.documentElement.scrollWidth > viewport)
  problems.push(`page is ${document.documentElement.scrollWidth}px wide in a ${viewport}px viewport`);
const scrolling = [];
for (const el of document.body.querySelectorAll('*')) {
  if (!(el instanceof HTMLElement)) continue;
  const box = el.getBoundingClientRect();
  if (box.width === 0) continue;
  if (!insideScroller(el) && (box.left < -0.5 || box.right > viewport + 0.5))
    problems.push(`${describe(el)} spans ${box.left}..${box.right}px of ${viewport}px`);
  if (el.clientWidth > 0 && el.scrollWidth > el.clientWidth + 1) {
    if (scrolls(el)) scrolling.push(describe(el));
    else problems.push(`${describe(el)} overflows: ${el.scrollWidth}px in ${el.clientWidth}px`);
  }
}
for (const text of document.querySelectorAll('figure.chart svg text')) {
  const svg = text.ownerSVGElement.getBoundingClientRect();
  const box = text.getBoundingClientRect();
  if (box.left < svg.left - 0.5 || box.right > svg.right + 0.5)
    problems.push(`chart text cut off: "${text.firstChild.textContent}"`);
}
const textOf = (el) => el ? (el.firstChild ? el.firstChild.textContent : '') : null;
const charts = [...document.querySelectorAll('figure.chart')].map((figure) => ({
  workload: figure.dataset.workload,
  runs: [...figure.querySelectorAll('g.run')].map((group) => {
    const run = {index: Number(group.dataset.run), label: textOf(group.querySelector('.run-label')),
                 failed: textOf(group.querySelector('.failed')),
                 missing: [...group.querySelectorAll('.missing')].map((t) => t.textContent),
                 bars: {}};
    for (const phase of ['single', 'multi']) {
      const bar = group.querySelector(`rect.bar.${phase}`);
      if (!bar) continue;
      const box = bar.getBoundingClientRect();
      const score = group.querySelector(`text.score.${phase}`);
      const scoreBox = score.getBoundingClientRect();
      run.bars[phase] = {width: box.width, height: box.height, right: box.right,
                         score: score.textContent, scoreLeft: scoreBox.left};
    }
    return run;
  }),
}));
const board = [...document.querySelectorAll('#system tr')].find(
    (row) => row.querySelector('th') && row.querySelector('th').textContent === 'Motherboard');
return {problems, scrolling, charts, scripts: document.querySelectorAll('script').length,
        board: board ? board.lastElementChild.textContent : null,
        height: document.documentElement.scrollHeight};
"""


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def expected_charts(documents):
    """workload -> list per run of {"failed": bool, "single": score|None, "multi": score|None}."""
    charts = {"summary": []}
    names = []
    for document in documents:
        for workload in document["workloads"]:
            if workload["name"] not in names:
                names.append(workload["name"])
    for document in documents:
        charts["summary"].append({"failed": False, "single": document["scores"]["single"],
                                  "multi": document["scores"]["multi"]})
        by_name = {w["name"]: w for w in document["workloads"]}
        for name in names:
            workload = by_name.get(name)
            charts.setdefault(name, []).append({
                "failed": bool(workload and workload["failure"]),
                "single": workload and workload["single"] and workload["single"]["score"],
                "multi": workload and workload["multi"] and workload["multi"]["score"],
            })
    return charts


def check_charts(page, documents, failures, where):
    expected = expected_charts(documents)
    drawn = {chart["workload"]: chart["runs"] for chart in page["charts"]}
    if set(drawn) != set(expected):
        failures.append(f"{where}: charts {sorted(drawn)}, expected {sorted(expected)}")
    for workload, runs in expected.items():
        got = drawn.get(workload, [])
        if len(got) != len(runs):
            failures.append(f"{where} {workload}: {len(got)} runs drawn, expected {len(runs)}")
            continue
        # Pixels per point of score: the same for every bar of a chart.
        scale = None
        for run, want in zip(got, runs):
            label = RUNS[run["index"]][0]
            context = f"{where} {workload} run {label}"
            if run["label"] != label:
                failures.append(f"{context}: label {run['label']!r}")
            if want["failed"]:
                if run["bars"] or not (run["failed"] or "").startswith("failed"):
                    failures.append(f"{context}: a failed workload must be text, got {run}")
                continue
            for phase in ("single", "multi"):
                score = want[phase]
                bar = run["bars"].get(phase)
                if score is None:
                    if bar is not None or not run["missing"]:
                        failures.append(f"{context} {phase}: no score, yet {run}")
                    continue
                if bar is None:
                    failures.append(f"{context} {phase}: no bar for score {score}")
                    continue
                if bar["score"] != f"{score:.1f}":
                    failures.append(f"{context} {phase}: score label {bar['score']!r}, expected {score:.1f}")
                if bar["scoreLeft"] < bar["right"]:
                    failures.append(f"{context} {phase}: score label over its bar")
                if bar["height"] < 4:
                    failures.append(f"{context} {phase}: bar {bar['height']}px high")
                if scale is None:
                    scale = bar["width"] / score
                elif abs(bar["width"] - score * scale) > 0.75:
                    failures.append(f"{context} {phase}: bar {bar['width']:.2f}px for {score}, "
                                    f"expected {score * scale:.2f}px")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--render", required=True, help="the render_report program")
    parser.add_argument("--fixtures", required=True, help="folder of the run documents")
    parser.add_argument("--artifacts", required=True, help="folder for screenshots")
    args = parser.parse_args()

    os.makedirs(args.artifacts, exist_ok=True)
    page_path = os.path.join(args.artifacts, "report.html")
    command = [args.render, page_path]
    documents = []
    for label, name in RUNS:
        path = os.path.join(args.fixtures, name)
        command += [label, path]
        with open(path, encoding="utf-8") as file:
            documents.append(json.load(file))
    subprocess.run(command, check=True)

    try:
        from selenium import webdriver
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        skip(f"python3-selenium is not installed ({error}); apt-get install python3-selenium")
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver") or ("/usr/bin/chromedriver"
                                                   if os.access("/usr/bin/chromedriver", os.X_OK) else None)
    if not browser or not driver_path:
        skip("Chromium or its driver is not installed; apt-get install chromium chromium-driver")

    options = webdriver.ChromeOptions()
    options.binary_location = browser
    for argument in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1280,800", "--hide-scrollbars"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    profile = tempfile.mkdtemp(prefix="pacemeter-chromium-")
    options.add_argument(f"--user-data-dir={profile}")
    try:
        driver = webdriver.Chrome(service=Service(executable_path=driver_path), options=options)
    except WebDriverException as error:
        shutil.rmtree(profile, ignore_errors=True)
        skip(f"Chromium could not be started: {str(error.msg).splitlines()[0] if error.msg else error}")

    failures = []
    try:
        for name, width, height, mobile in VIEWPORTS:
            where = f"{name} {width}x{height}"
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1,
                                    "mobile": mobile})
            driver.get("file://" + os.path.abspath(page_path))
            page = driver.execute_script(COLLECT)

            failures += [f"{where}: {problem}" for problem in page["problems"]]
            if not mobile and page["scrolling"]:
                failures.append(f"{where}: boxes scroll at the desktop size: {page['scrolling']}")
            check_charts(page, documents, failures, where)
            if page["scripts"] != 0:
                failures.append(f"{where}: {page['scripts']} script elements in the page")
            if page["board"] != HOSTILE_BOARD:
                failures.append(f"{where}: the server's board shows as {page['board']!r}")
            for entry in driver.get_log("browser"):
                if entry["level"] in ("SEVERE", "ERROR"):
                    failures.append(f"{where}: console: {entry['message']}")

            shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": True,
                "clip": {"x": 0, "y": 0, "width": width, "height": page["height"], "scale": 1}})
            shot_path = os.path.join(args.artifacts, f"report-{name}-{width}x{height}.png")
            with open(shot_path, "wb") as file:
                file.write(base64.b64decode(shot["data"]))
            print(f"{where}: {len(page['charts'])} charts checked; scrolling boxes: "
                  f"{page['scrolling'] or 'none'}; screenshot {shot_path}")
        pdf = driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})
        with open(os.path.join(args.artifacts, "report-print.pdf"), "wb") as file:
            file.write(base64.b64decode(pdf["data"]))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    for failure in failures:
        print("FAIL:", failure)
    print(f"{'failed' if failures else 'passed'}: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
