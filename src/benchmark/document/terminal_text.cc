#include "benchmark/document/terminal_text.h"

#include <fmt/format.h>

#include "base/string_util.h"

namespace pacemeter::benchmark {

namespace {

// C0 controls, DEL and C1 controls.
bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

// The invisible characters that change how the text around them shows:
// the bidirectional marks, embeddings, overrides and isolates (U+202E
// shows the rest of a line backwards), the line and paragraph separators,
// and the zero-width and deprecated format characters. The joiners
// (U+200C, U+200D), which some scripts and emoji need, stay.
bool IsHiddenFormat(char32_t code_point) {
  return code_point == 0x061C || code_point == 0x200B || code_point == 0x200E ||
         code_point == 0x200F || (code_point >= 0x2028 && code_point <= 0x202E) ||
         (code_point >= 0x2060 && code_point <= 0x206F) || code_point == 0xFEFF ||
         (code_point >= 0xFFF9 && code_point <= 0xFFFB);
}

// What Escape gives as "\xNN" besides invalid UTF-8 and NUL.
enum class Escaped { kNothingElse, kControls, kControlsAndFormat };

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char byte : bytes)
    fmt::format_to(std::back_inserter(out), "\\x{:02x}", static_cast<unsigned char>(byte));
}

// Walks the text sequence by sequence; an invalid byte is escaped alone, so
// the walk resumes at the next byte. NUL is always escaped: readers of the
// document (jansson without JSON_ALLOW_NUL, anything on C strings) refuse
// or cut a string at it. `what` chooses whether the other
// control characters (and the hidden format characters) are escaped too.
std::string Escape(std::string_view text, Escaped what) {
  const std::string bytes(text);
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    char32_t code_point = 0;
    size_t length = internal::DecodeUtf8Sequence(bytes, at, code_point);
    const bool escaped = length == 0 || code_point == 0 ||
                         (what != Escaped::kNothingElse && IsControl(code_point)) ||
                         (what == Escaped::kControlsAndFormat && IsHiddenFormat(code_point));
    if (length == 0)
      length = 1;
    if (escaped)
      AppendEscaped(out, text.substr(at, length));
    else
      out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  return Escape(text, Escaped::kControlsAndFormat);
}

std::string JsonText(std::string_view text) {
  return Escape(text, Escaped::kNothingElse);
}

std::string TextWithoutControls(std::string_view text) {
  return Escape(text, Escaped::kControls);
}

std::string JsonWithEscapedControls(std::string_view json) {
  std::string out;
  out.reserve(json.size());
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
