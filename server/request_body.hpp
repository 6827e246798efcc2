#pragma once
// Reading of a request body: one XML document, a root element `root` whose attribute `name` is
// the command and whose children are the fields.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace svc {

inline constexpr std::size_t kMaxCommandBody = 1u << 20;

struct Command {
  std::string name;
  std::map<std::string, std::string> fields;  // first element of each name

  bool has(const std::string& field) const { return fields.count(field) != 0; }
  std::string get(const std::string& field) const;
};

// The command, or the message of why the body is refused.
std::variant<Command, std::string> parseCommand(std::string_view body);

bool isValidUtf8(std::string_view text);
// False when a numeric character reference outside CDATA names NUL, a UTF-16 surrogate or a value
// past U+10FFFF, or is not a well-formed decimal or hex reference.
bool characterReferencesValid(std::string_view body);

// Strict numbers: decimal digits only (blanks around allowed), within range.
std::optional<unsigned long long> parseUnsigned(std::string_view text, unsigned long long max);
std::optional<long long> parseInteger(std::string_view text);
// A millisecond time: a non-negative finite decimal number.
std::optional<double> parseMilliseconds(std::string_view text);

// Code points, for length limits on names.
std::size_t utf8Length(std::string_view text);

}  // namespace svc
