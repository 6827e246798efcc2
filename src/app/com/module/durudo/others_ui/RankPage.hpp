#pragma once
// One page of a ranking as the service sends it for practicePaihang, examPaihang and GamePaihang:
// `PageNum` (pages of the whole ranking) and up to ten `Toplist/List` rows in rank order. A broken
// or missing field reads as empty or 0, never as a failure of its own: the reply check judges the
// reply, this only reads what is there.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

struct RankPage {
  static constexpr unsigned kRowsPerPage = 10;

  struct Row {
    std::string user;      // Userbabyname
    std::string value;     // Time (milliseconds) or Score, as sent
    std::string playTime;  // Playtime, shown unchanged
  };

  unsigned pageNum = 0;
  std::vector<Row> rows;  // at most kRowsPerPage

  // `valueName` is "Time" for practices and exams, "Score" for games.
  static RankPage read(const pugi::xml_document& reply, const char* valueName = "Time");

  // Milliseconds as the ranking prints seconds: cut (not rounded) to one decimal, a whole number
  // without a point (1234 -> "1.2", 5000 -> "5"). Text that is not a non-negative number gives "".
  static std::string secondsText(std::string_view ms);
};
