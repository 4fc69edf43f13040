/*
 * Byte-string helpers that share no state: each takes its input by value or reference and returns
 * a new string, vector or flag. IsValidUtf8 and EscapeText both walk text through
 * internal::DecodeUtf8Sequence. IsValidUtf8 stops at the first sequence that fails. EscapeText
 * decides, sequence by sequence, whether to copy the bytes or write each one through HexByte as
 * "\xNN". HexByte and the string overload of HexEncode both reduce to the pointer-and-count
 * HexEncode.
 */
#include "base/string_util.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cwchar>
#include <sstream>

namespace pacemeter {

namespace {

// The set is built with an explicit count so that a NUL byte can be a member; read as a C string,
// "\0" would be an empty set. Example: " \tab\n" gives first 2 and last 3, so substr(2, 2) is
// "ab".
std::string TrimBytes(const std::string& text, const char* bytes, size_t count) {
  const std::string set(bytes, count);
  const size_t first = text.find_first_not_of(set);
  if (first == std::string::npos)
    return std::string();
  const size_t last = text.find_last_not_of(set);
  return text.substr(first, last - first + 1);
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

std::string TrimWhitespace(const std::string& text) {
  return TrimBytes(text, " \t\n", 3);
}

std::string TrimNul(const std::string& text) {
  return TrimBytes(text, "\0", 1);
}

std::string ReplaceAll(const std::string& text,
                       const std::string& pattern,
                       const std::string& replacement) {
  std::string result = text;
  if (pattern.empty())
    return result;
  if (replacement.size() > pattern.size() || replacement.find(pattern) != std::string::npos) {
    // Repeating might never end: one pass, each match replaced once.
    std::string out;
    size_t from = 0;
    for (size_t at; (at = result.find(pattern, from)) != std::string::npos;
         from = at + pattern.size()) {
      // The search resumes after each match in result, never inside the inserted text, so a
      // replacement that contains the pattern is not matched again.
      out.append(result, from, at - from).append(replacement);
    }
    out.append(result, from, std::string::npos);
    return out;
  }
  // A replacement can complete an occurrence only to the left of where it
  // was inserted, so searching again from pattern.size() - 1 bytes before
  // the insertion point equals searching again from the start.
  size_t from = 0;
  for (size_t at; (at = result.find(pattern, from)) != std::string::npos;) {
    result.replace(at, pattern.size(), replacement);
    // Clamped at 0 so the unsigned subtraction cannot wrap near the start: pattern "abc" replaced
    // at 1 resumes at 0, since 1 is below 2.
    from = at >= pattern.size() - 1 ? at - (pattern.size() - 1) : 0;
  }
  return result;
}

std::vector<std::string> SplitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  std::string piece;
  while (std::getline(in, piece, delimiter))
    pieces.push_back(piece);
  return pieces;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix);
}

std::string ToUpper(const std::string& text) {
  std::string result(text);
  for (char& c : result)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string ToLower(const std::string& text) {
  std::string result(text);
  for (char& c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string HexEncode(const void* bytes, int32_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  if (count <= 0)
    return std::string();
  const auto* in = static_cast<const unsigned char*>(bytes);
  std::string out(static_cast<size_t>(count) * 2, '\0');
  for (int32_t i = 0; i < count; ++i) {
    // High nibble first: the byte 0xAB gives kDigits[0xA] 'a', then kDigits[0xB] 'b'.
    out[2 * i] = kDigits[in[i] >> 4];
    out[2 * i + 1] = kDigits[in[i] & 0x0F];
  }
  return out;
}

std::string HexEncode(const std::string& bytes) {
  // Byte strings of 2 GiB and more are split, since a count is 32 bits.
  std::string out;
  out.reserve(bytes.size() * 2);
  // Each chunk of at most INT32_MAX bytes fits the 32-bit count; an empty string skips the loop
  // and gives "".
  for (size_t at = 0; at < bytes.size(); at += INT32_MAX) {
    const size_t n = std::min<size_t>(INT32_MAX, bytes.size() - at);
    out += HexEncode(bytes.data() + at, static_cast<int32_t>(n));
  }
  return out;
}

std::string HexByte(int value) {
  // Only the low byte counts, so -1 becomes 0xFF and gives "ff".
  const unsigned char byte = static_cast<unsigned char>(value & 0xFF);
  return HexEncode(&byte, 1);
}

bool IsPrintable(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E)
      return false;
  }
  return true;
}

bool IsValidUtf8(const std::string& text) {
  char32_t code_point;
  // A nonzero length always moves i forward, so the walk ends at the text's end or at the first
  // bad sequence.
  for (size_t i = 0, length; i < text.size(); i += length) {
    length = internal::DecodeUtf8Sequence(text, i, code_point);
    if (length == 0)
      return false;
  }
  return true;
}

namespace {

// C0 controls, DEL and C1 controls.
bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

bool IsHiddenFormat(char32_t code_point) {
  return code_point == 0x061C || code_point == 0x200B || code_point == 0x200E ||
         code_point == 0x200F || (code_point >= 0x2028 && code_point <= 0x202E) ||
         (code_point >= 0x2060 && code_point <= 0x206F) || code_point == 0xFEFF ||
         (code_point >= 0xFFF9 && code_point <= 0xFFFB);
}

}  // namespace

// Walks the text sequence by sequence; an invalid byte is escaped alone, so
// the walk resumes at the next byte. NUL is always escaped: readers (jansson
// without JSON_ALLOW_NUL, anything on C strings) refuse or cut a string at it.
std::string EscapeText(std::string_view text, TextEscapes escapes) {
  // Copied once because DecodeUtf8Sequence takes a std::string.
  const std::string bytes(text);
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    char32_t code_point = 0;
    size_t length = internal::DecodeUtf8Sequence(bytes, at, code_point);
    const bool escaped =
        length == 0 || code_point == 0 ||
        (escapes != TextEscapes::kNothingElse && IsControl(code_point)) ||
        (escapes == TextEscapes::kControlsAndHiddenFormat && IsHiddenFormat(code_point));
    // Continuation bytes that followed a bad lead then fail as leads of their own, since 80-BF
    // starts no sequence, so each of them is escaped separately.
    if (length == 0)
      length = 1;
    if (escaped) {
      // Every byte of an escaped sequence is written, so an escaped U+200B becomes "\xe2\x80\x8b".
      for (size_t i = at; i < at + length; ++i)
        out += "\\x" + HexByte(static_cast<unsigned char>(bytes[i]));
    } else {
      out.append(bytes, at, length);
    }
    at += length;
  }
  return out;
}

namespace internal {

size_t DecodeUtf8Sequence(const std::string& text, size_t at, char32_t& code_point) {
  // Callers must pass at below text.size(); the length check before the second byte keeps every
  // later read inside the text.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead <= 0x7F) {
    code_point = lead;
    return 1;
  }
  // The first byte decides the length and the range of the second byte,
  // which is what excludes overlong forms, surrogates and values above
  // U+10FFFF; further bytes are 80-BF.
  size_t length;
  unsigned char low = 0x80, high = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2, code_point = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3, code_point = lead & 0x0F;
    // E0 with a second byte below A0 would encode a value below U+0800 (overlong); ED with one
    // above 9F would encode the surrogates U+D800 to U+DFFF.
    if (lead == 0xE0)
      low = 0xA0;
    if (lead == 0xED)
      high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4, code_point = lead & 0x07;
    // F0 with a second byte below 90 is overlong; F4 with one above 8F goes beyond U+10FFFF.
    if (lead == 0xF0)
      low = 0x90;
    if (lead == 0xF4)
      high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || !InRange(byte(1), low, high))
    return 0;
  for (size_t k = 1; k < length; ++k) {
    if (k > 1 && !InRange(byte(k), 0x80, 0xBF))
      return 0;
    // Six payload bits per trailing byte: for E2 82 AC the value starts at 2, becomes 0x82 and
    // then 0x20AC.
    code_point = code_point << 6 | (byte(k) & 0x3F);
  }
  return length;
}

}  // namespace internal

std::string WideToNarrow(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t n = std::wcrtomb(buffer, wc, &state);
    // A fresh state per character makes each one convert on its own; a failed conversion, a
    // multi-byte result and L'\0' are all dropped.
    if (n == 1 && static_cast<unsigned char>(buffer[0]) >= 1 &&
        static_cast<unsigned char>(buffer[0]) <= 127) {
      out.push_back(buffer[0]);
    }
  }
  return out;
}

std::wstring NarrowToWide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    wchar_t wc = 0;
    std::mbstate_t state{};
    // Only one byte is offered, so a byte that starts a longer sequence reports -2 (incomplete)
    // and NUL reports 0; both, like -1, give U+FFFD and move the walk on by one byte.
    const size_t n = std::mbrtowc(&wc, text.data() + i, 1, &state);
    if (n == 0 || n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
      out.push_back(L'\uFFFD');
      ++i;
    } else {
      out.push_back(wc);
      i += n;
    }
  }
  return out;
}

}  // namespace pacemeter
