/*
 * Builds one fixed bundle in memory: two pictures, then a shape, a text, a bitmap, a button and a
 * clip, pushed in that order. Symbols refer to each other by position in the list, so inserting or
 * reordering one changes what the later numbers point at. Nothing here is random or read from
 * outside, so each call gives equal data, which lets a test encode it and compare the result with
 * stored bytes.
 */
#pragma once
// A bundle with every record of the file format and a distinct value in every field, so a field
// that moves, goes missing or changes width shows in the bytes.
#include "rt/art/bundle_data.hpp"

namespace art_test {

inline rt::art::BundleData everyRecord() {
  using namespace rt;
  using namespace rt::art;
  using K = GraphicsOp::Kind;
  BundleData d;
  d.frameRate = 30;
  d.pictures.push_back({PictureDef::Format::Png, {1, 2, 3}, 0, 0});
  d.pictures.push_back({PictureDef::Format::Svg, {'<', 's', '/', '>'}, 41, 42});

  SymbolDef shape;
  shape.kind = SymbolKind::Shape;
  // `v` has six slots and a shorter list leaves the rest at zero: `{1.5}` for the line style is
  // stored as 1.5 followed by five zeros.
  auto op = [](K kind, std::array<double, 6> v) {
    GraphicsOp o;
    o.kind = kind;
    o.v = v;
    return o;
  };
  auto line = op(K::LineStyle, {1.5});
  line.color = 0x102030;
  line.alpha = 0.25;
  auto fill = op(K::Fill, {});
  fill.color = 0x405060;
  fill.alpha = 0.5;
  auto gradient = op(K::RadialGradient, {1, 2, 3, 4, 0.5});
  gradient.stops = {{0, 0x111111, 0.1}, {255, 0x222222, 0.9}};
  auto bitmapFill = op(K::BitmapFill, {1.1, 1.2, 1.3, 1.4, 1.5, 1.6});
  bitmapFill.picture = 1;
  bitmapFill.repeat = true;
  bitmapFill.smooth = false;
  // The linear gradient gets no stops, so an empty stop list is covered beside the two-stop one of
  // the radial gradient.
  shape.shape = {line, fill, gradient, bitmapFill, op(K::LinearGradient, {5, 6, 7, 8, 0.25}), op(K::MoveTo, {1, 2}),
                 op(K::LineTo, {3, 4}), op(K::CurveTo, {5, 6, 7, 8}), op(K::Rect, {9, 10, 11, 12}),
                 op(K::RoundRect, {13, 14, 15, 16, 17, 18}), op(K::Circle, {19, 20, 21}),
                 op(K::Ellipse, {22, 23, 24, 25}), op(K::EndFill, {})};
  d.symbols.push_back(shape);

  SymbolDef text;
  text.name = "Lib_Text";
  text.kind = SymbolKind::Text;
  auto& t = text.text;
  t.text = "数 7";
  t.html = true;
  t.type = TextFieldType::Input;
  t.password = true;
  t.multiline = true;
  t.wordWrap = true;
  t.selectable = false;
  t.autoSize = TextAutoSize::Center;
  t.maxChars = 9;
  t.restrict = "0-9";
  t.border = true;
  t.borderColor = 0x123456;
  t.background = true;
  t.backgroundColor = 0x654321;
  t.width = 201;
  t.height = 42;
  t.format.font = "黑体";
  t.format.size = 24;
  t.format.color = 0xABCDEF;
  t.format.bold = true;
  t.format.italic = true;
  t.format.underline = true;
  t.format.align = TextAlign::Right;
  t.format.letterSpacing = 1;
  t.format.leading = 2;
  t.format.leftMargin = 3;
  t.format.rightMargin = 4;
  t.format.indent = 5;
  d.symbols.push_back(text);

  SymbolDef bitmap;
  bitmap.kind = SymbolKind::Bitmap;
  bitmap.bitmap = {1, false};
  d.symbols.push_back(bitmap);

  SymbolDef button;
  button.name = "Btn_Test";
  button.kind = SymbolKind::Button;
  // The empty second state covers a state that is absent. The others point at symbols 0, 2 and 1,
  // all below the button's own index 3, since the reader refuses a button that refers to itself.
  button.button.states = {0u, std::nullopt, 2u, 1u};
  d.symbols.push_back(button);

  SymbolDef clip;
  clip.name = "Main";
  clip.kind = SymbolKind::Clip;
  PlacementDef bg;
  bg.key = 1;
  bg.symbol = 0;
  bg.name = "bg";
  bg.matrix = {2, 0.1, 0.2, 3, 10, 20};
  bg.alpha = 0.75;
  GlowFilter glow;
  glow.color = 0x00FF00;
  glow.alpha = 0.5;
  glow.blurX = 3;
  glow.blurY = 4;
  glow.strength = 5;
  glow.inner = true;
  ColorMatrixFilter matrix;
  // Gives 0, 0.5, 1 and so on up to 9.5, so two swapped cells would show.
  for (int i = 0; i < 20; ++i) matrix.matrix[i] = i * 0.5;
  bg.filters = {glow, matrix, BlurFilter{7, 8}};
  PlacementDef masked;
  masked.key = 2;
  masked.symbol = 3;
  masked.name = "btn";
  masked.visible = false;
  // Names the key of `bg`, not its symbol or its position. The reader refuses a mask key that is
  // not on the same frame, so `bg` has to be placed wherever `masked` is.
  masked.maskKey = 1;
  FrameDef first;
  first.placements = {bg, masked};
  first.sound = "ding";
  first.action = FrameAction{FrameAction::Kind::Stop, 0, ""};
  FrameDef held;
  // Takes only the placements of the first frame; sound and action stay unset, so a held frame
  // differs from the one it holds in those two.
  held.placements = first.placements;
  FrameDef last;
  last.placements = {bg};
  last.action = FrameAction{FrameAction::Kind::GotoAndPlay, 2, "again"};
  FrameDef plain;
  plain.action = FrameAction{FrameAction::Kind::GotoAndStop, 1, ""};
  // Five frames, counted from 1: `held` stands at 2 and 3, and `plain`, not `last`, is the fifth.
  // The label "end" at 5 is therefore the highest frame number the reader would take.
  clip.timeline.frames = {first, held, held, last, plain};
  clip.timeline.labels = {{"start", 1}, {"again", 2}, {"end", 5}};
  d.symbols.push_back(clip);
  // Counted from 0, so 4 is the clip just pushed; the main symbol has to be a clip.
  d.mainSymbol = 4;
  return d;
}

}  // namespace art_test
