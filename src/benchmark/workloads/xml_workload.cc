/*
 * Generates a random XML catalog from the seed, records while writing what a parser should find,
 * and then has Expat parse it and compares the two. XmlWriter emits sections, items, names, CDATA
 * notes and tags with mixed escapes. It keeps per-element counts, the deepest nesting, the price
 * sum, the byte counts of decoded text and the names of randomly chosen items. Query installs
 * Expat handlers that build the same figures in a QueryState, and CompareXmlAnswers reports the
 * first one that differs. XmlWorkload builds the document once, and each unit resets its single
 * parser, parses again and notes any parse error or difference.
 */
#include "benchmark/workloads/xml_workload.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "benchmark/workloads/checked_workload.h"
#include "benchmark/workloads/seeded_random.h"
#include "benchmark/workloads/workload_fault.h"

namespace pacemeter::benchmark {

namespace internal {

namespace {

// Section(2) starts below the catalog at depth 1, and nesting is allowed while depth - 1 < 4.
// Sections therefore sit at depths 2 to 5; a section at depth 4 may nest, while one at depth 5 may
// not.
constexpr int kMaxSectionDepth = 4;  // below the catalog

// An unknown name gets the index one past the list. element_counts keeps that extra slot, which
// CompareXmlAnswers calls "other elements".
size_t ElementIndex(std::string_view name) {
  for (size_t i = 0; i < kXmlElementNames.size(); ++i) {
    if (kXmlElementNames[i] == name)
      return i;
  }
  return kXmlElementNames.size();
}

// Writes the document and keeps, beside it, what it wrote.
class XmlWriter {
 public:
  explicit XmlWriter(uint64_t seed) : random_(seed) {}

  XmlDocument Write() {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog version=\"3\">\n";
    Count("catalog", 1);
    // Sections are added until the item total is reached. The last section may still open a nested
    // section that ends up with no items.
    while (items_ < kXmlItems)
      Section(2);
    out_ += "</catalog>\n";
    XmlDocument document;
    // The queried items are drawn after the whole document from the same generator, so any change
    // to the writing order changes both the document and the queries. Ids count from i1, so item k
    // is names_[k - 1].
    for (int i = 0; i < kXmlQueriedIds; ++i) {
      const uint32_t item = random_.Below(static_cast<uint32_t>(names_.size()));
      document.queried_ids.push_back("i" + std::to_string(item + 1));
      answers_.queried_names.push_back(names_[item]);
    }
    document.text = std::move(out_);
    document.answers = std::move(answers_);
    return document;
  }

 private:
  void Count(std::string_view element, int64_t depth) {
    ++answers_.element_counts[ElementIndex(element)];
    answers_.max_depth = std::max(answers_.max_depth, depth);
  }
  // Emits depth - 1 spaces, so the catalog at depth 1 has no indent and depth must be at least 1.
  void Indent(int64_t depth) { out_.append(static_cast<size_t>(depth - 1), ' '); }

  // A few words, some with characters that must be escaped or are written
  // as character references.
  std::string Phrase() {
    static constexpr const char* kWords[] = {
        "amber",  "basalt",     "cobalt", "delta",       "ember",        "fjord",
        "garnet", "harbor",     "indigo", "jasper",      "kelp",         "lumen",
        "marble", "nickel",     "onyx",   "pewter",      "A&B",          "x<y",
        "y>x",    "\"quoted\"", "it's",   "caf\xc3\xa9", "na\xc3\xafve", "5\xe2\x82\xac"};
    std::string phrase;
    // Each phrase has 1 to 4 words joined by single spaces.
    const uint32_t count = 1 + random_.Below(4);
    for (uint32_t i = 0; i < count; ++i) {
      if (i > 0)
        phrase += ' ';
      phrase += kWords[random_.Below(static_cast<uint32_t>(std::size(kWords)))];
    }
    return phrase;
  }
  // `text` as the document holds it; every kind of reference is used.
  void Escaped(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '&') {
        out_ += "&amp;";
      } else if (c == '<') {
        out_ += "&lt;";
      } else if (c == '>') {
        // Both forms of '>' and '\'' are legal in text and in double-quoted attributes, so each is
        // chosen at random. '&', '<' and '"' are always escaped.
        out_ += random_.Below(2) ? "&gt;" : ">";
      } else if (c == '"') {
        out_ += "&quot;";
      } else if (c == '\'') {
        out_ += random_.Below(2) ? "&apos;" : "'";
      } else if (text.substr(i, 2) == "\xc3\xa9" && random_.Below(2)) {
        out_ += "&#233;";  // é
        ++i;
      } else if (text.substr(i, 3) == "\xe2\x82\xac" && random_.Below(2)) {
        out_ += "&#x20AC;";  // €
        i += 2;
      } else {
        out_ += c;
      }
    }
  }

  void Section(int64_t depth) {
    const std::string title = Phrase();
    Indent(depth);
    out_ += "<section id=\"s" + std::to_string(++sections_) + "\" title=\"";
    Escaped(title);
    out_ += "\">\n";
    Count("section", depth);
    // This counts the title's unescaped size, which is what the parser sees after decoding the
    // attribute.
    answers_.title_bytes += static_cast<int64_t>(title.size());
    const uint32_t items = 2 + random_.Below(8);
    for (uint32_t i = 0; i < items && items_ < kXmlItems; ++i) {
      Item(depth + 1);
      // One time in six after each item, until depth 4 as traced above.
      if (depth - 1 < kMaxSectionDepth && random_.Below(6) == 0)
        Section(depth + 1);
    }
    Indent(depth);
    out_ += "</section>\n";
  }

  void Item(int64_t depth) {
    const int64_t price = 1 + random_.Below(100000);
    answers_.price_sum += price;
    Indent(depth);
    out_ += "<item id=\"i" + std::to_string(++items_) + "\" price=\"" + std::to_string(price) +
            "\" qty=\"" + std::to_string(random_.Below(50)) + "\">\n";
    Count("item", depth);

    const std::string name = Phrase();
    names_.push_back(name);
    answers_.name_text_bytes += static_cast<int64_t>(name.size());
    Indent(depth + 1);
    out_ += "<name>";
    Escaped(name);
    out_ += "</name>\n";
    Count("name", depth + 1);

    if (random_.Below(3) == 0) {
      // Markup characters stand as they are inside CDATA.
      const std::string note = Phrase() + " <b>&</b> " + Phrase();
      answers_.cdata_bytes += static_cast<int64_t>(note.size());
      Indent(depth + 1);
      out_ += "<note><![CDATA[" + note + "]]></note>\n";
      Count("note", depth + 1);
    }
    const uint32_t tags = random_.Below(4);
    // A <tags> element is written only when there are 1 to 3 tags, so each one is counted together
    // with its tags.
    if (tags > 0) {
      Indent(depth + 1);
      out_ += "<tags>";
      Count("tags", depth + 1);
      for (uint32_t i = 0; i < tags; ++i) {
        out_ += "<tag>t" + std::to_string(random_.Below(40)) + "</tag>";
        Count("tag", depth + 2);
      }
      out_ += "</tags>\n";
    }
    Indent(depth);
    out_ += "</item>\n";
  }

  SeededRandom random_;
  std::string out_;
  XmlAnswers answers_;
  std::vector<std::string> names_;  // by item number - 1
  int items_ = 0;
  int sections_ = 0;
};

// What the handlers keep while Expat parses.
struct QueryState {
  const std::vector<std::string>* queried_ids = nullptr;
  XmlAnswers answers;
  int64_t depth = 0;
  int queried_item = -1;  // index into queried_ids of the item we are in
  bool in_name = false;
  bool in_cdata = false;
  std::string name_text;
};

const char* Attribute(const XML_Char** attributes, const char* name) {
  // Expat passes name and value pairs in one array ended by a null pointer.
  for (; *attributes != nullptr; attributes += 2) {
    if (std::strcmp(attributes[0], name) == 0)
      return attributes[1];
  }
  return nullptr;
}

void XMLCALL StartElement(void* data, const XML_Char* element, const XML_Char** attributes) {
  auto& state = *static_cast<QueryState*>(data);
  const size_t index = ElementIndex(element);
  ++state.answers.element_counts[index];
  // Catalog elements reach depth 1, matching the writer, which counts the catalog at depth 1.
  state.answers.max_depth = std::max(state.answers.max_depth, ++state.depth);
  const std::string_view name = index < kXmlElementNames.size() ? kXmlElementNames[index] : "";
  if (name == "item") {
    if (const char* price = Attribute(attributes, "price")) {
      int64_t value = 0;
      // If the text does not parse, value stays 0 and the sum comes out low.
      std::from_chars(price, price + std::strlen(price), value);
      state.answers.price_sum += value;
    }
    state.queried_item = -1;
    if (const char* id = Attribute(attributes, "id")) {
      // queried_item holds the id's position in queried_ids, or -1 for an item that was not
      // queried.
      for (size_t i = 0; i < state.queried_ids->size(); ++i) {
        if ((*state.queried_ids)[i] == id)
          state.queried_item = static_cast<int>(i);
      }
    }
  } else if (name == "name") {
    state.in_name = true;
    state.name_text.clear();
  } else if (name == "section") {
    if (const char* title = Attribute(attributes, "title"))
      state.answers.title_bytes += static_cast<int64_t>(std::strlen(title));
  }
}

void XMLCALL EndElement(void* data, const XML_Char* element) {
  auto& state = *static_cast<QueryState*>(data);
  --state.depth;
  if (std::strcmp(element, "name") == 0) {
    state.in_name = false;
    state.answers.name_text_bytes += static_cast<int64_t>(state.name_text.size());
    if (state.queried_item >= 0)
      state.answers.queried_names[static_cast<size_t>(state.queried_item)] = state.name_text;
  } else if (std::strcmp(element, "item") == 0) {
    state.queried_item = -1;
  }
}

void XMLCALL CharacterData(void* data, const XML_Char* text, int length) {
  auto& state = *static_cast<QueryState*>(data);
  // Expat may deliver one text node in several pieces, for example split at a character reference,
  // so the name is appended and stored only at its end tag.
  if (state.in_name)
    state.name_text.append(text, static_cast<size_t>(length));
  if (state.in_cdata)
    state.answers.cdata_bytes += length;
}

void XMLCALL StartCdata(void* data) {
  static_cast<QueryState*>(data)->in_cdata = true;
}
void XMLCALL EndCdata(void* data) {
  static_cast<QueryState*>(data)->in_cdata = false;
}

struct FreeParser {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, FreeParser>;

Parser NewParser() {
  Parser parser(XML_ParserCreate("UTF-8"));
  if (!parser)
    throw std::runtime_error("XML_ParserCreate() failed");
  return parser;
}

// Parses with `parser`, fresh or reset.
XmlAnswers Query(XML_Parser parser,
                 std::string_view text,
                 const std::vector<std::string>& queried_ids,
                 std::string& error) {
  QueryState state;
  state.queried_ids = &queried_ids;
  state.answers.queried_names.resize(queried_ids.size());
  // XML_ParserReset clears the handlers and user data, so every parse installs them again. state
  // lives only for this call.
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, CharacterData);
  XML_SetCdataSectionHandler(parser, StartCdata, EndCdata);
  // The whole document goes in one call marked final. On an error, the figures gathered so far are
  // still returned along with the message.
  if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
    error = std::string("the document is not well formed: ") +
            XML_ErrorString(XML_GetErrorCode(parser)) + " at line " +
            std::to_string(XML_GetCurrentLineNumber(parser));
  }
  return std::move(state.answers);
}

}  // namespace

XmlDocument MakeXmlDocument(uint64_t seed) {
  return XmlWriter(seed).Write();
}

XmlAnswers QueryXml(std::string_view text,
                    const std::vector<std::string>& queried_ids,
                    std::string& error) {
  Parser parser = NewParser();
  return Query(parser.get(), text, queried_ids, error);
}

std::string CompareXmlAnswers(const XmlAnswers& actual,
                              const XmlAnswers& expected,
                              const std::vector<std::string>& queried_ids) {
  auto differs = [](std::string what, int64_t a, int64_t e) {
    return what + " is " + std::to_string(a) + ", expected " + std::to_string(e);
  };
  // Checks run in a fixed order and stop at the first difference, so one message reports one
  // fault.
  for (size_t i = 0; i < expected.element_counts.size(); ++i) {
    if (actual.element_counts[i] != expected.element_counts[i]) {
      const std::string name = i < kXmlElementNames.size()
                                   ? "<" + std::string(kXmlElementNames[i]) + ">"
                                   : "other elements";
      return differs("count of " + name, actual.element_counts[i], expected.element_counts[i]);
    }
  }
  if (actual.price_sum != expected.price_sum)
    return differs("sum of the items' prices", actual.price_sum, expected.price_sum);
  if (actual.max_depth != expected.max_depth)
    return differs("deepest nesting", actual.max_depth, expected.max_depth);
  if (actual.name_text_bytes != expected.name_text_bytes)
    return differs("text in names", actual.name_text_bytes, expected.name_text_bytes);
  if (actual.title_bytes != expected.title_bytes)
    return differs("text in titles", actual.title_bytes, expected.title_bytes);
  if (actual.cdata_bytes != expected.cdata_bytes)
    return differs("text in CDATA", actual.cdata_bytes, expected.cdata_bytes);
  for (size_t i = 0; i < expected.queried_names.size(); ++i) {
    // A name that was never filled in counts as "".
    const std::string got = i < actual.queried_names.size() ? actual.queried_names[i] : "";
    if (got != expected.queried_names[i]) {
      return "name of the item with id " + queried_ids[i] + " is \"" + got + "\", expected \"" +
             expected.queried_names[i] + "\"";
    }
  }
  return "";
}

}  // namespace internal

namespace {

class XmlWorkload final : public CheckedWorkload {
 public:
  explicit XmlWorkload(uint64_t seed)
      : fault_(internal::WorkloadFaultRequested("xml")),
        document_(internal::MakeXmlDocument(seed)),
        parser_(internal::NewParser()) {}

  double RunUnit() override {
    std::string error;
    // The parser is created once and reset before each parse, so a unit does not pay for creating
    // a parser.
    XML_ParserReset(parser_.get(), "UTF-8");
    internal::XmlAnswers answers =
        internal::Query(parser_.get(), document_.text, document_.queried_ids, error);
    if (!error.empty())
      Note(error);
    // One extra added to the price sum must come back as "sum of the items' prices is N+1,
    // expected N".
    if (fault_)
      ++answers.price_sum;
    const std::string difference =
        internal::CompareXmlAnswers(answers, document_.answers, document_.queried_ids);
    if (!difference.empty())
      Note(difference);
    // The amount is the document's size in MiB, the same in every unit.
    return static_cast<double>(document_.text.size()) / (1 << 20);
  }

 private:
  const bool fault_;
  const internal::XmlDocument document_;
  internal::Parser parser_;
};

}  // namespace

WorkloadDefinition XmlWorkloadDefinition() {
  return {
      .name = "xml",
      .description = "Expat parses a generated XML catalog and answers queries on it",
      .unit = "MiB/s",
      .category = WorkloadCategory::kInteger,
      // See workload.cc: both figures calibrated against the first six
      // workloads on the build machine.
      .reference_throughput = 133.8,
      .reference_multi_throughput = 263.6,
      .create = MakeWorkload<XmlWorkload>,
  };
}

}  // namespace pacemeter::benchmark
