// Text field model: editing, formats, HTML, password display and fitting the box to the text.
#include "display_fixture.hpp"

namespace {

// Selection ends and carets count characters, and the end is exclusive: 1 to 3 in "12345" covers
// "23". After typing, the caret stands behind the last character that was accepted.
TEST(TextField, TypingHonoursSelectionMaxCharsRestrictAndLineMode) {
  struct Case {
    const char* name;
    std::string initial;
    int selBegin, selEnd;
    std::string restrict;
    int maxChars;
    bool multiline;
    std::string typed;
    std::string expected;
    int caret;
  };
  // With maxChars 4 and two characters present, two more fit, so "3456" gives "34". A selection of
  // all four frees four places, so "abcd" gets in. A limit of 0 means no limit.
  const std::vector<Case> cases = {
      {"appends at the caret", "12", 2, 2, "", 0, false, "3", "123", 3},
      {"replaces the selection", "12345", 1, 3, "", 0, false, "x", "1x45", 2},
      {"digits only", "", 0, 0, "0-9", 0, false, "a1b2", "12", 2},
      {"everything but digits", "", 0, 0, "^0-9", 0, false, "a1b2", "ab", 2},
      {"a range then an exception", "", 0, 0, "A-Z^Q", 0, false, "QUIZ", "UIZ", 3},
      {"escaped minus", "", 0, 0, "0-9\\-", 0, false, "-5-x", "-5-", 3},
      {"maxChars cuts what does not fit", "12", 2, 2, "", 4, false, "3456", "1234", 4},
      {"maxChars counts the replaced selection free", "1234", 0, 4, "", 4, false, "abcdef", "abcd", 4},
      {"single line drops breaks", "", 0, 0, "", 0, false, "a\nb", "ab", 2},
      {"multiline keeps one break for CR LF", "", 0, 0, "", 0, true, "a\r\nb", "a\nb", 3},
      {"Chinese counts per character", "一", 1, 1, "", 3, false, "二三四", "一二三", 3},
  };
  for (const auto& tc : cases) {
    auto f = rt::make<rt::TextField>();
    f->setType(rt::TextFieldType::Input);
    f->setText(tc.initial);
    // The initial text is set before the limits, so these are in force for the typing under test
    // and not for the preparation.
    f->setRestrict(tc.restrict);
    f->setMaxChars(tc.maxChars);
    f->setMultiline(tc.multiline);
    f->setSelection(tc.selBegin, tc.selEnd);
    f->insertText(tc.typed);
    EXPECT_EQ(f->text(), tc.expected) << tc.name;
    EXPECT_EQ(f->caretIndex(), tc.caret) << tc.name;
  }
}

TEST(TextField, BackspaceDeletesTheSelectionOrTheCharacterBeforeTheCaret) {
  auto f = rt::make<rt::TextField>();
  f->setText("数学abc");
  // The field has five characters, two of them Chinese, so 5 is the end. An index in UTF-8 bytes
  // would point into the middle of the text.
  f->setSelection(5, 5);
  f->deleteBackward();
  EXPECT_EQ(f->text(), "数学ab");
  f->setSelection(0, 2);
  // With a selection just the selected characters go, not one more before it.
  f->deleteBackward();
  EXPECT_EQ(f->text(), "ab");
  f->setSelection(0, 0);
  f->deleteBackward();  // nothing before the caret
  EXPECT_EQ(f->text(), "ab");
  EXPECT_EQ(f->length(), 2);
}

TEST(TextField, FormatsApplyToRangesAndHtmlBecomesRuns) {
  auto f = rt::make<rt::TextField>();
  rt::TextFormat base;
  base.size = 20;
  // The default format must be in place before setText, since the new text takes it over. That is
  // where the size 20 checked below comes from.
  f->setDefaultTextFormat(base);
  f->setText("abcdef");
  rt::TextFormatPatch red;
  red.color = 0xFF0000;
  // The end is exclusive, so 2 to 4 recolours "cd" and splits the text into the runs ab, cd and
  // ef. Index 4 still has the old colour.
  f->setTextFormat(red, 2, 4);
  ASSERT_EQ(f->runs().size(), 3u);
  EXPECT_EQ(f->runs()[1].text, "cd");
  EXPECT_EQ(f->getTextFormat(2).color, 0xFF0000u);
  EXPECT_EQ(f->getTextFormat(4).color, 0u);
  EXPECT_EQ(f->getTextFormat(0).size, 20);
  f->setTextFormat(red, 10, 20);  // out of range: nothing
  EXPECT_EQ(f->runs().size(), 3u);
  f->insertText("");  // typing nothing changes nothing
  EXPECT_EQ(f->text(), "abcdef");

  // Escaped brackets become the literal text <br>, while the real tag becomes a line break.
  // Entities must therefore be decoded after the tags are recognised, not before.
  f->setHtmlText("<b>1</b>+<font color=\"#00ff00\">2</font>&lt;br&gt;<br>x");
  EXPECT_EQ(f->text(), "1+2<br>\nx");
  EXPECT_TRUE(f->getTextFormat(0).bold);
  EXPECT_FALSE(f->getTextFormat(1).bold);
  EXPECT_EQ(f->getTextFormat(2).color, 0x00FF00u);
  f->appendText("y");
  EXPECT_EQ(f->text(), "1+2<br>\nxy");
}

TEST(TextField, PasswordFieldsShowStars) {
  auto f = rt::make<rt::TextField>();
  f->setText("密码12");
  f->setDisplayAsPassword(true);
  // One star stands for one character, so the two Chinese ones give two stars whatever their size
  // in bytes. The stored text is left as it is.
  EXPECT_EQ(f->displayText(), "****");
  EXPECT_EQ(f->text(), "密码12");
}

TEST(TextField, AutoSizeFitsTheBoxKeepingTheAnchoredEdge) {
  auto f = rt::make<rt::TextField>();
  f->setFieldSize(300, 40);
  f->setX(100);
  f->setText("12");
  // The box starts at x 100 with a width of 300, so its centre is 250. Fitting changes both width
  // and x, in such a way that x plus half the width remains 250.
  f->setAutoSize(rt::TextAutoSize::Center);
  const double w = f->fieldWidth();
  EXPECT_NEAR(w, f->textWidth() + 4, 1e-9);
  EXPECT_NEAR(f->x() + w / 2, 250, 1e-9);  // the centre stayed
  // Changing the text later must fit the box again without another call to setAutoSize.
  f->setText("12345678");
  EXPECT_GT(f->fieldWidth(), w);
  EXPECT_NEAR(f->x() + f->fieldWidth() / 2, 250, 1e-9);
  EXPECT_EQ(f->width(), f->fieldWidth());
}

TEST(TextField, WordWrapBreaksWithinTheBox) {
  auto f = rt::make<rt::TextField>();
  f->setFieldSize(60, 200);
  f->setText("一二三四五六七八九十一二三四五六七八九十");
  // Without word wrap the twenty characters stay on one line, however narrow the box is.
  EXPECT_EQ(f->numLines(), 1);
  f->setWordWrap(true);
  f->setMultiline(true);
  EXPECT_GT(f->numLines(), 1);
  // Lines may use the box width less 4, here 56. This is the same 4 that auto size adds to the
  // text width.
  EXPECT_LE(f->textWidth(), 60 - 4 + 1e-9);
}

}  // namespace
