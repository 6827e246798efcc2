#pragma once
// One row of the number-pattern worksheet: the terms of a sequence of one rule, one text field
// each, with one term hidden under an input box. The box takes its text from the on-screen keypad
// only; a tap on it reports "txtClick" from the row (data: the stage point just after the box's
// text and the box) and goes no further.
#include <memory>
#include <string>
#include <vector>

#include "rt/display/display_object.hpp"
#include "rt/display/text_field.hpp"

namespace guilv {

class RulesItem : public rt::Sprite {
 public:
  static constexpr const char* TXT_CLICK = "txtClick";

  RulesItem(const std::string& rule, unsigned maxNum, std::string font = "黑体", double size = 35,
            uint32_t color = 0, double Spacing = 50);
  ~RulesItem() override;

  // True when the box holds exactly the hidden term in decimal ("07" for 7 is wrong).
  bool test() const;
  const std::string& tip() const { return _tip; }
  unsigned answer() const { return _answer; }
  const std::vector<unsigned>& terms() const { return terms_; }
  std::size_t hiddenIndex() const { return hidden_; }
  const std::shared_ptr<rt::TextField>& input() const { return _input; }
  const std::vector<std::shared_ptr<rt::TextField>>& fields() const { return fields_; }
  // Stops listening for taps on the box.
  void removeEvent();

 private:
  void onBoxClick(rt::Event& e);

  std::vector<std::shared_ptr<rt::TextField>> fields_;
  std::vector<unsigned> terms_;
  std::shared_ptr<rt::TextField> _input;
  unsigned _answer = 0;
  std::size_t hidden_ = 0;
  std::string _tip;
  bool listening_ = false;
};

}  // namespace guilv
