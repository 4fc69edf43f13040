/*
 * Renders one or more run documents as one self-contained HTML page of SVG charts and tables.
 * RenderHtmlReport writes the head with its inline style and content policy, then resolves kAuto
 * to a view from the runs' names. It names every run once (NameRuns) and hands those names to the
 * view's writer together with the chart model from ScoreCharts: the overall summary, the category
 * sub-scores, then each workload, with one Row per run in run order. Scaling charts and the system
 * tables follow in every view. All output is appended through one back-insert iterator into a
 * single string, and document text passes through EscapeHtml before it is written.
 */
#include "benchmark/report/html_report.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "benchmark/report/results_text.h"
#include "benchmark/report/run_comparison.h"

namespace pacemeter::benchmark {
namespace internal {

// Turns the five characters that are markup in content and in quoted attributes into entities, so
// a document's names can go inside elements and inside double- or single-quoted attributes alike.
// Tab and newline are kept. Bytes 0x80 and above pass through unchanged, so UTF-8 sequences stay
// whole.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  // Reserves an eighth more than the input's length, so a text with a few escaped characters
  // usually needs no second allocation.
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\t':
      case '\n':
        out += c;
        break;
      default:
        // Control characters are parse errors in HTML and mean nothing in a
        // name; the replacement character shows that something was there.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

// Cuts text to at most max_chars code points, the last of them an ellipsis when anything was cut.
// A code point starts at each byte that is not a UTF-8 continuation byte, so a multi-byte
// character is never split. With max_chars 3, "abcdef" gives "ab…" and "abc" comes back whole;
// with max_chars 1, any longer text becomes "…" alone.
std::string ShortenText(std::string_view text, size_t max_chars) {
  if (max_chars == 0)
    return "";
  // Byte offset of each code point's start, up to the one past the limit.
  size_t count = 0;
  // The byte offset where the kept part would end. It becomes the start of the code point counted
  // as number max_chars - 1 from zero, and stays at text.size() until that code point is reached.
  size_t cut = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      continue;  // continuation byte
    // Set once only, at the lead byte seen when max_chars - 1 code points have been counted, which
    // leaves room for the ellipsis.
    if (count == max_chars - 1 && cut == text.size())
      cut = i;
    // Text is shortened only once a code point past the limit exists, so a text of exactly
    // max_chars code points is kept whole.
    if (++count > max_chars)
      return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
  }
  return std::string(text);
}

// Rounds the largest value up to an axis top that is a whole number of steps. The step is 1, 2,
// 2.5 or 5 times a power of ten and at least a fifth of the top, so an axis has about five ticks.
// With the reference, 4257 gives raw 851.4 and power 100; no factor times 100 reaches 851.4, so
// the step is 1000 and the axis is {5000, 1000}. Without it, 1234 gives raw 246.8, step 250 and
// top 1250.
Axis NiceAxis(double max_value, bool with_reference) {
  // NaN, infinities and negatives become 0, which leads to the fixed axis below unless the
  // reference lifts it.
  double top = std::isfinite(max_value) ? std::max(max_value, 0.0) : 0.0;
  // With the reference, the axis always reaches 1000, so the reference line lies inside the plot
  // even when every score is lower.
  if (with_reference)
    top = std::max(top, 1000.0);
  // With nothing to scale, a unit axis in steps of 0.2 gives the tick loops five steps and no
  // division by zero.
  if (top <= 0)
    return {1, 0.2};
  const double raw = top / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // This is used when no factor reaches raw: the next power of ten.
  double step = 10 * power;
  for (double factor : {1.0, 2.0, 2.5, 5.0}) {
    // The tolerance keeps a raw value that equals a nice step up to rounding error on that step,
    // instead of moving it to the next one.
    if (factor * power >= raw * (1 - 1e-9)) {
      step = factor * power;
      break;
    }
  }
  // ceil takes the same tolerance, so a top already on a step, such as 5000 with step 1000, is not
  // pushed up one more step.
  return {std::ceil(top / step - 1e-9) * step, step};
}

// Formats a tick value. Once the axis reaches a million, values are shown in millions with an "M".
// The number of decimals is what the step needs to become whole, at most six. An axis {5e6, 1e6}
// writes 2e6 as "2M"; an axis {1, 0.2} writes 0.4 as "0.4"; an axis {1250, 250} writes 750 as
// "750".
std::string TickText(double value, const Axis& axis) {
  const bool millions = axis.max >= 1e6;
  const double unit = millions ? 1e6 : 1;
  int decimals = 0;
  // Each pass multiplies the step by ten and counts one decimal, until the step is whole within a
  // relative tolerance; 0.25 takes two passes.
  for (double step = axis.step / unit;
       decimals < 6 && std::abs(step - std::round(step)) > 1e-9 * std::max(step, 1.0); step *= 10)
    ++decimals;
  return fmt::format("{:.{}f}{}", value / unit, decimals, millions ? "M" : "");
}

}  // namespace internal

namespace {

using internal::Axis;
using internal::EscapeHtml;
using internal::NiceAxis;
using internal::ShortenText;
using internal::TickText;

// ---------------------------------------------------------------------------
// What the charts draw of the documents, which the caller has read with the
// run document's strict reader.

// Scores that cannot be drawn (negative, infinite or NaN, which a
// hand-written document may hold) are drawn as absent.
bool Drawable(double value) {
  // The same test decides for scores, interval ends, throughputs and comparison ratios.
  return std::isfinite(value) && value >= 0;
}

// One drawn figure: a score, its interval, what it measured, whether the
// machine disturbed it.
struct Measure {
  // The value drawn as a bar's length or a point's height.
  double score = 0;
  // Set only when Whisker accepted it, so drawing code never checks the ends again.
  std::optional<ConfidenceInterval> interval;
  // Only phases carry a throughput; summary and category measures leave it empty.
  std::optional<double> throughput;
  // The reason shown in tooltips. Whether it is present decides the "disturbed" class, which draws
  // a red dashed outline, and the star after the score.
  std::optional<std::string> disturbance;
};

// An interval worth a whisker: finite, around a drawable score.
std::optional<ConfidenceInterval> Whisker(const std::optional<ConfidenceInterval>& interval) {
  // An interval with an end that cannot be drawn, or whose high lies below its low, is dropped
  // whole rather than clipped.
  if (!interval || !Drawable(interval->low) || !Drawable(interval->high) ||
      interval->high < interval->low)
    return std::nullopt;
  return interval;
}

// Gives nothing when the phase is absent or its score cannot be drawn. Otherwise it gives the
// score, a whisker when ScoreInterval yields one that can be drawn, the throughput when it can be
// drawn, and the load's disturbance text.
std::optional<Measure> PhaseMeasure(const std::optional<PhaseResult>& phase) {
  if (!phase || !Drawable(phase->score))
    return std::nullopt;
  // Starts from the score alone; each optional part below is added only when it passes its own
  // check.
  Measure measure{phase->score, std::nullopt, std::nullopt, std::nullopt};
  try {
    measure.interval = Whisker(ScoreInterval(*phase));
  } catch (const std::exception&) {
    // Samples that are not numbers to rank: no whisker.
  }
  if (Drawable(phase->throughput))
    measure.throughput = phase->throughput;
  if (phase->load && phase->load->disturbance)
    measure.disturbance = phase->load->disturbance;
  return measure;
}

// The run's overall summary for one phase. It carries the run-wide disturbance, not one phase's,
// because a summary spans every workload.
std::optional<Measure> SummaryMeasure(const RunDocument& document, bool multi) {
  const std::optional<double>& score =
      multi ? document.results.multi_score : document.results.single_score;
  // When the document holds no such summary, or holds one that cannot be drawn, the cell falls
  // back to its "no score" text.
  if (!score || !Drawable(*score))
    return std::nullopt;
  Measure measure{*score, std::nullopt, std::nullopt, document.disturbance};
  try {
    // If the interval cannot be computed, the measure keeps no whisker, as in PhaseMeasure.
    measure.interval = Whisker(SummaryInterval(document.results, multi));
  } catch (const std::exception&) {
  }
  return measure;
}

// A sub-score: the summary over the workloads of one category.
std::optional<Measure> CategoryMeasure(const RunDocument& document,
                                       bool multi,
                                       std::string_view category) {
  // Computed from the results for this category alone; a run with no score for it leaves its row
  // reading "no score".
  const std::optional<double> score = SummaryScore(document.results, multi, category);
  if (!score || !Drawable(*score))
    return std::nullopt;
  Measure measure{*score, std::nullopt, std::nullopt, document.disturbance};
  try {
    measure.interval = Whisker(SummaryInterval(document.results, multi, category));
  } catch (const std::exception&) {
  }
  return measure;
}

// What a chart shows of one run and phase: a measure, or why there is none.
struct Cell {
  // Empty when there is nothing to draw; then `absent` is written where the bar would be.
  std::optional<Measure> measure;
  // ScoreCharts replaces this with "no score" for summary rows and with "not in this run" for
  // workloads a run lacks.
  std::string absent = "not run";
};

// One run's row in a score chart.
struct Row {
  // Index of the run in the span given to RenderHtmlReport and in the names vector; the writers
  // look up a row's name and colour with it.
  size_t run = 0;
  Cell single;
  Cell multi;
  std::optional<std::string> failure;  // drawn instead of both phases
  std::optional<int64_t> threads;      // of the multi-threaded phase
};

// The chart of one workload ("" for the summary) for every run.
struct ChartData {
  // The fleet and history loops stop at the first chart without this flag, so they depend on
  // ScoreCharts putting every summary chart first.
  bool summary = false;  // the summary or a sub-score, drawn apart from the workloads
  std::string id;
  // FigureOf reads the figure through this too: "summary", "summary_" followed by a category, or a
  // workload's name.
  std::string name;  // data-workload: the workload's name, or "summary"
  std::string caption;
  std::string unit;
  // Row i belongs to run i. A view that draws runs in another order indexes rows by run index and
  // never by position.
  std::vector<Row> rows;  // in run order
};

// The flags that are set, sorted, one space apart.
std::string FeatureText(const SystemReport& system) {
  // Only features marked present are listed. The sort makes the text independent of the order the
  // report holds them in, so two runs with the same set give the same text in the system table.
  std::vector<std::string> set;
  for (const auto& [name, present] : system.features) {
    if (present)
      set.push_back(name);
  }
  std::sort(set.begin(), set.end());
  std::string text;
  for (const std::string& name : set)
    text += (text.empty() ? "" : " ") + name;
  return text;
}

// "quick, sha1 and json only"; "" for a full run (and a document of format
// 1, which did not say).
std::string KindText(const std::optional<RunKind>& kind) {
  // A document that records no kind gives empty text, which the tables and headings show as
  // "full".
  if (!kind)
    return "";
  std::vector<std::string> parts;
  if (kind->quick)
    parts.push_back("quick");
  // Names are joined with commas and a final "and": {"a", "b", "c"} gives "a, b and c only".
  if (!kind->workloads.empty()) {
    std::string names;
    for (size_t i = 0; i < kind->workloads.size(); ++i) {
      if (i > 0)
        names += i + 1 == kind->workloads.size() ? " and " : ", ";
      names += kind->workloads[i];
    }
    parts.push_back(names + " only");
  }
  if (kind->scaling)
    parts.push_back("scaling");
  // The parts are joined with commas: a quick scaling run without a workload list reads "quick,
  // scaling".
  std::string text;
  for (const std::string& part : parts)
    text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Seconds since 1970 of "2026-12-13T04:12:33Z"; nothing for other text.
std::optional<double> TimeSeconds(const std::string& time) {
  // Zeroed, so no field that timegm reads is left uninitialised.
  struct tm parts = {};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  // All six fields are needed. Anything after the seconds, such as the trailing "Z", is not
  // checked, and a fractional second is read into `second`.
  if (std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf", &year, &month, &day, &hour, &minute,
                  &second) != 6)
    return std::nullopt;
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  // timegm reads the fields as UTC and `second`, fraction included, is added afterwards, so a time
  // ending in ":33.5Z" comes out half a second later than one ending in ":33Z".
  return static_cast<double>(timegm(&parts)) + second;
}

// A run as the page names it.
struct RunName {
  std::string name;  // the document's label, else where it came from
  std::string date;  // "2026-12-13 04:12"
  std::string key;   // "laptop 2026-12-13 04:12"
  std::string kind;  // KindText
  // i % kColours. It picks one of the c0 to c7 classes, used alike by swatches, bars, points and
  // scaling lines.
  size_t colour = 0;
  // Set when another run has the same display name; the fleet chart then adds each run's month and
  // day to its label.
  bool repeated = false;  // another run has the same name
};

// The name RunDisplayName gives for the label and document; it may be empty, and NameRuns then
// numbers the run.
std::string NameOf(const ReportRun& run) {
  return RunDisplayName(run.label, run.document);
}

// What tells machines apart: the machine identifier, not the label (one
// machine's runs may carry several); a document without one, by its name.
std::string MachineOf(const ReportRun& run) {
  const std::string& identifier = run.document.system.machine_identifier;
  // The "name " prefix keeps a name from counting as the same machine as an identifier with the
  // same text.
  return identifier.empty() ? "name " + NameOf(run) : identifier;
}

// Colours told apart also in grey and by most colour-blind readers; runs
// beyond the eighth take them again.
constexpr size_t kColours = 8;

// Names every run once for the whole page. Each run gets its display name ("run N", counting from
// one, when it has none), its short date, the key that joins the two and tells runs apart, its
// kind text and its colour. Runs one to eight get colours 0 to 7, and run nine takes colour 0
// again.
std::vector<RunName> NameRuns(std::span<const ReportRun> runs) {
  std::vector<RunName> names;
  names.reserve(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    RunName name;
    name.name = NameOf(runs[i]);
    if (name.name.empty())
      name.name = fmt::format("run {}", i + 1);
    name.date = ShortTime(runs[i].document.time);
    name.key = name.name + " " + name.date;
    name.kind = KindText(runs[i].document.kind);
    name.colour = i % kColours;
    names.push_back(std::move(name));
  }
  // Counted after every name is built; the string_view keys point into `names`, which is not
  // resized again, so they stay valid.
  std::unordered_map<std::string_view, size_t> count;
  for (const RunName& name : names)
    ++count[name.name];
  for (RunName& name : names)
    name.repeated = count[name.name] > 1;
  return names;
}

// ---------------------------------------------------------------------------
// Writing the page.

using Out = std::back_insert_iterator<std::string>;

// One decimal wherever a score appears, so tooltips, labels, table cells and data-score attributes
// agree.
std::string Score(double score) {
  return fmt::format("{:.1f}", score);
}

// Throughput to four significant figures or more: "4257", "12.5", "0.031".
std::string Amount(double value) {
  // 4257.4 gives "4257", 123.45 gives "123.5", 12.5 gives "12.5" and 0.0312 gives "0.0312". The
  // last branch uses general format, so a very small value may come out with an exponent.
  if (value >= 1000)
    return fmt::format("{:.0f}", value);
  if (value >= 100)
    return fmt::format("{:.1f}", value);
  return fmt::format("{:.3g}", value);
}

// "8 threads"; the fallback when the document does not say.
std::string ThreadsText(const std::optional<int64_t>& threads, const char* fallback) {
  // A count of zero or less is taken as unknown, so the fallback is shown instead of "0 threads".
  if (!threads || *threads <= 0)
    return fallback;
  // 1 gives "1 thread" and 8 gives "8 threads".
  return fmt::format("{} thread{}", *threads, *threads == 1 ? "" : "s");
}

// The page's only styling. It is inline because the content policy fetches nothing. Several rules
// depend on markup written below: the c0 to c7 classes match RunName::colour, "hatched" and
// "disturbed" match WriteBar's classes, and the phone layout of #runs hides and labels cells by
// column number, so a column added to WriteRunsTable must be matched here.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0; padding: 16px; font: 15px/1.45 system-ui, -apple-system, "Segoe UI", sans-serif;
       color: #1b1b1b; background: #fff; }
main { max-width: 1240px; margin: 0 auto; }
h1 { font-size: 1.6rem; margin: 0 0 4px; }
h2 { font-size: 1.25rem; margin: 28px 0 10px; }
h3 { font-size: 1.05rem; margin: 18px 0 8px; }
figcaption { font-weight: 600; margin-bottom: 6px; overflow-wrap: anywhere; }
p, li, summary { overflow-wrap: anywhere; }
svg.defs { position: absolute; width: 0; height: 0; overflow: hidden; }
.key { display: flex; flex-wrap: wrap; gap: 4px 16px; margin: 8px 0 0; padding: 0; list-style: none;
       font-size: 0.9em; }
.sw { display: inline-block; width: 1.6em; height: 0.9em; vertical-align: middle; margin-right: 6px;
      border: 1px solid #1b1b1b; }
.sw.hatched { background: repeating-linear-gradient(45deg, #5d6d7e 0 3px, #c9d0d6 3px 6px); }
.sw.solid { background: #5d6d7e; }
.sw.line-single { height: 0; border: 0; border-top: 3px solid #2f5f9e; }
.sw.line-multi { height: 0; border: 0; border-top: 3px dashed #a8450f; }
.sw.ideal { height: 0; border: 0; border-top: 2px dotted #1b1b1b; }
.sw.c0 { background: #2f5f9e; } .sw.c1 { background: #c0561b; } .sw.c2 { background: #2e7d4f; }
.sw.c3 { background: #7b3f9e; } .sw.c4 { background: #9a7400; } .sw.c5 { background: #0f7f8f; }
.sw.c6 { background: #b8326b; } .sw.c7 { background: #4f5b66; }
.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 24rem), 1fr));
          gap: 16px; }
figure.chart { margin: 0; padding: 12px; border: 1px solid #c8c8c8; border-radius: 6px; min-width: 0; }
figure.chart svg { display: block; width: 100%; height: auto; font-family: inherit; }
svg text { font-size: 11px; fill: #1b1b1b; }
svg .label { font-size: 12px; font-weight: 600; }
svg .tick text, svg .axis-title { font-size: 10px; fill: #4a4a4a; }
svg .grid { stroke: #e2e2e2; stroke-width: 1; }
svg .axis { stroke: #8a8a8a; stroke-width: 1; }
svg .reference { stroke: #1b1b1b; stroke-width: 1.2; stroke-dasharray: 5 3; }
svg .reference-label { font-size: 10px; font-weight: 600; }
svg .value { paint-order: stroke; stroke: #fff; stroke-width: 3px; stroke-linejoin: round; }
svg .value tspan.amount { font-size: 10px; fill: #4a4a4a; }
svg.dense text { font-size: 10px; }
svg.dense .label { font-size: 10.5px; }
svg.dense .value tspan.amount { font-size: 9px; }
svg .bar { stroke: #1b1b1b; stroke-width: 0.5; }
svg .c0 { fill: #2f5f9e; } svg .c1 { fill: #c0561b; } svg .c2 { fill: #2e7d4f; }
svg .c3 { fill: #7b3f9e; } svg .c4 { fill: #9a7400; } svg .c5 { fill: #0f7f8f; }
svg .c6 { fill: #b8326b; } svg .c7 { fill: #4f5b66; }
svg .bar.disturbed, svg .point.disturbed { stroke: #a3001b; stroke-width: 1.6; stroke-dasharray: 3 2; }
svg .whisker { stroke: #1b1b1b; stroke-width: 1.2; fill: none; }
svg .failed { fill: #a3001b; }
svg .missing { fill: #595959; font-style: italic; }
svg .line { fill: none; stroke-width: 1.8; }
svg .line.single { stroke: #2f5f9e; }
svg .line.multi { stroke: #a8450f; stroke-dasharray: 6 3; }
svg .band { stroke: none; opacity: 0.18; }
svg .band.single { fill: #2f5f9e; } svg .band.multi { fill: #a8450f; }
svg .point { stroke: #fff; stroke-width: 0.8; }
svg .point.single { fill: #2f5f9e; } svg .point.multi { fill: #a8450f; }
svg .point.disturbed { fill: #fff; }
svg .ideal { stroke: #1b1b1b; stroke-width: 1.2; stroke-dasharray: 2 3; fill: none; }
svg .measured { fill: none; stroke-width: 2; }
svg .measured.c0 { stroke: #2f5f9e; } svg .measured.c1 { stroke: #c0561b; }
svg .measured.c2 { stroke: #2e7d4f; } svg .measured.c3 { stroke: #7b3f9e; }
svg .measured.c4 { stroke: #9a7400; } svg .measured.c5 { stroke: #0f7f8f; }
svg .measured.c6 { stroke: #b8326b; } svg .measured.c7 { stroke: #4f5b66; }
.notes { margin: 8px 0 0; padding-left: 1.2em; font-size: 0.9em; }
.failed { color: #a3001b; }
.table-box { max-width: 100%; overflow-x: auto; margin-top: 12px; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #c8c8c8; padding: 4px 6px; text-align: left; vertical-align: top; }
thead th { background: #f0f0f0; }
td.nowrap { white-space: nowrap; }
td.num small { display: block; }
tbody th[scope="row"] { min-width: 6em; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.hex { word-break: break-all; }
td ul { margin: 0; padding-left: 1.1em; }
.missing-cell { color: #595959; font-style: italic; }
details { margin-top: 12px; }
summary { cursor: pointer; font-weight: 600; }
@media (max-width: 600px) {
  body { padding: 8px; font-size: 14px; }
  h1 { font-size: 1.3rem; }
  figure.chart { padding: 6px; }
  /* A run a card: its name, then each cell under its label, the scores side
     by side; where it came from, the processor and threads are left out. */
  #runs, #runs tbody { display: block; }
  #runs thead, #runs td:nth-child(3), #runs td:nth-child(5), #runs td:nth-child(6) { display: none; }
  #runs tr { display: grid; grid-template-columns: repeat(2, minmax(0, 1fr));
             border: 1px solid #c8c8c8; margin-bottom: 6px; }
  #runs th, #runs td { border: 0; overflow-wrap: anywhere; }
  #runs th[scope="row"], #runs td:nth-child(7) { grid-column: 1 / -1; }
  #runs td::before { font-weight: 600; }
  #runs td:nth-child(2)::before { content: "Date: "; }
  #runs td:nth-child(4)::before { content: "Kind: "; }
  #runs td:nth-child(7)::before { content: "Status: "; }
  #runs td:nth-child(8)::before { content: "Single: "; }
  #runs td:nth-child(9)::before { content: "Multi: "; }
  #runs td.num { text-align: left; }
}
@media print {
  body { padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  figure.chart, tr { break-inside: avoid; }
  .table-box { overflow: visible; }
  table { font-size: 8.5pt; }
  details > summary { list-style: none; }
}
)";

// Geometry of every chart, in SVG user units (the SVG scales to its box).
// A chart is about 400 CSS pixels wide both in the desktop grid and on a
// phone, so its text stays near its nominal size on both.
constexpr double kWidth = 400;
// The value axis ends 14 units short of the 400-unit width.
constexpr double kRight = kWidth - 14;  // room for the last tick's label
constexpr double kAxisTop = 16;         // tick labels above the plot

// Width of text in user units, a little generous: it decides where a label
// goes, so too wide only moves it.
double TextWidth(std::string_view text, double size) {
  // Counts code points by skipping UTF-8 continuation bytes and takes 0.6 of the font size for
  // each: "reference 1000" at size 10 is 14 × 10 × 0.6 = 84 units wide.
  size_t chars = 0;
  for (char c : text)
    chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return static_cast<double>(chars) * size * 0.6;
}

// A horizontal value axis: value -> x.
struct Scale {
  // x0 is where the axis's zero lies and x1 where axis.max lies.
  double x0 = 0, x1 = 0;
  Axis axis;
  // Values are clamped to the axis, so a score above axis.max ends at x1 and one below zero at x0.
  // With x0 62, x1 386 and max 5000, X(1000) = 62 + 0.2 × 324 = 126.8.
  double X(double value) const { return x0 + std::clamp(value / axis.max, 0.0, 1.0) * (x1 - x0); }
};

// Ticks, gridlines from `top` to `bottom`, and the reference line at 1000.
void WriteValueAxis(Out out, const Scale& scale, double top, double bottom) {
  // This group holds the ticks, the zero line and the reference mark; the last format call below
  // closes it.
  fmt::format_to(out, R"(<g class="value-axis">)");
  // Rounded, because max / step is a floating-point quotient: {5000, 1000} gives 5 steps and ticks
  // at 0, 1000, up to 5000.
  const int steps = static_cast<int>(std::lround(scale.axis.max / scale.axis.step));
  for (int i = 0; i <= steps; ++i) {
    const double value = scale.axis.step * i;
    const double x = scale.X(value);
    // The last label ends at its line when centring it would cut it off.
    const std::string text = TickText(value, scale.axis);
    // Near x 386, a centred "5000" (24 units wide at size 10) would end past 399, so it is
    // right-aligned three units past its line instead.
    const bool last = x + TextWidth(text, 10) / 2 > kWidth - 1;
    fmt::format_to(out,
                   R"(<g class="tick" data-value="{:g}"><line class="grid" x1="{:.2f}" )"
                   R"(x2="{:.2f}" y1="{:.1f}" y2="{:.1f}"/><text x="{:.2f}" y="{:.1f}" )"
                   R"(text-anchor="{}">{}</text></g>)",
                   value, x, x, top, bottom, last ? x + 3 : x, top - 5, last ? "end" : "middle",
                   text);
  }
  fmt::format_to(out, R"(<line class="axis" x1="{:.2f}" x2="{:.2f}" y1="{:.1f}" y2="{:.1f}"/>)",
                 scale.x0, scale.x0, top, bottom);
  // The reference line's x; X clamps it into the axis when 1000 lies outside.
  const double x = scale.X(1000);
  // Centred under its line, but never past either edge of the chart.
  const double half = TextWidth("reference 1000", 10) / 2 + 1;
  // The label is 84 + 2 units wide, so it is centred on any line between x 43 and 357; a line at x
  // 380 has its label centred at 357.
  const double label_x = std::clamp(x, half, kWidth - half);
  // The line runs four units below the plot so it meets its label at bottom + 15; the closing </g>
  // also ends the value-axis group.
  fmt::format_to(out,
                 R"(<g class="reference-mark" data-value="1000"><line class="reference" )"
                 R"(x1="{:.2f}" x2="{:.2f}" y1="{:.1f}" y2="{:.1f}"/><text class="reference-label")"
                 R"( x="{:.2f}" y="{:.1f}" text-anchor="middle">reference 1000</text></g></g>)",
                 x, x, top, bottom + 4, label_x, bottom + 15);
}

// One bar at `y`: its measure, whisker, and the score (and throughput)
// after its end, or inside it when there is no room; an absent measure is
// its text.
void WriteBar(Out out,
              const Scale& scale,
              double y,
              double height,
              const char* phase,
              size_t colour,
              const Cell& cell,
              const std::string& unit,
              const std::string& tip,
              double font) {
  // With no measure, the cell's reason is written in grey italics, four units right of the axis,
  // at the bar's middle height.
  if (!cell.measure) {
    fmt::format_to(out, R"(<text class="missing {}" x="{:.1f}" y="{:.1f}">{}</text>)", phase,
                   scale.x0 + 4, y + height / 2 + font * 0.35, EscapeHtml(cell.absent));
    return;
  }
  const Measure& m = *cell.measure;
  const double end = scale.X(m.score);
  // The tooltip holds everything: score, interval, throughput and the disturbance reason. The
  // visible label carries only the score and the throughput.
  std::string title = fmt::format("{}: score {}", tip, Score(m.score));
  if (m.interval)
    title +=
        fmt::format(" (95% interval {} to {})", Score(m.interval->low), Score(m.interval->high));
  if (m.throughput)
    title += fmt::format(", {} {}", Amount(*m.throughput), unit);
  if (m.disturbance)
    title += "; disturbed: " + *m.disturbance;
  // The bar starts at the axis zero and is as wide as the scaled score; the "disturbed" class adds
  // the red dashed outline from the style.
  fmt::format_to(
      out,
      R"(<rect class="bar {} c{}{}" x="{:.2f}" y="{:.1f}" width="{:.3f}" height="{:.1f}")"
      R"( data-score="{}"><title>{}</title></rect>)",
      phase, colour, m.disturbance ? " disturbed" : "", scale.x0, y, end - scale.x0, height,
      Score(m.score), EscapeHtml(title));
  // Multi-threaded bars get the page-wide "hatch" pattern laid over their colour, so the two
  // phases differ even in grey.
  if (std::string_view(phase) == "multi")
    fmt::format_to(out,
                   R"(<rect class="hatch" x="{:.2f}" y="{:.1f}" width="{:.3f}" height="{:.1f}")"
                   R"svg( fill="url(#hatch)"/>)svg",
                   scale.x0, y, end - scale.x0, height);
  // The label goes after whichever ends later, the bar or its whisker's high end.
  double after = end;
  const double middle = y + height / 2;
  if (m.interval) {
    const double low = scale.X(m.interval->low), high = scale.X(m.interval->high);
    // The whisker's caps are at most four units tall, and half the bar's height on thin bars.
    const double cap = std::min(height / 2, 4.0);
    fmt::format_to(out,
                   R"(<path class="whisker" d="M{:.2f} {:.1f}H{:.2f}M{:.2f} {:.1f}V{:.1f})"
                   R"(M{:.2f} {:.1f}V{:.1f}"/>)",
                   low, middle, high, low, middle - cap, middle + cap, high, middle - cap,
                   middle + cap);
    after = std::max(after, high);
  }
  // A star marks a disturbed score, as the key explains.
  const std::string score = Score(m.score) + (m.disturbance ? "*" : "");
  const std::string amount = m.throughput ? Amount(*m.throughput) + " " + unit : "";
  // The throughput is drawn one size smaller, so its width is measured at font - 1.
  const double width =
      TextWidth(score, font) + (amount.empty() ? 0 : TextWidth(" " + amount, font - 1));
  // The label goes outside the bar when it ends before x 399. Otherwise it is right-aligned four
  // units inside the bar's end, but its right edge never comes left of x0 plus its own width, so
  // it cannot start left of the axis.
  const bool outside = after + 4 + width <= kWidth - 1;
  fmt::format_to(out, R"(<text class="value score {}" x="{:.2f}" y="{:.1f}"{}>)", phase,
                 outside ? after + 4 : std::max(end - 4, scale.x0 + width), middle + font * 0.35,
                 outside ? "" : R"( text-anchor="end")");
  fmt::format_to(out, "<tspan class=\"number\">{}</tspan>", EscapeHtml(score));
  if (!amount.empty())
    fmt::format_to(out, R"(<tspan class="amount" dx="4">{}</tspan>)", EscapeHtml(amount));
  fmt::format_to(out, "</text>");
}

// The largest value the bars need, with interval highs included so whiskers fit. Failed rows are
// skipped because they draw no bars. With nothing to draw it is 0, which NiceAxis turns into a
// default axis.
double MaxOf(const std::vector<Row>& rows) {
  double top = 0;
  auto take = [&](const Cell& cell) {
    if (!cell.measure)
      return;
    top = std::max(top, cell.measure->score);
    if (cell.measure->interval)
      top = std::max(top, cell.measure->interval->high);
  };
  for (const Row& row : rows) {
    if (row.failure)
      continue;
    take(row.single);
    take(row.multi);
  }
  return top;
}

// The reasons in full under a chart; nothing is written when no row failed.
void WriteFailureNotes(Out out, const std::vector<std::string>& notes) {
  if (notes.empty())
    return;
  fmt::format_to(out, R"(<ul class="notes failed">)");
  for (const std::string& note : notes)
    fmt::format_to(out, "<li>{}</li>", EscapeHtml(note));
  fmt::format_to(out, "</ul>");
}

// An empty failure text still reads "failed".
std::string FailureText(const std::string& failure) {
  return failure.empty() ? "failed" : "failed: " + failure;
}

// A chart of a few runs: each run's name above its two bars.
void WriteSideBySideChart(Out out, const ChartData& chart, const std::vector<RunName>& names) {
  // Each run takes a 17-unit label, then two 14-unit bars each followed by a 4-unit gap, then 8
  // units before the next run: 17 + 2 × 18 + 8 = 61 units.
  constexpr double kLabelHeight = 17, kBar = 14, kGap = 4, kRowGap = 8;
  // Phase labels such as "1 thread" sit left of x 62, where the value axis begins.
  constexpr double kPhaseColumn = 62;
  constexpr size_t kLabelChars = 52, kReasonChars = 54;
  const double row_height = kLabelHeight + 2 * (kBar + kGap) + kRowGap;
  // Three runs end at 16 + 4 + 3 × 61 = 203; the extra 20 units below leave room for the reference
  // label at bottom + 15.
  const double bottom = kAxisTop + 4 + row_height * static_cast<double>(chart.rows.size());
  const double height = bottom + 20;
  // The axis runs from the phase column to kRight, its top set by the largest bar or whisker end
  // among the rows.
  Scale scale{kPhaseColumn, kRight, NiceAxis(MaxOf(chart.rows))};
  fmt::format_to(out,
                 R"(<figure class="chart" id="{}" data-workload="{}"><figcaption>{}</figcaption>)",
                 chart.id, EscapeHtml(chart.name), EscapeHtml(chart.caption));
  fmt::format_to(out,
                 R"(<svg viewBox="0 0 {:.0f} {:.0f}" width="100%" role="img" aria-label="{}">)",
                 kWidth, height, EscapeHtml(chart.caption));
  WriteValueAxis(out, scale, kAxisTop, bottom);
  std::vector<std::string> notes;
  for (size_t i = 0; i < chart.rows.size(); ++i) {
    const Row& row = chart.rows[i];
    // Rows hold run indexes, so names is indexed by run and not by position.
    const RunName& name = names[row.run];
    const double y = kAxisTop + 4 + row_height * static_cast<double>(i);
    fmt::format_to(out, R"(<g class="run" data-run="{}">)", row.run);
    // A colour square and the run's key cut to 52 characters, with the whole key as the hover
    // title.
    fmt::format_to(out,
                   R"(<rect class="c{}" x="0" y="{:.1f}" width="9" height="9"/>)"
                   R"(<text class="label" x="13" y="{:.1f}">{}<title>{}</title></text>)",
                   name.colour, y + 3, y + 12, EscapeHtml(ShortenText(name.key, kLabelChars)),
                   EscapeHtml(name.key));
    // A failed workload draws one line of red text where its two bars would be, and adds its full
    // reason to the notes.
    if (row.failure) {
      const std::string reason = FailureText(*row.failure);
      fmt::format_to(out, R"(<text class="failed" x="0" y="{:.1f}">{}<title>{}</title></text>)",
                     y + kLabelHeight + 14, EscapeHtml(ShortenText(reason, kReasonChars)),
                     EscapeHtml(reason));
      notes.push_back(name.key + " — " + reason);
    } else {
      const std::string multi_text = ThreadsText(row.threads, "N threads");
      // Both phases are drawn by the same loop; this array fixes single above multi.
      const struct {
        const char* phase;
        std::string text;
        const Cell& cell;
      } phases[] = {{"single", "1 thread", row.single}, {"multi", multi_text, row.multi}};
      double bar_y = y + kLabelHeight;
      for (const auto& phase : phases) {
        fmt::format_to(out, R"(<text class="phase" x="0" y="{:.1f}">{}</text>)", bar_y + 11,
                       EscapeHtml(phase.text));
        // Font size 11 here; the denser rows of the fleet chart use 10.
        WriteBar(out, scale, bar_y, kBar, phase.phase, name.colour, phase.cell, chart.unit,
                 name.key + " — " + phase.text, 11);
        bar_y += kBar + kGap;
      }
    }
    fmt::format_to(out, "</g>");
  }
  fmt::format_to(out, "</svg>");
  // The reasons once more as wrapping text: in the chart they are cut to fit.
  WriteFailureNotes(out, notes);
  fmt::format_to(out, "</figure>");
}

// A chart of many machines: each one's name left of its bars, rows in
// `order`. `phases` picks the bars: "single", "multi" or both.
void WriteFleetChart(Out out,
                     const ChartData& chart,
                     const std::vector<RunName>& names,
                     const std::vector<size_t>& order,
                     bool single,
                     bool multi) {
  // Names sit in a 118-unit column at the left, cut to 16 characters, and the axis starts four
  // units after it.
  constexpr double kLabelColumn = 118;
  constexpr size_t kLabelChars = 16;
  // With both phases, two 8-unit bars share a 22-unit row; with one phase, a 12-unit bar fills an
  // 18-unit row.
  const double bar = single && multi ? 8 : 12;
  const double row_height = single && multi ? 2 * bar + 6 : bar + 6;
  const double font = 10;
  const double bottom = kAxisTop + 4 + row_height * static_cast<double>(order.size());
  const double height = bottom + 20;
  std::vector<Row> rows;
  // The rows are copied with the phases not drawn emptied, so MaxOf, and with it the axis, fits
  // only the bars shown: a single-threaded chart is not stretched by larger multi-threaded scores.
  for (const Row& row : chart.rows) {
    Row shown = row;
    if (!single)
      shown.single = Cell{};
    if (!multi)
      shown.multi = Cell{};
    rows.push_back(shown);
  }
  Scale scale{kLabelColumn + 4, kRight, NiceAxis(MaxOf(rows))};
  fmt::format_to(out,
                 R"(<figure class="chart" id="{}" data-workload="{}" data-phases="{}">)"
                 R"(<figcaption>{}</figcaption>)",
                 chart.id, EscapeHtml(chart.name),
                 single && multi ? "single multi" : (single ? "single" : "multi"),
                 EscapeHtml(chart.caption));
  // Smaller text (the "dense" style) for rows of many machines.
  fmt::format_to(out,
                 R"(<svg class="dense" viewBox="0 0 {:.0f} {:.0f}" width="100%" role="img" )"
                 R"(aria-label="{}">)",
                 kWidth, height, EscapeHtml(chart.caption));
  WriteValueAxis(out, scale, kAxisTop, bottom);
  std::vector<std::string> notes;
  for (size_t i = 0; i < order.size(); ++i) {
    // rows stays in run order; `order` only decides which run is drawn at position i.
    const Row& row = rows[order[i]];
    const RunName& name = names[row.run];
    const double y = kAxisTop + 4 + row_height * static_cast<double>(i);
    fmt::format_to(out, R"(<g class="run" data-run="{}">)", row.run);
    // A run whose name repeats shows at most ten characters of its name followed by characters
    // five to nine of its short date, the month and day; other runs show up to 16 characters of
    // the name.
    fmt::format_to(
        out,
        R"(<rect class="c{}" x="0" y="{:.1f}" width="8" height="8"/>)"
        R"(<text class="label" x="11" y="{:.1f}">{}<title>{}</title></text>)",
        name.colour, y + row_height / 2 - 6, y + row_height / 2 + 1.5,
        // A machine drawn twice is told apart by the day of each run.
        EscapeHtml(name.repeated && name.date.size() >= 10
                       ? ShortenText(name.name, kLabelChars - 6) + " " + name.date.substr(5, 5)
                       : ShortenText(name.name, kLabelChars)),
        EscapeHtml(name.key));
    // The reason starts just right of the axis and is cut to 40 characters, with the full text as
    // title and in the notes.
    if (row.failure) {
      const std::string reason = FailureText(*row.failure);
      fmt::format_to(out,
                     R"(<text class="failed" x="{:.1f}" y="{:.1f}">{}<title>{}</title></text>)",
                     scale.x0 + 4, y + row_height / 2 + 1.5, EscapeHtml(ShortenText(reason, 40)),
                     EscapeHtml(reason));
      notes.push_back(name.key + " — " + reason);
    } else {
      // Bars start two units below the row's top; with both phases, the multi bar follows two
      // units below the single one.
      double bar_y = y + 2;
      if (single) {
        WriteBar(out, scale, bar_y, bar, "single", name.colour, row.single, chart.unit,
                 name.key + " — 1 thread", font);
        bar_y += bar + 2;
      }
      if (multi)
        WriteBar(out, scale, bar_y, bar, "multi", name.colour, row.multi, chart.unit,
                 name.key + " — " + ThreadsText(row.threads, "N threads"), font);
    }
    fmt::format_to(out, "</g>");
  }
  fmt::format_to(out, "</svg>");
  WriteFailureNotes(out, notes);
  fmt::format_to(out, "</figure>");
}

// The summary and every workload's chart data, runs in order. Workloads in
// the order they first appear, so a run that lacks one (an older program,
// --workload) still lines up with the others.
std::vector<ChartData> ScoreCharts(std::span<const ReportRun> runs) {
  // charts[0] is the overall summary; category sub-scores come next and workloads after, so every
  // summary chart comes before every workload chart.
  std::vector<ChartData> charts;
  // A reference into the vector, used only before the next chart is added.
  ChartData& summary = charts.emplace_back();
  summary.id = "summary";
  summary.name = "summary";
  summary.caption = "Summary score (geometric mean of the workloads that passed)";
  for (size_t i = 0; i < runs.size(); ++i) {
    Row row;
    row.run = i;
    // A missing summary reads "no score" instead of the default "not run".
    row.single = {SummaryMeasure(runs[i].document, false), "no score"};
    row.multi = {SummaryMeasure(runs[i].document, true), "no score"};
    row.threads = runs[i].document.threads;
    summary.rows.push_back(std::move(row));
  }
  summary.summary = true;
  // One chart per category in kCategories order, kept only when some run has a score for that
  // category.
  for (const std::string_view category : kCategories) {
    ChartData sub;
    sub.summary = true;
    sub.id = "summary-" + std::string(category);
    sub.name = "summary_" + std::string(category);
    std::string label = CategoryLabel(category);
    // The caption starts with the label's first letter upper-cased and repeats the label unchanged
    // in the parentheses.
    sub.caption = fmt::format("{}{} sub-score (geometric mean of the {} workloads)",
                              static_cast<char>(std::toupper(static_cast<unsigned char>(label[0]))),
                              label.substr(1), label);
    bool any = false;
    for (size_t i = 0; i < runs.size(); ++i) {
      Row row;
      row.run = i;
      row.single = {CategoryMeasure(runs[i].document, false, category), "no score"};
      row.multi = {CategoryMeasure(runs[i].document, true, category), "no score"};
      row.threads = runs[i].document.threads;
      any = any || row.single.measure || row.multi.measure;
      sub.rows.push_back(std::move(row));
    }
    if (any)
      charts.push_back(std::move(sub));
  }
  // Each run's workloads are indexed by name once, so many workloads stay
  // cheap to lay out.
  std::vector<std::string> names;
  // The string_view keys point into the runs' documents, which therefore must outlive this
  // function; the charts copy the names they keep.
  std::unordered_set<std::string_view> seen;
  std::vector<std::unordered_map<std::string_view, const WorkloadResult*>> indexes(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    for (const WorkloadResult& workload : runs[i].document.results.workloads) {
      // emplace keeps the first entry when a run lists the same name twice.
      indexes[i].emplace(workload.name, &workload);
      // Names are recorded in order of first appearance: the first run's workloads, then those
      // only later runs have.
      if (seen.insert(workload.name).second)
        names.push_back(workload.name);
    }
  }
  for (size_t w = 0; w < names.size(); ++w) {
    ChartData& chart = charts.emplace_back();
    // Ids use the workload's index, so they are unique and do not depend on the characters in its
    // name.
    chart.id = fmt::format("workload-{}", w);
    chart.name = names[w];
    for (size_t i = 0; i < runs.size(); ++i) {
      Row row;
      row.run = i;
      row.threads = runs[i].document.threads;
      if (auto found = indexes[i].find(names[w]); found != indexes[i].end()) {
        const WorkloadResult* workload = found->second;
        // The unit comes from the first run that has the workload.
        if (chart.unit.empty())
          chart.unit = workload->unit;
        // A failure still fills the phases below, but the writers draw the failure text instead of
        // them.
        row.failure = workload->failure;
        row.single.measure = PhaseMeasure(workload->single);
        row.multi.measure = PhaseMeasure(workload->multi);
        // The multi-threaded phase's own thread count takes the place of the run's.
        if (workload->multi && workload->multi->threads > 0)
          row.threads = workload->multi->threads;
      } else {
        // A run without this workload says so in both phases instead of "not run".
        row.single.absent = row.multi.absent = "not in this run";
      }
      chart.rows.push_back(std::move(row));
    }
    chart.caption = chart.unit.empty()
                        ? fmt::format("{}: score", names[w])
                        : fmt::format("{}: score (throughput in {})", names[w], chart.unit);
  }
  return charts;
}

// ---------------------------------------------------------------------------
// The history: scores over time.

// A vertical value axis for a trend: value -> y.
struct VScale {
  // y0 is the bottom, where value 0 lies, and y1 the top; SVG's y grows downward, so values are
  // subtracted from y0.
  double y0 = 0, y1 = 0;  // bottom, top
  Axis axis;
  // With y0 192, y1 12 and max 2000, Y(1000) = 192 − 0.5 × 180 = 102.
  double Y(double value) const { return y0 - std::clamp(value / axis.max, 0.0, 1.0) * (y0 - y1); }
};

// The ticks of a vertical value axis whose line is at x = left, a gridline
// across the chart at each.
void WriteValueTicks(Out out, const VScale& scale, double left) {
  // Ticks run from 0 to axis.max; each label is right-aligned four units left of the axis and 3.5
  // units below its line, so it sits centred on it.
  const int steps = static_cast<int>(std::lround(scale.axis.max / scale.axis.step));
  for (int i = 0; i <= steps; ++i) {
    const double value = scale.axis.step * i;
    const double y = scale.Y(value);
    fmt::format_to(out,
                   R"(<g class="tick" data-value="{:g}"><line class="grid" x1="{:.1f}" )"
                   R"(x2="{:.1f}" y1="{:.2f}" y2="{:.2f}"/><text x="{:.1f}" y="{:.2f}" )"
                   R"(text-anchor="end">{}</text></g>)",
                   value, left, kRight, y, y, left - 4, y + 3.5, TickText(value, scale.axis));
  }
}

// Above this many points a series is a line and a band, its points not
// drawn one by one (they would be closer than a pixel), except the
// disturbed ones.
constexpr size_t kMaxPoints = 60;

// One line of a trend chart: run index, x, measure.
struct TrendPoint {
  size_t run;
  double x;
  Measure measure;
};

// Draws one phase's series: intervals, then the line through the scores in series order, then
// points. Up to 60 points, each gets a whisker and a point with a tooltip. Beyond that, the
// intervals merge into one shaded band and only disturbed points are drawn, so their tooltips
// remain.
void WriteTrendSeries(Out out,
                      const VScale& scale,
                      const char* phase,
                      const std::vector<TrendPoint>& points,
                      const std::vector<RunName>& names,
                      const std::string& unit,
                      const std::string& phase_text) {
  if (points.empty())
    return;
  const bool each = points.size() <= kMaxPoints;
  // The interval: a whisker per point, or one band for many.
  if (each) {
    for (const TrendPoint& point : points) {
      if (!point.measure.interval)
        continue;
      // A vertical whisker from low to high, with 5-unit caps at both ends.
      fmt::format_to(out,
                     R"(<path class="whisker {}" d="M{:.2f} {:.2f}V{:.2f}M{:.2f} {:.2f}H{:.2f})"
                     R"(M{:.2f} {:.2f}H{:.2f}"/>)",
                     phase, point.x, scale.Y(point.measure.interval->low),
                     scale.Y(point.measure.interval->high), point.x - 2.5,
                     scale.Y(point.measure.interval->low), point.x + 2.5, point.x - 2.5,
                     scale.Y(point.measure.interval->high), point.x + 2.5);
    }
  } else {
    std::string band;
    // Only points with an interval shape the band; points without one are skipped, and the band
    // joins across them.
    std::vector<const TrendPoint*> with;
    for (const TrendPoint& point : points)
      if (point.measure.interval)
        with.push_back(&point);
    if (with.size() > 1) {
      // The outline runs left to right along the highs, then right to left along the lows, and Z
      // closes it into one polygon; it needs at least two points.
      for (size_t i = 0; i < with.size(); ++i)
        fmt::format_to(std::back_inserter(band), "{}{:.1f} {:.1f}", i == 0 ? "M" : "L", with[i]->x,
                       scale.Y(with[i]->measure.interval->high));
      for (size_t i = with.size(); i-- > 0;)
        fmt::format_to(std::back_inserter(band), "L{:.1f} {:.1f}", with[i]->x,
                       scale.Y(with[i]->measure.interval->low));
      fmt::format_to(out, R"(<path class="band {}" d="{}Z"/>)", phase, band);
    }
  }
  // The line joins every point, with or without an interval, in series order, which is oldest
  // first.
  std::string line;
  for (size_t i = 0; i < points.size(); ++i) {
    const char* command = i == 0 ? "M" : "L";
    const double x = points[i].x, y = scale.Y(points[i].measure.score);
    // Long series use one decimal instead of two, which keeps their paths shorter.
    if (each)
      fmt::format_to(std::back_inserter(line), "{}{:.2f} {:.2f}", command, x, y);
    else
      fmt::format_to(std::back_inserter(line), "{}{:.1f} {:.1f}", command, x, y);
  }
  fmt::format_to(out, R"(<path class="line {}" d="{}"/>)", phase, line);
  for (const TrendPoint& point : points) {
    const Measure& m = point.measure;
    // In a long series only disturbed points are marked, drawn hollow with a red ring.
    if (!each && !m.disturbance)
      continue;
    const RunName& name = names[point.run];
    std::string title = fmt::format("{} — {}: score {}", name.key, phase_text, Score(m.score));
    if (m.interval)
      title +=
          fmt::format(" (95% interval {} to {})", Score(m.interval->low), Score(m.interval->high));
    if (m.throughput)
      title += fmt::format(", {} {}", Amount(*m.throughput), unit);
    if (m.disturbance)
      title += "; disturbed: " + *m.disturbance;
    const double y = scale.Y(m.score);
    // Single-threaded scores are circles, multi-threaded ones squares.
    if (std::string_view(phase) == "single")
      fmt::format_to(out,
                     R"(<circle class="point single{}" data-run="{}" data-score="{}" cx="{:.2f}" )"
                     R"(cy="{:.2f}" r="3.2"><title>{}</title></circle>)",
                     m.disturbance ? " disturbed" : "", point.run, Score(m.score), point.x, y,
                     EscapeHtml(title));
    else
      fmt::format_to(out,
                     R"(<rect class="point multi{}" data-run="{}" data-score="{}" x="{:.2f}" )"
                     R"(y="{:.2f}" width="6" height="6"><title>{}</title></rect>)",
                     m.disturbance ? " disturbed" : "", point.run, Score(m.score), point.x - 3,
                     y - 3, EscapeHtml(title));
  }
}

// "2026-12-13" of a time in seconds; "12-13 04:12" with `with_time`, for
// runs within a day or two.
std::string DateOf(double seconds, bool with_time) {
  // Fractional seconds are dropped toward zero.
  const time_t time = static_cast<time_t>(seconds);
  struct tm parts = {};
  // "?" when the time cannot be broken down into a date.
  if (gmtime_r(&time, &parts) == nullptr)
    return "?";
  if (with_time)
    return fmt::format("{:02}-{:02} {:02}:{:02}", parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min);
  return fmt::format("{:04}-{:02}-{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// One trend chart: the single- and multi-threaded scores of `group` (run
// indexes, oldest first) over time.
void WriteTrendChart(Out out,
                     const ChartData& chart,
                     const std::vector<size_t>& group,
                     const std::vector<double>& times,
                     const std::vector<RunName>& names,
                     const std::string& id_suffix) {
  // The value axis is at x 44 and the plot is 180 units tall, from y 12 to 192; 36 units below
  // leave room for dates and the axis title.
  constexpr double kLeft = 44, kTop = 12, kPlotHeight = 180;
  const double bottom = kTop + kPlotHeight;
  const double height = bottom + 36;
  double top_value = 0;
  std::vector<TrendPoint> single, multi;
  std::vector<std::string> notes;
  // group comes sorted by time, so front and back are its oldest and newest runs.
  const double first = times[group.front()], last = times[group.back()];
  // Maps a run's time into the axis inset eight units at each end, from x 52 to 378. When every
  // run has the same time, all points sit in the middle at x 215.
  auto x_of = [&](size_t run) {
    if (last <= first)
      return (kLeft + kRight) / 2;
    return kLeft + 8 + (times[run] - first) / (last - first) * (kRight - kLeft - 16);
  };
  // A failed run adds a note and no point, so the line passes over it.
  for (size_t run : group) {
    const Row& row = chart.rows[run];
    if (row.failure) {
      notes.push_back(names[run].key + " — " + FailureText(*row.failure));
      continue;
    }
    // The same steps serve both phases: a point where the cell has a measure, and the axis top
    // raised to its score and whisker.
    for (auto [cell, series] : {std::pair{&row.single, &single}, std::pair{&row.multi, &multi}}) {
      if (!cell->measure)
        continue;
      series->push_back({run, x_of(run), *cell->measure});
      top_value = std::max(top_value, cell->measure->score);
      if (cell->measure->interval)
        top_value = std::max(top_value, cell->measure->interval->high);
    }
  }
  // The axis fits the largest score or interval end over this group only.
  VScale scale{bottom, kTop, NiceAxis(top_value)};
  fmt::format_to(out,
                 R"(<figure class="chart trend" id="{}{}" data-workload="{}"><figcaption>{})"
                 R"(</figcaption>)",
                 chart.id, id_suffix, EscapeHtml(chart.name), EscapeHtml(chart.caption));
  fmt::format_to(out,
                 R"(<svg viewBox="0 0 {:.0f} {:.0f}" width="100%" role="img" aria-label="{}">)",
                 kWidth, height, EscapeHtml(chart.caption));
  // The value axis on the left, gridlines across.
  fmt::format_to(out, R"(<g class="value-axis">)");
  WriteValueTicks(out, scale, kLeft);
  // A horizontal reference line across the plot at 1000, labelled at its right end.
  const double reference = scale.Y(1000);
  fmt::format_to(out,
                 R"(<g class="reference-mark" data-value="1000"><line class="reference" )"
                 R"(x1="{:.1f}" x2="{:.1f}" y1="{:.2f}" y2="{:.2f}"/><text class="reference-label")"
                 R"( x="{:.1f}" y="{:.2f}" text-anchor="end">reference 1000</text></g>)",
                 kLeft, kRight, reference, reference, kRight, reference - 3);
  fmt::format_to(out, R"(<line class="axis" x1="{:.1f}" x2="{:.1f}" y1="{:.1f}" y2="{:.1f}"/>)",
                 kLeft, kRight, bottom, bottom);
  fmt::format_to(out, "</g>");
  // The time axis: the first and last run's dates, and between them when
  // the span allows.
  fmt::format_to(out, R"(<g class="time-axis">)");
  // One tick when all runs share a time. Otherwise the first and last times, plus two evenly
  // spaced between them when the span is three days or more: a ten-day span gets ticks about 3.3
  // and 6.7 days after the first.
  std::vector<double> ticks = {first};
  if (last > first) {
    const int between = last - first >= 3 * 86400 ? 2 : 0;
    for (int i = 1; i <= between; ++i)
      ticks.push_back(first + (last - first) * i / (between + 1));
    ticks.push_back(last);
  }
  for (size_t i = 0; i < ticks.size(); ++i) {
    // The same mapping as x_of, applied to tick times.
    const double x = last > first
                         ? kLeft + 8 + (ticks[i] - first) / (last - first) * (kRight - kLeft - 16)
                         : (kLeft + kRight) / 2;
    // The outer labels anchor inward, the first starting and the last ending at its tick, and move
    // six units outward to offset the eight-unit inset.
    const char* anchor = ticks.size() == 1
                             ? "middle"
                             : (i == 0 ? "start" : (i + 1 == ticks.size() ? "end" : "middle"));
    // A span under two days shows month, day and time; a longer one shows the full date.
    fmt::format_to(out,
                   R"(<g class="tick" data-time="{:.0f}"><line class="axis" x1="{:.2f}" )"
                   R"(x2="{:.2f}" y1="{:.1f}" y2="{:.1f}"/><text x="{:.2f}" y="{:.1f}" )"
                   R"(text-anchor="{}">{}</text></g>)",
                   ticks[i], x, x, bottom, bottom + 4,
                   ticks.size() == 1 ? x : (i == 0 ? x - 6 : (i + 1 == ticks.size() ? x + 6 : x)),
                   bottom + 15, anchor, DateOf(ticks[i], last - first < 2 * 86400));
  }
  fmt::format_to(out,
                 R"(<text class="axis-title" x="{:.1f}" y="{:.1f}" text-anchor="middle">{} runs, )"
                 R"(oldest left</text></g>)",
                 (kLeft + kRight) / 2, bottom + 30, group.size());
  // The multi-threaded series is named with the newest run's thread count.
  const std::string multi_text = ThreadsText(chart.rows[group.back()].threads, "N threads");
  WriteTrendSeries(out, scale, "single", single, names, chart.unit, "1 thread");
  WriteTrendSeries(out, scale, "multi", multi, names, chart.unit, multi_text);
  fmt::format_to(out, "</svg>");
  if (single.empty() && multi.empty())
    fmt::format_to(out, R"(<p class="missing-cell">No scores in these runs.</p>)");
  WriteFailureNotes(out, notes);
  fmt::format_to(out, "</figure>");
}

// ---------------------------------------------------------------------------
// Scaling runs: throughput against threads.

void WriteScalingChart(Out out,
                       const WorkloadResult& workload,
                       size_t run,
                       const RunName& name,
                       size_t index) {
  // The plot starts at x 52, leaving room for throughput tick labels.
  constexpr double kLeft = 52, kTop = 12, kPlotHeight = 170;
  const double bottom = kTop + kPlotHeight, height = bottom + 34;
  std::vector<const PhaseResult*> steps;
  // Only steps with a positive thread count and a drawable throughput are kept, sorted by threads;
  // a workload with none draws no chart.
  for (const PhaseResult& phase : workload.scaling)
    if (phase.threads > 0 && Drawable(phase.throughput))
      steps.push_back(&phase);
  std::sort(steps.begin(), steps.end(),
            [](const PhaseResult* a, const PhaseResult* b) { return a->threads < b->threads; });
  if (steps.empty())
    return;
  // The ideal: the fewest threads' throughput per thread, times threads.
  const double per_thread = steps.front()->throughput / static_cast<double>(steps.front()->threads);
  const double max_threads = static_cast<double>(steps.back()->threads);
  // The top fits both the end of the ideal line and every measured throughput.
  double top_value = per_thread * max_threads;
  for (const PhaseResult* phase : steps)
    top_value = std::max(top_value, phase->throughput);
  // No reference floor: the axis is throughput in the workload's unit, not a score.
  VScale scale{bottom, kTop, NiceAxis(top_value, false)};
  // Zero threads lies at the axis origin and the most threads six units short of the right end.
  auto x_of = [&](double threads) { return kLeft + threads / max_threads * (kRight - kLeft - 6); };
  const std::string caption =
      fmt::format("{} — {}: throughput ({}) by threads", name.key, workload.name, workload.unit);
  // The id joins the run's index with the workload's index in that run, which keeps it unique on
  // the page.
  fmt::format_to(out,
                 R"(<figure class="chart scaling" id="scaling-{}-{}" data-run="{}" )"
                 R"(data-workload="{}"><figcaption>{}</figcaption>)",
                 run, index, run, EscapeHtml(workload.name), EscapeHtml(caption));
  fmt::format_to(out,
                 R"(<svg viewBox="0 0 {:.0f} {:.0f}" width="100%" role="img" aria-label="{}">)",
                 kWidth, height, EscapeHtml(caption));
  fmt::format_to(out, R"(<g class="value-axis">)");
  WriteValueTicks(out, scale, kLeft);
  fmt::format_to(out, "</g><g class=\"thread-axis\">");
  fmt::format_to(out, R"(<line class="axis" x1="{:.1f}" x2="{:.1f}" y1="{:.1f}" y2="{:.1f}"/>)",
                 kLeft, kRight, bottom, bottom);
  for (const PhaseResult* phase : steps) {
    const double x = x_of(static_cast<double>(phase->threads));
    fmt::format_to(out,
                   R"(<g class="tick" data-threads="{}"><line class="axis" x1="{:.2f}" )"
                   R"(x2="{:.2f}" y1="{:.1f}" y2="{:.1f}"/><text x="{:.2f}" y="{:.1f}" )"
                   R"(text-anchor="middle">{}</text></g>)",
                   phase->threads, x, x, bottom, bottom + 4, x, bottom + 15, phase->threads);
  }
  fmt::format_to(out,
                 R"(<text class="axis-title" x="{:.1f}" y="{:.1f}" text-anchor="middle">threads)"
                 R"(</text></g>)",
                 (kLeft + kRight) / 2, bottom + 29);
  // The ideal is a straight line from the origin to the most threads, at the first step's
  // throughput per thread.
  fmt::format_to(out,
                 R"(<path class="ideal" d="M{:.2f} {:.2f}L{:.2f} {:.2f}"><title>ideal: )"
                 R"({} {} per thread</title></path>)",
                 x_of(0), scale.Y(0), x_of(max_threads), scale.Y(per_thread * max_threads),
                 Amount(per_thread), EscapeHtml(workload.unit));
  std::string line;
  for (size_t i = 0; i < steps.size(); ++i)
    fmt::format_to(std::back_inserter(line), "{}{:.2f} {:.2f}", i == 0 ? "M" : "L",
                   x_of(static_cast<double>(steps[i]->threads)), scale.Y(steps[i]->throughput));
  fmt::format_to(out, R"(<path class="measured c{}" d="{}"/>)", name.colour, line);
  for (const PhaseResult* phase : steps) {
    // Example: 2 threads at 800 gives 400 per thread, so 8 threads would ideally reach 3200, and a
    // measured 2800 is 88% of ideal; a zero ideal is shown as 0%.
    const double ideal = per_thread * static_cast<double>(phase->threads);
    const std::string title = fmt::format("{} threads: {} {} ({:.0f}% of ideal)", phase->threads,
                                          Amount(phase->throughput), workload.unit,
                                          ideal > 0 ? phase->throughput / ideal * 100 : 0.0);
    fmt::format_to(out,
                   R"(<circle class="point step c{}" data-threads="{}" data-throughput="{}" )"
                   R"(cx="{:.2f}" cy="{:.2f}" r="3.5"><title>{}</title></circle>)",
                   name.colour, phase->threads, phase->throughput,
                   x_of(static_cast<double>(phase->threads)), scale.Y(phase->throughput),
                   EscapeHtml(title));
  }
  fmt::format_to(out, "</svg></figure>");
}

void WriteScaling(Out out, std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  // The heading and key are written once, before the first run that has scaling data; with no such
  // run the section is left out.
  bool any = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunDocument& document = runs[i].document;
    bool has = false;
    for (const WorkloadResult& workload : document.results.workloads)
      has = has || !workload.scaling.empty();
    if (!has)
      continue;
    if (!any)
      fmt::format_to(out,
                     R"(<h2>Scaling</h2><p>Throughput at each thread count; the dotted line is )"
                     R"(ideal scaling from the fewest threads.</p>)"
                     R"(<ul class="key"><li><span class="sw ideal"></span>ideal</li></ul>)");
    any = true;
    // One heading per run in its colour, then its charts in a grid, workloads in document order.
    fmt::format_to(out, R"(<h3><span class="sw c{}"></span>{}</h3><div class="charts">)",
                   names[i].colour, EscapeHtml(names[i].key));
    for (size_t w = 0; w < document.results.workloads.size(); ++w)
      if (!document.results.workloads[w].scaling.empty())
        WriteScalingChart(out, document.results.workloads[w], i, names[i], w);
    fmt::format_to(out, "</div>");
  }
}

// ---------------------------------------------------------------------------
// Tables.

std::string IntervalText(const std::optional<Measure>& measure) {
  // An absent measure gives "—". The interval goes in <small>, which the style puts on its own
  // line in numeric cells.
  if (!measure)
    return "—";
  std::string text = Score(measure->score);
  if (measure->interval)
    text += fmt::format(" <small>({} to {})</small>", Score(measure->interval->low),
                        Score(measure->interval->high));
  return text;
}

// Runs in `order`, at most `limit` of them; each with its colour where the
// charts draw runs in their colours (not in a history, whose lines are the
// phases). Without `scores` the summary scores are left out (they are not
// alike). On a phone a row is a card, its cells labelled by the style by
// their column.
void WriteRunsTable(Out out,
                    std::span<const ReportRun> runs,
                    const std::vector<RunName>& names,
                    const std::vector<size_t>& order,
                    size_t limit,
                    bool colours = true,
                    bool scores = true) {
  // With scores there are nine columns. The phone layout in kStyle hides and labels cells by their
  // position, so this order must match it.
  fmt::format_to(
      out,
      R"(<div class="table-box"><table id="runs"><thead><tr><th>Run</th><th>Date (UTC)</th>)"
      R"(<th>From</th><th>Kind</th><th>Processor</th><th>Threads</th><th>Status</th>{})"
      R"(</tr></thead><tbody>)",
      scores ? "<th>Single (95% interval)</th><th>Multi (95% interval)</th>" : "");
  // At most `limit` rows, taken from the front of `order`.
  for (size_t k = 0; k < order.size() && k < limit; ++k) {
    const size_t i = order[k];
    const RunDocument& run = runs[i].document;
    // A stopped run reads incomplete, and a run-wide disturbance is added with its reason.
    std::string status = run.results.complete ? "complete" : "incomplete (stopped)";
    if (run.disturbance)
      status += ", disturbed: " + *run.disturbance;
    // The row header has the colour swatch only when `colours` is set; the From column is the
    // run's label as given.
    fmt::format_to(out,
                   R"(<tr data-run="{}"><th scope="row">{}{}</th><td class="nowrap">{}</td>)"
                   R"(<td>{}</td><td>{}</td><td>{}</td><td class="num">{}</td><td>{}</td>)",
                   i,
                   colours ? fmt::format(R"(<span class="sw c{}"></span>)", names[i].colour) : "",
                   EscapeHtml(names[i].name), EscapeHtml(names[i].date), EscapeHtml(runs[i].label),
                   EscapeHtml(names[i].kind.empty() ? "full" : names[i].kind),
                   EscapeHtml(run.system.ProcessorName()), run.threads, EscapeHtml(status));
    if (scores)
      fmt::format_to(out, R"(<td class="num">{}</td><td class="num">{}</td>)",
                     IntervalText(SummaryMeasure(run, false)),
                     IntervalText(SummaryMeasure(run, true)));
    fmt::format_to(out, "</tr>");
  }
  fmt::format_to(out, "</tbody></table></div>");
  // Says how many runs the table leaves out.
  if (order.size() > limit)
    fmt::format_to(out, "<p>The {} other runs are in the charts above.</p>", order.size() - limit);
}

// One item of the system table: its label and each run's text (absent
// where the run has no such item).
struct SystemItem {
  std::string label;
  std::vector<const std::string*> cells;
  bool hex = false;
  // True when any run's cell differs from the first run's, either in being present or in its text;
  // with one run it is never true.
  bool Differs() const {
    for (const std::string* cell : cells)
      if ((cell == nullptr) != (cells.front() == nullptr) ||
          (cell != nullptr && *cell != *cells.front()))
        return true;
    return false;
  }
};

// The system items of every run, lined up by table id.
std::vector<SystemItem> SystemItems(std::span<const ReportRun> runs,
                                    std::vector<std::string>& storage) {
  // std::map keeps the items in ascending id order, whatever order the runs list them in.
  std::map<int64_t, SystemItem> by_id;
  for (size_t i = 0; i < runs.size(); ++i) {
    for (const SystemEntry& entry : runs[i].document.system.entries) {
      // On first use an item gets one null cell per run, so any run's cell can then be set by
      // index.
      SystemItem& item = by_id[entry.id];
      if (item.cells.empty())
        item.cells.resize(runs.size(), nullptr);
      // The label comes from the first run that has the entry, using its key when its label is
      // empty.
      if (item.label.empty())
        item.label = entry.label.empty() ? entry.key : entry.label;
      // Cells point into the run documents, so the items must not outlive `runs`.
      item.cells[i] = &entry.text;
    }
  }
  std::vector<SystemItem> items;
  for (auto& [id, item] : by_id) {
    // An item with neither label nor key is named by its id, as "#12".
    if (item.label.empty())
      item.label = fmt::format("#{}", id);
    items.push_back(std::move(item));
  }
  // The texts made here outlive the items: `storage` is sized once.
  storage.reserve(runs.size() * 3);
  // Adds a derived row with a text for every run, each stored in `storage` and referred to by
  // pointer; the three calls add 3 × runs texts, which the reserve above covers, so no pointer is
  // invalidated.
  auto add = [&](const char* label, auto text_of, bool hex) {
    SystemItem item{label, {}, hex};
    for (const ReportRun& run : runs) {
      storage.push_back(text_of(run.document.system));
      item.cells.push_back(&storage.back());
    }
    items.push_back(std::move(item));
  };
  add(
      "Topology", [](const SystemReport& system) { return system.topology; }, false);
  add("Features", FeatureText, false);
  // 40 hexadecimal digits with nowhere to break.
  add(
      "Machine identifier", [](const SystemReport& system) { return system.machine_identifier; },
      true);
  return items;
}

// Up to this many runs the table has a column per run; beyond, each item
// lists its distinct texts and the runs that have them.
constexpr size_t kColumnRuns = 4;
constexpr size_t kNamesPerText = 6;

// `differing_above`: the items that differ are listed in full above, so
// that many runs' texts are written once.
void WriteSystemTable(Out out,
                      const char* id,
                      const std::vector<const SystemItem*>& items,
                      const std::vector<RunName>& names,
                      bool differing_above = false) {
  // Up to four runs, each run gets a column; with more, each row groups its distinct texts
  // instead.
  const size_t runs = names.size();
  fmt::format_to(out, R"(<div class="table-box"><table id="{}"><thead><tr><th>Item</th>)", id);
  if (runs <= kColumnRuns) {
    for (const RunName& name : names)
      fmt::format_to(out, R"(<th><span class="sw c{}"></span>{}</th>)", name.colour,
                     EscapeHtml(name.key));
  } else {
    fmt::format_to(out, "<th>Texts, and the runs that have them</th>");
  }
  fmt::format_to(out, "</tr></thead><tbody>");
  for (const SystemItem* item : items) {
    // Rows that differ between runs get the "differs" class.
    fmt::format_to(out, R"(<tr{}><th scope="row">{}</th>)",
                   item->Differs() ? R"( class="differs")" : "", EscapeHtml(item->label));
    if (runs <= kColumnRuns) {
      for (const std::string* cell : item->cells) {
        if (cell)
          fmt::format_to(out, "<td{}>{}</td>", item->hex ? R"( class="hex")" : "",
                         EscapeHtml(*cell));
        else
          fmt::format_to(out, R"(<td class="missing-cell">—</td>)");
      }
    } else if (differing_above && item->Differs()) {
      // With many runs, the full table does not repeat the texts of an item already listed in the
      // differing table.
      fmt::format_to(out, R"(<td class="missing-cell">differs: see above</td>)");
    } else {
      // Distinct texts in order of first appearance, with their runs.
      std::vector<std::pair<const std::string*, std::vector<size_t>>> texts;
      std::unordered_map<std::string_view, size_t> index;
      for (size_t r = 0; r < item->cells.size(); ++r) {
        const std::string* cell = item->cells[r];
        // Runs without the item share one key, so they are listed together as one "—" entry.
        std::string_view key = cell ? std::string_view(*cell) : std::string_view("\x01none");
        auto [at, fresh] = index.emplace(key, texts.size());
        if (fresh)
          texts.push_back({cell, {}});
        texts[at->second].second.push_back(r);
      }
      fmt::format_to(out, "<td{}><ul>", item->hex ? R"( class="hex")" : "");
      for (const auto& [text, which] : texts) {
        std::string who;
        // When every run has the same text, no count or names are given, just "all runs".
        if (texts.size() == 1) {
          who = "all runs";
        } else {
          // Up to six run keys per text, then a count of the rest: a text held by nine runs reads
          // "9:", six keys, then "and 3 more".
          for (size_t k = 0; k < which.size() && k < kNamesPerText; ++k)
            who += (k == 0 ? "" : ", ") + names[which[k]].key;
          if (which.size() > kNamesPerText)
            who += fmt::format(" and {} more", which.size() - kNamesPerText);
        }
        fmt::format_to(out, R"(<li>{} <small>({}{})</small></li>)",
                       text ? EscapeHtml(*text) : R"(<span class="missing-cell">—</span>)",
                       texts.size() == 1 ? "" : fmt::format("{}: ", which.size()), EscapeHtml(who));
      }
      fmt::format_to(out, "</ul></td>");
    }
    fmt::format_to(out, "</tr>");
  }
  fmt::format_to(out, "</tbody></table></div>");
}

// The system section: a sentence, the table of differing items when there are several runs and
// some differ, and the whole table folded in a details element.
void WriteSystem(Out out, std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  std::vector<std::string> storage;
  // storage must live as long as items, since the derived rows point into it.
  const std::vector<SystemItem> items = SystemItems(runs, storage);
  std::vector<const SystemItem*> all, differing;
  for (const SystemItem& item : items) {
    all.push_back(&item);
    if (item.Differs())
      differing.push_back(&item);
  }
  fmt::format_to(out, "<h2>System</h2>");
  if (runs.size() == 1)
    fmt::format_to(out, "<p>One run: nothing to compare.</p>");
  else if (differing.empty())
    fmt::format_to(out, "<p>Every item is the same in all {} runs.</p>", runs.size());
  else {
    fmt::format_to(out, "<p>{} of {} items differ between the runs:</p>", differing.size(),
                   items.size());
    WriteSystemTable(out, "system-differs", differing, names);
  }
  fmt::format_to(out,
                 R"(<details id="system-all"><summary>The whole system table ({} items))"
                 R"(</summary>)",
                 items.size());
  WriteSystemTable(out, "system", all, names, true);
  fmt::format_to(out, "</details>");
}

// ---------------------------------------------------------------------------
// The views.

// The key of run colours and of what the marks mean.
void WriteKey(Out out, const std::vector<RunName>& names, const std::vector<size_t>& order) {
  // With more than twelve runs the run list is left out and only the key of marks is written.
  if (order.size() <= 12) {
    fmt::format_to(out, R"(<ul class="key" id="run-key">)");
    for (size_t i : order)
      fmt::format_to(out, R"(<li><span class="sw c{}"></span>{}{}</li>)", names[i].colour,
                     EscapeHtml(names[i].key),
                     names[i].kind.empty() ? "" : " (" + EscapeHtml(names[i].kind) + ")");
    fmt::format_to(out, "</ul>");
  }
  fmt::format_to(out, R"(<ul class="key"><li><span class="sw solid"></span>1 thread</li>)"
                      R"(<li><span class="sw hatched"></span>N threads (hatched)</li>)"
                      R"(<li>├─┤ 95% interval</li><li>* dashed red outline: disturbed while )"
                      R"(measured</li><li>- - - reference machine (1000)</li></ul>)");
}

// What a run's figure of a chart is in --compare's terms.
Figure FigureOf(const ChartData& chart, const RunDocument& document, bool multi) {
  // Follows the chart naming of ScoreCharts: the overall summary; a category chart, whose name is
  // "summary_" followed by the category, hence the eight characters cut off; or a workload found
  // by name.
  if (chart.name == "summary")
    return SummaryFigure(document.results, multi);
  if (chart.summary)
    return CategoryFigure(document.results, multi, std::string_view(chart.name).substr(8));
  return PhaseFigure(document.results.Find(chart.name), multi);
}

// "1.50x: faster", as --compare weighs a figure against the first run's; a
// ratio of scores that cannot be drawn is missing.
std::string VerdictCell(const Weighed& weighed) {
  // No ratio, or one that is infinite, NaN or negative, gives an empty cell.
  if (!weighed.ratio || !Drawable(*weighed.ratio))
    return R"(<td class="missing-cell">—</td>)";
  std::string title;
  // The tooltip gives the ratio's interval, the p value (1 when there is none) and both rounds
  // counts.
  if (weighed.interval)
    title = fmt::format(R"( title="95% interval {:.2f}x to {:.2f}x, p {:.3g}, rounds {}+{}")",
                        weighed.interval->low, weighed.interval->high, weighed.p_value.value_or(1),
                        weighed.first_rounds, weighed.other_rounds);
  return fmt::format(R"(<td data-verdict="{}"{}>{:.2f}x: {}</td>)", EscapeHtml(weighed.verdict),
                     title, *weighed.ratio, EscapeHtml(weighed.verdict));
}

// Every chart's figures of each run against the first's, the way --compare
// weighs them; a column for the run only when there are several to tell
// apart.
void WriteVerdicts(Out out,
                   std::span<const ReportRun> runs,
                   const std::vector<RunName>& names,
                   const std::vector<ChartData>& charts,
                   bool summaries) {
  // With only two runs the compared run is plain, so the run column is left out.
  const bool run_column = runs.size() > 2;
  fmt::format_to(out,
                 R"(<h2>Differences</h2><p>Each run against {}: the middle of all ratios of )"
                 R"(their rounds and the verdict of a two-sided Mann-Whitney test at 5%, as )"
                 R"(--compare gives them: a difference is called only when its 95% interval lies )"
                 R"(beyond ±1%, and not beside a disturbed run.)"
                 R"(</p><div class="table-box"><table id="verdicts"><thead><tr><th>Score</th>{})"
                 R"(<th>1 thread</th><th>N threads</th></tr></thead><tbody>)",
                 EscapeHtml(names[0].key), run_column ? "<th>Run</th>" : "");
  for (const ChartData& chart : charts) {
    // When summaries are not alike, only the workload rows are compared.
    if (chart.summary && !summaries)
      continue;
    // The first run's figures, computed once per chart and indexed by phase: first[false] for
    // single, first[true] for multi.
    const Figure first[] = {FigureOf(chart, runs[0].document, false),
                            FigureOf(chart, runs[0].document, true)};
    for (size_t i = 1; i < runs.size(); ++i) {
      // A disturbance in either run is passed to Weigh, which decides the verdict with it.
      const bool disturbed =
          runs[0].document.disturbance.has_value() || runs[i].document.disturbance.has_value();
      fmt::format_to(out, R"(<tr data-section="{}" data-run="{}"><th scope="row">{}</th>)",
                     EscapeHtml(chart.name), i, EscapeHtml(chart.name));
      if (run_column)
        fmt::format_to(out, R"(<td><span class="sw c{}"></span>{}</td>)", names[i].colour,
                       EscapeHtml(names[i].key));
      // Single and then multi, the header's column order.
      for (const bool multi : {false, true})
        fmt::format_to(
            out, "{}",
            VerdictCell(Weigh(first[multi], FigureOf(chart, runs[i].document, multi), disturbed)));
      fmt::format_to(out, "</tr>");
    }
  }
  fmt::format_to(out, "</tbody></table></div>");
}

void WriteSideBySide(Out out, std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  // Side-by-side keeps the runs in the order given.
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  WriteKey(out, names, order);
  const std::vector<ChartData> charts = ScoreCharts(runs);
  // Summaries that --compare leaves out are left out here, with its reason.
  std::string mismatch;
  // Stops at the first run whose summary does not match the first run's; only that one reason is
  // shown.
  for (size_t i = 1; i < runs.size() && mismatch.empty(); ++i)
    mismatch = SummaryMismatch(runs[0].document, runs[0].label, runs[i].document, runs[i].label);
  fmt::format_to(out, "<h2>Summary</h2>");
  if (mismatch.empty()) {
    fmt::format_to(out, R"(<div class="charts">)");
    for (const ChartData& chart : charts) {
      if (chart.summary)
        WriteSideBySideChart(out, chart, names);
    }
    fmt::format_to(out, "</div>");
  } else {
    fmt::format_to(out,
                   R"(<p id="summary-left-out">Left out: {}, so their summaries are not )"
                   R"(alike.</p>)",
                   EscapeHtml(mismatch));
  }
  // Summary scores appear in the runs table, and summary rows in the differences, only when the
  // summaries are alike.
  WriteRunsTable(out, runs, names, order, order.size(), true, mismatch.empty());
  // Differences need at least two runs.
  if (runs.size() > 1)
    WriteVerdicts(out, runs, names, charts, mismatch.empty());
  fmt::format_to(out, R"(<h2>Workloads</h2><div class="charts">)");
  for (const ChartData& chart : charts) {
    if (!chart.summary)
      WriteSideBySideChart(out, chart, names);
  }
  fmt::format_to(out, "</div>");
}

// Hosts by multi-threaded summary score, best first; those without one
// last, by name.
std::vector<size_t> FleetOrder(std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  // A run without a multi-threaded summary scores −1, below any drawable score, so it sorts last.
  auto score = [&](size_t i) {
    std::optional<Measure> multi = SummaryMeasure(runs[i].document, true);
    return multi ? multi->score : -1.0;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const double sa = score(a), sb = score(b);
    if (sa != sb)
      return sa > sb;
    // Equal scores, the −1s included, are ordered by key, so the order does not depend on input
    // order.
    return names[a].key < names[b].key;
  });
  return order;
}

void WriteFleet(Out out, std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  const std::vector<size_t> order = FleetOrder(runs, names);
  WriteKey(out, names, order);
  const std::vector<ChartData> charts = ScoreCharts(runs);
  fmt::format_to(
      out, R"(<h2>Summary</h2><p>Machines sorted by their multi-threaded summary )"
           R"(score, best first; every chart below keeps this order.</p><div class="charts">)");
  // The summary chart is drawn twice from copies, multi first, each with its own id and caption,
  // leaving charts unchanged.
  ChartData multi = charts.front();
  multi.id = "summary-multi";
  multi.caption = "Multi-threaded summary score";
  WriteFleetChart(out, multi, names, order, false, true);
  ChartData single = charts.front();
  single.id = "summary-single";
  single.caption = "Single-threaded summary score";
  WriteFleetChart(out, single, names, order, true, false);
  // The category sub-scores follow with both phases each; the loop ends at the first workload
  // chart.
  for (size_t c = 1; c < charts.size() && charts[c].summary; ++c)
    WriteFleetChart(out, charts[c], names, order, true, true);
  fmt::format_to(out, "</div>");
  fmt::format_to(out, R"(<h2>Workloads</h2><div class="charts">)");
  for (const ChartData& chart : charts) {
    if (!chart.summary)
      WriteFleetChart(out, chart, names, order, true, true);
  }
  fmt::format_to(out, "</div><h2>Runs</h2>");
  // Every run in the fleet order.
  WriteRunsTable(out, runs, names, order, order.size());
}

// The most recent rows of the runs table in a history.
constexpr size_t kHistoryTableRows = 100;

void WriteHistory(Out out, std::span<const ReportRun> runs, const std::vector<RunName>& names) {
  // Oldest first by time; a time that does not read keeps its place.
  std::vector<double> times(runs.size());
  // A time that fails to read takes the previous run's (0 for the first), so the stable sort keeps
  // it beside that run.
  for (size_t i = 0; i < runs.size(); ++i)
    times[i] = TimeSeconds(runs[i].document.time).value_or(i == 0 ? 0 : times[i - 1]);
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps runs with equal times in their input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return times[a] < times[b]; });
  // Runs of one kind together, kinds in order of their latest run.
  std::vector<std::vector<size_t>> groups;
  // Each run, in time order, joins the first group whose oldest run it is comparable with, so
  // every group's runs stay oldest first.
  for (size_t i : order) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<size_t>& g) {
      return ComparableRuns(runs[g.front()].document, runs[i].document);
    });
    if (group == groups.end())
      groups.push_back({i});
    else
      group->push_back(i);
  }
  // Groups are ordered by their newest run, most recent first.
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const std::vector<size_t>& a, const std::vector<size_t>& b) {
                     return times[a.back()] > times[b.back()];
                   });
  fmt::format_to(
      out, R"(<ul class="key"><li><span class="sw line-single"></span>1 thread (circles)</li>)"
           R"(<li><span class="sw line-multi"></span>N threads (dashed, squares)</li>)"
           R"(<li>│ whiskers or shading: 95% interval</li><li>hollow point with a dashed )"
           R"(red ring: disturbed while measured</li><li>- - - reference machine )"
           R"((1000)</li></ul>)");
  // Built once over all runs; each group draws only its own run indexes from the shared rows.
  const std::vector<ChartData> charts = ScoreCharts(runs);
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::vector<size_t>& group = groups[g];
    const std::string& kind = names[group.front()].kind;
    // The heading counts the group's runs and gives its newest run's name and its kind, "full"
    // when it has none.
    fmt::format_to(out, R"(<section class="kind" data-kind="{}"><h2>{} runs of {}: {}</h2>)",
                   EscapeHtml(kind), group.size(), EscapeHtml(names[group.back()].name),
                   EscapeHtml(kind.empty() ? "full" : kind));
    if (groups.size() > 1)
      fmt::format_to(out, "<p>Drawn apart from the runs of other kinds, which are not alike.</p>");
    // The first group keeps the plain chart ids; later groups add "-kind1", "-kind2" and so on, so
    // ids stay unique.
    const std::string suffix = g == 0 ? "" : fmt::format("-kind{}", g);
    fmt::format_to(out, R"(<div class="charts">)");
    // The summary charts, which come before every workload chart.
    for (size_t c = 0; c < charts.size() && charts[c].summary; ++c)
      WriteTrendChart(out, charts[c], group, times, names, suffix);
    fmt::format_to(out, "</div><h3>Workloads</h3><div class=\"charts\">");
    for (size_t c = 0; c < charts.size(); ++c) {
      if (charts[c].summary)
        continue;
      // Only the workloads these runs have.
      bool has = false;
      // A workload chart is drawn only when some run of the group has a failure or a measure for
      // it.
      for (size_t run : group)
        has = has || charts[c].rows[run].failure || charts[c].rows[run].single.measure ||
              charts[c].rows[run].multi.measure;
      if (has)
        WriteTrendChart(out, charts[c], group, times, names, suffix);
    }
    fmt::format_to(out, "</div></section>");
  }
  fmt::format_to(out, "<h2>Runs</h2>");
  // Newest first, at most 100 rows, without run colours because the trend lines are coloured by
  // phase.
  std::vector<size_t> newest(order.rbegin(), order.rend());
  WriteRunsTable(out, runs, names, newest, kHistoryTableRows, false);
}

}  // namespace

// Picks a view from the distinct display names. Three or more names give a fleet; one name over
// more than two runs gives a history; anything else is side-by-side. Five runs all named "laptop"
// give a history; two runs named "laptop" are side-by-side; runs named "a", "b", "a", "c" give a
// fleet.
ReportView ChooseReportView(std::span<const ReportRun> runs) {
  std::set<std::string> names;
  // Empty names count together as one name here, before NameRuns numbers them.
  for (const ReportRun& run : runs)
    names.insert(NameOf(run));
  if (names.size() >= 3)
    return ReportView::kFleet;
  if (names.size() == 1 && runs.size() > 2)
    return ReportView::kHistory;
  return ReportView::kSideBySide;
}

std::string RenderHtmlReport(std::span<const ReportRun> runs, ReportView view) {
  std::string page;
  // Reserves about 16 KiB plus 4 KiB per run up front.
  page.reserve(16384 + runs.size() * 4096);
  // Every writer appends through this iterator, so the page is built in call order in one pass.
  Out out(page);
  // No script may run and nothing may be fetched: the page is read offline,
  // often long after it was written, and its texts come from other machines.
  fmt::format_to(out,
                 "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                 "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                 "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                 "<title>pacemeter results</title><style>{}</style></head><body><main>"
                 "<h1>pacemeter results</h1>",
                 kStyle);
  // No runs: a short page that keeps the head and style and skips everything that indexes runs.
  if (runs.empty()) {
    fmt::format_to(out, "<p>No runs to show.</p></main></body></html>\n");
    return page;
  }
  // kAuto is resolved here, so the views never see it.
  if (view == ReportView::kAuto)
    view = ChooseReportView(runs);
  const std::vector<RunName> names = NameRuns(runs);
  // Machines are counted by identifier, or by name where a run has none, so two labels on one
  // machine count as one.
  std::set<std::string> machines;
  for (const ReportRun& run : runs)
    machines.insert(MachineOf(run));
  const char* view_name = view == ReportView::kHistory ? "history"
                          : view == ReportView::kFleet ? "fleet"
                                                       : "side-by-side";
  fmt::format_to(out,
                 R"(<p id="about" data-view="{}">{} run{} of {} machine{}. Scores: higher is )"
                 R"(better; 1000 is the reference machine.</p>)",
                 view_name, runs.size(), runs.size() == 1 ? "" : "s", machines.size(),
                 machines.size() == 1 ? "" : "s");
  // The hatching of the multi-threaded bars, laid over the run's colour,
  // defined once for every chart.
  fmt::format_to(out,
                 R"svg(<svg class="defs" width="0" height="0" aria-hidden="true"><defs>)svg"
                 R"svg(<pattern id="hatch" width="6" height="6" patternUnits="userSpaceOnUse")svg"
                 R"svg( patternTransform="rotate(45)"><rect width="3" height="6" fill="#fff")svg"
                 R"svg( fill-opacity="0.55"/></pattern></defs></svg>)svg");
  // Any view other than history or fleet is drawn side by side.
  switch (view) {
    case ReportView::kHistory:
      WriteHistory(out, runs, names);
      break;
    case ReportView::kFleet:
      WriteFleet(out, runs, names);
      break;
    default:
      WriteSideBySide(out, runs, names);
  }
  // The scaling and system sections follow the charts of every view.
  WriteScaling(out, runs, names);
  WriteSystem(out, runs, names);
  fmt::format_to(out, "</main></body></html>\n");
  return page;
}

}  // namespace pacemeter::benchmark
