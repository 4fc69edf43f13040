// The process-wide message catalog.
//
// MINIMAL FORM: the interface the launcher calls, with no catalog behind it
// (every text is empty). The localization module replaces this file and
// localization.cc.
#ifndef PACEMETER_BASE_LOCALIZATION_H_
#define PACEMETER_BASE_LOCALIZATION_H_

#include <string>

class Localization {
 public:
  static Localization* Instance();

  // The key's text with "$1".."$4" replaced by the arguments. Minimal form:
  // always the empty text.
  std::string Format(const std::string& key,
                     const std::string& arg1,
                     const std::string& arg2,
                     const std::string& arg3,
                     const std::string& arg4);

 private:
  Localization() = default;
};

#endif  // PACEMETER_BASE_LOCALIZATION_H_
