/*
 * Generates seeded log text and counts PCRE2 matches in it for the "regex" workload. RegexLogText
 * appends whole lines from LogLine until the next one would pass the size asked for. RegexMatcher
 * compiles every pattern once, each with its own match data, and Count walks the text one match
 * after another. RegexWorkload builds its pieces and their expected counts in its constructor with
 * the same matcher; each RunUnit then recounts the next piece in turn and notes any count that
 * differs.
 */
#include "benchmark/workloads/regex_workload.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

// Tables that Pick draws from; kResults holds "ok" in three of its six entries, so most
// application records end in success.
constexpr const char* kUsers[] = {"alice", "bob",   "carol", "dave", "erin",    "frank",
                                  "grace", "heidi", "ivan",  "judy", "mallory", "oscar"};
constexpr const char* kDomains[] = {"example.org", "mail.example.com", "lab-3.internal",
                                    "corp.example.net"};
constexpr const char* kPaths[] = {"index.html", "api/v2/items",    "static/app.js",
                                  "login",      "images/logo.png", "api/v2/users/42"};
constexpr const char* kWords[] = {"link",   "up",      "down",   "device",  "error",   "reset",
                                  "Failed", "timeout", "queue",  "full",    "retry",   "denied",
                                  "usb",    "disk",    "sector", "failure", "mounted", "clean"};
constexpr const char* kComponents[] = {"scheduler", "cache", "billing", "auth", "search"};
constexpr const char* kResults[] = {"ok", "ok", "ok", "error", "timeout", "denied"};

std::string Number(SeededRandom& random, uint32_t below) {
  return std::to_string(random.Below(below));
}

// Pads to two digits: 7 gives "07" and 12 gives "12".
std::string Two(uint32_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// The year is fixed and month and day are padded, so every date has the shape the date pattern
// \d{4}-\d{2}-\d{2} looks for.
std::string Date(SeededRandom& random) {
  return "2026-" + Two(random.Below(12) + 1) + "-" + Two(random.Below(28) + 1);
}

std::string Time(SeededRandom& random) {
  return Two(random.Below(24)) + ":" + Two(random.Below(60)) + ":" + Two(random.Below(60));
}

// The last part is sometimes 256 or more, so the ipv4 pattern, whose parts stop at 255, has dotted
// numbers it must reject.
std::string Address(SeededRandom& random) {
  // Mostly addresses; now and then a number that only looks like one.
  const uint32_t last = random.Below(10) == 0 ? 256 + random.Below(700) : random.Below(256);
  return Number(random, 256) + "." + Number(random, 256) + "." + Number(random, 256) + "." +
         std::to_string(last);
}

// N is deduced from the table passed, so the bound given to Below is always that table's length.
template <size_t N>
const char* Pick(SeededRandom& random, const char* const (&words)[N]) {
  return words[random.Below(N)];
}

std::string LogLine(SeededRandom& random) {
  const std::string host = "host-" + Number(random, 40);
  // Five line formats: sshd sign-ins, web requests, key=value records, mail deliveries and kernel
  // messages built from kWords.
  switch (random.Below(5)) {
    case 0:
      return Date(random) + " " + Time(random) + " " + host + " sshd[" + Number(random, 30000) +
             "]: " + (random.Below(4) == 0 ? "Failed" : "Accepted") + " password for " +
             Pick(random, kUsers) + " from " + Address(random) + " port " + Number(random, 65536) +
             "\n";
    case 1:
      return Address(random) + " - - [" + Date(random) + "T" + Time(random) + "] \"GET /" +
             Pick(random, kPaths) + " HTTP/1.1\" " + (random.Below(5) == 0 ? "404" : "200") + " " +
             Number(random, 100000) + " ua=curl/7." + Number(random, 90) + ".0\n";
    case 2:
      return Date(random) + " " + Time(random) +
             " level=" + (random.Below(3) == 0 ? "warn" : "info") +
             " component=" + Pick(random, kComponents) + " user=" + Pick(random, kUsers) +
             " took_ms=" + Number(random, 5000) + " result=" + Pick(random, kResults) + "\n";
    case 3:
      return Date(random) + " " + Time(random) + " " + host + " postfix/smtp[" +
             Number(random, 30000) + "]: to=<" + Pick(random, kUsers) + "." + Pick(random, kUsers) +
             "@" + Pick(random, kDomains) + ">, relay=" + Pick(random, kDomains) + "[" +
             Address(random) + "]:25, status=" + (random.Below(6) == 0 ? "deferred" : "sent") +
             "\n";
    default: {
      std::string line = Time(random) + " " + host + " kernel: [" + Number(random, 99999) + "." +
                         Number(random, 999999) + "]";
      for (int words = 3 + static_cast<int>(random.Below(6)); words > 0; --words)
        line = line + " " + Pick(random, kWords);
      return line + "\n";
    }
  }
}

}  // namespace

// Stops at the first line that would take the text past `size`, so the result holds only whole
// lines: with 90 bytes kept, a 20-byte line and size 100, it returns those 90 bytes. A size below
// the first line's length gives an empty string.
std::string RegexLogText(uint64_t seed, size_t size) {
  SeededRandom random(seed);
  std::string text;
  text.reserve(size);
  while (true) {
    const std::string line = LogLine(random);
    if (text.size() + line.size() > size)
      return text;
    text += line;
  }
}

// Owns one pattern's compiled code and its match data. When the constructor throws partway, the
// later entries are still null, and PCRE2's free functions do nothing for null.
struct RegexMatcher::Compiled {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~Compiled() {
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

// jit_ starts as asked and turns false as soon as any pattern fails JIT compilation, so jit() is
// true only when every pattern has JIT code.
RegexMatcher::RegexMatcher(bool jit) : compiled_(new Compiled[kRegexPatternCount]) {
  jit_ = jit;
  for (size_t i = 0; i < kRegexPatternCount; ++i) {
    const std::string_view expression = kRegexPatterns[i].expression;
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    // The length is passed explicitly, so the expression does not need a terminating zero.
    compiled_[i].code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()),
                                      expression.size(), 0, &error, &error_offset, nullptr);
    if (!compiled_[i].code) {
      std::array<PCRE2_UCHAR, 256> message{};
      pcre2_get_error_message(error, message.data(), message.size());
      throw std::runtime_error("pattern " + std::string(kRegexPatterns[i].name) +
                               " does not compile at " + std::to_string(error_offset) + ": " +
                               reinterpret_cast<const char*>(message.data()));
    }
    // Without JIT support (another processor, a library built without it)
    // pcre2_match() interprets the pattern: slower, as right.
    if (jit && pcre2_jit_compile(compiled_[i].code, PCRE2_JIT_COMPLETE) != 0)
      jit_ = false;
    // Match data sized from the pattern, so the ovector has room for all its groups.
    compiled_[i].match = pcre2_match_data_create_from_pattern(compiled_[i].code, nullptr);
    if (!compiled_[i].match)
      throw std::runtime_error("PCRE2 could not make its match data");
  }
}

RegexMatcher::~RegexMatcher() = default;

// Each pcre2_match call starts at `at`, and the next search begins where the match ended. For
// "2026-01-02 and 2026-01-03" with the date pattern, the matches are 0..10 and 15..25, then the
// third call finds no match, giving 2.
int64_t RegexMatcher::Count(size_t index, std::string_view text) {
  const Compiled& pattern = compiled_[index];
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  // Fetched once: every call writes into the same match data, so this pointer stays valid across
  // the loop.
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(pattern.match);
  int64_t count = 0;
  PCRE2_SIZE at = 0;
  // `at` may equal the size, so a match at the very end can still be tried.
  while (at <= text.size()) {
    const int status =
        pcre2_match(pattern.code, subject, text.size(), at, 0, pattern.match, nullptr);
    if (status == PCRE2_ERROR_NOMATCH)
      break;
    // Any other negative status is an error, such as a limit being hit. -1 keeps it apart from
    // every real count.
    if (status < 0)
      return -1;
    ++count;
    // None of the patterns matches the empty string; should one, the
    // search still moves on.
    at = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
  }
  return count;
}

}  // namespace internal

namespace {

using Counts = std::array<int64_t, internal::kRegexPatternCount>;

class RegexWorkload final : public CheckedWorkload {
 public:
  explicit RegexWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("regex")), matcher_(/*jit=*/true) {
    // The interpreter would be a second route, but it takes ten times as
    // long as the JIT's code: here it would take most of a phase's time.
    // The tests hold both to each other and to hand-written counts.
    for (int piece = 0; piece < internal::kRegexPieces; ++piece) {
      // Each piece gets its own seed from the workload's, so the four pieces differ; the expected
      // counts come from the same JIT matcher that RunUnit uses.
      pieces_[piece] = internal::RegexLogText(seed * 0x100 + static_cast<uint64_t>(piece),
                                              internal::kRegexPieceSize);
      for (size_t i = 0; i < internal::kRegexPatternCount; ++i)
        expected_[piece][i] = matcher_.Count(i, pieces_[piece]);
    }
  }

  double RunUnit() override {
    const int piece = next_;
    // Visits the pieces in turn, 0, 1, 2, 3, 0 and so on, one per unit.
    next_ = (next_ + 1) % internal::kRegexPieces;
    Counts counts;
    for (size_t i = 0; i < internal::kRegexPatternCount; ++i)
      counts[i] = matcher_.Count(i, pieces_[piece]);
    // An injected fault adds one to the date pattern's count, so that piece's check fails and Note
    // is reached.
    if (fault_)
      ++counts[1];
    for (size_t i = 0; i < internal::kRegexPatternCount; ++i) {
      if (counts[i] != expected_[piece][i]) {
        Note("pattern " + std::string(internal::kRegexPatterns[i].name) + " matched " +
             std::to_string(counts[i]) + " times in piece " + std::to_string(piece) +
             ", expected " + std::to_string(expected_[piece][i]));
      }
    }
    // The amount is the piece's bytes over 2^20, in MiB. A piece holds at most 512 KiB, so this is
    // at most 0.5.
    return static_cast<double>(pieces_[piece].size()) / (1 << 20);
  }

 private:
  const bool fault_;
  internal::RegexMatcher matcher_;
  std::string pieces_[internal::kRegexPieces];
  // For each piece, every pattern's count as found at construction.
  Counts expected_[internal::kRegexPieces];
  int next_ = 0;
};

}  // namespace

// Registers the workload under "regex", with its unit, category, reference throughputs and
// factory.
WorkloadDefinition RegexWorkloadDefinition() {
  return {
      .name = "regex",
      .description = "PCRE2 matches of addresses, dates and key=value pairs in logs",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 78.95,
      .reference_multi_throughput = 156.2,
      .create = MakeWorkload<RegexWorkload>,
  };
}

}  // namespace pacemeter::benchmark
