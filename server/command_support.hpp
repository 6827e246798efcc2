#pragma once
// Helpers shared by the command handlers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "request_body.hpp"
#include "service_core.hpp"
#include "xml_reply.hpp"

namespace svc {

inline Outcome reply(const Command& c, XmlReply r, bool success = true) {
  return Outcome{c.name, success, r.str()};
}

inline Outcome refuse(std::string_view command, std::string_view msg) {
  return Outcome{std::string(command), false, XmlReply::failure(msg).str()};
}

// Shortest decimal text of a time in milliseconds.
std::string msText(double ms);

// "4,5," -> {4, 5}; none when an entry is not an id within [1, max] or the list is too long.
std::optional<std::vector<long long>> parseIdList(std::string_view text, long long max);

inline constexpr long long kPracticeIds = 303;  // (101 - 1) * 3 + 3
inline constexpr long long kCourses = 101;
inline constexpr long long kPapers = 48;
inline constexpr long long kFirstGame = 1001, kLastGame = 1007;
inline constexpr long long kMaxPage = 1000000;

inline constexpr const char* kNotSignedIn = "登入已失效,请重新登入";
inline constexpr const char* kUnknownCommand = "未知的命令";

}  // namespace svc
