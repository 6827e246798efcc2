/*
 * Builds one sequence row in the constructor: Difficulty supplies the terms, each becomes a text
 * field, and one is covered by an input box. Clicks on the box leave the row as an event carrying
 * the box itself, and test() later compares its text with the hidden term.
 */
#include "com/module/durudo/logicModule/RulesItem.hpp"

#include <algorithm>
#include <cmath>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/logicModule/Difficulty.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"

namespace guilv {

RulesItem::RulesItem(const std::string& rule, unsigned maxNum, std::string font, double size, uint32_t color,
                     double Spacing) {
  auto made = Difficulty::getNumAndTip(rule, maxNum);
  // A rule that yields nothing leaves the row empty and without a box; test() then returns false.
  if (!made) return;
  terms_ = made->terms;
  _tip = made->tip;
  rt::TextFormat f;
  f.font = font;
  f.size = size;
  f.color = color;
  double x = 0;
  for (unsigned term : terms_) {
    auto t = rt::make<rt::TextField>();
    t->setDefaultTextFormat(f);
    t->setSelectable(false);
    t->setText(std::to_string(term));
    t->setFieldSize(t->textWidth() + 3.5, t->textHeight());
    t->setX(x);
    x += t->width() + Spacing;
    addChild(t);
    fields_.push_back(t);
  }
  if (terms_.empty()) return;
  const double r = rt::Loop::hasCurrent() ? rt::Loop::current().random() : 0.0;
  // Rounds to the nearest index: with five terms, r = 0.5 gives floor(0.5 * 4 + 0.5) = 2. The two
  // end terms get half the chance of a middle one, and min keeps the index inside the list.
  hidden_ = std::min(terms_.size() - 1, static_cast<std::size_t>(std::floor(r * (terms_.size() - 1) + 0.5)));
  _answer = terms_[hidden_];
  _input = rt::make<rt::TextField>();
  _input->setDefaultTextFormat(f);
  _input->setType(rt::TextFieldType::Dynamic);
  _input->setMaxChars(3);
  _input->setRestrict("0-9");
  _input->setBorder(true);
  _input->setBackground(true);
  _input->setFieldSize(2 * size, size + 4);
  const auto& field = fields_[hidden_];
  // Centres the box on the hidden field: a field at 100 that is 40 wide and a box 70 wide give x =
  // 85, so both centres lie at 120.
  _input->setX(field->x() - _input->width() / 2 + field->width() / 2);
  _input->setY(field->y());
  addChild(_input);
  _input->addEventListener(rt::events::kClick, rt::Listener::of(this, &RulesItem::onBoxClick));
  listening_ = true;
}

RulesItem::~RulesItem() { removeEvent(); }

bool RulesItem::test() const { return _input && _input->text() == std::to_string(_answer); }

void RulesItem::removeEvent() {
  if (!listening_ || !_input) return;
  listening_ = false;
  _input->removeEventListener(rt::events::kClick, rt::Listener::of(this, &RulesItem::onBoxClick));
}

void RulesItem::onBoxClick(rt::Event& e) {
  e.stopPropagation();
  const rt::Point at = _input->localToGlobal({_input->textWidth() + 10, 0});
  dispatchEvent(UIEvent(TXT_CLICK, TxtClickData{at, _input}));
}

}  // namespace guilv
