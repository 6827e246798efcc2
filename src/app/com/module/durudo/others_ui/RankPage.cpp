/*
 * Copies the fields of a ranking reply into plain texts and formats a raw time for display,
 * keeping no state between calls. Absent nodes and attributes need no checks, since pugixml
 * answers them with null nodes and empty text.
 */
#include "com/module/durudo/others_ui/RankPage.hpp"

#include <charconv>
#include <cmath>

#include "com/module/durudo/LearningState.hpp"

RankPage RankPage::read(const pugi::xml_document& reply, const char* valueName) {
  RankPage page;
  const pugi::xml_node root = LearningState::root(reply);
  page.pageNum = LearningState::field(root, "PageNum");
  for (pugi::xml_node row : root.child("Toplist").children("List")) {
    if (page.rows.size() == kRowsPerPage) break;
    page.rows.push_back({row.attribute("Userbabyname").value(), row.attribute(valueName).value(),
                         row.attribute("Playtime").value()});
  }
  return page;
}

std::string RankPage::secondsText(std::string_view ms) {
  while (!ms.empty() && ms.front() == ' ') ms.remove_prefix(1);
  while (!ms.empty() && ms.back() == ' ') ms.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(ms.data(), ms.data() + ms.size(), value);
  // The whole text has to be one number: "12x" stops before the end, "1e999" is out of range,
  // "nan" and "-5" fail the last two tests.
  if (ms.empty() || ec != std::errc() || end != ms.data() + ms.size() || !std::isfinite(value) || value < 0)
    return "";
  // Tenths of a second, cut; past this a ranking time means nothing to a child.
  constexpr double kMaxTenths = 1e15;
  const double tenths = std::floor(value / 100.0);
  // Tested before the cast, as converting a double too large for long long is undefined.
  if (tenths > kMaxTenths) return "";
  const auto t = static_cast<long long>(tenths);
  std::string text = std::to_string(t / 10);
  if (t % 10) text += "." + std::to_string(t % 10);
  return text;
}
