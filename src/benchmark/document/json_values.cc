#include "benchmark/document/json_values.h"

#include <jansson.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "benchmark/document/run_document.h"
#include "benchmark/document/terminal_text.h"

namespace pacemeter::benchmark {

namespace {

// The handle takes its own reference; the one jansson handed over goes back.
JsonValue Own(json_t* created, const char* what) {
  if (created == nullptr)
    throw std::runtime_error(std::string("Error: ") + what + " returned nullptr");
  JsonValue value(created);
  json_decref(created);
  return value;
}

}  // namespace

JsonValue JsonString(std::string_view text) {
  const std::string utf8 = JsonText(text);
  return Own(json_stringn(utf8.data(), utf8.size()), "json_stringn()");
}

JsonValue JsonInteger(int64_t value) {
  return Own(json_integer(value), "json_integer()");
}

JsonValue JsonReal(double value) {
  // JSON has no infinity or NaN (jansson refuses them): such a figure is
  // no figure.
  if (!std::isfinite(value))
    return JsonNull();
  return Own(json_real(RoundToDocumentDigits(value)), "json_real()");
}

JsonValue JsonBool(bool value) {
  return Own(json_boolean(value), "json_boolean()");
}

JsonValue JsonNull() {
  return Own(json_null(), "json_null()");
}

JsonValue JsonRealOrNull(std::optional<double> value) {
  return value ? JsonReal(*value) : JsonNull();
}

}  // namespace pacemeter::benchmark
