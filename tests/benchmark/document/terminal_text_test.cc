#include "benchmark/document/terminal_text.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "benchmark/document/json_values.h"
#include "benchmark/document/run_document.h"

namespace pacemeter::benchmark {

namespace {

struct Case {
  std::string input;
  std::string terminal;  // TerminalText
  std::string json;      // JsonText
};

const Case kCases[] = {
    {"Dell Inc.", "Dell Inc.", "Dell Inc."},
    {"", "", ""},
    // C0, including NUL, tab and newline, and DEL.
    {"red\x1b[31m", "red\\x1b[31m", "red\x1b[31m"},
    // NUL is escaped in JSON too: jansson's reader refuses it.
    {std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
    {"a\tb\nc\r", "a\\x09b\\x0ac\\x0d", "a\tb\nc\r"},
    {"x\x7fy", "x\\x7fy", "x\x7fy"},
    // C1 as UTF-8: U+009B is a one-character CSI for some terminals.
    {"\xc2\x9b"
     "2J",
     "\\xc2\\x9b2J",
     "\xc2\x9b"
     "2J"},
    {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0", "\xc2\x80\xc2\x9f\xc2\xa0"},
    // Invalid UTF-8: stray, cut-off, overlong, surrogate, above U+10FFFF.
    {"caf\xe9", "caf\\xe9", "caf\\xe9"},
    {"\xff\xfe", "\\xff\\xfe", "\\xff\\xfe"},
    {"ab\xe6\x9d", "ab\\xe6\\x9d", "ab\\xe6\\x9d"},
    {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
    {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
    {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
    // A bad byte does not swallow the good character after it.
    {"\xe6\xe6\x9d\xb1", "\\xe6\xe6\x9d\xb1", "\\xe6\xe6\x9d\xb1"},
    // Invisible characters that reorder or break the line around them: the
    // right-to-left override, an isolate, the line separator, a zero-width
    // space and the byte order mark. The joiners emoji need stay.
    {"abc\u202Efdp.exe", "abc\\xe2\\x80\\xaefdp.exe", "abc\u202Efdp.exe"},
    {"\u2066x\u2069", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9", "\u2066x\u2069"},
    {"a\u2028b\u200Bc\uFEFF", "a\\xe2\\x80\\xa8b\\xe2\\x80\\x8bc\\xef\\xbb\\xbf",
     "a\u2028b\u200Bc\uFEFF"},
    {"👩\u200D💻", "👩\u200D💻", "👩\u200D💻"},
    // Valid multilingual text stays as it is.
    {"Größe 東京 Ελλάδα 😀", "Größe 東京 Ελλάδα 😀", "Größe 東京 Ελλάδα 😀"},
};

TEST(TerminalTextTest, EscapesControlsAndInvalidUtf8) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(TerminalText(c.input), c.terminal);
    EXPECT_EQ(JsonText(c.input), c.json);
  }
}

// CSV keeps the text, format characters included, but no control
// character: the escapes are those of the terminal.
TEST(TerminalTextTest, TextWithoutControlsKeepsFormatCharacters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    const std::string text = TextWithoutControls(c.input);
    EXPECT_EQ(TextWithoutControls(text), text);
    for (const char byte : text) {
      const auto value = static_cast<unsigned char>(byte);
      EXPECT_TRUE(value >= 0x20 && value != 0x7f) << int{value};
    }
  }
  EXPECT_EQ(TextWithoutControls("a\x1b]52;c;eA==\a\u202e"), "a\\x1b]52;c;eA==\\x07\u202e");
  EXPECT_EQ(TextWithoutControls("\xc2\x9b\xe9"), "\\xc2\\x9b\\xe9");
}

TEST(TerminalTextTest, TextColumnsCountCharacters) {
  EXPECT_EQ(TextColumns(""), 0u);
  EXPECT_EQ(TextColumns("Cores"), 5u);
  EXPECT_EQ(TextColumns("Größe"), 5u);
  EXPECT_EQ(TextColumns("東京"), 2u);
}

// Every case goes into a document, which jansson accepts, and comes back
// from the dump as JsonText gave it; the dump itself holds no control byte
// but the newlines of its layout.
TEST(TerminalTextTest, DocumentsKeepTextAndStaySafe) {
  JsonObject document = JsonObject::Create();
  for (size_t i = 0; i < std::size(kCases); ++i)
    document.Set("k" + std::to_string(i), JsonString(kCases[i].input));
  const std::string dumped = DumpJson(document);

  for (size_t at = 0; at < dumped.size(); ++at) {
    const auto byte = static_cast<unsigned char>(dumped[at]);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "byte " << int(byte) << " at " << at;
    EXPECT_NE(byte, 0x7f) << at;
    if (byte == 0xc2 && at + 1 < dumped.size()) {
      const auto next = static_cast<unsigned char>(dumped[at + 1]);
      EXPECT_FALSE(next >= 0x80 && next <= 0x9f) << at;
    }
  }
  const JsonObject parsed = JsonObject::Parse(dumped);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(testing::PrintToString(kCases[i].input));
    EXPECT_EQ(parsed.Get("k" + std::to_string(i)).AsString(), kCases[i].json);
  }
}

TEST(TerminalTextTest, JsonEscapesOfDelAndC1) {
  EXPECT_EQ(JsonWithEscapedControls("\"a\x7f\xc2\x9b\xc2\xa0\""), "\"a\\u007f\\u009b\xc2\xa0\"");
  EXPECT_EQ(JsonWithEscapedControls("{\"k\": \"\xc2\x80\"}"), "{\"k\": \"\\u0080\"}");
}

}  // namespace

}  // namespace pacemeter::benchmark
