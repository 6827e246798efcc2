/*
 * Turns clicks on the keypad art into edits at the end of the host's text field. onKey splits the
 * instance name into a key word and a suffix, changes the text and then dispatches CURSOR_UPDATE,
 * so currentText has to be set before a key has an effect.
 */
#include "com/module/durudo/Keyboard_ui.hpp"

#include <cstdio>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"

void Keyboard_ui::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/keyboard.art", ResourceLoader::options(Mark::UI_ID), "正在载入键盘..");
}

void Keyboard_ui::AbstractIndeControl() {
  _ui->setScaleX(1);
  _ui->setScaleY(1);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &Keyboard_ui::onKey));
}

std::string Keyboard_ui::keyText(const std::string& word) {
  static const std::pair<const char*, const char*> table[] = {
      {"one", "1"}, {"two", "2"},   {"three", "3"}, {"four", "4"}, {"five", "5"}, {"six", "6"},
      {"seven", "7"}, {"eight", "8"}, {"nine", "9"}, {"zero", "0"}, {"point", "."}, {"a", "A"},
      {"b", "B"},   {"c", "C"},     {"d", "D"},
  };
  for (const auto& [key, text] : table)
    if (word == key) return text;
  return "";
}

void Keyboard_ui::onKey(rt::Event& e) {
  // The host's own click handlers on clips around the keypad must not take a key for a tap.
  e.stopPropagation();
  if (!currentText) {
    std::fprintf(stderr, "无文本框被选中\n");
    return;
  }
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  const auto underscore = name.find('_');
  // "one_jpbtn" splits at its first underscore into "one" and "jpbtn"; a name with a further
  // underscore, such as "a_b_jpbtn", is ignored.
  if (underscore == std::string::npos || name.substr(underscore + 1) != "jpbtn") return;
  const std::string word = name.substr(0, underscore);
  std::string text = currentText->text();
  if (word == "delete") {
    if (!text.empty()) {
      // One character, not one byte: step back over UTF-8 continuation bytes.
      std::size_t cut = text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      // For "3é", three bytes long, cut moves from 2 to 1 and "3" remains.
      text.erase(cut);
    }
  } else {
    // An unknown word adds nothing, yet CURSOR_UPDATE is still sent.
    text += keyText(word);
  }
  currentText->setText(text);
  // Holds the keypad until the dispatch returns, in case a listener lets go of it.
  auto keep = keepAlive();
  dispatchEvent(rt::Event(CURSOR_UPDATE));
}

void Keyboard_ui::exit() {
  currentText.reset();
  close();
}

void Keyboard_ui::modExit(rt::Event&) {
  if (_ui) removeEvent(_ui, rt::events::kClick, rt::Listener::of(this, &Keyboard_ui::onKey));
  currentText.reset();
  close();
}
