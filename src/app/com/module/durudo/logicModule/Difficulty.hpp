#pragma once
// The eight number-pattern rules of the pattern worksheet, in two lists by difficulty, and the
// generator of one sequence of a rule with its hint. Every term lies between 0 and the maximum.
#include <optional>
#include <string>
#include <vector>

namespace guilv {

struct NumAndTip {
  std::vector<unsigned> terms;  // in display order
  std::string tip;
};

class Difficulty {
 public:
  static const std::vector<std::string> diff1Rules;
  static const std::vector<std::string> diff2Rules;

  // One new sequence of `rule` with numbers up to `maxNum` (20 or 100); none for an unknown rule.
  static std::optional<NumAndTip> getNumAndTip(const std::string& rule, unsigned maxNum);
};

}  // namespace guilv
