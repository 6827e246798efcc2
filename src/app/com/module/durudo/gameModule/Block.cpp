/*
 * Runs one number block of the grid through its states: idle, chosen, cleared, and idle again
 * after reset. Taps are handed to Controller, which decides the outcome and calls back onClick,
 * recovery or right, so the block does not change its own state on a tap. The number lives only in
 * the clip's text field, and _lastFrame remembers the look to return to when a choice is undone.
 */
#include "com/module/durudo/gameModule/Block.hpp"

#include <string>

#include "com/module/durudo/gameModule/Controller.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/filters.hpp"
#include "rt/display/text_field.hpp"

Block::Block(std::shared_ptr<rt::MovieClip> mc) : _mc(std::move(mc)), _time(std::make_shared<rt::Timer>(100)) {
  _mc->setVisible(false);
  if (auto f = field("fen_txt")) f->setVisible(false);
  draw();
  _mc->setMouseChildren(false);
  _mc->setButtonMode(true);
  _mc->addEventListener(rt::events::kMouseOver, rt::Listener::of(this, &Block::onOver));
  _mc->addEventListener(rt::events::kMouseOut, rt::Listener::of(this, &Block::onOut));
  _mc->addEventListener(rt::events::kClick, rt::Listener::of(this, &Block::onTap));
  listening_ = true;
  _time->addEventListener("timer", rt::Listener::of(this, &Block::onFade));
}

Block::~Block() { clear(); }

std::shared_ptr<rt::TextField> Block::field(const char* name) const { return _mc->getChild<rt::TextField>(name); }

void Block::draw() {
  auto& loop = rt::Loop::current();
  // Gives look 1, 2 or 3, the middle one twice as likely as either other: 0.2 gives 1.4 and frame
  // 1, 0.5 gives 2. The number below runs from 1 to 9 in the same way, with 1 and 9 half as likely
  // as the rest.
  _lastFrame = static_cast<int>(Util::roundHalfUp(loop.random() * 2 + 1));
  const int n = static_cast<int>(Util::roundHalfUp(loop.random() * 8 + 1));
  _mc->gotoAndStop(_lastFrame);
  if (auto f = field("num_txt")) f->setText(std::to_string(n));
}

unsigned Block::number() const {
  auto f = field("num_txt");
  // A missing or empty field counts as 0. std::stoul throws on text that does not begin with a
  // number, so num_txt must hold digits.
  return f && !f->text().empty() ? static_cast<unsigned>(std::stoul(f->text())) : 0;
}

void Block::glow(bool on) { _mc->setFilters(on ? std::vector<rt::Filter>{rt::GlowFilter{}} : std::vector<rt::Filter>{}); }

void Block::reset() {
  draw();
  if (auto f = field("num_txt")) f->setVisible(true);
  if (auto f = field("fen_txt")) {
    f->setVisible(false);
    f->setAlpha(1);
  }
  _isDown = false;
  cleared_ = false;
  _time->reset();
  glow(false);
  _mc->setMouseEnabled(true);
}

void Block::onClick() {
  if (_isDown) {
    _mc->gotoAndStop(_lastFrame);
  } else {
    _mc->gotoAndStop(kChosenFrame);
    // onOut ignores a chosen block, so a hover glow left on here would stay after the pointer has
    // gone.
    glow(false);
  }
  _isDown = !_isDown;
}

void Block::recovery() {
  // Unlike onClick this does not toggle, so a block that is already up stays up.
  _mc->gotoAndStop(_lastFrame);
  _isDown = false;
}

void Block::right(unsigned points) {
  glow(false);
  _mc->gotoAndStop(kClearedFrame);
  // The frame's own fields are the ones to fill: look them up after the jump.
  if (auto f = field("fen_txt")) {
    f->setText(std::to_string(points));
    f->setAlpha(1);
    f->setVisible(true);
  }
  if (auto f = field("num_txt")) f->setVisible(false);
  _isDown = false;
  cleared_ = true;
  // onFade stops by tick count, so each fade has to begin from a count of zero.
  _time->reset();
  _time->start();
  _mc->setMouseEnabled(false);
}

void Block::onFade(rt::Event&) {
  if (auto f = field("fen_txt")) f->setAlpha(f->alpha() - 0.05);
  // 20 ticks of 0.05 take the alpha from 1 to about 0 in 2 s. Counting ticks keeps the end
  // independent of rounding in the alpha.
  if (_time->currentCount() >= kFadeTicks) _time->stop();
}

void Block::onOver(rt::Event&) {
  if (!_isDown) glow(true);
}

void Block::onOut(rt::Event&) {
  if (!_isDown) glow(false);
}

void Block::onTap(rt::Event&) { Controller::onBlockClick(*this); }

void Block::clear() {
  _time->stop();
  // The flag makes a second call, such as the destructor's after Controller::clear, skip the
  // listener removal.
  if (!listening_) return;
  _mc->removeEventListener(rt::events::kMouseOver, rt::Listener::of(this, &Block::onOver));
  _mc->removeEventListener(rt::events::kMouseOut, rt::Listener::of(this, &Block::onOut));
  _mc->removeEventListener(rt::events::kClick, rt::Listener::of(this, &Block::onTap));
  _time->removeEventListener("timer", rt::Listener::of(this, &Block::onFade));
  listening_ = false;
}
