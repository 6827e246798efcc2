/*
 * Shows the outcome of a game and turns a click on one of two named buttons into a typed event.
 * The strings given at construction wait in the object until AbstractIndeControl writes them into
 * the loaded art, and the sound it starts is stopped again by onClick.
 */
#include "com/module/durudo/logicModule/LogicGameOver_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/text_field.hpp"

LogicGameOver_ui::LogicGameOver_ui(std::string time, std::string score)
    : _time(std::move(time)), _score(std::move(score)) {}
LogicGameOver_ui::~LogicGameOver_ui() = default;

void LogicGameOver_ui::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/logicModule/logicGames/gameOver.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载UI资源..");
  _loader->add(Mark::PNAME_LIB + "/mp3/logicGames/gameOver.mp3", ResourceLoader::options("end"), "正在加载音效..");
}

void LogicGameOver_ui::AbstractIndeControl() {
  if (auto t = _ui->getChild<rt::TextField>("score_txt")) t->setText(_score);
  if (auto t = _ui->getChild<rt::TextField>("time_txt")) t->setText(_time);
  if (auto end = _loader ? _loader->getSound("end") : nullptr) {
    _sound = std::make_shared<SoundUnit>(std::move(end));
    _sound->play();
  }
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &LogicGameOver_ui::onClick));
}

void LogicGameOver_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  const char* type = name == "exit_btn" ? BTN_CLOSE : name == "playAgain_btn" ? BTN_PLAYAGAIN : nullptr;
  if (!type) return;
  // close() may release the last outside reference to the panel, so this one keeps it alive until
  // dispatchEvent has returned. The opener therefore hears the event after the panel has closed.
  auto keep = keepAlive();
  if (_sound) _sound->stop();
  close();
  UIEvent ev(type);
  dispatchEvent(ev);
}
