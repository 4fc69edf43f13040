// The xml workload's queries on a small document whose answers are worked
// out by hand, on the generated document against what its generator wrote,
// and the words a wrong answer is reported in.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "benchmark/workloads/xml_workload.h"

namespace pacemeter::benchmark::internal {
namespace {

// Character and entity references in text and attributes, CDATA with
// markup characters, nesting six deep and one element of another name.
constexpr const char* kSmallDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<catalog>
 <section id="s1" title="A &amp; B">
  <item id="i1" price="10"><name>caf&#233; &lt;1&gt;</name><note><![CDATA[<b>&</b>]]></note></item>
  <section id="s2" title="&quot;x&quot;">
   <item id="i2" price="32"><name>pl&#x61;in</name><tags><tag>t</tag><tag>u</tag></tags></item>
   <extra/>
  </section>
 </section>
</catalog>
)";

TEST(XmlWorkloadTest, AnswersTheQueriesOnASmallDocument) {
  std::string error;
  const XmlAnswers answers = QueryXml(kSmallDocument, {"i2", "i1", "i9"}, error);
  EXPECT_EQ(error, "");
  // catalog, section, item, name, note, tags, tag, other
  EXPECT_EQ(answers.element_counts, (std::array<int64_t, 8>{1, 2, 2, 2, 1, 1, 2, 1}));
  EXPECT_EQ(answers.price_sum, 42);
  EXPECT_EQ(answers.max_depth, 6);            // catalog section section item tags tag
  EXPECT_EQ(answers.name_text_bytes, 9 + 5);  // "café <1>" is 9 bytes of UTF-8
  EXPECT_EQ(answers.title_bytes, 5 + 3);
  EXPECT_EQ(answers.cdata_bytes, 8);
  EXPECT_EQ(answers.queried_names, (std::vector<std::string>{"plain", "caf\xc3\xa9 <1>", ""}));
}

TEST(XmlWorkloadTest, ParserFindsWhatTheGeneratorWrote) {
  for (const uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const XmlDocument document = MakeXmlDocument(seed);
    EXPECT_EQ(document.answers.element_counts[2], kXmlItems);
    EXPECT_GT(document.answers.cdata_bytes, 0);
    // catalog, sections, item, name: at least 4; at most 8 (four sections, tags, tag).
    EXPECT_GE(document.answers.max_depth, 4);
    EXPECT_LE(document.answers.max_depth, 8);
    std::string error;
    const XmlAnswers answers = QueryXml(document.text, document.queried_ids, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(CompareXmlAnswers(answers, document.answers, document.queried_ids), "");
    EXPECT_EQ(answers, document.answers);
  }
}

TEST(XmlWorkloadTest, MalformedDocumentIsReportedWithItsLine) {
  std::string error;
  (void)QueryXml("<catalog>\n<item>\n</catalog>\n", {}, error);
  EXPECT_EQ(error, "the document is not well formed: mismatched tag at line 3");
}

TEST(XmlWorkloadTest, ComparisonNamesTheFirstDifference) {
  const std::vector<std::string> ids = {"i4"};
  XmlAnswers expected;
  expected.element_counts[2] = 6;
  expected.price_sum = 100;
  expected.queried_names = {"amber"};
  const struct {
    const char* what;
    void (*change)(XmlAnswers&);
    std::string reason;
  } cases[] = {
      {"same", [](XmlAnswers&) {}, ""},
      {"count", [](XmlAnswers& a) { a.element_counts[2] = 5; }, "count of <item> is 5, expected 6"},
      {"other", [](XmlAnswers& a) { a.element_counts[7] = 1; },
       "count of other elements is 1, expected 0"},
      {"price", [](XmlAnswers& a) { a.price_sum = 99; },
       "sum of the items' prices is 99, expected 100"},
      {"name", [](XmlAnswers& a) { a.queried_names[0] = "amb"; },
       "name of the item with id i4 is \"amb\", expected \"amber\""},
      {"missing name", [](XmlAnswers& a) { a.queried_names.clear(); },
       "name of the item with id i4 is \"\", expected \"amber\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XmlAnswers actual = expected;
    c.change(actual);
    EXPECT_EQ(CompareXmlAnswers(actual, expected, ids), c.reason);
  }
}

}  // namespace
}  // namespace pacemeter::benchmark::internal
