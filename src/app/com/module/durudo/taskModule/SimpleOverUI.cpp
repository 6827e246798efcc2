/*
 * Turns a click on a named button into the result type paired with that name, and leaves closing
 * and reporting to the base's finish. The concrete screens supply only an art name, a button table
 * and a listening mode. Listener setup and click dispatch both walk that one table, so a new
 * button needs only a new row.
 */
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"

#include "rt/display/display_events.hpp"

ButtonsOverUI::ButtonsOverUI(std::string file, std::vector<std::pair<std::string, std::string>> buttons, bool byName)
    : StageOverUI(std::move(file)), buttons_(std::move(buttons)), byName_(byName) {}

void ButtonsOverUI::AbstractIndeControl() {
  if (byName_) {
    addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ButtonsOverUI::onClick));
    return;
  }
  // A button that the art lacks is skipped, and the others still get their listener.
  for (const auto& [name, result] : buttons_)
    if (auto b = _ui->getChild<rt::InteractiveObject>(name))
      addEvent(b, rt::events::kClick, rt::Listener::of(this, &ButtonsOverUI::onClick));
}

void ButtonsOverUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  // Both listening modes end in this exact-name lookup, so a click that matches no row leaves the
  // screen open.
  for (const auto& [name, result] : buttons_)
    if (target->name() == name) return finish(result);
}

AnimationAOver_ui::AnimationAOver_ui() : ButtonsOverUI("animationAOver", {{"next_btn", BTN_INTOTEACHING}}, false) {}

TeachingOver1_ui::TeachingOver1_ui()
    : ButtonsOverUI("teachingOver1", {{"next_btn", BTN_INTOPRACTICE_A}, {"teachingAgain_btn", BTN_TEACHINGAGAIN}},
                    true) {}

TeachingOver2_ui::TeachingOver2_ui()
    : ButtonsOverUI("teachingOver2", {{"playAgain_btn", BTN_PLAYAGAIN}, {"teachingAgain_btn", BTN_TEACHINGAGAIN}},
                    true) {}

AnimationBOver_ui::AnimationBOver_ui()
    : ButtonsOverUI("animationBOver", {{"returnMainScene_btn", EVENT_RETURNMAINSCECE}}, false) {}
