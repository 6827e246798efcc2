/*
 * Builds a small bundle in memory, with a background, a title, a button, a rolling ball and an
 * input field, for the caller to encode. Symbols refer to each other by their index in the symbol
 * list, which the builder hands out as each is added, so a part has to be added before whatever
 * places it. The main clip comes last because it places the others.
 */
#include "sample_bundle.hpp"

#include <cstdint>
#include <string>

namespace artview {

namespace {

using rt::art::GraphicsOp;
using rt::art::SymbolDef;
using rt::art::SymbolKind;

GraphicsOp fill(uint32_t color) {
  GraphicsOp op;
  op.kind = GraphicsOp::Kind::Fill;
  op.color = color;
  return op;
}

// The meaning of v depends on the kind: a rectangle gives x, y, width and height, a circle its
// centre and radius. Values left out of the list are zero.
GraphicsOp op(GraphicsOp::Kind kind, std::array<double, 6> v) {
  GraphicsOp o;
  o.kind = kind;
  o.v = v;
  return o;
}

GraphicsOp endFill() { return op(GraphicsOp::Kind::EndFill, {}); }

SymbolDef shape(std::string name, std::vector<GraphicsOp> ops) {
  SymbolDef s;
  s.name = std::move(name);
  s.kind = SymbolKind::Shape;
  s.shape = std::move(ops);
  return s;
}

// A centred label that can't be selected; the symbol has no name, so it is reached only by index.
SymbolDef text(std::string content, double size, uint32_t color, double w, double h) {
  SymbolDef s;
  s.kind = SymbolKind::Text;
  s.text.text = std::move(content);
  s.text.format.size = size;
  s.text.format.color = color;
  s.text.format.align = rt::TextAlign::Center;
  s.text.width = w;
  s.text.height = h;
  s.text.selectable = false;
  return s;
}

rt::art::PlacementDef place(uint32_t key, uint32_t symbol, std::string name, double x, double y) {
  rt::art::PlacementDef p;
  p.key = key;
  p.symbol = symbol;
  p.name = std::move(name);
  p.matrix = rt::Matrix::translation(x, y);
  return p;
}

// Symbols are only ever appended, so an index stays valid while more are added. The first is 0.
struct Builder {
  rt::art::BundleData data;
  uint32_t add(SymbolDef s) {
    data.symbols.push_back(std::move(s));
    return static_cast<uint32_t>(data.symbols.size() - 1);
  }
  // A one-frame clip of the given placements.
  uint32_t still(std::string name, std::vector<rt::art::PlacementDef> placements) {
    SymbolDef s;
    s.name = std::move(name);
    s.kind = SymbolKind::Clip;
    s.timeline.frames.push_back({std::move(placements), std::nullopt, ""});
    return add(std::move(s));
  }
};

}  // namespace

rt::art::BundleData sampleBundle() {
  Builder b;
  b.data.frameRate = 24;
  const uint32_t background =
      b.add(shape("Background", {fill(0xFFF4D6), op(GraphicsOp::Kind::Rect, {0, 0, 1280, 800}), endFill()}));
  const uint32_t title = b.add(text("小朋友，你好！点一点下面的按钮。", 44, 0x8A3B12, 1000, 70));

  // The button's face in three colours, the same words on each.
  const uint32_t caption = b.add(text("开始学习", 36, 0xFFFFFF, 260, 50));
  // Adds two symbols per call, a plate and the clip that puts the shared caption on it. The
  // caption is 260 wide at x = 20, which centres it on the 300 wide plate.
  auto face = [&](const char* name, uint32_t color) {
    const uint32_t plate = b.add(shape(
        "", {fill(color), op(GraphicsOp::Kind::RoundRect, {0, 0, 300, 100, 40, 40}), endFill()}));
    return b.still(name, {place(1, plate, "", 0, 0), place(2, caption, "", 20, 24)});
  };
  SymbolDef button;
  button.name = "StartButton";
  button.kind = SymbolKind::Button;
  const uint32_t up = face("", 0x2E9B4E), over = face("", 0x45C06A), down = face("", 0xD9822B);
  // The fourth state reuses the up face instead of adding another clip.
  button.button.states = {up, over, down, up};
  const uint32_t startButton = b.add(std::move(button));

  // A ball that rolls across and back, with labels an author would look for.
  const uint32_t dot =
      b.add(shape("", {fill(0x3A6FD8), op(GraphicsOp::Kind::Circle, {0, 0, 40, 0, 0, 0}), endFill()}));
  SymbolDef ball;
  ball.name = "RollingBall";
  ball.kind = SymbolKind::Clip;
  constexpr int kFrames = 48;
  for (int f = 0; f < kFrames; ++f) {
    // Rises from 0 to 1 over the first half and falls again: f = 12 gives 0.5, f = 24 gives 1, f =
    // 47 gives 1/24. The last frame stops one step short of the start, so looping to the first
    // repeats no position. The ball's x runs from 40 to 560 and back.
    const double t = f < kFrames / 2 ? f / double(kFrames / 2) : (kFrames - f) / double(kFrames / 2);
    ball.timeline.frames.push_back({{place(1, dot, "", 40 + 520 * t, 40)}, std::nullopt, ""});
  }
  // Label frames count from 1 while f counts from 0: "back" is frame 25, where f = 24 and the ball
  // is at its far right.
  ball.timeline.labels = {{"forth", 1}, {"back", kFrames / 2 + 1}};
  const uint32_t rolling = b.add(std::move(ball));

  // A field to type into, Chinese through the input method included.
  SymbolDef field = text("", 32, 0x202020, 400, 50);
  // Starts from the plain label and overrides what an input field needs otherwise, alignment and
  // selectability among them.
  field.text.type = rt::TextFieldType::Input;
  field.text.format.align = rt::TextAlign::Left;
  field.text.border = field.text.background = true;
  field.text.borderColor = 0x8A3B12;
  field.text.selectable = true;
  const uint32_t answer = b.add(std::move(field));

  // The x positions centre the parts on the 1280 wide stage: the button is 300 wide at 490, which
  // leaves 490 on the right. The instance names are what code or the name tags find; the
  // background has none.
  b.data.mainSymbol = b.still("", {place(1, background, "", 0, 0), place(2, title, "title_txt", 140, 120),
                                    place(3, startButton, "start_btn", 490, 330),
                                    place(4, rolling, "ball_mc", 340, 560),
                                    place(5, answer, "answer_txt", 440, 700)});
  return b.data;
}

}  // namespace artview
