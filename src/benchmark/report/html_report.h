// The results report: benchmark runs drawn as one self-contained HTML page.
//
// Each run is a run document (document/run_document.h), read by its strict
// reader, with where it came from ("#12", "laptop-1.json"). A run is named
// by its document's label (the host name by default) and date, never by a
// file path; it has one colour in every chart, and a short key says which.
// The page draws the runs in one of three views:
//   - side by side (a few runs): per workload and for the summary, a bar
//     for the single- and one for the multi-threaded score of every run,
//     and a table of each run against the first with --compare's ratio and
//     verdict (run_comparison.h); summaries that --compare leaves out (a
//     quick run beside a full one, different workloads) are left out here
//     too, with its reason;
//   - a history (many runs of one machine): the scores over time as lines,
//     one chart per workload and one for the summary, runs of each kind
//     (full, quick, a partial set of workloads) drawn on their own;
//   - a fleet (runs of many machines): one horizontal bar per machine,
//     sorted by the multi-threaded summary score, then per workload a small
//     chart of every machine in the same order.
// Every score chart has a value axis with ticks and gridlines, one scale for
// the whole chart, a marked line at 1000 (the reference machine), the 95 %
// interval of each score as a whisker, and disturbed runs marked. A bar is
// labelled with its score and the throughput with its unit. A failed
// workload is drawn as its failure text, a phase that did not run as "not
// run", never as a bar of length zero. Runs measured at several thread
// counts (--scaling) add, per run and workload, the throughput against the
// thread count beside the ideal line. The system table shows the items that
// differ between the runs drawn; the whole table is folded below it.
//
// The page loads nothing: no scripts at all, CSS inline, and a
// Content-Security-Policy that forbids every network source. A document is
// outside input, so every text taken from it (processor names, DMI strings,
// failure reasons, the labels) is HTML-escaped; a score that cannot be drawn
// (negative, infinite) is shown as missing. The charts are SVG with a
// viewBox, so they scale to a phone's width.
//
//   std::vector<ReportRun> runs = {
//       {"#12", ReadRunDocument(ParseRunJson(text_12))},
//       {"#13", ReadRunDocument(ParseRunJson(text_13))}};
//   std::string html = RenderHtmlReport(runs);   // "<!DOCTYPE html>..."
#ifndef PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_
#define PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_

#include <span>
#include <string>
#include <string_view>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

struct ReportRun {
  // Where the run came from: "#12" (the results store) or a file's name.
  // The run is named by its document's label; this name stands in only
  // for a document without one (format 1).
  std::string label;
  RunDocument document;
};

enum class ReportView {
  kAuto,        // ChooseReportView
  kSideBySide,  // bars of every run in each chart
  kHistory,     // one machine's scores over time
  kFleet,       // one bar per machine, sorted
};

// The view that suits the runs: a fleet for runs of three or more names, a
// history for more than two runs of one name, side by side otherwise.
[[nodiscard]] ReportView ChooseReportView(std::span<const ReportRun> runs);

// The whole page. No runs gives a page that says so.
[[nodiscard]] std::string RenderHtmlReport(std::span<const ReportRun> runs,
                                           ReportView view = ReportView::kAuto);

namespace internal {

// Text made safe as HTML element content and as a quoted attribute value;
// C0 control characters other than tab and line feed become U+FFFD:
//   EscapeHtml("<b>\"R&D\"</b>")  -> "&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;"
[[nodiscard]] std::string EscapeHtml(std::string_view text);

// At most `max_chars` code points of UTF-8 text, the last one "…" when it
// was cut:
//   ShortenText("Intel(R) Core(TM)", 8)  -> "Intel(R…"
[[nodiscard]] std::string ShortenText(std::string_view text, size_t max_chars);

// A value axis from 0 that holds `max_value` and 1000 (the reference), in
// about five steps of 1, 2, 2.5 or 5 times a power of ten:
//   NiceAxis(3870)  -> {4000, 1000}
//   NiceAxis(120)   -> {1000, 200}     (1000 is always on the axis)
//   NiceAxis(12.5, false) -> {14, 2}  (no reference: throughput)
struct Axis {
  double max = 0;
  double step = 0;
};
[[nodiscard]] Axis NiceAxis(double max_value, bool with_reference = true);

// A tick's label with the decimals the axis's step needs, the same form on
// every tick of an axis; an axis that reaches a million counts in millions:
//   TickText(500, {1000, 250})       -> "500"
//   TickText(5, {12.5, 2.5})         -> "5.0"
//   TickText(1.5e6, {2.5e6, 5e5})    -> "1.5M"
[[nodiscard]] std::string TickText(double value, const Axis& axis);

}  // namespace internal
}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_
