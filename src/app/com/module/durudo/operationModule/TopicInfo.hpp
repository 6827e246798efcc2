#pragma once
// Where a worksheet's problems come from: a generator of questions, a pair of sources taken half
// the time each, a generator of divisions with a remainder, or the options of mixed formulas.
#include <functional>
#include <string>
#include <vector>

#include "com/utility/Question.hpp"

// The choice of the smart question setter: formulas with `stepNum` operators among the allowed
// ones, every number at most `maxNum`.
struct WorksheetOptions {
  double maxNum = 20;
  std::vector<std::string> jjOpers;  // "+", "-"
  std::vector<std::string> ccOpers;  // "×", "÷"
  bool brackets = false;
  int stepNum = 1;
  bool operator==(const WorksheetOptions&) const = default;
};

struct TopicInfo {
  enum class Form { Generator, Pair, Remainder, Options };
  Form form = Form::Generator;
  std::function<Question()> fun;  // Generator; Remainder: [dividend, divisor, quotient, remainder]
  std::vector<TopicInfo> pair;    // Pair: two sources of the other forms
  WorksheetOptions options;       // Options

  static TopicInfo generator(std::function<Question()> f) { return {Form::Generator, std::move(f), {}, {}}; }
  static TopicInfo remainder(std::function<Question()> f) { return {Form::Remainder, std::move(f), {}, {}}; }
  static TopicInfo of(TopicInfo a, TopicInfo b) { return {Form::Pair, {}, {std::move(a), std::move(b)}, {}}; }
  static TopicInfo fromOptions(WorksheetOptions o) { return {Form::Options, {}, {}, std::move(o)}; }
};
