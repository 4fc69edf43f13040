// SplitString, TrimWhitespace and ReplaceAll on arbitrary bytes, held to
// properties that do not depend on how they are written:
//
//   SplitString    joining the parts with the delimiter gives the text back
//                  (less one final delimiter), and no part holds the
//                  delimiter;
//   TrimWhitespace the result is the text with only blanks, tabs and line
//                  feeds removed from its two ends, and none left there;
//   ReplaceAll     an empty pattern changes nothing; a replacement longer
//                  than the pattern, or holding it, is one left-to-right pass
//                  (compared with a pass written here); otherwise no pattern
//                  is left, and the length changed by a whole number of
//                  replacements (and it returns: a hang is a finding too).
//
// Input: the delimiter (one byte), the pattern and the replacement (each a
// length byte, taken modulo 9, and that many bytes), then the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/string_util.h"
#include "fuzz/fuzz_util.h"

using namespace pacemeter;  // NOLINT: a program of its own, not a header
using fuzz::Check;

namespace {

bool IsTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

void CheckSplit(const std::string& text, char delimiter) {
  const std::vector<std::string> parts = SplitString(text, delimiter);
  if (text.empty()) {
    Check(parts.empty(), "SplitString of an empty text has parts");
    return;
  }
  const std::string body = text.back() == delimiter ? text.substr(0, text.size() - 1) : text;
  std::string joined;
  size_t delimiters = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Check(parts[i].find(delimiter) == std::string::npos, "a part holds the delimiter");
    if (i > 0)
      joined += delimiter;
    joined += parts[i];
  }
  for (char c : body)
    delimiters += c == delimiter;
  Check(parts.size() == delimiters + 1, "SplitString gave the wrong number of parts");
  Check(joined == body, "the parts do not join to the text");
}

void CheckTrim(const std::string& text) {
  const std::string trimmed = TrimWhitespace(text);
  size_t begin = 0;
  while (begin < text.size() && IsTrimmed(text[begin]))
    ++begin;
  if (begin == text.size()) {
    Check(trimmed.empty(), "a text of white space trims to something");
    return;
  }
  Check(!trimmed.empty() && !IsTrimmed(trimmed.front()) && !IsTrimmed(trimmed.back()),
        "TrimWhitespace left white space at an end");
  Check(text.compare(begin, trimmed.size(), trimmed) == 0, "TrimWhitespace changed the middle");
  for (size_t i = begin + trimmed.size(); i < text.size(); ++i)
    Check(IsTrimmed(text[i]), "TrimWhitespace removed more than white space");
}

std::string ReplaceOnePass(const std::string& text,
                           const std::string& pattern,
                           const std::string& replacement) {
  std::string out;
  size_t at = 0;
  for (size_t found; (found = text.find(pattern, at)) != std::string::npos;
       at = found + pattern.size()) {
    out.append(text, at, found - at).append(replacement);
  }
  return out.append(text, at);
}

void CheckReplace(const std::string& text,
                  const std::string& pattern,
                  const std::string& replacement) {
  const std::string replaced = ReplaceAll(text, pattern, replacement);
  if (pattern.empty() || text.find(pattern) == std::string::npos) {
    Check(replaced == text, "ReplaceAll changed a text without the pattern");
    return;
  }
  if (replacement.size() > pattern.size() || replacement.find(pattern) != std::string::npos) {
    Check(replaced == ReplaceOnePass(text, pattern, replacement),
          "a longer replacement, or one holding the pattern, is not one pass");
    return;
  }
  Check(replaced.find(pattern) == std::string::npos, "ReplaceAll left the pattern");
  const auto grown = static_cast<long long>(replaced.size()) - static_cast<long long>(text.size());
  const auto step =
      static_cast<long long>(replacement.size()) - static_cast<long long>(pattern.size());
  if (step == 0)
    Check(grown == 0, "ReplaceAll changed the length with a same-length replacement");
  else
    Check(grown % step == 0 && grown / step >= 1,
          "the length is not a whole number of replacements");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const auto delimiter = static_cast<char>(input.Byte());
  const std::string pattern = input.Take(input.Byte() % 9);
  const std::string replacement = input.Take(input.Byte() % 9);
  const std::string text = input.Rest();

  CheckSplit(text, delimiter);
  CheckTrim(text);
  CheckReplace(text, pattern, replacement);
  return 0;
}
