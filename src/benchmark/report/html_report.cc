#include "benchmark/report/html_report.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

namespace pacemeter::benchmark {
namespace internal {

std::string EscapeHtml(std::string_view text) {
  std::string out;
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

std::string ShortenText(std::string_view text, size_t max_chars) {
  if (max_chars == 0)
    return "";
  // Byte offset of each code point's start, up to the one past the limit.
  size_t count = 0;
  size_t cut = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      continue;  // continuation byte
    if (count == max_chars - 1 && cut == text.size())
      cut = i;
    if (++count > max_chars)
      return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
  }
  return std::string(text);
}

}  // namespace internal

namespace {

using internal::EscapeHtml;
using internal::ShortenText;

// ---------------------------------------------------------------------------
// What the charts draw of the documents, which the caller has read with the
// run document's strict reader.

// One bar: a phase's score, its threads and throughput when known.
struct Bar {
  double score = 0;
  std::optional<int64_t> threads;
  std::optional<double> throughput;
};

// Scores that cannot be drawn (negative, infinite or NaN, which a
// hand-written document may hold) are drawn as absent.
bool Drawable(double value) {
  return std::isfinite(value) && value >= 0;
}

std::optional<Bar> BarOf(const std::optional<PhaseResult>& phase) {
  if (!phase || !Drawable(phase->score))
    return std::nullopt;
  return Bar{phase->score, phase->threads,
             Drawable(phase->throughput) ? std::optional(phase->throughput) : std::nullopt};
}

std::optional<Bar> SummaryBar(const std::optional<double>& score, int64_t threads) {
  if (!score || !Drawable(*score))
    return std::nullopt;
  return Bar{*score, threads, std::nullopt};
}

std::optional<double> DrawableScore(const std::optional<double>& score) {
  return score && Drawable(*score) ? score : std::nullopt;
}

// The flags that are set, sorted, one space apart.
std::string FeatureText(const SystemReport& system) {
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

// ---------------------------------------------------------------------------
// Writing the page.

using Out = std::back_insert_iterator<std::string>;

std::string Score(double score) {
  return fmt::format("{:.1f}", score);
}

// "8 threads"; the fallback when the document does not say.
std::string ThreadsText(const std::optional<int64_t>& threads, const char* fallback) {
  if (!threads)
    return fallback;
  return fmt::format("{} thread{}", *threads, *threads == 1 ? "" : "s");
}

// Colours that survive printing in grey: the multi-threaded bars are also
// hatched, and every row says which phase it is.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0; padding: 16px; font: 15px/1.45 system-ui, -apple-system, "Segoe UI", sans-serif;
       color: #1b1b1b; background: #fff; }
main { max-width: 1200px; margin: 0 auto; }
h1 { font-size: 1.6rem; margin: 0 0 4px; }
h2 { font-size: 1.25rem; margin: 28px 0 10px; }
figcaption { font-weight: 600; margin-bottom: 6px; overflow-wrap: anywhere; }
p, li { overflow-wrap: anywhere; }
svg.defs { position: absolute; width: 0; height: 0; overflow: hidden; }
.legend { display: flex; flex-wrap: wrap; gap: 6px 18px; margin: 8px 0 0; padding: 0; list-style: none; }
.swatch { display: inline-block; width: 1.6em; height: 0.9em; vertical-align: middle; margin-right: 6px;
          border: 1px solid #1b1b1b; }
.swatch.single { background: #2f5f9e; }
.swatch.multi { background: repeating-linear-gradient(45deg, #a8450f 0 3px, #e8a273 3px 6px); }
.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 22rem), 1fr)); gap: 16px; }
figure.chart { margin: 0; padding: 12px; border: 1px solid #c8c8c8; border-radius: 6px; min-width: 0; }
figure.chart svg { display: block; width: 100%; height: auto; font-family: inherit; }
svg .run-label { font-size: 13px; font-weight: 600; fill: #1b1b1b; }
svg .phase, svg .score { font-size: 12px; fill: #1b1b1b; }
svg .bar.single { fill: #2f5f9e; }
svg .bar { stroke: #1b1b1b; stroke-width: 0.5; }
svg .failed { font-size: 12px; }
svg .failed, .failed { fill: #a3001b; color: #a3001b; }
svg .missing { fill: #595959; font-size: 12px; font-style: italic; }
.notes { margin: 8px 0 0; padding-left: 1.2em; font-size: 0.9em; }
.table-box { max-width: 100%; overflow-x: auto; margin-top: 16px; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #c8c8c8; padding: 4px 6px; text-align: left; vertical-align: top;
         overflow-wrap: break-word; min-width: 6em; }
thead th { white-space: nowrap; }
td.hex { word-break: break-all; min-width: 8em; }
thead th { background: #f0f0f0; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.mark { min-width: 0; width: 1.5em; text-align: center; font-weight: 700; }
tr.differs td, tr.differs th { background: #fff1c7; }
.missing-cell { color: #595959; font-style: italic; }
@media (max-width: 600px) {
  body { padding: 8px; font-size: 14px; }
  h1 { font-size: 1.3rem; }
  figure.chart { padding: 8px; }
}
@media print {
  body { padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  figure.chart { break-inside: avoid; }
  .table-box { overflow: visible; }
  tr { break-inside: avoid; }
}
)";

// One run's pair of bars in a chart; absent phases say why.
struct ChartRow {
  std::optional<Bar> single;
  std::optional<Bar> multi;
  std::optional<std::string> failure;  // drawn instead of both bars
  const char* absent_text = "not run";
};

// Geometry of a chart, in SVG user units (the SVG scales to its box).
// A chart is about 400 CSS pixels wide both in the desktop grid and on a
// phone, so its text stays near its nominal size on both.
constexpr double kChartWidth = 400;
constexpr double kBarX = 68;                           // after the phase column
constexpr double kBarSpan = kChartWidth - kBarX - 60;  // room for the score text
constexpr double kRunHeight = 58;
constexpr size_t kLabelChars = 50;  // fits 400 units at 13px bold
constexpr size_t kReasonChars = 54;

void WritePhaseRow(Out out,
                   double y,
                   const char* phase_class,
                   const std::string& phase_text,
                   const std::optional<Bar>& phase,
                   double max_score,
                   const std::string& run_label,
                   const std::string& unit,
                   const char* absent_text) {
  fmt::format_to(out, R"(<text class="phase" x="0" y="{:.0f}">{}</text>)", y + 11,
                 EscapeHtml(phase_text));
  if (!phase) {
    fmt::format_to(out, R"(<text class="missing {}" x="{:.0f}" y="{:.0f}">{}</text>)", phase_class,
                   kBarX, y + 11, absent_text);
    return;
  }
  double width = max_score > 0 ? phase->score / max_score * kBarSpan : 0;
  std::string tip = fmt::format("{} — {}: score {}", run_label, phase_text, Score(phase->score));
  if (phase->throughput)
    tip += fmt::format(", {:.1f} {}", *phase->throughput, unit);
  fmt::format_to(out,
                 R"(<rect class="bar {}" x="{:.0f}" y="{:.0f}" width="{:.3f}" height="14")"
                 R"( data-score="{}"{}><title>{}</title></rect>)",
                 phase_class, kBarX, y, width, Score(phase->score),
                 std::string_view(phase_class) == "multi" ? " fill=\"url(#hatch)\"" : "",
                 EscapeHtml(tip));
  fmt::format_to(out, R"(<text class="score {}" x="{:.2f}" y="{:.0f}">{}</text>)", phase_class,
                 kBarX + width + 4, y + 11, Score(phase->score));
}

void WriteChart(Out out,
                std::string_view id,
                const std::string& caption,
                const std::string& data_name,
                const std::string& unit,
                std::span<const ReportRun> runs,
                const std::vector<ChartRow>& rows) {
  double max_score = 0;
  for (const ChartRow& row : rows) {
    if (row.failure)
      continue;
    if (row.single)
      max_score = std::max(max_score, row.single->score);
    if (row.multi)
      max_score = std::max(max_score, row.multi->score);
  }
  double height = 4 + kRunHeight * static_cast<double>(rows.size());
  fmt::format_to(out,
                 R"(<figure class="chart" id="{}" data-workload="{}"><figcaption>{}</figcaption>)",
                 id, EscapeHtml(data_name), EscapeHtml(caption));
  fmt::format_to(out,
                 R"(<svg viewBox="0 0 {:.0f} {:.0f}" width="100%" role="img" aria-label="{}">)",
                 kChartWidth, height, EscapeHtml(caption));
  std::vector<std::string> notes;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChartRow& row = rows[i];
    const ReportRun& run = runs[i];
    double y = 4 + kRunHeight * static_cast<double>(i);
    fmt::format_to(out, R"(<g class="run" data-run="{}">)", i);
    fmt::format_to(out, R"(<text class="run-label" x="0" y="{:.0f}">{}<title>{}</title></text>)",
                   y + 12, EscapeHtml(ShortenText(run.label, kLabelChars)), EscapeHtml(run.label));
    std::string multi_text = ThreadsText(
        row.multi && row.multi->threads ? row.multi->threads : run.document.threads, "N threads");
    if (row.failure) {
      std::string reason = row.failure->empty() ? "failed" : "failed: " + *row.failure;
      fmt::format_to(out, R"(<text class="failed" x="0" y="{:.0f}">{}<title>{}</title></text>)",
                     y + 30, EscapeHtml(ShortenText(reason, kReasonChars)), EscapeHtml(reason));
      notes.push_back(run.label + " — " + reason);
    } else {
      WritePhaseRow(out, y + 18, "single", "1 thread", row.single, max_score, run.label, unit,
                    row.absent_text);
      WritePhaseRow(out, y + 36, "multi", multi_text, row.multi, max_score, run.label, unit,
                    row.absent_text);
    }
    fmt::format_to(out, "</g>");
  }
  fmt::format_to(out, "</svg>");
  // The reasons once more as wrapping text: in the chart they are cut to fit.
  if (!notes.empty()) {
    fmt::format_to(out, R"(<ul class="notes failed">)");
    for (const std::string& note : notes)
      fmt::format_to(out, "<li>{}</li>", EscapeHtml(note));
    fmt::format_to(out, "</ul>");
  }
  fmt::format_to(out, "</figure>");
}

std::string OptionalScore(const std::optional<double>& score) {
  return score ? Score(*score) : std::string("—");
}

void WriteRunsTable(Out out, std::span<const ReportRun> runs) {
  fmt::format_to(out,
                 R"(<div class="table-box"><table id="runs"><thead><tr><th>Run</th><th>Time</th>)"
                 R"(<th>Processor</th><th>Program</th><th>Threads</th><th>Status</th>)"
                 R"(<th>Single</th><th>Multi</th></tr></thead><tbody>)");
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunDocument& run = runs[i].document;
    std::string program = run.program.version;
    if (!run.program.architecture.empty())
      program += (program.empty() ? "" : " ") + run.program.architecture;
    fmt::format_to(
        out,
        R"(<tr data-run="{}"><th scope="row">{}</th><td>{}</td><td>{}</td><td>{}</td>)"
        R"(<td class="num">{}</td><td>{}</td><td class="num">{}</td><td class="num">{}</td></tr>)",
        i, EscapeHtml(runs[i].label), EscapeHtml(run.time), EscapeHtml(run.system.ProcessorName()),
        EscapeHtml(program), run.threads,
        std::string(run.results.complete ? "complete" : "incomplete (stopped)") +
            (run.disturbance ? ", disturbed: " + EscapeHtml(*run.disturbance) : ""),
        OptionalScore(DrawableScore(run.results.single_score)),
        OptionalScore(DrawableScore(run.results.multi_score)));
  }
  fmt::format_to(out, "</tbody></table></div>");
}

// `cell_start` opens each text cell: "<td>", or one with a class.
void WriteSystemRow(Out out,
                    const std::string& label,
                    const std::vector<std::optional<std::string>>& cells,
                    std::string_view cell_start = "<td>") {
  bool differs = false;
  for (const auto& cell : cells)
    differs = differs || cell != cells.front();
  fmt::format_to(out, R"(<tr{}><td class="mark"{}>{}</td><th scope="row">{}</th>)",
                 differs ? R"( class="differs")" : "", differs ? R"( title="differs")" : "",
                 differs ? "≠" : "", EscapeHtml(label));
  for (const auto& cell : cells) {
    if (cell)
      fmt::format_to(out, "{}{}</td>", cell_start, EscapeHtml(*cell));
    else
      fmt::format_to(out, R"(<td class="missing-cell">—</td>)");
  }
  fmt::format_to(out, "</tr>");
}

void WriteSystemTable(Out out, std::span<const ReportRun> runs) {
  fmt::format_to(
      out, R"(<div class="table-box"><table id="system"><thead><tr>)"
           R"(<th class="mark" title="rows marked ≠ differ between runs">≠</th><th>Item</th>)");
  for (const ReportRun& run : runs)
    fmt::format_to(out, "<th>{}</th>", EscapeHtml(run.label));
  fmt::format_to(out, "</tr></thead><tbody>");

  // By table id, so the tables of several runs line up row by row.
  std::vector<std::map<int64_t, const SystemEntry*>> tables(runs.size());
  std::set<int64_t> ids;
  for (size_t i = 0; i < runs.size(); ++i) {
    for (const SystemEntry& entry : runs[i].document.system.entries) {
      tables[i][entry.id] = &entry;
      ids.insert(entry.id);
    }
  }
  for (int64_t id : ids) {
    std::string label;
    std::vector<std::optional<std::string>> cells;
    for (const auto& table : tables) {
      auto it = table.find(id);
      if (it == table.end()) {
        cells.emplace_back();
        continue;
      }
      if (label.empty())
        label = it->second->label.empty() ? it->second->key : it->second->label;
      cells.emplace_back(it->second->text);
    }
    WriteSystemRow(out, label.empty() ? fmt::format("#{}", id) : label, cells);
  }
  auto row_of = [&](const char* label, auto text_of, std::string_view cell_start) {
    std::vector<std::optional<std::string>> cells;
    for (const ReportRun& run : runs)
      cells.emplace_back(text_of(run.document.system));
    WriteSystemRow(out, label, cells, cell_start);
  };
  row_of(
      "Topology", [](const SystemReport& system) { return system.topology; }, "<td>");
  row_of("Features", FeatureText, "<td>");
  // 40 hexadecimal digits with nowhere to break.
  row_of(
      "Machine identifier", [](const SystemReport& system) { return system.machine_identifier; },
      R"(<td class="hex">)");
  fmt::format_to(out, "</tbody></table></div>");
}

}  // namespace

std::string RenderHtmlReport(std::span<const ReportRun> runs) {
  std::string page;
  page.reserve(4096 + runs.size() * 8192);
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
  if (runs.empty()) {
    fmt::format_to(out, "<p>No runs to show.</p></main></body></html>\n");
    return page;
  }
  fmt::format_to(
      out,
      R"(<p>{} run{}. Scores: higher is better; 1000 is the reference machine.</p>)"
      R"(<ul class="legend"><li><span class="swatch single"></span>1 thread: single-threaded score</li>)"
      R"(<li><span class="swatch multi"></span>N threads (hatched): multi-threaded score</li></ul>)",
      runs.size(), runs.size() == 1 ? "" : "s");

  // The hatching of the multi-threaded bars, defined once for every chart.
  fmt::format_to(
      out, R"svg(<svg class="defs" width="0" height="0" aria-hidden="true"><defs>)svg"
           R"svg(<pattern id="hatch" width="6" height="6" patternUnits="userSpaceOnUse")svg"
           R"svg( patternTransform="rotate(45)"><rect width="6" height="6" fill="#e8a273"/>)svg"
           R"svg(<rect width="3" height="6" fill="#a8450f"/></pattern></defs></svg>)svg");
  fmt::format_to(out, R"(<h2>Summary</h2><div class="charts">)");
  std::vector<ChartRow> summary;
  for (const ReportRun& run : runs) {
    const RunDocument& document = run.document;
    ChartRow row;
    row.single = SummaryBar(document.results.single_score, 1);
    row.multi = SummaryBar(document.results.multi_score, document.threads);
    row.absent_text = "no score";
    summary.push_back(row);
  }
  WriteChart(out, "summary", "Summary scores (geometric mean of the workloads that passed)",
             "summary", "", runs, summary);
  fmt::format_to(out, "</div>");
  WriteRunsTable(out, runs);

  // Workloads in the order they first appear, so a run that lacks one (an
  // older program, --workload) still lines up with the others.
  // Each run's workloads are indexed by name once, so many workloads stay
  // cheap to lay out.
  std::vector<std::string> names;
  std::unordered_set<std::string_view> seen;
  std::vector<std::unordered_map<std::string_view, const WorkloadResult*>> indexes(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    for (const WorkloadResult& workload : runs[i].document.results.workloads) {
      indexes[i].emplace(workload.name, &workload);
      if (seen.insert(workload.name).second)
        names.push_back(workload.name);
    }
  }
  fmt::format_to(out, R"(<h2>Workloads</h2><div class="charts">)");
  for (size_t w = 0; w < names.size(); ++w) {
    std::string unit;
    std::vector<ChartRow> rows;
    for (const auto& index : indexes) {
      ChartRow row;
      if (auto found = index.find(names[w]); found != index.end()) {
        const WorkloadResult* workload = found->second;
        if (unit.empty())
          unit = workload->unit;
        row.failure = workload->failure;
        row.single = BarOf(workload->single);
        row.multi = BarOf(workload->multi);
      } else {
        row.absent_text = "not in this run";
      }
      rows.push_back(row);
    }
    std::string caption = unit.empty() ? names[w] : fmt::format("{} ({})", names[w], unit);
    WriteChart(out, fmt::format("workload-{}", w), caption, names[w], unit, runs, rows);
  }
  fmt::format_to(out, "</div>");

  fmt::format_to(out, "<h2>System</h2>");
  WriteSystemTable(out, runs);
  fmt::format_to(out, "</main></body></html>\n");
  return page;
}

}  // namespace pacemeter::benchmark
