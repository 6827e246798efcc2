/*
 * Runs a figure puzzle by pairing pieces and outlines that carry the same number.
 * AbstractPracticeInit sets up the level, and AbstractPracticeStart makes a Digit for each piece
 * of the scene just drawn. A piece's Digit::TEST event then leads to onTest, which snaps it,
 * counts it and ends the round. round_ holds the current figure's draggers, while _ary keeps those
 * of earlier rounds too until clearDraggers.
 */
#include "com/module/durudo/logicModule/logicGames/LogicGame3.hpp"

#include <cmath>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/gameModule/Digit.hpp"

namespace logicGame3 {

namespace {
constexpr unsigned kRounds = 5;
const std::string kPiece = "dragObj";
}  // namespace

LogicGameUI::LogicGameUI(unsigned level) : _level(level) {}
LogicGameUI::~LogicGameUI() { clearDraggers(); }

std::optional<std::string> LogicGameUI::getRightSoundURL() { return Mark::PNAME_LIB + "/mp3/logicGames/right2.mp3"; }

void LogicGameUI::AbstractAdd() { queueGame("/logicModule/logicGames/logicGame3/logicGame", "bgm3.mp3"); }

std::shared_ptr<rt::MovieClip> LogicGameUI::container() const {
  return _currentMC ? _currentMC->getChild<rt::MovieClip>("container") : nullptr;
}

Digit* LogicGameUI::dragger(const std::string& pieceName) const {
  for (const auto& d : round_)
    if (d->clip() && d->clip()->name() == pieceName) return d.get();
  return nullptr;
}

rt::Point LogicGameUI::targetOf(const std::string& pieceName) const {
  auto box = container();
  auto effect = box ? box->getChild<rt::MovieClip>("effect") : nullptr;
  // The number after the prefix links the two clips, so "dragObj3" looks for "kuang3".
  auto outline = effect && pieceName.size() > kPiece.size()
                     ? effect->getChild<rt::DisplayObject>("kuang" + pieceName.substr(kPiece.size()))
                     : nullptr;
  // NAN marks a piece without an outline; callers must test for it before using the point.
  if (!outline || !outline->parent()) return {NAN, NAN};
  // The outline sits inside the effect clip, so its origin goes through stage coordinates to reach
  // the container's system, in which the pieces are placed.
  return box->globalToLocal(outline->parent()->localToGlobal({outline->x(), outline->y()}));
}

void LogicGameUI::AbstractPracticeInit() {
  clearDraggers();
  _currentDragNum = 0;
  _currentMC = chooseLevelClip(_ui, _level, 2);
  _totalRoundNum = kRounds;
  _frames.clear();
  for (unsigned f = 1; f <= kRounds; ++f) _frames.push_back(static_cast<int>(f));
  AbstractLogicGame::AbstractPracticeInit();
}

void LogicGameUI::AbstractPracticeStart() {
  // Draggers of the previous figure stop reacting here but stay in _ary, where clearDraggers later
  // calls cleared() on them.
  for (auto& d : round_) d->stopMouse();
  round_.clear();
  drawScene(_currentMC);
  auto box = container();
  if (!box) return;
  for (unsigned k = 1; k <= _totalDragNum; ++k) {
    auto piece = box->getChild<rt::MovieClip>(kPiece + std::to_string(k));
    if (!piece) continue;
    piece->setButtonMode(true);
    addEvent(piece, Digit::TEST, rt::Listener::of(this, &LogicGameUI::onTest));
    auto d = std::make_shared<Digit>(piece, 1);
    d->onPickUpPlaced = [this] {
      // The count is unsigned, so the check keeps it from wrapping below zero.
      if (_currentDragNum > 0) --_currentDragNum;
    };
    d->startMouse();
    _ary.push_back(d);
    round_.push_back(d);
  }
  if (auto effect = box->getChild<rt::MovieClip>("effect")) {
    addScriptToEffect(effect);
    // The effect clip is raised above the pieces in onTest, so it must let the pointer through to
    // them.
    effect->setMouseEnabled(false);
    effect->setMouseChildren(false);
  }
  _currentDragNum = 0;
  for (auto& d : round_) d->isComplete = false;
}

void LogicGameUI::onTest(rt::Event& e) {
  auto* piece = dynamic_cast<rt::MovieClip*>(e.target());
  auto box = container();
  if (!piece || !box) return;
  _currentDragObj = std::dynamic_pointer_cast<rt::MovieClip>(box->getChildByName(piece->name()));
  Digit* d = dragger(piece->name());
  if (auto effect = box->getChild<rt::MovieClip>("effect")) box->setChildIndex(effect, box->numChildren() - 1);
  const rt::Point at = targetOf(piece->name());
  // The NAN check has to come before the distance test: comparisons with NAN are false, so that
  // test would let the piece through. A piece already marked complete is not counted twice.
  if (!d || d->isComplete || std::isnan(at.x)) return;
  // The axes are tested separately: a piece off by 9 and 9 snaps, one off by 11 and 0 does not.
  if (std::fabs(piece->x() - at.x) > maxDist || std::fabs(piece->y() - at.y) > maxDist) return;
  piece->setX(at.x);
  piece->setY(at.y);
  d->isComplete = true;
  if (++_currentDragNum == _totalDragNum) {
    for (auto& r : round_) r->stopMouse();
    right(box->getChild<rt::MovieClip>("effect"));
  }
}

void LogicGameUI::clearDraggers() {
  for (auto& d : _ary) d->cleared();
  _ary.clear();
  round_.clear();
}

void LogicGameUI::practiceClear() {
  AbstractLogicGame::practiceClear();
  clearDraggers();
}

}  // namespace logicGame3
