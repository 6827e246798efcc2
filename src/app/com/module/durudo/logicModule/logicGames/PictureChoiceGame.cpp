/*
 * Drives two picture games from one class, with constructor flags for what differs between them.
 * AbstractPracticeInit prepares the level clip and, for a rolling game, a frame listener;
 * AbstractPracticeStart draws a scene and gives its objects new speeds. onRoll then moves them on
 * every frame until a click on a named button is answered through right or wrong. speeds_ ties the
 * drawing of a scene to its motion: an object without an entry stays still.
 */
#include "com/module/durudo/logicModule/logicGames/PictureChoiceGame.hpp"

#include "rt/display/stage.hpp"

namespace {
constexpr unsigned kRounds = 10;
constexpr double kTurn = 15;
}  // namespace

PictureChoiceGame::PictureChoiceGame(unsigned game, unsigned level, unsigned levels, bool marksRight, bool rolls)
    : _level(level), game_(game), levels_(levels), marksRight_(marksRight), rolls_(rolls) {}

void PictureChoiceGame::AbstractAdd() {
  // The game number picks both art and music: game 2 asks for "logicGame2" and "bgm2.mp3".
  const std::string g = std::to_string(game_);
  queueGame("/logicModule/logicGames/logicGame" + g + "/logicGame", "bgm" + g + ".mp3");
}

void PictureChoiceGame::AbstractPracticeInit() {
  _currentMC = chooseLevelClip(_ui->getChild<rt::MovieClip>("mc"), _level, levels_);
  _totalRoundNum = kRounds;
  _frames.clear();
  for (unsigned f = 1; f <= kRounds; ++f) _frames.push_back(static_cast<int>(f));
  addScriptToEffect(_ui->getChild<rt::MovieClip>("effect"));
  if (rolls_) addEvent(_ui, rt::events::kEnterFrame, rt::Listener::of(this, &PictureChoiceGame::onRoll));
  AbstractLogicGame::AbstractPracticeInit();
}

void PictureChoiceGame::AbstractPracticeStart() {
  drawScene(_currentMC);
  if (!_currentMC) return;
  // Takes back the mark that markRight left on the previous answer.
  if (marksRight_)
    if (auto mark = _currentMC->getChild<rt::MovieClip>("rightMC")) mark->gotoAndStop(1);
  // The keys are plain pointers that own nothing, so entries for the last scene's objects must go
  // before new ones are added.
  speeds_.clear();
  if (!rolls_) return;
  auto objs = _currentMC->getChild<rt::DisplayObjectContainer>("objs_mc");
  if (!objs) return;
  auto speed = [] {
    // A random value of 0.5 gives 0.5 * 7 + 3 = 6.5; the sign is drawn separately, so the speed is
    // never near zero and both directions are equally likely.
    const double v = random() * (maxSpeed - minSpeed) + minSpeed;
    return random() < 0.5 ? -v : v;
  };
  for (const auto& child : objs->children()) {
    Speed s;
    s.xSpeed = speed();
    s.ySpeed = speed();
    speeds_[child.get()] = s;
  }
}

void PictureChoiceGame::markRight() {
  if (!marksRight_ || !_currentMC) return;
  if (auto mark = _currentMC->getChild<rt::MovieClip>("rightMC")) mark->gotoAndStop(2);
}

void PictureChoiceGame::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name != "rightBtn" && name != "wrongBtn") return;
  markRight();
  if (name == "rightBtn") right(_ui->getChild<rt::MovieClip>("effect"));
  else wrong(_ui->getChild<rt::MovieClip>("effect"));
}

// Each object turns and moves; one that would leave the box is put back on its edge and turns back.
// Edges are those of the turned object at that moment, in stage coordinates.
void PictureChoiceGame::onRoll(rt::Event&) {
  if (!_currentMC) return;
  auto objs = _currentMC->getChild<rt::DisplayObjectContainer>("objs_mc");
  auto box = _ui->getChild<rt::DisplayObject>("kuang_mc");
  if (!objs || !box) return;
  const auto* boxParent = box->parent();
  // The box and the rolling objects have different parents, so both are compared in stage
  // coordinates.
  const rt::Point boxAt = boxParent ? boxParent->localToGlobal({box->x(), box->y()}) : rt::Point{box->x(), box->y()};
  const double boxW = box->width(), boxH = box->height();
  for (const auto& obj : objs->children()) {
    auto it = speeds_.find(obj.get());
    if (it == speeds_.end()) continue;
    _currentRollObject = obj;
    auto& s = it->second;
    // Turning comes first because it changes the width and height read below.
    obj->setRotation(obj->rotation() + kTurn);
    obj->setX(obj->x() + s.xSpeed);
    obj->setY(obj->y() + s.ySpeed);
    const rt::Point at = objs->localToGlobal({obj->x(), obj->y()});
    const double w = obj->width(), h = obj->height();
    // Half the size is taken off on each side, which treats the object's position as its centre.
    const double left = at.x - w / 2, top = at.y - h / 2;
    auto putBack = [&](double stageX, double stageY) {
      const rt::Point local = objs->globalToLocal({stageX, stageY});
      return local;
    };
    if (left < boxAt.x || left + w > boxAt.x + boxW) {
      s.xSpeed = -s.xSpeed;
      // With a box from 100 to 500 and an object 60 wide centred at 480, the right side reaches
      // 510. The left edge then becomes 440 and, at unit scale, the centre 470, so the object
      // touches the border from inside.
      const double edge = left < boxAt.x ? boxAt.x : boxAt.x + boxW - w;
      obj->setX(putBack(edge, at.y).x + w / 2);
    }
    if (top < boxAt.y || top + h > boxAt.y + boxH) {
      s.ySpeed = -s.ySpeed;
      const double edge = top < boxAt.y ? boxAt.y : boxAt.y + boxH - h;
      obj->setY(putBack(at.x, edge).y + h / 2);
    }
  }
}
