// The results report: benchmark runs drawn as one self-contained HTML page.
//
// Each run is a run document (document/run_document.h), read by its strict
// reader, together with a label chosen by the caller. The page holds, for
// all given runs together:
//   - a bar chart (inline SVG) of the summary scores and one per workload,
//     with a bar for the single- and one for the multi-threaded score of
//     every run, its length in proportion to the score within that chart,
//     labelled with the run and the score;
//   - a table of the runs with their summary scores;
//   - the system tables side by side, rows whose texts differ marked "≠".
// A failed workload is drawn as its failure text and a phase that did not
// run as "not run", never as a bar of length zero.
//
// The page loads nothing: no scripts at all, CSS inline, and a
// Content-Security-Policy that forbids every network source. A document is
// outside input, so every text taken from it (processor names, DMI strings,
// failure reasons, the labels) is HTML-escaped; a score that cannot be drawn
// (negative, infinite) is shown as missing.
//
//   std::vector<ReportRun> runs = {
//       {"#12 2026-12-13 04:12 (x86_64)", ReadRunDocument(ParseRunJson(text_12))},
//       {"#13 2026-12-13 04:30 (x86_64)", ReadRunDocument(ParseRunJson(text_13))}};
//   std::string html = RenderHtmlReport(runs);   // "<!DOCTYPE html>..."
#ifndef PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_
#define PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_

#include <span>
#include <string>
#include <string_view>

#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

struct ReportRun {
  std::string label;  // e.g. "#12 2026-12-13 04:12 (x86_64)"
  RunDocument document;
};

// The whole page. No runs gives a page that says so.
[[nodiscard]] std::string RenderHtmlReport(std::span<const ReportRun> runs);

namespace internal {

// Text made safe as HTML element content and as a quoted attribute value;
// C0 control characters other than tab and line feed become U+FFFD:
//   EscapeHtml("<b>\"R&D\"</b>")  -> "&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;"
[[nodiscard]] std::string EscapeHtml(std::string_view text);

// At most `max_chars` code points of UTF-8 text, the last one "…" when it
// was cut:
//   ShortenText("Intel(R) Core(TM)", 8)  -> "Intel(R…"
[[nodiscard]] std::string ShortenText(std::string_view text, size_t max_chars);

}  // namespace internal
}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_HTML_REPORT_H_
