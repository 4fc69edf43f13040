#!/usr/bin/env python3
"""The results report in a real browser.

Builds run documents from the fixtures in tests/data/results for five cases
(two runs side by side; a full and a quick run of one machine under two
labels, scoring below the reference; a history of 12 runs of one machine,
two of them quick; a fleet of 50 machines; one scaling run), renders each with the
render_report program, loads it in headless Chromium (Debian's chromium and
chromium-driver, driven by python3-selenium) at a desktop size (1280x800)
and a phone size (390x844), and checks from the page's own geometry that:
  - every bar ends where its score lies on the chart's axis, starts at its
    zero, and is labelled with its run and score; every trend point and
    scaling point sits at its value (and time or thread count), within a
    pixel; the reference line is at 1000;
  - failed workloads and phases that did not run are text, not bars; quick
    runs are drawn apart from the full ones; the fleet is sorted by score;
  - nothing sticks out of the page or overflows its box (only the tables'
    own boxes may scroll sideways, and at the desktop size not even those),
    no chart text is cut off (the reference's label on an axis that ends at
    1000 neither), no word in a table cell is wrapped inside, every tick of
    an axis has the same form; at the phone size a run's row of the runs
    table is under 200px high and its scores lie within the viewport;
  - side by side, each run is weighed against the first with a verdict per
    workload, and the summaries of a quick and a full run are left out with
    the reason --compare gives;
  - a document's markup stays text and the page runs no script;
  - the browser's console shows no error.
Full-page screenshots and a printed PDF of every case are kept in
--artifacts.

Exits 77 (reported by CTest as skipped) with the reason on standard output
when python3-selenium, Chromium or its driver is missing or Chromium cannot
start; 1 on any failed check.
"""

import argparse
import base64
import calendar
import copy
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

VIEWPORTS = [("desktop", 1280, 800, False), ("phone", 390, 844, True)]
# The server's board name as its document has it; the page must show it as is.
HOSTILE_BOARD = 'Amazon EC2 <script>alert("board")</script> & Co'
# A host label that tries to close the style element and an attribute.
HOSTILE_LABEL = 'db"</style><script>alert(1)</script>\'x'
DISTURBANCE = "other processes took 31% of the processor"
SPREAD = [0.97, 0.99, 1.0, 1.0, 1.01, 1.03]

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
  if (box.width > 0 && (box.left < svg.left - 0.5 || box.right > svg.right + 0.5 ||
                        box.top < svg.top - 0.5 || box.bottom > svg.bottom + 0.5))
    problems.push(`chart text cut off: "${text.textContent}"`);
}
// A word (letters and digits) of a table cell laid out on two lines was
// broken inside; punctuation may end a line.
const brokenWords = [];
for (const cell of document.querySelectorAll('#runs td, #runs th, #verdicts td, #verdicts th')) {
  const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (const word of node.data.matchAll(/[\p{L}\p{N}]+/gu)) {
      const range = document.createRange();
      range.setStart(node, word.index);
      range.setEnd(node, word.index + word[0].length);
      const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0)
                                .map((r) => Math.round(r.top)));
      if (lines.size > 1) brokenWords.push(`${cell.closest('table').id}: "${word[0]}"`);
    }
  }
}
const runRows = [...document.querySelectorAll('#runs tbody tr')].map((tr) => ({
  height: tr.getBoundingClientRect().height,
  scores: [...tr.querySelectorAll('td:nth-child(8), td:nth-child(9)')].map((td) => {
    const b = td.getBoundingClientRect();
    return {left: b.left, right: b.right, width: b.width};
  })}));
const geometry = (el) => {
  const b = el.getBoundingClientRect();
  return {x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2, left: b.left, right: b.right,
          width: b.width, height: b.height};
};
const textOf = (el) => el ? (el.firstChild ? el.firstChild.textContent : '') : null;
const charts = [...document.querySelectorAll('figure.chart')].map((figure) => ({
  id: figure.id, workload: figure.dataset.workload, kind: figure.className,
  run: figure.dataset.run === undefined ? null : Number(figure.dataset.run),
  ticks: [...figure.querySelectorAll('.value-axis .tick')].map(
      (t) => ({value: Number(t.dataset.value), at: geometry(t.querySelector('line')),
               text: t.querySelector('text').textContent})),
  times: [...figure.querySelectorAll('.time-axis .tick')].map(
      (t) => ({time: Number(t.dataset.time), at: geometry(t.querySelector('line'))})),
  threads: [...figure.querySelectorAll('.thread-axis .tick')].map(
      (t) => ({threads: Number(t.dataset.threads), at: geometry(t.querySelector('line'))})),
  reference: figure.querySelector('.reference-mark line') ?
      geometry(figure.querySelector('.reference-mark line')) : null,
  runs: [...figure.querySelectorAll('g.run')].map((group) => {
    const run = {index: Number(group.dataset.run), label: textOf(group.querySelector('.label')),
                 failed: textOf(group.querySelector('.failed')),
                 missing: [...group.querySelectorAll('.missing')].map((t) => t.textContent),
                 whiskers: group.querySelectorAll('.whisker').length, bars: {}};
    for (const phase of ['single', 'multi']) {
      const bar = group.querySelector(`rect.bar.${phase}`);
      if (!bar) continue;
      const score = group.querySelector(`text.score.${phase}`);
      run.bars[phase] = {at: geometry(bar), score: score.querySelector('.number').textContent,
                         amount: score.querySelector('.amount') ?
                             score.querySelector('.amount').textContent : null,
                         disturbed: bar.classList.contains('disturbed')};
    }
    return run;
  }),
  points: [...figure.querySelectorAll('.point')].map((point) => ({
    run: point.dataset.run === undefined ? null : Number(point.dataset.run),
    threads: point.dataset.threads === undefined ? null : Number(point.dataset.threads),
    phase: point.classList.contains('multi') ? 'multi' : 'single',
    disturbed: point.classList.contains('disturbed'), at: geometry(point)})),
}));
const row = (table, label) => [...document.querySelectorAll(`#${table} tr`)].find(
    (tr) => tr.querySelector('th') && tr.querySelector('th').textContent === label);
const board = row('system', 'Motherboard');
return {problems, scrolling, charts, scripts: document.querySelectorAll('script').length,
        view: document.getElementById('about').dataset.view,
        board: board ? board.lastElementChild.textContent : null,
        differs: [...document.querySelectorAll('#system-differs tbody th')].map((th) => th.textContent),
        folded: !document.getElementById('system-all').open,
        runLabels: [...document.querySelectorAll('#runs tbody th')].map((th) => th.textContent),
        brokenWords, runRows, viewport,
        about: document.getElementById('about').textContent,
        kinds: [...document.querySelectorAll('#runs tbody td:nth-child(4)')].map((td) => td.textContent),
        leftOut: document.getElementById('summary-left-out') ?
            document.getElementById('summary-left-out').textContent : null,
        verdicts: [...document.querySelectorAll('#verdicts tbody tr')].map((tr) => ({
          section: tr.dataset.section,
          cells: [...tr.querySelectorAll('td')].slice(-2).map((td) => td.textContent)})),
        height: document.documentElement.scrollHeight};
"""


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


# ---------------------------------------------------------------------------
# The documents of each case.

def full_kind(samples=6):
    return {"quick": False, "workloads": [], "samples": samples, "sample_seconds": 0.25,
            "scaling": False}


def upgrade(document, label, when, factor=1.0, kind=None, disturbed_phase=None):
    """A format-1 fixture as a format-2 document with samples around each score."""
    d = copy.deepcopy(document)
    kind = kind or full_kind()
    d.update(format=2, label=label, time=when, kind=kind, disturbance=None)
    spread = SPREAD if kind["samples"] >= 6 else [0.98, 1.0, 1.02]
    for workload in d["workloads"]:
        workload["scaling"] = []
        for phase in ("single", "multi"):
            p = workload[phase]
            if p is None:
                continue
            p["score"] = round(p["score"] * factor, 1)
            p["throughput"] = round(p["throughput"] * factor, 3)
            p["samples"] = [round(p["throughput"] * s, 3) for s in spread]
            p["load"] = None
            if disturbed_phase == (workload["name"], phase):
                p["load"] = {"own_share": 0.69, "other_share": 0.31, "steal_share": None,
                             "throttle_events": None, "frequency_drop": None,
                             "disturbance": DISTURBANCE}
                d["disturbance"] = DISTURBANCE
    d["scores"] = {k: None if v is None else round(v * factor, 1) for k, v in d["scores"].items()}
    return d


def iso(day, hour=9):
    return time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(
        calendar.timegm((2026, 11, 1, hour, 0, 0)) + day * 86400))


def scaling_run(document):
    d = upgrade(document, "bench-box", iso(40), kind=dict(full_kind(), scaling=True))
    efficiency = {1: 1.0, 2: 0.96, 4: 0.86, 8: 0.71}
    for workload in d["workloads"]:
        base = workload["single"]
        if workload["name"] == "sha1":
            # Ideal scaling to 1000 MiB/s: an axis of hundreds up to 1000.
            base = dict(base, throughput=125.0)
        workload["scaling"] = [dict(base, threads=t, throughput=round(base["throughput"] * t * e, 3),
                                    score=round(base["score"] * t * e, 1),
                                    samples=[round(base["throughput"] * t * e * s, 3) for s in SPREAD])
                               for t, e in efficiency.items()]
    return d


def cases(fixtures):
    laptop1, laptop2, server = (json.load(open(os.path.join(fixtures, name), encoding="utf-8"))
                                for name in ("laptop-1.json", "laptop-2.json", "server.json"))
    result = {}
    result["two-runs"] = [
        ("#2", upgrade(laptop2, "laptop", laptop2["time"], disturbed_phase=("sha1", "multi"))),
        ("server.json", upgrade(server, HOSTILE_LABEL, server["time"])),
    ]
    # One machine under two labels, scoring below the reference so the
    # axes end at 1000: a full run, then a quick one.
    quick = dict(full_kind(3), quick=True, sample_seconds=0.1)
    result["one-machine"] = [
        ("#3", upgrade(laptop1, "laptop", iso(20), 0.2)),
        ("#4", upgrade(laptop1, "laptop-dock", iso(21), 0.2, kind=quick)),
    ]
    history = []
    for day in range(12):
        quick = day in (4, 9)
        kind = dict(full_kind(3), quick=True, sample_seconds=0.1) if quick else None
        factor = 1 + 0.04 * ((day * 7) % 5 - 2) / 2
        history.append((f"#{day + 1}", upgrade(laptop1, "laptop", iso(day), factor, kind=kind,
                                               disturbed_phase=("json", "single") if day == 6 else None)))
    result["history-12"] = history
    rng = random.Random(22)
    fleet = []
    for host in range(50):
        base = (laptop1, laptop2, server)[host % 3]
        name = f"host-{host + 1:02}" if host != 7 else "build-agent-eu-west-1a-very-long-name-08"
        fleet.append((f"{name}.json", upgrade(base, name, iso(30, host % 24),
                                              round(rng.uniform(0.5, 2.5), 3))))
    result["fleet-50"] = fleet
    result["scaling"] = [("#40", scaling_run(laptop1))]
    return result


def shorten(text, limit):
    return text if len(text) <= limit else text[:limit - 1] + "\u2026"


def short_time(when):
    return when[:10] + " " + when[11:16]


def seconds(when):
    return calendar.timegm(time.strptime(when, "%Y-%m-%dT%H:%M:%SZ"))


def expected_scores(document, workload):
    """phase -> (score or None, failed, disturbed, samples) of a workload or "summary"."""
    if workload == "summary":
        return {p: (document["scores"][p], False, bool(document.get("disturbance")), 0)
                for p in ("single", "multi")}
    entry = next((w for w in document["workloads"] if w["name"] == workload), None)
    if entry is None:
        return {p: (None, False, False, 0) for p in ("single", "multi")}
    result = {}
    for p in ("single", "multi"):
        phase = entry[p]
        disturbed = bool(phase and phase.get("load") and phase["load"].get("disturbance"))
        result[p] = (phase and phase["score"], bool(entry["failure"]), disturbed,
                     len(phase.get("samples", [])) if phase else 0)
    return result


# ---------------------------------------------------------------------------
# Checks.

def axis_map(ticks, coordinate):
    """value -> pixel from a chart's ticks (their lines' centres)."""
    first, last = ticks[0], ticks[-1]
    span = last["value"] - first["value"]
    return lambda value: first["at"][coordinate] + \
        (value - first["value"]) / span * (last["at"][coordinate] - first["at"][coordinate])


def check_bar_chart(chart, runs, order, fleet, failures, where):
    to_x = axis_map(chart["ticks"], "x")
    if chart["reference"] is None or abs(chart["reference"]["x"] - to_x(1000)) > 1:
        failures.append(f"{where}: reference line not at 1000")
    drawn = [run["index"] for run in chart["runs"]]
    if drawn != order:
        failures.append(f"{where}: runs drawn in order {drawn}, expected {order}")
    phases = {"summary-multi": ("multi",), "summary-single": ("single",)}.get(
        chart["id"], ("single", "multi"))
    for run in chart["runs"]:
        source, document = runs[run["index"]]
        context = f"{where} run {document['label']!r}"
        label = shorten(document["label"], 16) if fleet else \
            shorten(document["label"] + " " + short_time(document["time"]), 52)
        if run["label"] != label:
            failures.append(f"{context}: label {run['label']!r}, expected {label!r}")
        want = expected_scores(document, chart["workload"])
        if want["single"][1]:
            if run["bars"] or not (run["failed"] or "").startswith("failed"):
                failures.append(f"{context}: a failed workload must be text, got {run}")
            continue
        whiskers = 0
        for phase in phases:
            score, _, disturbed, samples = want[phase]
            bar = run["bars"].get(phase)
            if score is None:
                if bar is not None or not run["missing"]:
                    failures.append(f"{context} {phase}: no score, yet {run}")
                continue
            if bar is None:
                failures.append(f"{context} {phase}: no bar for score {score}")
                continue
            whiskers += samples >= 2
            label = f"{score:.1f}" + ("*" if disturbed else "")
            if bar["score"] != label or bar["disturbed"] != disturbed:
                failures.append(f"{context} {phase}: score label {bar['score']!r}, expected {label!r}")
            if abs(bar["at"]["right"] - to_x(score)) > 1 or abs(bar["at"]["left"] - to_x(0)) > 1:
                failures.append(f"{context} {phase}: bar spans {bar['at']['left']:.2f}.."
                                f"{bar['at']['right']:.2f}px, score {score} is at {to_x(score):.2f}px")
            if chart["workload"] != "summary" and not bar["amount"]:
                failures.append(f"{context} {phase}: no throughput beside the score")
            if bar["at"]["height"] < 4:
                failures.append(f"{context} {phase}: bar {bar['at']['height']}px high")
        if chart["workload"] != "summary" and run["whiskers"] != whiskers:
            failures.append(f"{context}: {run['whiskers']} whiskers, expected {whiskers}")


def check_trend_chart(chart, runs, failures, where):
    to_y = axis_map(chart["ticks"], "y")
    times = chart["times"]
    if len(times) >= 2:
        first, last = times[0], times[-1]
        to_x = lambda t: first["at"]["x"] + (t - first["time"]) / (last["time"] - first["time"]) * \
            (last["at"]["x"] - first["at"]["x"])
    else:
        to_x = lambda t: times[0]["at"]["x"]
    if chart["reference"] is None or abs(chart["reference"]["y"] - to_y(1000)) > 1:
        failures.append(f"{where}: reference line not at 1000")
    kinds = {json.dumps(runs[p["run"]][1]["kind"], sort_keys=True) for p in chart["points"]}
    if len(kinds) != 1:
        failures.append(f"{where}: runs of {len(kinds)} kinds on one line")
    expected = 0
    group = [i for i, (_, d) in enumerate(runs)
             if chart["points"] and json.dumps(d["kind"], sort_keys=True) in kinds]
    for i in group:
        want = expected_scores(runs[i][1], chart["workload"])
        expected += sum(1 for p in ("single", "multi") if want[p][0] is not None and not want[p][1])
    if len(chart["points"]) != expected:
        failures.append(f"{where}: {len(chart['points'])} points, expected {expected}")
    for point in chart["points"]:
        document = runs[point["run"]][1]
        score, _, disturbed, _ = expected_scores(document, chart["workload"])[point["phase"]]
        context = f"{where} {document['time']} {point['phase']}"
        if score is None:
            failures.append(f"{context}: a point without a score")
            continue
        if abs(point["at"]["y"] - to_y(score)) > 1:
            failures.append(f"{context}: point at y {point['at']['y']:.2f}px, "
                            f"score {score} is at {to_y(score):.2f}px")
        if abs(point["at"]["x"] - to_x(seconds(document["time"]))) > 1:
            failures.append(f"{context}: point at x {point['at']['x']:.2f}px, "
                            f"expected {to_x(seconds(document['time'])):.2f}px")
        if point["disturbed"] != disturbed:
            failures.append(f"{context}: disturbed mark {point['disturbed']}, expected {disturbed}")


def check_scaling_chart(chart, runs, failures, where):
    to_y = axis_map(chart["ticks"], "y")
    document = runs[chart["run"]][1]
    workload = next(w for w in document["workloads"] if w["name"] == chart["workload"])
    want = {step["threads"]: step["throughput"] for step in workload["scaling"]}
    ticks = {tick["threads"]: tick["at"]["x"] for tick in chart["threads"]}
    if sorted(p["threads"] for p in chart["points"]) != sorted(want):
        failures.append(f"{where}: points at {[p['threads'] for p in chart['points']]} threads")
    for point in chart["points"]:
        throughput = want.get(point["threads"])
        if throughput is None:
            continue
        if abs(point["at"]["y"] - to_y(throughput)) > 1 or \
                abs(point["at"]["x"] - ticks.get(point["threads"], -99)) > 1:
            failures.append(f"{where} {point['threads']} threads: point at "
                            f"({point['at']['x']:.2f}, {point['at']['y']:.2f})px, expected "
                            f"({ticks.get(point['threads'])}, {to_y(throughput):.2f})")


def check_page(name, page, runs, failures, where, mobile):
    failures += [f"{where}: {problem}" for problem in page["problems"]]
    if page["scripts"] != 0:
        failures.append(f"{where}: {page['scripts']} script elements in the page")
    if not page["folded"]:
        failures.append(f"{where}: the whole system table is not folded")
    view = {"two-runs": "side-by-side", "one-machine": "side-by-side", "history-12": "history",
            "fleet-50": "fleet", "scaling": "side-by-side"}[name]
    if page["view"] != view:
        failures.append(f"{where}: drawn as {page['view']}, expected {view}")
    if not mobile and page["scrolling"]:
        failures.append(f"{where}: boxes scroll at the desktop size: {page['scrolling']}")
    names = {d["label"] for _, d in runs}
    for label in page["runLabels"]:
        if label not in names:
            failures.append(f"{where}: run named {label!r} in the table of runs")
    workloads = {w["name"] for _, d in runs for w in d["workloads"]}
    fleet = name == "fleet-50"
    order = list(range(len(runs)))
    if fleet:
        order.sort(key=lambda i: (-(runs[i][1]["scores"]["multi"] or -1),
                                  runs[i][1]["label"] + " " + short_time(runs[i][1]["time"])))
    kinds = {"bar": set(), "trend": set(), "scaling": set()}
    for chart in page["charts"]:
        context = f"{where} {chart['id']}"
        if "trend" in chart["kind"]:
            kinds["trend"].add(chart["workload"])
            check_trend_chart(chart, runs, failures, context)
        elif "scaling" in chart["kind"]:
            kinds["scaling"].add(chart["workload"])
            check_scaling_chart(chart, runs, failures, context)
        else:
            kinds["bar"].add(chart["workload"])
            check_bar_chart(chart, runs, order, fleet, failures, context)
    expect = {"bar": set(), "trend": set(), "scaling": set()}
    expect["trend" if name == "history-12" else "bar"] = workloads | (
        set() if name == "one-machine" else {"summary"})
    if name == "scaling":
        expect["scaling"] = workloads
    if kinds != expect:
        failures.append(f"{where}: charts {kinds}, expected {expect}")
    if name == "history-12":
        trends = [c for c in page["charts"] if "trend" in c["kind"] and c["workload"] == "summary"]
        if len(trends) != 2:
            failures.append(f"{where}: {len(trends)} summary trends, expected full and quick apart")
    if name == "two-runs":
        if page["board"] is not None and page["board"] != HOSTILE_BOARD:
            failures.append(f"{where}: the server's board shows as {page['board']!r}")
        if HOSTILE_LABEL not in page["runLabels"]:
            failures.append(f"{where}: the hostile label is not shown as text: {page['runLabels']}")
        for item in ("Motherboard", "Machine identifier"):
            if item not in page["differs"]:
                failures.append(f"{where}: {item} not among the differing items {page['differs']}")
    failures += [f"{where}: word wrapped inside: {word}" for word in page["brokenWords"]]
    for chart in page["charts"]:
        forms = {(len(t["text"].partition(".")[2].rstrip("M")), t["text"].endswith("M"))
                 for t in chart["ticks"]}
        if len(forms) > 1:
            failures.append(f"{where} {chart['id']}: ticks of several forms "
                            f"{[t['text'] for t in chart['ticks']]}")
    if mobile:
        for number, row in enumerate(page["runRows"]):
            if row["height"] >= 200:
                failures.append(f"{where}: row {number} of the runs table is {row['height']}px high")
            for cell in row["scores"]:
                if cell["width"] == 0 or cell["left"] < 0 or cell["right"] > page["viewport"]:
                    failures.append(f"{where}: row {number}'s score spans {cell['left']:.0f}.."
                                    f"{cell['right']:.0f}px of {page['viewport']}px")
    if page["view"] == "side-by-side" and len(runs) > 1:
        verdicts = {"faster", "slower", "no significant difference", "too few samples to tell",
                    "not called: a run was disturbed"}
        rows = {row["section"] for row in page["verdicts"]}
        if rows != expect["bar"]:
            failures.append(f"{where}: verdicts of {rows}, expected {expect['bar']}")
        for row in page["verdicts"]:
            for cell in row["cells"]:
                if cell != "\u2014" and cell.partition(": ")[2] not in verdicts:
                    failures.append(f"{where} {row['section']}: verdict {cell!r}")
    if name == "one-machine":
        if not page["about"].startswith("2 runs of 1 machine."):
            failures.append(f"{where}: {page['about']!r}")
        if page["leftOut"] != "Left out: #4 is a quick run, #3 a full one, so their summaries " \
                              "are not alike.":
            failures.append(f"{where}: summaries left out as {page['leftOut']!r}")
        if page["kinds"] != ["full", "quick"]:
            failures.append(f"{where}: kinds {page['kinds']}")
        for chart in page["charts"]:
            if chart["ticks"][-1]["value"] != 1000:
                failures.append(f"{where} {chart['id']}: axis ends at {chart['ticks'][-1]['value']}")
    if name == "history-12" and page["differs"]:
        failures.append(f"{where}: one machine's runs differ in {page['differs']}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--render", required=True, help="the render_report program")
    parser.add_argument("--fixtures", required=True, help="folder of the run documents")
    parser.add_argument("--artifacts", required=True, help="folder for screenshots")
    args = parser.parse_args()

    os.makedirs(args.artifacts, exist_ok=True)
    documents = os.path.join(args.artifacts, "documents")
    os.makedirs(documents, exist_ok=True)
    pages = {}
    all_cases = cases(args.fixtures)
    for name, runs in all_cases.items():
        page_path = os.path.join(args.artifacts, f"{name}.html")
        command = [args.render, page_path]
        for number, (source, document) in enumerate(runs):
            path = os.path.join(documents, f"{name}-{number:02}.json")
            with open(path, "w", encoding="utf-8") as file:
                json.dump(document, file, indent=1)
            command += [source, path]
        subprocess.run(command, check=True)
        pages[name] = page_path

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
        for name, page_path in pages.items():
            for viewport, width, height, mobile in VIEWPORTS:
                where = f"{name} {viewport} {width}x{height}"
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 1,
                                        "mobile": mobile})
                driver.get("file://" + os.path.abspath(page_path))
                page = driver.execute_script(COLLECT)
                before = len(failures)
                check_page(name, page, all_cases[name], failures, where, mobile)
                for entry in driver.get_log("browser"):
                    if entry["level"] in ("SEVERE", "ERROR"):
                        failures.append(f"{where}: console: {entry['message']}")
                shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "captureBeyondViewport": True,
                    "clip": {"x": 0, "y": 0, "width": width, "height": page["height"], "scale": 1}})
                shot_path = os.path.join(args.artifacts, f"{name}-{viewport}-{width}x{height}.png")
                with open(shot_path, "wb") as file:
                    file.write(base64.b64decode(shot["data"]))
                print(f"{where}: {len(page['charts'])} charts checked, "
                      f"{len(failures) - before} problems; screenshot {shot_path}")
            pdf = driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})
            with open(os.path.join(args.artifacts, f"{name}-print.pdf"), "wb") as file:
                file.write(base64.b64decode(pdf["data"]))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    for failure in failures[:200]:
        print("FAIL:", failure)
    print(f"{'failed' if failures else 'passed'}: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
