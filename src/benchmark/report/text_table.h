// Columns of text for the terminal, the one table layout of every report:
// each column padded to its widest cell (and to a minimum width, if given),
// to the left or to the right, two spaces apart, after an indent; trailing
// spaces dropped. Widths count characters (document/terminal_text.h:
// TextColumns), so UTF-8 labels line up; cells must already be safe text.
//
//   TextTable table("lr", /*indent=*/2);
//   table.AddRow({"run", "single"});
//   table.AddRow({"#12", "1002.3"});
//   table.Render()  -> "  run  single\n"
//                      "  #12  1002.3\n"
//
// The same table in Markdown (GitHub's pipe tables), for pasting into an
// issue or a forum: the first row is the header, the indent is dropped, a
// "|" in a cell is escaped, and a blank line stands before and after it so
// that it is a block of its own between the lines around it:
//   table.Render(TableLayout::kMarkdown)
//       -> "\n| run | single |\n| --- | ---: |\n| #12 | 1002.3 |\n\n"
#ifndef PACEMETER_BENCHMARK_REPORT_TEXT_TABLE_H_
#define PACEMETER_BENCHMARK_REPORT_TEXT_TABLE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmark/statistics/statistics.h"

namespace pacemeter::benchmark {

enum class TableLayout { kTerminal, kMarkdown };

class TextTable {
 public:
  // `alignment` holds 'r' at the index of each right-aligned column; other
  // columns, and those past its end, are left-aligned.
  explicit TextTable(std::string alignment, size_t indent = 0, std::vector<size_t> min_widths = {});

  void AddRow(std::vector<std::string> cells);

  // Every row, each line ending in a newline.
  [[nodiscard]] std::string Render(TableLayout layout = TableLayout::kTerminal) const;

 private:
  std::string alignment_;
  size_t indent_;
  std::vector<size_t> min_widths_;
  std::vector<std::vector<std::string>> rows_;
};

// A score as every report shows it: one decimal, "-" when there is none.
//   ScoreText(1002.25) -> "1002.2";  ScoreText(std::nullopt) -> "-"
[[nodiscard]] std::string ScoreText(std::optional<double> score);

// A score with its spread (statistics.h: RelativeSpread) when it has an
// interval: "1002.3 ± 0.8%"; without one, as ScoreText.
[[nodiscard]] std::string ScoreWithSpread(std::optional<double> score,
                                          const std::optional<ConfidenceInterval>& interval);

// Under a table whose intervals cover less than 95 % (five rounds or fewer,
// or samples a phase in runs of format 2), the line that says so; ""
// otherwise.
//   CoverageNote(0.9375) -> "± is a 93.8% interval of the median: so few rounds
//                            (samples in older runs) reach no 95%; 6 or more do.\n"
[[nodiscard]] std::string CoverageNote(const std::vector<ConfidenceInterval>& shown);

// What a mark on a terminal means: a failure (red) or a warning (yellow).
enum class Mark { kFailure, kWarning };

// `text` in the mark's colour when `colour` is on (a terminal that takes
// colour: program/terminal_style.h), as it stands otherwise. The text must
// be safe already; the colour's bytes take no column.
//   Marked("failed", Mark::kFailure, true)   -> "\x1b[31mfailed\x1b[0m"
//   Marked("failed", Mark::kFailure, false)  -> "failed"
[[nodiscard]] std::string Marked(std::string_view text, Mark mark, bool colour);

// One field of a CSV record: a text, or a number the program wrote
// (CsvNumber). Texts convert to fields, so a record is written as a list
// of strings and numbers.
struct CsvField {
  CsvField(std::string text) : text(std::move(text)) {}
  CsvField(const char* text) : text(text) {}
  std::string text;
  bool number = false;
};

// Tables as CSV, RFC 4180: fields separated by commas, a field holding a
// comma or a double quote put in double quotes with its quotes doubled,
// each record (the header too) ending in CRLF. Texts keep their characters
// but never a raw control character, nor invalid UTF-8 (terminal_text.h:
// TextWithoutControls), so a listing printed to a terminal cannot command
// it. A text that a spreadsheet would take for a formula (one that begins
// with "=", "+", "-", "@", a tab or CR) gets a leading "'"; the program's
// own numbers are kept as they are.
//   CsvRecord({"run", "a,b", "say \"hi\""})  -> "run,\"a,b\",\"say \"\"hi\"\"\"\r\n"
//   CsvRecord({"=1+2", CsvNumber(-0.5)})     -> "'=1+2,-0.5\r\n"
[[nodiscard]] std::string CsvRecord(const std::vector<CsvField>& fields);

// A number for CSV readers: the shortest text that reads back as the same
// double ("1002.25"); "" when there is none.
[[nodiscard]] CsvField CsvNumber(std::optional<double> value);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_REPORT_TEXT_TABLE_H_
