// JSON scalars for the run's document, as handles of the library's JSON
// helpers (base/json.h), which build objects and arrays but no scalars.
//
//   document.Set("threads", JsonInteger(2));
//   document.Set("topology", JsonString(topology));   // invalid UTF-8 escaped
//   document.Set("scores", JsonNull());
#ifndef PACEMETER_BENCHMARK_DOCUMENT_JSON_VALUES_H_
#define PACEMETER_BENCHMARK_DOCUMENT_JSON_VALUES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace pacemeter::benchmark {

// A string of the text, with each byte of an invalid UTF-8 sequence given
// as "\xNN" (terminal_text.h: JsonText), since JSON strings are UTF-8.
[[nodiscard]] JsonValue JsonString(std::string_view text);
[[nodiscard]] JsonValue JsonInteger(int64_t value);
// The number to the document's 12 significant digits (run_document.h);
// null for infinities and NaN, which JSON has not.
[[nodiscard]] JsonValue JsonReal(double value);
[[nodiscard]] JsonValue JsonBool(bool value);
[[nodiscard]] JsonValue JsonNull();
// The number, or null when there is none.
[[nodiscard]] JsonValue JsonRealOrNull(std::optional<double> value);

}  // namespace pacemeter::benchmark

#endif  // PACEMETER_BENCHMARK_DOCUMENT_JSON_VALUES_H_
