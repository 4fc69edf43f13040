#include "base/json.h"

#include <jansson.h>

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/archive_file.h"
#include "base/file_asset.h"
#include "tests/support/archive_test_util.h"

namespace pacemeter {

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// What the call returns, or the message of the runtime error it raises.
std::string ResultOf(const std::function<std::string()>& call) {
  try {
    return call();
  } catch (const std::runtime_error& error) {
    return std::string("error: ") + error.what();
  }
}

// The single element of the document "[<element>]".
JsonValue Element(const std::string& element) {
  return JsonArray(JsonObject::Parse("[" + element + "]").get()).At(0);
}

size_t RefCount(const JsonHandle& handle) {
  return handle.get()->refcount;
}

TEST(JsonValueTest, TypedGetters) {
  const std::map<std::string, std::function<std::string(const JsonValue&)>> getters = {
      {"AsString", [](const JsonValue& v) { return v.AsString(); }},
      {"AsBool", [](const JsonValue& v) { return std::string(v.AsBool() ? "true" : "false"); }},
      {"AsInt64", [](const JsonValue& v) { return std::to_string(v.AsInt64()); }},
      {"AsInt", [](const JsonValue& v) { return std::to_string(v.AsInt()); }},
      {"AsDouble", [](const JsonValue& v) { return fmt::format("{}", v.AsDouble()); }},
      {"AsFloat", [](const JsonValue& v) { return fmt::format("{}", v.AsFloat()); }},
      {"AsObject", [](const JsonValue& v) { return std::to_string(v.AsObject().size()); }},
      {"AsArray", [](const JsonValue& v) { return std::to_string(v.AsArray().size()); }},
  };
  struct Case {
    const char* element;
    const char* getter;
    const char* expected;
  };
  const Case cases[] = {
      {R"("a\"b")", "AsString", "a\"b"},
      {"null", "AsString", ""},
      {"1", "AsString", "error: JSON value is not a string"},
      {"false", "AsString", "error: JSON value is not a string"},
      {"true", "AsBool", "true"},
      {"false", "AsBool", "false"},
      {"0", "AsBool", "error: JSON value is not a boolean"},
      {"null", "AsBool", "error: JSON value is not a boolean"},
      {"-9223372036854775808", "AsInt64", "-9223372036854775808"},
      {"9223372036854775807", "AsInt", "9223372036854775807"},
      {"1.0", "AsInt64", "error: JSON value is not an integer"},
      {"1.0", "AsInt", "error: JSON value is not an integer"},
      {R"("1")", "AsInt64", "error: JSON value is not an integer"},
      {"1", "AsDouble", "1"},
      {"2.5", "AsDouble", "2.5"},
      {"0.1", "AsDouble", "0.1"},
      {"0.1", "AsFloat", "0.1"},  // narrowed: prints as the shortest float
      {"16777217", "AsFloat", "16777216"},
      {"true", "AsDouble", "error: JSON value is not a number"},
      {"null", "AsFloat", "error: JSON value is not a number"},
      {R"({"a": 1})", "AsObject", "1"},
      {"[1, 2]", "AsObject", "error: JSON value is not an object"},
      {"[1, 2]", "AsArray", "2"},
      {"{}", "AsArray", "error: JSON value is not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.getter) + " of " + c.element);
    const JsonValue value = Element(c.element);
    EXPECT_EQ(ResultOf([&] { return getters.at(c.getter)(value); }), c.expected);
  }
}

TEST(JsonValueTest, EmptyHandleFailsEveryGetter) {
  const JsonValue empty;
  EXPECT_EQ(empty.get(), nullptr);
  EXPECT_EQ(ResultOf([&] { return empty.AsString(); }), "error: JSON value is not a string");
  EXPECT_EQ(ResultOf([&] { return std::to_string(empty.AsBool()); }),
            "error: JSON value is not a boolean");
  EXPECT_EQ(ResultOf([&] { return std::to_string(empty.AsInt64()); }),
            "error: JSON value is not an integer");
  EXPECT_EQ(ResultOf([&] { return std::to_string(empty.AsDouble()); }),
            "error: JSON value is not a number");
  EXPECT_EQ(ResultOf([&] { return std::to_string(empty.AsObject().size()); }),
            "error: JSON value is not an object");
  EXPECT_EQ(ResultOf([&] { return std::to_string(empty.AsArray().size()); }),
            "error: JSON value is not an array");
}

TEST(JsonValueTest, StringWithNulKeepsAllBytes) {
  json_t* raw = json_stringn("a\0b", 3);
  const JsonValue value(raw);
  json_decref(raw);
  EXPECT_EQ(value.AsString(), std::string("a\0b", 3));
}

TEST(JsonHandleTest, ReferenceRules) {
  json_t* raw = json_object();
  ASSERT_EQ(raw->refcount, 1u);
  {
    JsonObject first(raw);  // takes its own reference
    EXPECT_EQ(raw->refcount, 2u);
    EXPECT_EQ(first.get(), raw);
    {
      JsonObject copy(first);
      EXPECT_EQ(copy.get(), raw);
      EXPECT_EQ(raw->refcount, 3u);
      JsonObject other = JsonObject::Create();
      json_t* other_raw = other.get();
      json_incref(other_raw);  // keep it observable
      EXPECT_EQ(other_raw->refcount, 2u);
      other = first;  // releases the old value, shares the new one
      EXPECT_EQ(other_raw->refcount, 1u);
      EXPECT_EQ(raw->refcount, 4u);
      json_decref(other_raw);
    }
    EXPECT_EQ(raw->refcount, 2u);

    JsonObject& alias = first;
    first = alias;  // self-assignment keeps the value and the count
    EXPECT_EQ(first.get(), raw);
    EXPECT_EQ(raw->refcount, 2u);
    // Also when the handle is the value's only owner.
    JsonObject sole = JsonObject::Parse(R"({"kept": true})");
    JsonObject& sole_alias = sole;
    sole = sole_alias;
    EXPECT_EQ(RefCount(sole), 1u);
    EXPECT_TRUE(sole.Get("kept").AsBool());

    const JsonValue member = JsonObject::Parse(R"({"k": [1]})").Get("k");
    EXPECT_EQ(RefCount(member), 1u);  // the parsed document is gone
    EXPECT_EQ(RefCount(member.AsArray()), 2u);
  }
  EXPECT_EQ(raw->refcount, 1u);
  json_decref(raw);
}

TEST(JsonHandleTest, CreatedAndParsedValuesHaveOneOwner) {
  EXPECT_EQ(RefCount(JsonObject::Create()), 1u);
  EXPECT_EQ(RefCount(JsonArray::Create()), 1u);
  EXPECT_EQ(RefCount(JsonObject::Parse("{}")), 1u);
  // jansson's constants are never counted.
  const JsonValue null_value = Element("null");
  EXPECT_EQ(null_value.get(), json_null());
  EXPECT_EQ(RefCount(null_value), static_cast<size_t>(-1));
}

TEST(JsonObjectTest, ParseAcceptsObjectsAndArraysOnly) {
  const JsonObject array = JsonObject::Parse("[1, 2]");
  EXPECT_TRUE(json_is_array(array.get()));
  EXPECT_EQ(array.size(), 0u);
  EXPECT_TRUE(array.Keys().empty());

  const JsonObject object = JsonObject::Parse(std::string(" {\"a\": 1}\n\t"));
  EXPECT_EQ(object.size(), 1u);

  const char text[] = R"({"a": 1} trailing bytes the length leaves out)";
  EXPECT_EQ(JsonObject::Parse(text, 8).size(), 1u);

  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1", "json_loads() error: '[' or '{' expected near '1'"},
      {R"("text")", "json_loads() error: '[' or '{' expected near '\"text\"'"},
      {"{} {}", "json_loads() error: end of file expected near '{'"},
      {"[1, 2] 3", "json_loads() error: end of file expected near '3'"},
      {"", "json_loads() error: '[' or '{' expected near end of file"},
      {R"({"a": })", "json_loads() error: unexpected token near '}'"},
      {R"({"a\u0000b": 1})",
       "json_loads() error: NUL byte in object key not supported near "
       "'\"a\\u0000b\"'"},
      {"{\"\xff\": 1}", "json_loads() error: unable to decode byte 0xff near '\"'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResultOf([&] { return JsonObject::Parse(std::string(c.text)).Dump(); }),
              std::string("error: ") + c.error);
  }
}

TEST(JsonObjectTest, ParseReadsAnAssetsContent) {
  const auto asset = FileAsset::FromContents("l10n/en.json", R"({"b": "B", "a": "A"})");
  const JsonObject object = JsonObject::Parse(*asset);
  EXPECT_THAT(object.Keys(), ElementsAre("b", "a"));
  EXPECT_EQ(object.Get("a").AsString(), "A");

  EXPECT_EQ(ResultOf([&] { return JsonObject::Parse(*FileAsset::FromContents("x", "[1")).Dump(); }),
            "error: json_loads() error: ']' expected near end of file");

  // Content not in memory parses as nothing: never read, or still holding
  // its (shorter) compressed bytes, which must not be read up to size().
  const char kEmpty[] = "error: json_loads() error: '[' or '{' expected near end of file";
  const FileAsset unread("x", 20, 20, 0);
  EXPECT_EQ(ResultOf([&] { return JsonObject::Parse(unread).Dump(); }), kEmpty);
  const test::ScratchExecutableDir dir;
  dir.Write("stored.bin", "{\"a\": 1}");
  const std::unique_ptr<ArchiveFile> archive = OpenArchiveFile("stored.bin");
  ASSERT_NE(archive, nullptr);
  FileAsset compressed("x", 4096, 8, 0);
  ASSERT_TRUE(compressed.ReadFrom(*archive));
  ASSERT_TRUE(compressed.compressed());
  EXPECT_EQ(ResultOf([&] { return JsonObject::Parse(compressed).Dump(); }), kEmpty);
}

TEST(JsonObjectTest, KeysKeepTextOrder) {
  const JsonObject object = JsonObject::Parse(R"({"zeta": 1, "alpha": 2, "mid": 3, "": 4})");
  EXPECT_EQ(object.size(), 4u);
  EXPECT_THAT(object.Keys(), ElementsAre("zeta", "alpha", "mid", ""));
  EXPECT_EQ(object.Get("mid").AsInt(), 3);
  EXPECT_EQ(object.Get("").AsInt(), 4);
}

TEST(JsonObjectTest, GetAndAtNameWhatIsMissing) {
  const JsonObject object = JsonObject::Parse(R"({"present": [10, 20]})");
  EXPECT_EQ(ResultOf([&] { return object.Get("absent key").AsString(); }),
            "error: Error: json_object_get() returned nullptr for key 'absent key'");
  EXPECT_EQ(ResultOf([&] { return JsonObject().Get("k").AsString(); }),
            "error: Error: json_object_get() returned nullptr for key 'k'");

  const JsonArray array = object.Get("present").AsArray();
  EXPECT_EQ(array.size(), 2u);
  EXPECT_EQ(array.At(1).AsInt64(), 20);
  EXPECT_EQ(ResultOf([&] { return array.At(2).AsString(); }),
            "error: Error: json_array_get() returned nullptr offset 2");
  // The largest index of the build's size_t (2^64 - 1, or 2^32 - 1 in 32-bit
  // builds) is named whole.
  const size_t largest = std::numeric_limits<size_t>::max();
  EXPECT_EQ(ResultOf([&] { return array.At(largest).AsString(); }),
            "error: Error: json_array_get() returned nullptr offset " + std::to_string(largest));
  EXPECT_EQ(JsonArray().size(), 0u);
  EXPECT_EQ(JsonObject().size(), 0u);
}

TEST(JsonObjectTest, SetAndAppendShareTheValue) {
  JsonObject object = JsonObject::Create();
  JsonArray array = JsonArray::Create();
  const JsonValue number = Element("7");

  object.Set("list", array);
  EXPECT_EQ(RefCount(array), 2u);  // the caller keeps its handle
  array.Append(number);
  array.Append(Element(R"("x")"));
  object.Set("list", array);  // replacing a member with itself
  object.Set("n", number);
  EXPECT_EQ(RefCount(array), 2u);
  EXPECT_EQ(object.Get("list").AsArray().size(), 2u);
  EXPECT_EQ(object.Dump(), "{\n  \"list\": [\n    7,\n    \"x\"\n  ],\n  \"n\": 7\n}");
  EXPECT_THAT(object.Keys(), ElementsAre("list", "n"));
}

TEST(JsonObjectTest, RefusedSetAndAppendKeepEverything) {
  JsonObject object = JsonObject::Create();
  JsonArray array = JsonArray::Create();
  const JsonValue number = Element("7");
  const size_t number_refs = RefCount(number);

  struct Case {
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {[&] { JsonObject(array.get()).Set("k", number); },
       "Error: json_object_set() returned -1 for key 'k'"},
      {[&] { object.Set("\xff", number); }, "Error: json_object_set() returned -1 for key '\xff'"},
      {[&] { object.Set("k", JsonValue()); }, "Error: json_object_set() returned -1 for key 'k'"},
      {[&] { object.Set("k", object); }, "Error: json_object_set() returned -1 for key 'k'"},
      {[&] { JsonObject().Set("k", number); }, "Error: json_object_set() returned -1 for key 'k'"},
      {[&] { JsonArray(object.get()).Append(number); }, "Error: json_array_append() returned -1"},
      {[&] { array.Append(JsonValue()); }, "Error: json_array_append() returned -1"},
      {[&] { array.Append(array); }, "Error: json_array_append() returned -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ResultOf([&] {
                c.call();
                return std::string();
              }),
              std::string("error: ") + c.error);
  }
  EXPECT_EQ(RefCount(number), number_refs);
  EXPECT_EQ(RefCount(object), 1u);
  EXPECT_EQ(RefCount(array), 1u);
  EXPECT_EQ(object.size(), 0u);
  EXPECT_EQ(array.size(), 0u);
}

TEST(JsonObjectTest, DumpNeedsAContainer) {
  EXPECT_EQ(JsonObject::Create().Dump(), "{}");
  EXPECT_EQ(JsonObject::Parse(R"({"b": 1, "a": null})").Dump(), "{\n  \"b\": 1,\n  \"a\": null\n}");
  EXPECT_THROW((void)JsonObject().Dump(), std::logic_error);
  EXPECT_THROW((void)JsonObject(Element("1").get()).Dump(), std::logic_error);
}

}  // namespace

}  // namespace pacemeter
