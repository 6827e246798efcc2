/*
 * Decides what a tap on a number block does by comparing the running sum with the target. Each tap
 * takes back a chosen block, drops the attempt, extends it or completes it. The lists hold plain
 * pointers, so blocks must stay alive until clear has emptied them.
 */
#include "com/module/durudo/gameModule/Controller.hpp"

#include <algorithm>

#include "com/module/durudo/gameModule/Block.hpp"

const std::shared_ptr<rt::EventDispatcher>& Controller::msg() {
  static const auto channel = std::make_shared<rt::EventDispatcher>();
  return channel;
}

void Controller::addBlock(Block& b) {
  _sAry.push_back(&b);
  _xAry.push_back(&b);
}

void Controller::startMovement() {
  for (auto* b : _sAry) b->mc()->setVisible(true);
}

void Controller::stopMovement() {
  for (auto* b : _sAry) b->mc()->setVisible(false);
}

void Controller::reset() {
  for (auto* b : _sAry) b->reset();
  _xAry = _sAry;
  _cAry.clear();
  _num = 0;
}

void Controller::clear() {
  for (auto* b : _sAry) b->clear();
  _sAry.clear();
  _xAry.clear();
  _cAry.clear();
  _num = 0;
}

void Controller::onBlockClick(Block& b) { testAndOperate(b, b.number()); }

void Controller::testAndOperate(Block& b, unsigned n) {
  if (b.isDown()) {
    b.onClick();
    // The sum is unsigned, so n must be the same value that was added when the block was chosen.
    _num -= n;
    _cAry.erase(std::remove(_cAry.begin(), _cAry.end(), &b), _cAry.end());
    return;
  }
  // With a target of 10 and 4 and 3 chosen, tapping 5 gives 12: both go back up and the 5 is not
  // chosen.
  if (_num + n > _rightAnswer) {
    for (auto* c : _cAry) c->recovery();
    _cAry.clear();
    _num = 0;
    return;
  }
  if (_num + n < _rightAnswer) {
    b.onClick();
    _cAry.push_back(&b);
    _num += n;
    return;
  }
  msg()->dispatchEvent(rt::Event(TARGET_REACHED));
  _cAry.push_back(&b);
  const auto c = static_cast<unsigned>(_cAry.size());
  for (auto* chosen : _cAry) {
    // Three blocks show 150 each, which adds up to the 450 reported below.
    chosen->right(50 * c);
    _xAry.erase(std::remove(_xAry.begin(), _xAry.end(), chosen), _xAry.end());
  }
  // The attempt is emptied before the report, so listeners already see a fresh one.
  _cAry.clear();
  _num = 0;
  rt::Event e(SET_SCORED);
  e.data = SetScored{50 * c * c, _xAry};
  msg()->dispatchEvent(e);
}
