#pragma once
// The on-screen keypad. The host names the text field that receives the keys (`currentText`),
// places the keypad's art in its own art and moves its own caret on "更新光标位置", which follows
// every key. Keys are instances named <word>_jpbtn; they change the text at its end only, whatever
// the field's caret, selection or limits. A tap on the keypad goes no further.
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"
#include "rt/display/text_field.hpp"

class Keyboard_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* CURSOR_UPDATE = "更新光标位置";

  Keyboard_ui() = default;

  // The field the next keys go to, or none.
  std::shared_ptr<rt::TextField> currentText;
  const std::shared_ptr<rt::MovieClip>& ui() const { return _ui; }

  // Forgets the field and closes without reporting "0x0007".
  void exit() override;

  // The character a key word appends ("" for a word outside the table; "delete" removes instead).
  static std::string keyText(const std::string& word);

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;
  void modExit(rt::Event& e) override;

 private:
  void onKey(rt::Event& e);
};
