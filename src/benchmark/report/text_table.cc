#include "benchmark/report/text_table.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

TextTable::TextTable(std::string alignment, size_t indent, std::vector<size_t> min_widths)
    : alignment_(std::move(alignment)), indent_(indent), min_widths_(std::move(min_widths)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
}

std::string TextTable::Render() const {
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
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

std::string ScoreText(std::optional<double> score) {
  return score ? fmt::format("{:.1f}", *score) : "-";
}

}  // namespace pacemeter::benchmark
