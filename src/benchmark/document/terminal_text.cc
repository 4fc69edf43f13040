#include "benchmark/document/terminal_text.h"

#include <fmt/format.h>

#include "base/string_util.h"

namespace pacemeter::benchmark {

std::string TerminalText(std::string_view text) {
  return EscapeText(text, TextEscapes::kControlsAndHiddenFormat);
}

std::string JsonText(std::string_view text) {
  return EscapeText(text, TextEscapes::kNothingElse);
}

std::string TextWithoutControls(std::string_view text) {
  return EscapeText(text, TextEscapes::kControls);
}

std::string JsonWithEscapedControls(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  // Goes byte by byte. DEL is one byte, while a C1 character is the two bytes 0xC2 0x80 to 0xC2
  // 0x9F. A 0xC2 at the very end, or one followed by any other byte, is copied as it is.
  for (size_t at = 0; at < json.size(); ++at) {
    const auto byte = static_cast<unsigned char>(json[at]);
    if (byte == 0x7F) {
      out += "\\u007f";
    } else if (byte == 0xC2 && at + 1 < json.size() &&
               static_cast<unsigned char>(json[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(json[at + 1]) <= 0x9F) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}",
                     static_cast<unsigned char>(json[at + 1]));
      ++at;
    } else {
      out += json[at];
    }
  }
  return out;
}

// A character counts wherever a byte is not of the form 10xxxxxx: "Größe" is 7 bytes but 5
// columns.
size_t TextColumns(std::string_view text) {
  size_t columns = 0;
  for (const char byte : text) {
    // Every byte but a continuation byte starts a character.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
      ++columns;
  }
  return columns;
}

}  // namespace pacemeter::benchmark
