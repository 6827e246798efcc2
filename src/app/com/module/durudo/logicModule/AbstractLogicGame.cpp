/*
 * Runs the clock, the background music and the scene draw that the logic games share. The sound
 * queued by queueGame under "bgm" is fetched again in AbstractPracticeInit, which zeroes the
 * displays and starts a one-second timer whose ticks raise _s. Both practiceClear and modExit go
 * through stopClockAndMusic. That stop leaves _s as it stands, so the menu can still read the
 * length of the play for its result panel.
 */
#include "com/module/durudo/logicModule/AbstractLogicGame.hpp"

#include <algorithm>
#include <cmath>
#include <climits>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/text_field.hpp"

AbstractLogicGame::AbstractLogicGame() = default;
AbstractLogicGame::~AbstractLogicGame() = default;

std::optional<std::string> AbstractLogicGame::getRightSoundURL() {
  return Mark::PNAME_LIB + "/mp3/logicGames/right.mp3";
}
std::optional<std::string> AbstractLogicGame::getWrongSoundURL() {
  return Mark::PNAME_LIB + "/mp3/logicGames/wrong.mp3";
}

void AbstractLogicGame::queueGame(const std::string& artPath, const std::string& musicName) {
  _loader->add(Mark::PNAME_MODULE + artPath + ".art", ResourceLoader::options(Mark::UI_ID), "正在加载游戏界面..");
  _loader->add(Mark::PNAME_LIB + "/mp3/logicGames/" + musicName, ResourceLoader::options("bgm"), "正在加载游戏音效..");
  AbstractPractice::AbstractAdd();
}

// Without a current loop the value is 0.0, so drawScene then takes the first frame left.
double AbstractLogicGame::random() { return rt::Loop::hasCurrent() ? rt::Loop::current().random() : 0.0; }

void AbstractLogicGame::AbstractPracticeInit() {
  if (auto score = _ui->getChild<rt::TextField>("score_txt")) score->setText("0分");
  _s = 0;
  if (auto time = _ui->getChild<rt::TextField>("time_txt")) time->setText("00:00:00");
  // The old timer loses its listener before it is replaced, so after a repeated start only the new
  // timer counts into _s.
  if (_time) removeEvent(_time, rt::events::kTimer, rt::Listener::of(this, &AbstractLogicGame::onTick));
  _time = std::make_shared<rt::Timer>(1000);
  addEvent(_time, rt::events::kTimer, rt::Listener::of(this, &AbstractLogicGame::onTick));
  _time->start();
  if (_bgm) _bgm->stop();
  _bgm.reset();
  if (auto music = _loader ? _loader->getSound("bgm") : nullptr) {
    _bgm = std::make_shared<SoundUnit>(std::move(music));
    _bgm->play(0, INT_MAX);
  }
  musicOn_ = true;
}

void AbstractLogicGame::onTick(rt::Event&) {
  ++_s;
  if (auto time = _ui ? _ui->getChild<rt::TextField>("time_txt") : nullptr) time->setText(Util::timeConversion(_s));
}

void AbstractLogicGame::stopClockAndMusic() {
  if (_time) _time->stop();
  if (_bgm) _bgm->stop();
  musicOn_ = false;
}

void AbstractLogicGame::practiceClear() { stopClockAndMusic(); }

// Despite its name this writes the score; the clock's text is set in onTick.
void AbstractLogicGame::showTime(unsigned score) {
  if (auto text = _ui ? _ui->getChild<rt::TextField>("score_txt") : nullptr) text->setText(std::to_string(score));
}

void AbstractLogicGame::modExit(rt::Event& e) {
  stopClockAndMusic();
  _bgm.reset();
  AbstractPractice::modExit(e);
}

std::shared_ptr<rt::MovieClip> AbstractLogicGame::chooseLevelClip(
    const std::shared_ptr<rt::DisplayObjectContainer>& holder, unsigned level, unsigned levels) {
  if (!holder) return nullptr;
  // Clips are cached when first found, because a clip taken off the holder can't be looked up
  // there by name on the next call. A level out of range leaves them all off and gives null.
  for (unsigned k = 0; k < levels && k < 3; ++k) {
    if (!levelClips_[k]) levelClips_[k] = holder->getChild<rt::MovieClip>("mc" + std::to_string(k + 1));
    if (levelClips_[k] && levelClips_[k]->parent()) levelClips_[k]->parent()->removeChild(levelClips_[k]);
  }
  if (level < 1 || level > levels || level > 3) return nullptr;
  auto chosen = levelClips_[level - 1];
  if (chosen) holder->addChild(chosen);
  return chosen;
}

int AbstractLogicGame::drawScene(const std::shared_ptr<rt::MovieClip>& mc) {
  if (_frames.empty()) return 0;
  const auto n = _frames.size();
  // Five frames left and a random value of 0.5 give floor(0.5 * 4 + 0.5) = index 2. Erasing that
  // entry is what prevents a repeat.
  const auto index = std::min(n - 1, static_cast<std::size_t>(std::floor(random() * static_cast<double>(n - 1) + 0.5)));
  const int frame = _frames[index];
  _frames.erase(_frames.begin() + static_cast<std::ptrdiff_t>(index));
  if (mc) mc->gotoAndStop(frame);
  return frame;
}
