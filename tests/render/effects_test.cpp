/*
 * Renders small scenes and reads pixels back to pin down masks, group alpha, filters, button
 * states, bitmaps and text fields. Each test builds its objects on a fresh white stage and samples
 * points that lie clearly inside or outside the expected shape. Tests that change state afterwards
 * render again before sampling, because the buffer shows the last frame drawn.
 */
#include <gtest/gtest.h>

#include "render/scene.hpp"

namespace {

using namespace render_test;

// The red mask is added above the content, so (30, 30) would be red if the mask were drawn. The
// other two points lie in the content but outside the mask's square from 20 to 40.
TEST(Masks, MaskShapeClipsTheMaskedObjectAndIsNotDrawnItself) {
  StageFixture f;
  auto content = rectShape(0, 0, 100, 100, 0x00FF00);
  auto mask = rectShape(20, 20, 20, 20, 0xFF0000);
  f.stage->addChild(content);
  f.stage->addChild(mask);
  content->setMask(mask);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 30, 30), 0x00FF00u);
  EXPECT_EQ(rgb(b, 10, 10), 0xFFFFFFu);
  EXPECT_EQ(rgb(b, 50, 30), 0xFFFFFFu);
}

TEST(Masks, MaskOfSeveralPartsMasksWithTheirUnionAndFollowsItsParent) {
  StageFixture f;
  auto content = rectShape(0, 0, 160, 100, 0x0000FF);
  auto mask = rt::make<rt::Sprite>();
  mask->addChild(circleShape(20, 20, 10, 0));
  mask->addChild(circleShape(60, 20, 10, 0, 0.1));  // a mask ignores the alpha of its fills
  // The circles now reach from 20 to 40 and from 60 to 80 on the stage. Without the shift, x 15
  // would lie inside the first one.
  mask->setX(10);
  f.stage->addChild(content);
  f.stage->addChild(mask);
  content->setMask(mask);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 30, 20), 0x0000FFu);
  EXPECT_EQ(rgb(b, 70, 20), 0x0000FFu);
  EXPECT_EQ(rgb(b, 50, 20), 0xFFFFFFu);
  EXPECT_EQ(rgb(b, 15, 20), 0xFFFFFFu);  // the mask's own x moved the holes
}

TEST(Masks, MaskInsideTheMaskedContainer) {
  StageFixture f;
  auto holder = rt::make<rt::Sprite>();
  holder->graphics().beginFill(0xFF0000);
  holder->graphics().drawRect(0, 0, 80, 80);
  auto mask = rectShape(0, 0, 10, 10, 0);
  // Both offsets add up: holder at 40 plus mask at 30 leaves the strip from 70 to 80 visible. The
  // samples at 45 and 85 are inside the holder, which spans 40 to 120.
  mask->setX(30);
  holder->addChild(mask);
  holder->setMask(mask);
  holder->setX(40);
  f.stage->addChild(holder);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 75, 5), 0xFF0000u);
  EXPECT_EQ(rgb(b, 45, 5), 0xFFFFFFu);
  EXPECT_EQ(rgb(b, 85, 5), 0xFFFFFFu);
}

TEST(Alpha, ContainerAlphaFadesItsChildrenAsOneGroup) {
  StageFixture f;
  auto group = rt::make<rt::Sprite>();
  group->addChild(rectShape(0, 0, 40, 40, 0xFF0000));
  // Overlaps the first square between 20 and 40. Fading each child by itself would leave green
  // near 64 there, while fading the finished group gives 128 in both places.
  group->addChild(rectShape(20, 0, 40, 40, 0xFF0000));
  group->setAlpha(0.5);
  f.stage->addChild(group);
  const auto& b = f.render();
  const uint32_t single = rgb(b, 10, 10), overlap = rgb(b, 30, 10);
  EXPECT_EQ(single, overlap);
  EXPECT_EQ(red(single), 255);
  EXPECT_NEAR(green(single), 128, 1);
}

TEST(Alpha, NestedAlphaMultipliesAndHiddenOrTransparentObjectsDrawNothing) {
  StageFixture f;
  auto group = rt::make<rt::Sprite>();
  auto inner = rectShape(0, 0, 20, 20, 0x000000);
  inner->setAlpha(0.5);
  group->addChild(inner);
  group->setAlpha(0.5);
  auto hidden = rectShape(40, 0, 20, 20, 0x000000);
  hidden->setVisible(false);
  auto clear = rectShape(80, 0, 20, 20, 0x000000);
  clear->setAlpha(0);
  f.stage->addChild(group);
  f.stage->addChild(hidden);
  f.stage->addChild(clear);
  const auto& b = f.render();
  EXPECT_NEAR(red(rgb(b, 10, 10)), 191, 1);  // a quarter of black over white
  EXPECT_EQ(rgb(b, 50, 10), 0xFFFFFFu);
  EXPECT_EQ(rgb(b, 90, 10), 0xFFFFFFu);
  EXPECT_TRUE(hidden->lastDrawnBounds.isEmpty());
}

TEST(Filters, GlowColoursTheOutsideAndColourMatrixGreys) {
  StageFixture f;
  // White on white, so the square from 20 to 50 shows only through its glow. The samples lie 2 and
  // 18 pixels left of its edge.
  auto glowing = rectShape(20, 20, 30, 30, 0xFFFFFF);
  glowing->setFilters({rt::GlowFilter{0xFF0000, 1, 8, 8, 2}});
  auto grey = rectShape(90, 20, 30, 30, 0xFF0000);
  rt::ColorMatrixFilter m;
  const double lr = 0.3086, lg = 0.6094, lb = 0.082;
  // Four rows of five: red, green and blue each get the same weighted sum, and the last row keeps
  // alpha. Pure red gives 255 * 0.3086, about 79.
  m.matrix = {lr, lg, lb, 0, 0, lr, lg, lb, 0, 0, lr, lg, lb, 0, 0, 0, 0, 0, 1, 0};
  grey->setFilters({m});
  f.stage->addChild(glowing);
  f.stage->addChild(grey);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 35, 35), 0xFFFFFFu);  // the object covers its own glow
  const uint32_t edge = rgb(b, 18, 35);  // just outside: reddish
  EXPECT_EQ(red(edge), 255);
  EXPECT_LT(green(edge), 200);
  EXPECT_EQ(rgb(b, 2, 35), 0xFFFFFFu);  // beyond the glow's reach
  const uint32_t g = rgb(b, 105, 35);
  EXPECT_NEAR(red(g), 79, 1);
  EXPECT_EQ(red(g), green(g));
  EXPECT_EQ(green(g), blue(g));
}

TEST(Buttons, TheCurrentStateIsDrawnInTheButtonsSpace) {
  StageFixture f;
  auto up = rectShape(0, 0, 20, 20, 0x0000FF);
  auto down = rectShape(0, 0, 20, 20, 0xFF0000);
  // The offset counts within the button: 50 + 5 puts the down square at 55 to 75, so x 52 turns
  // white in that state.
  down->setX(5);
  auto button = rt::make<rt::SimpleButton>(up, up, down, up);
  button->setX(50);
  f.stage->addChild(button);
  EXPECT_EQ(rgb(f.render(), 52, 10), 0x0000FFu);
  button->setState(rt::SimpleButton::State::Down);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 52, 10), 0xFFFFFFu);
  EXPECT_EQ(rgb(b, 57, 10), 0xFF0000u);
}

TEST(Pictures, BitmapsAndBitmapFillsShowTheirPixels) {
  StageFixture f;
  // A green and a blue pixel side by side. Scaled by 20 the bitmap changes colour at x 20; as a
  // fill scaled by 5 it changes at 65 and again at 70.
  auto pixels = std::make_shared<rt::PixelBuffer>(2, 1, 0xFF00FF00);
  pixels->at(1, 0) = 0xFF0000FF;
  auto bmp = rt::make<rt::Bitmap>(pixels, false);
  bmp->setScaleX(20);
  bmp->setScaleY(20);
  auto tiled = rt::make<rt::Shape>();
  tiled->graphics().beginBitmapFill(pixels, rt::Matrix::compose(0, 0, 5, 5, 0), true, false);
  tiled->graphics().drawRect(60, 0, 40, 10);
  f.stage->addChild(bmp);
  f.stage->addChild(tiled);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 10, 10), 0x00FF00u);
  EXPECT_EQ(rgb(b, 30, 10), 0x0000FFu);
  EXPECT_EQ(rgb(b, 62, 5), 0x00FF00u);  // repeats every 10 pixels
  EXPECT_EQ(rgb(b, 67, 5), 0x0000FFu);
  EXPECT_EQ(rgb(b, 72, 5), 0x00FF00u);
}

TEST(Text, FieldDrawsBackgroundBorderAndText) {
  StageFixture f;
  auto field = rt::make<rt::TextField>();
  field->setFieldSize(120, 40);
  field->setBackground(true);
  field->setBackgroundColor(0xFFFF00);
  field->setBorder(true);
  field->setBorderColor(0x0000FF);
  rt::TextFormat fmt;
  fmt.size = 24;
  fmt.color = 0x000000;
  field->setDefaultTextFormat(fmt);
  field->setText("888");
  field->setX(10);
  field->setY(10);
  f.stage->addChild(field);
  const auto& b = f.render();
  EXPECT_EQ(rgb(b, 10, 30), 0x0000FFu);   // border, left edge
  EXPECT_EQ(rgb(b, 120, 45), 0xFFFF00u);  // background right of the text
  // The blue border has a red value of 0 as well, so the scan starts two pixels inside the field
  // to leave it out. The yellow background has red 255 and is not counted.
  int dark = 0;
  for (int y = 12; y < 48; ++y)
    for (int x = 12; x < 60; ++x) dark += red(rgb(b, x, y)) < 80;
  EXPECT_GT(dark, 40) << "the digits should leave dark pixels";
}

TEST(Text, FocusedInputFieldShowsItsCaretWhereTypingGoes) {
  StageFixture f(240, 60);
  auto field = rt::make<rt::TextField>();
  field->setType(rt::TextFieldType::Input);
  field->setFieldSize(200, 40);
  rt::TextFormat fmt;
  fmt.size = 24;
  field->setDefaultTextFormat(fmt);
  field->setX(10);
  field->setY(10);
  f.stage->addChild(field);
  auto other = rt::make<rt::TextField>();
  other->setType(rt::TextFieldType::Input);
  f.stage->addChild(other);
  // Dark pixels in the two columns around a stage x, over the field's height.
  auto darkAt = [&](double x) {
    // Each call renders first, so a reading reflects the focus, text and selection set just before
    // it.
    const auto& b = f.render();
    int dark = 0;
    for (int y = 12; y < 48; ++y)
      for (int cx = static_cast<int>(x) - 1; cx <= static_cast<int>(x) + 1; ++cx) dark += red(rgb(b, cx, y)) < 128;
    return dark;
  };
  const double start = 10 + rt::TextField::kGutter;
  EXPECT_EQ(darkAt(start), 0) << "no caret without the focus";
  f.stage->setFocus(field.get());
  EXPECT_GT(darkAt(start), 10) << "an empty focused field shows its caret at the start";
  field->insertText("88");
  const double end = start + field->textWidth();
  const int withCaret = darkAt(end);
  // Moving the caret back to the start leaves the digits in place, so the drop in dark pixels at
  // the end of the text comes from the caret alone.
  field->setSelection(0, 0);
  EXPECT_GT(withCaret, darkAt(end) + 10) << "the caret follows the typed text";
  f.stage->setFocus(other.get());
  // The text now begins at start, so the scan sits one column further left than before.
  EXPECT_EQ(darkAt(start - 1), 0) << "the caret goes with the focus";
}

}  // namespace
