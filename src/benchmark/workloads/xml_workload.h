// The "xml" workload: Expat parses a generated catalog document (sections
// nested four deep, items with attributes, text with character and entity
// references, CDATA notes) and the handlers answer a set of queries on the
// way: how many elements of each name, the sum of the items' prices, the
// deepest nesting, the bytes of text in names, titles and CDATA, and the
// name of the items with a few given ids. One unit parses the whole document
// (about 560 KiB) with one parser that is reset between units; amount: the
// document's size in MiB. Working set: the document and the parser, about
// 1 MiB per thread.
//
// Expat rather than libxml2: it is a small C library that links statically
// and into the -static 32-bit program with nothing else, where libxml2's
// static archive pulls in ICU and the compression libraries, and its
// streaming handlers do the queries without building a tree.
//
// The generator knows what it wrote, so the expected answers come from it,
// not from a parser; every unit compares:
//   "sum of the items' prices is 1234567, expected 1234568"
#ifndef PACEMETER_BENCHMARK_WORKLOADS_XML_WORKLOAD_H_
#define PACEMETER_BENCHMARK_WORKLOADS_XML_WORKLOAD_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/workloads/workload.h"

namespace pacemeter::benchmark {

[[nodiscard]] WorkloadDefinition XmlWorkloadDefinition();

namespace internal {

// The element names the document uses; anything else counts as "other".
inline constexpr std::array<std::string_view, 7> kXmlElementNames = {
    "catalog", "section", "item", "name", "note", "tags", "tag"};
inline constexpr int kXmlItems = 3600;
// Items whose name text is asked for.
inline constexpr int kXmlQueriedIds = 8;

struct XmlAnswers {
  // By kXmlElementNames, then "other".
  std::array<int64_t, kXmlElementNames.size() + 1> element_counts{};
  int64_t price_sum = 0;        // the items' price="..." attributes
  int64_t max_depth = 0;        // the root element is depth 1
  int64_t name_text_bytes = 0;  // UTF-8 bytes of text in every <name>
  int64_t title_bytes = 0;      // of the sections' title="..." attributes, decoded
  int64_t cdata_bytes = 0;      // inside CDATA sections
  // The text of the <name> in the item of each queried id, in query order.
  std::vector<std::string> queried_names;

  bool operator==(const XmlAnswers&) const = default;
};

struct XmlDocument {
  std::string text;
  std::vector<std::string> queried_ids;  // item ids ("i17")
  XmlAnswers answers;                    // what the generator wrote
};

// The document of the workload created with `seed`.
[[nodiscard]] XmlDocument MakeXmlDocument(uint64_t seed);

// Parses `text` with Expat and answers the queries for `queried_ids`;
// `error` gets Expat's message and line when the document is not well
// formed (and is left alone otherwise).
[[nodiscard]] XmlAnswers QueryXml(std::string_view text,
                                  const std::vector<std::string>& queried_ids,
                                  std::string& error);

// "" when the answers agree; otherwise what differs first, with both values:
// "count of <item> is 5, expected 6".
[[nodiscard]] std::string CompareXmlAnswers(const XmlAnswers& actual,
                                            const XmlAnswers& expected,
                                            const std::vector<std::string>& queried_ids);

}  // namespace internal

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_WORKLOADS_XML_WORKLOAD_H_
