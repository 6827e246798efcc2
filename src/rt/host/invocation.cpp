/*
 * Scans the process arguments once from left to right and stops at the first address it accepts,
 * so later arguments are not looked at. When none is found, the result is the default Invocation.
 */
#include "rt/host/invocation.hpp"

#include <cctype>
#include <string_view>

namespace rt {

namespace {

// "scheme:rest" with a scheme of a letter followed by letters, digits, '+', '-' or '.'.
bool hasScheme(std::string_view s) {
  const auto colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  // The cast keeps bytes above 127 from reaching isalpha as negative values, which would be
  // undefined.
  if (!std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

Invocation openUrl(std::string address) {
  Invocation inv;
  inv.reason = Invocation::kOpenUrl;
  inv.arguments.push_back(std::move(address));
  return inv;
}

// Options of the application that take the following argument as their value.
bool takesValue(std::string_view option) { return option == "--settings" || option == "--invoke"; }

}  // namespace

Invocation Invocation::fromCommandLine(int argc, const char* const* argv) {
  if (argv == nullptr) return {};
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    const std::string_view arg = argv[i];
    if (arg == "--invoke") {
      // The address is taken as given, without the scheme test that a plain argument must pass.
      if (i + 1 < argc && argv[i + 1] != nullptr) return openUrl(argv[i + 1]);
      return {};
    }
    if (arg.starts_with("--invoke=")) return openUrl(std::string(arg.substr(9)));
    if (arg.starts_with("-")) {
      // Stepping over the value keeps one such as "a:b" from being opened as an address.
      if (takesValue(arg)) ++i;
      continue;
    }
    if (hasScheme(arg)) return openUrl(std::string(arg));
  }
  return {};
}

}  // namespace rt
