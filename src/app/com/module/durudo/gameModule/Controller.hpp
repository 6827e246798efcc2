#pragma once
// The number-block grid's rules, kept class-wide: every block, the ones not yet cleared, the ones
// chosen in the current attempt and their sum against the target. Reaching the target exactly
// reports "0x0003" and then "0x0002" with a SetScored (50 x n x n points for n blocks) on `msg`.
// The game fills the lists from its grid when it opens and empties them (`clear`) when it closes.
#include <memory>
#include <vector>

#include "rt/core/event.hpp"

class Block;

class Controller {
 public:
  Controller() = delete;

  static constexpr const char* TARGET_REACHED = "0x0003";
  static constexpr const char* SET_SCORED = "0x0002";
  struct SetScored {
    unsigned scores = 0;
    std::vector<Block*> xAry;
  };

  static const std::shared_ptr<rt::EventDispatcher>& msg();

  static void addBlock(Block& b);
  static void startMovement();
  static void stopMovement();
  static void reset();
  static void clear();
  static void rightAnswer(unsigned target) { _rightAnswer = target; }
  static const std::vector<Block*>& sAry() { return _sAry; }
  static const std::vector<Block*>& xAry() { return _xAry; }
  static const std::vector<Block*>& cAry() { return _cAry; }
  static unsigned num() { return _num; }
  static unsigned target() { return _rightAnswer; }

  static void onBlockClick(Block& b);
  static void testAndOperate(Block& b, unsigned n);

 private:
  inline static std::vector<Block*> _sAry, _xAry, _cAry;
  inline static unsigned _num = 0;
  inline static unsigned _rightAnswer = 0;
};
