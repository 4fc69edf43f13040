/*
 * Builds prose from a seed, the same for the same seed. Each step draws a word and decides with
 * further draws whether a sentence or a paragraph ends after it. It appends the word and its
 * separator only if both fit in `size`. The first word that would overflow stops generation; the
 * trailing separator is then trimmed and a single "\n" ends the text.
 */
#include "benchmark/workloads/generated_text.h"

#include <iterator>
#include <string_view>

#include "benchmark/workloads/seeded_random.h"

namespace pacemeter::benchmark {

namespace {

constexpr std::string_view kLatinWords[] = {
    "seven",   "river",   "lamp",   "under",   "quiet",   "stone",   "market",  "of",
    "bright",  "the",     "a",      "and",     "winter",  "harbour", "engine",  "slowly",
    "carries", "north",   "window", "paper",   "garden",  "through", "measure", "copper",
    "signal",  "between", "old",    "machine", "counts",  "every",   "small",   "letter",
    "on",      "table",   "runs",   "faster",  "than",    "light",   "in",      "morning",
    "thread",  "cache",   "memory", "with",    "careful", "hands",   "returns", "home",
    "is",      "was",     "bridge", "across",  "valley",  "silver",  "clock",   "without",
    "noise",   "builds",  "large",  "numbers", "quickly", "while",   "others",  "sleep"};

// Each entry is well-formed UTF-8 of 2 to 4 bytes per character.
constexpr std::string_view kOtherWords[] = {
    "café",     "naïve",    "élève",  "crème",  "Größe",    "straße", "λόγος", "θάλασσα",
    "ἀρχή",     "φως",      "мир",    "книга",  "скорость", "память", "東京",  "計算機",
    "ひらがな", "カタカナ", "速度",   "記憶",   "数据",     "处理器", "🙂",  "🚀",
    "naïveté",  "façade",   "Ελλάδα", "Москва", "日本語",   "中文"};

}  // namespace

std::string GenerateText(uint64_t seed, size_t size, TextScript script) {
  SeededRandom random(seed);
  std::string text;
  text.reserve(size + 64);
  bool sentence_start = true;
  int words_in_sentence = 0;
  int sentences_in_paragraph = 0;
  while (true) {
    std::string_view word;
    bool capital = false;
    // In multilingual text about one draw in four takes a non-Latin word. Such a word is never
    // capitalised, even when it opens a sentence.
    if (script == TextScript::kMultilingual && random.Below(4) == 0) {
      word = kOtherWords[random.Below(std::size(kOtherWords))];
    } else {
      word = kLatinWords[random.Below(std::size(kLatinWords))];
      capital = sentence_start;
    }
    sentence_start = false;
    ++words_in_sentence;
    std::string_view after = " ";
    // A sentence ends only after at least four words, with one chance in eight per word from then
    // on. A paragraph ends only after three sentences, with one chance in five at each sentence
    // end.
    if (words_in_sentence >= 4 && random.Below(8) == 0) {
      words_in_sentence = 0;
      sentence_start = true;
      ++sentences_in_paragraph;
      after = ". ";
      if (sentences_in_paragraph >= 3 && random.Below(5) == 0) {
        sentences_in_paragraph = 0;
        after = ".\n";
      }
    }
    // The separator's place holds the final "\n"; a word that overflows is
    // dropped whole.
    if (text.size() + word.size() + after.size() > size)
      break;
    const size_t start = text.size();
    text += word;
    if (capital)
      text[start] = static_cast<char>(text[start] - 'a' + 'A');
    text += after;
  }
  // Trims only spaces and newlines, so a final ". " or ".\n" leaves the full stop before the
  // single closing newline is added.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
    text.pop_back();
  text += '\n';
  return text;
}

}  // namespace pacemeter::benchmark
