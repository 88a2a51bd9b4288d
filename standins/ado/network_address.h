#pragma once

#include <string_view>

#include "automation/folded_name.h"

namespace tallyra::standins::ado {

// Whether a text that should name a file is an address such as `postgresql://user:password@host/name`
// instead. No message may quote one. `file://` is SQLite's own way to name a file.
inline bool is_network_address(std::string_view text) {
  const auto end = text.find("://");
  if (end == 0 || end == std::string_view::npos) return false;
  const std::string_view scheme = text.substr(0, end);
  return scheme.find_first_of("/ ") == std::string_view::npos && !automation::equals_folded(scheme, "file");
}

}  // namespace tallyra::standins::ado
