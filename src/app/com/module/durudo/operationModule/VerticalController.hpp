#pragma once
// The column layout engine: one written-arithmetic problem at a time, set out in columns as on
// paper, with a row of one-digit answer boxes for every number the child writes.
//
// Rows of a problem (answer rows, their box rows and column shifts) run in this order:
// - addition, subtraction: the result;
// - multiplication: one row g × a for each nonzero digit g of the multiplier, from the units digit
//   leftwards, shifted by that digit's place; then, when there was more than one, the product;
// - division: the quotient, then long division's rows in writing order: the first product, pairs of
//   (number brought down, product), and last the remainder, which always comes, also when it is 0.
//   A quotient digit of 0 writes no row; the number brought down then holds every digit brought
//   down for it.
// Box rows run from the units box leftwards. The engine is static: one current problem in the whole
// application. A tap on a box dispatches "txtClick" on the container and goes no further.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/display_object.hpp"
#include "rt/display/text_field.hpp"

class TextBox;

// The data of "txtClick": the stage point 10 right of the end of the box's text, level with the
// top of the box, and the box.
struct TxtClickData {
  rt::Point data;
  std::shared_ptr<rt::TextField> target;
};

class VerticalController {
 public:
  VerticalController() = delete;
  static constexpr const char* TXT_CLICK = "txtClick";

  static void initSet(const std::string& type, double max, double size, double spacing, int addendNum = 2,
                      uint32_t color = 0, const std::string& font = "黑体");
  // A new problem of the set operation in a new container; its rows are appended to the lists.
  static std::shared_ptr<rt::Sprite> showTM();
  static void cleared();
  // Every answer row written in its boxes and right.
  static bool test();

  // ---- the problem laid out from given operands (showTM draws them) ------------------------------
  // Operands in the order drawn: the addends, minuend and subtrahend, factors or dividend and
  // divisor, in any order; the engine sorts them as showTM would.
  static std::shared_ptr<rt::Sprite> layout(std::vector<long long> operands);

  // ---- read access for the screen and tests ----------------------------------------------------
  static const std::vector<long long>& answerRows();
  static const std::vector<std::vector<std::shared_ptr<TextBox>>>& boxRows();
  static const std::vector<int>& shifts();
  static const std::vector<long long>& operands();  // as laid out, top line first
  static const std::shared_ptr<rt::Sprite>& container();
  static const std::string& type();
  static double max();
  static int addendNum();

  // The rows of a problem without laying it out: [answer rows], [shifts] (empty for + and -).
  struct Rows {
    std::vector<long long> answers;
    std::vector<int> shifts;
  };
  static Rows rowsFor(const std::string& type, const std::vector<long long>& sortedOperands);
  // The operands of a new problem, drawn and sorted as the operation wants them.
  static std::vector<long long> drawOperands();
};
