#pragma once
// A random formula with a given value and number of operators, for worksheets and generated
// courses. The formula is a binary tree of operations; the text is read off it in order.
//
// Every plain number lies in 0..largest number and every intermediate result, read with the usual
// precedence, is a non-negative whole number. For that, without brackets a subformula behind "-"
// or "÷" is written with its signs inverted (x-(l+r) as x-l-r); with brackets it may be bracketed
// instead.
//
// The options are shared by every formula built after setOption (one thread, one formula at a
// time). Building never loops; calls outside the preconditions throw std::logic_error.
#include <memory>
#include <string>
#include <vector>

class MixedFormula {
 public:
  static inline const std::string POER_PLUS = "+";
  static inline const std::string POER_MINUS = "-";
  static inline const std::string POER_MULT = "\u00D7";
  static inline const std::string POER_DIVI = "\u00F7";

  // Largest number (at least 1), allowed "+"/"-" glyphs, allowed "×"/"÷" glyphs, brackets.
  static void setOption(double maxNum, std::vector<std::string> jjOpers, std::vector<std::string> ccOpers,
                        bool brackets);

  // A whole formula of value `answer` (a whole number in 0..largest number) with max(1, stepNum)
  // operators. The last two parameters are for the child nodes the building creates.
  MixedFormula(double answer, int stepNum, MixedFormula* constraintNode = nullptr,
               MixedFormula* parentNode = nullptr);
  ~MixedFormula();
  // Children point at their parent: a formula stays where it was built.
  MixedFormula(const MixedFormula&) = delete;
  MixedFormula& operator=(const MixedFormula&) = delete;

  std::string getFormula() const;

  double answer() const { return _answer; }
  const std::string& operator_() const { return _operator; }  // the written glyph
  double leftNum() const { return _leftNum; }
  double rightNum() const { return _rightNum; }
  double constraint() const { return _constraint; }  // running value; NaN unless written "-" or "÷"
  bool bracketed() const { return _thisBrackets; }
  const MixedFormula* leftNode() const { return _leftNode.get(); }
  const MixedFormula* rightNode() const { return _rightNode.get(); }

 private:
  struct Options {
    bool set = false;
    double maxNum = 1;
    std::vector<std::string> jjOpers;
    std::vector<std::string> ccOpers;
    bool brackets = false;
  };
  static Options& options();

  void build();
  void drawSum();
  void drawDifference();
  void drawProduct();
  void drawQuotient();
  bool precededBy(const std::string& glyph) const;
  bool parentIsMultiplicative() const;
  double precedingConstraint() const;

  double _answer;
  std::string _operator;
  double _leftNum = 0, _rightNum = 0;
  std::unique_ptr<MixedFormula> _leftNode, _rightNode;
  MixedFormula* _parentNode;
  MixedFormula* _constraintNode;
  double _constraint;
  int _stepNum;
  bool _thisBrackets = false;
  int pro_ = 0;
};
