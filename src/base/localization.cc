// MINIMAL FORM, replaced by the localization module.
#include "base/localization.h"

Localization* Localization::Instance() {
  static Localization* instance = new Localization;
  return instance;
}

std::string Localization::Format(const std::string&,
                                 const std::string&,
                                 const std::string&,
                                 const std::string&,
                                 const std::string&) {
  return std::string();
}
