/*
 * Lays rows of cell text out as aligned terminal columns or as a Markdown pipe table, and formats
 * scores, coverage notes, coloured marks and CSV records for the reports. TextTable only collects
 * rows; Render does all the layout and measures widths with TextColumns at that point, so rows may
 * differ in length. The free functions stand apart from the table, and ScoreWithSpread falls back
 * to ScoreText.
 */
#include "benchmark/report/text_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

TextTable::TextTable(std::string alignment, size_t indent, std::vector<size_t> min_widths)
    : alignment_(std::move(alignment)), indent_(indent), min_widths_(std::move(min_widths)) {}

// Rows are kept as given and no length is enforced; in the Markdown layout the first row added is
// the header.
void TextTable::AddRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
}

namespace {

// Pads the row with empty cells up to columns and puts a backslash before each "|". The search
// resumes two places on, past the escaped bar: "a|b" becomes "a\|b" and the next search starts at
// index 3.
std::string MarkdownRow(const std::vector<std::string>& cells, size_t columns) {
  std::string line = "|";
  for (size_t i = 0; i < columns; ++i) {
    std::string cell = i < cells.size() ? cells[i] : "";
    for (size_t at = cell.find('|'); at != std::string::npos; at = cell.find('|', at + 2))
      cell.insert(at, 1, '\\');
    line += " " + cell + " |";
  }
  return line + '\n';
}

}  // namespace

std::string TextTable::Render(TableLayout layout) const {
  if (layout == TableLayout::kMarkdown) {
    if (rows_.empty())
      return "";
    // The column count is that of the longest row, so shorter rows get empty cells rather than a
    // ragged table.
    size_t columns = 0;
    for (const auto& row : rows_)
      columns = std::max(columns, row.size());
    std::vector<std::string> rule;
    for (size_t i = 0; i < columns; ++i)
      rule.emplace_back(i < alignment_.size() && alignment_[i] == 'r' ? "---:" : "---");
    std::string text = "\n" + MarkdownRow(rows_.front(), columns) + MarkdownRow(rule, columns);
    for (size_t r = 1; r < rows_.size(); ++r)
      text += MarkdownRow(rows_[r], columns);
    return text + '\n';
  }
  // Widths start from min_widths_ and grow to the widest cell in each column; a column that only
  // some rows reach takes its width from those rows.
  std::vector<size_t> widths = min_widths_;
  for (const auto& row : rows_) {
    widths.resize(std::max(widths.size(), row.size()));
    for (size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], TextColumns(row[i]));
  }
  std::string text;
  for (const auto& row : rows_) {
    std::string line(indent_, ' ');
    for (size_t i = 0; i < row.size(); ++i) {
      const std::string padding(widths[i] - TextColumns(row[i]), ' ');
      const bool right = i < alignment_.size() && alignment_[i] == 'r';
      if (i > 0)
        line += "  ";
      line += right ? padding + row[i] : row[i] + padding;
    }
    // An all-space line, such as an empty row after the indent, becomes empty here, because npos +
    // 1 wraps to 0.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

std::string ScoreText(std::optional<double> score) {
  return score ? fmt::format("{:.1f}", *score) : "-";
}

std::string ScoreWithSpread(std::optional<double> score,
                            const std::optional<ConfidenceInterval>& interval) {
  if (!score || !interval)
    return ScoreText(score);
  const double spread = RelativeSpread(*score, *interval);
  if (!std::isfinite(spread))
    return ScoreText(score);
  return fmt::format("{:.1f} ± {:.1f}%", *score, spread * 100);
}

std::string CoverageNote(const std::vector<ConfidenceInterval>& shown) {
  // Starting at 1 makes an empty list count as full coverage; one narrow interval in the list is
  // enough to print the note.
  double lowest = 1;
  for (const ConfidenceInterval& interval : shown)
    lowest = std::min(lowest, interval.coverage);
  if (lowest >= kDefaultConfidence)
    return "";
  return fmt::format(
      "± is a {:.1f}% interval of the median: so few rounds (samples in older runs) reach no "
      "95%; 6 or more do.\n",
      lowest * 100);
}

std::string Marked(std::string_view text, Mark mark, bool colour) {
  // Empty text gets no escape codes; otherwise reset code 0 follows the text, so later output is
  // not coloured.
  if (!colour || text.empty())
    return std::string(text);
  return fmt::format("{}{}\x1b[0m", mark == Mark::kFailure ? "\x1b[31m" : "\x1b[33m", text);
}

std::string CsvRecord(const std::vector<CsvField>& fields) {
  std::string record;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      record += ',';
    const CsvField& given = fields[i];
    // Numbers skip both the control filter and the formula guard; the guard tests the first
    // character of the text as given, before controls are removed.
    std::string field = given.number ? given.text : TextWithoutControls(given.text);
    // A spreadsheet runs a cell that begins so as a formula; the quote
    // makes it text.
    if (!given.number && !given.text.empty() &&
        std::string_view("=+-@\t\r").find(given.text.front()) != std::string_view::npos)
      field.insert(0, 1, '\'');
    // Quotes only when a comma, quote, CR or LF is present; inside them each quote is doubled, so
    // say "hi" becomes "say ""hi""".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      record += field;
      continue;
    }
    record += '"';
    for (const char c : field) {
      if (c == '"')
        record += '"';
      record += c;
    }
    record += '"';
  }
  return record + "\r\n";
}

// The number flag holds even for an empty field, so -0.5 prints as "-0.5" without the "'" that
// text starting with "-" would get; a missing or non-finite value leaves the text empty.
CsvField CsvNumber(std::optional<double> value) {
  CsvField field("");
  field.number = true;
  if (value && std::isfinite(*value))
    field.text = fmt::format("{}", *value);
  return field;
}

}  // namespace pacemeter::benchmark
