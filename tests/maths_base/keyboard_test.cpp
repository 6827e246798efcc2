// The on-screen keypad: every key, the cursor notice, taps that do nothing, and its closing.
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "maths_fixture.hpp"
#include "rt/display/display_events.hpp"

namespace {

class KeyboardTest : public mbase::MathsTest {
 protected:
  // Sets up a built keypad with a target field and counts its three reports. The listeners are
  // added before pumping, so that the report on reaching the stage is counted. currentText is
  // chosen from outside; the keypad writes into whatever field it holds.
  void SetUp() override {
    MathsTest::SetUp();
    keypad = rt::make<Keyboard_ui>();
    keypad->addEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::keyed(this, "in", [this](rt::Event&) { ++shown; }));
    keypad->addEventListener(Keyboard_ui::CURSOR_UPDATE, rt::Listener::keyed(this, "cur", [this](rt::Event&) { ++cursor; }));
    keypad->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "x", [this](rt::Event&) { ++exits; }));
    ASSERT_TRUE(pumpUntil([&] { return keypad->isBuilt(); }));
    field = rt::make<rt::TextField>();
    keypad->currentText = field;
  }
  // Some tests have already closed the keypad by now, so exit() has to bear a second call.
  void TearDown() override {
    keypad->exit();
    keypad.reset();
    MathsTest::TearDown();
  }
  void tap(const std::string& name) {
    auto key = keypad->ui()->getChildByName(name);
    ASSERT_NE(key, nullptr) << name;
    key->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  std::shared_ptr<Keyboard_ui> keypad;
  std::shared_ptr<rt::TextField> field;
  int shown = 0, cursor = 0, exits = 0;
};

TEST_F(KeyboardTest, EveryKeyAppendsItsCharacterAtTheEnd) {
  EXPECT_EQ(shown, 1);
  // Starting from "x" the text grows to "x1", "x12" and so on. The selection set to the start
  // shows that keys append at the end and do not insert at the caret.
  const std::pair<const char*, const char*> keys[] = {
      {"one", "1"}, {"two", "2"}, {"three", "3"}, {"four", "4"}, {"five", "5"}, {"six", "6"}, {"seven", "7"}, {"eight", "8"},
      {"nine", "9"}, {"zero", "0"}, {"point", "."}, {"a", "A"}, {"b", "B"},  {"c", "C"},  {"d", "D"}};
  std::string expected = "x";
  field->setText("x");
  field->setSelection(0, 0);  // the caret does not matter
  for (const auto& [word, text] : keys) {
    tap(std::string(word) + "_jpbtn");
    expected += text;
    EXPECT_EQ(field->text(), expected) << word;
  }
  // One notice for each of the 15 keys.
  EXPECT_EQ(cursor, 15);
}

TEST_F(KeyboardTest, DeleteRemovesTheLastCharacterAndStillReportsOnAnEmptyField) {
  struct Case {
    const char* before;
    const char* after;
  };
  // "5一" ends in a character of three UTF-8 bytes, so delete must drop a whole character and not
  // one byte. On the empty field nothing changes, but the notice is still sent.
  for (const Case& c : {Case{"12", "1"}, Case{"3", ""}, Case{"", ""}, Case{"5一", "5"}}) {
    field->setText(c.before);
    const int before = cursor;
    tap("delete_jpbtn");
    EXPECT_EQ(field->text(), c.after) << c.before;
    EXPECT_EQ(cursor, before + 1);
  }
}

TEST_F(KeyboardTest, TapsThatAreNoKeys) {
  struct Case {
    const char* name;
    bool reports;
  };
  // The part after the underscore makes a clip a key. "zz_jpbtn" has it and sends the notice,
  // though its unknown word adds no text; the others have no such part, a different one, or
  // something more behind it, and are ignored.
  const Case cases[] = {{"zz_jpbtn", true}, {"one", false}, {"one_other", false}, {"one_jpbtn_x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = rt::make<rt::MovieClip>();
    clip->setName(c.name);
    // The clip must sit inside the keypad's art for its click to bubble up to the keypad.
    keypad->ui()->addChild(clip);
    field->setText("7");
    const int before = cursor;
    clip->dispatchEvent(rt::MouseEvent(rt::events::kClick));
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(cursor - before, c.reports ? 1 : 0);
    keypad->ui()->removeChild(clip);
  }
  // No field chosen: nothing changes and nothing is sent.
  keypad->currentText.reset();
  const int before = cursor;
  tap("one_jpbtn");
  EXPECT_EQ(cursor, before);
}

TEST_F(KeyboardTest, TapsStopAtTheKeypadAndExitReportsNothing) {
  auto host = rt::make<rt::MovieClip>();
  mainUI->addChild(host);
  // Moves the art under a host that listens for clicks. A click that bubbled past the keypad would
  // be counted there, so zero shows that the keypad stops it.
  host->addChild(keypad->ui());
  int hostClicks = 0;
  host->addEventListener(rt::events::kClick, rt::Listener::keyed(this, "host", [&](rt::Event&) { ++hostClicks; }));
  tap("two_jpbtn");
  EXPECT_EQ(field->text(), "2");
  EXPECT_EQ(hostClicks, 0);
  keypad->exit();
  // exit() takes the art off and drops the field without sending MODULE_EXIT, so an owner that
  // calls it gets no event back.
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(keypad->ui()->parent(), nullptr);
  EXPECT_EQ(keypad->currentText, nullptr);
}

// The global close has the same effect as exit() and does it during the dispatch, since nothing is
// pumped before the checks.
TEST_F(KeyboardTest, GlobalCloseReleasesTheKeypadQuietly) {
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_TRUE(keypad->isClosed());
  EXPECT_EQ(keypad->currentText, nullptr);
  EXPECT_EQ(keypad->ui()->parent(), nullptr);
  EXPECT_EQ(exits, 0);
}

}  // namespace
