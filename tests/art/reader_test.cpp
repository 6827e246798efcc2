// The reader against malformed, truncated, oversized and random input: always an error, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "rt/art/bundle.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/display/display.hpp"

using namespace rt;
using namespace rt::art;

namespace {

// A shape, a clip placing it twice (one masking the other), a button, and the main clip.
BundleData valid() {
  // The symbols land at index 0 (shape), 1 (clip), 2 (button) and 3 (main), and the cases in
  // RejectsBrokenStructure edit them by these numbers. Each one refers only to lower indices, as
  // the reader demands.
  BundleData d;
  SymbolDef shape;
  shape.name = "Box";
  shape.kind = SymbolKind::Shape;
  GraphicsOp fill;
  fill.kind = GraphicsOp::Kind::Fill;
  fill.color = 0xFF0000;
  GraphicsOp rect;
  rect.kind = GraphicsOp::Kind::Rect;
  rect.v = {0, 0, 10, 10};
  shape.shape = {fill, rect};
  d.symbols.push_back(shape);

  SymbolDef clip;
  // `kind` is left at its default here and for `main` below. That default has to be a clip, or the
  // reader would refuse the main symbol.
  clip.name = "Clip";
  FrameDef f;
  PlacementDef p;
  p.key = 1;
  p.symbol = 0;
  p.name = "a";
  f.placements.push_back(p);
  // `p` is reused, so the second placement keeps symbol 0 and changes only its key, name and mask.
  p.key = 2;
  p.name = "b";
  p.maskKey = 1;
  f.placements.push_back(p);
  clip.timeline.frames = {f, f};
  // Frames count from 1, so with two frames the second jumps back to the first, and a jump to 3
  // would be out of range.
  clip.timeline.frames[1].action = FrameAction{FrameAction::Kind::GotoAndPlay, 1, ""};
  clip.timeline.labels = {{"start", 1}};
  d.symbols.push_back(clip);

  SymbolDef button;
  button.name = "Button";
  button.kind = SymbolKind::Button;
  button.button.states = {0u, 1u, std::nullopt, 0u};
  d.symbols.push_back(button);

  SymbolDef main;
  main.timeline.frames.resize(1);
  PlacementDef q;
  q.key = 1;
  q.symbol = 2;
  main.timeline.frames[0].placements.push_back(q);
  d.symbols.push_back(main);
  d.mainSymbol = 3;
  return d;
}

// A chain of clips, each placing the previous one `fanOut` times (as buttons when `buttons`).
BundleData nested(int levels, int fanOut, bool buttons) {
  BundleData d = valid();
  for (int i = 0; i < levels; ++i) {
    SymbolDef s;
    // The newest symbol so far. For the first level that is index 3, the main clip of `valid()`,
    // so the chain adds its depth to that of the valid bundle.
    const auto below = static_cast<std::uint32_t>(d.symbols.size() - 1);
    if (buttons) {
      s.kind = SymbolKind::Button;
      // `fanOut` plays no part for buttons: the four states alone make each level cost four times
      // the one below.
      s.button.states = {below, below, below, below};
    } else {
      FrameDef f;
      for (int k = 0; k < fanOut; ++k) {
        PlacementDef p;
        // Keys run from 1 to `fanOut`, since the same key twice on a frame would be refused for
        // that reason and hide the limit under test.
        p.key = static_cast<std::uint32_t>(k + 1);
        p.symbol = below;
        f.placements.push_back(p);
      }
      s.timeline.frames.push_back(f);
    }
    d.symbols.push_back(s);
  }
  // The new main clip has one empty frame and doesn't place the chain. The limits therefore have
  // to be checked for all symbols, not just those the main clip reaches.
  SymbolDef main;
  main.timeline.frames.resize(1);
  d.symbols.push_back(main);
  d.mainSymbol = static_cast<std::uint32_t>(d.symbols.size() - 1);
  return d;
}

DecodeResult decodeData(const BundleData& d, const ReadLimits& limits = {}) {
  return decodeBundle(encodeBundle(d, false), limits);
}

}  // namespace

TEST(BundleReader, ValidBundleReadsAndBuilds) {
  for (bool deflate : {false, true}) {
    auto r = decodeBundle(encodeBundle(valid(), deflate));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(dumpBundle(r.data), dumpBundle(valid()));
    auto b = Bundle::load(encodeBundle(valid(), deflate));
    ASSERT_TRUE(b) << b.error;
    EXPECT_TRUE(b.bundle->createMain());
    EXPECT_TRUE(b.bundle->createButton("Button"));
  }
}

TEST(BundleReader, RejectsBrokenStructure) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::function<void(BundleData&)> spoil;
  } cases[] = {
      {"placement of itself", [](BundleData& d) { d.symbols[1].timeline.frames[0].placements[0].symbol = 1; }},
      {"placement of a later symbol", [](BundleData& d) { d.symbols[1].timeline.frames[0].placements[0].symbol = 3; }},
      {"button state of itself", [](BundleData& d) { d.symbols[2].button.states[2] = 2u; }},
      {"main out of range", [](BundleData& d) { d.mainSymbol = 9; }},
      {"main not a clip", [](BundleData& d) { d.mainSymbol = 0; }},
      {"clip without frames", [](BundleData& d) { d.symbols[1].timeline.frames.clear(); }},
      {"label past the end", [](BundleData& d) { d.symbols[1].timeline.labels = {{"x", 3}}; }},
      {"label at frame 0", [](BundleData& d) { d.symbols[1].timeline.labels = {{"x", 0}}; }},
      {"goto past the end", [](BundleData& d) { d.symbols[1].timeline.frames[1].action->frame = 3; }},
      {"mask not on the frame", [](BundleData& d) { d.symbols[1].timeline.frames[0].placements[1].maskKey = 7; }},
      {"masked by itself", [](BundleData& d) { d.symbols[1].timeline.frames[0].placements[1].maskKey = 2; }},
      {"key twice on a frame", [](BundleData& d) { d.symbols[1].timeline.frames[0].placements[1].key = 1; }},
      {"number not finite", [nan](BundleData& d) { d.symbols[1].timeline.frames[0].placements[0].matrix.tx = nan; }},
      {"infinite graphics", [](BundleData& d) { d.symbols[0].shape[1].v[2] = INFINITY; }},
      {"frame rate 0", [](BundleData& d) { d.frameRate = 0; }},
      {"bitmap without picture", [](BundleData& d) { d.symbols[0].kind = SymbolKind::Bitmap; }},
      {"name twice", [](BundleData& d) { d.symbols[2].name = "Box"; }},
  };
  // Each case spoils a fresh copy, so one fault can't hide another. The encoder has to write the
  // spoiled data as it stands, because the refusal is expected from `Bundle::load`, along with a
  // message.
  for (auto& c : cases) {
    BundleData d = valid();
    c.spoil(d);
    auto r = Bundle::load(encodeBundle(d, false));
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

TEST(BundleReader, EnforcesLimits) {
  ReadLimits small;
  // One less than the four symbols of `valid()`. Resetting `small` before each later case keeps a
  // single limit tightened at a time.
  small.maxSymbols = 3;
  EXPECT_FALSE(decodeData(valid(), small).ok) << "symbol count";
  small = {};
  // "Box" just fits in three characters, while "Clip" and "start" don't.
  small.maxStringLength = 3;
  EXPECT_FALSE(decodeData(valid(), small).ok) << "string length";
  small = {};
  small.maxFileSize = 40;
  EXPECT_FALSE(decodeData(valid(), small).ok) << "file size";
  small = {};
  // The clip has two frames and the main clip one, so the bundle holds three.
  small.maxTotalFrames = 2;
  EXPECT_FALSE(decodeData(valid(), small).ok) << "frames in the bundle";
  small = {};
  small.maxDepth = 5;  // the valid bundle is 4 deep
  // One extra level makes 5, exactly the limit, and must pass; four extra levels make 8.
  EXPECT_TRUE(decodeData(nested(1, 1, false), small).ok);
  EXPECT_FALSE(decodeData(nested(4, 1, false), small).ok) << "nesting depth";
  // Buttons build every state at once: 4^12 objects from a file of a few hundred bytes.
  EXPECT_FALSE(decodeData(nested(12, 0, true)).ok) << "instance cost of buttons";
  // Six levels of 30 placements multiply to 30^6, or 729 million objects, though the file lists
  // only 180 placements for them.
  EXPECT_FALSE(decodeData(nested(6, 30, false)).ok) << "instance cost of frames";

  // A frame of 20 placements held 20000 times: a tiny file, counted after expansion.
  BundleData many = valid();
  auto& frame = many.symbols[1].timeline.frames[0];
  frame.placements.resize(20, frame.placements[0]);
  // Overwrites the copies made by `resize` with keys 1 to 20, symbol 0 and no mask, so that
  // repeated keys aren't the reason for the refusal.
  for (std::uint32_t k = 0; k < 20; ++k) frame.placements[k] = {k + 1, 0, "", {}, 1, true, {}, std::nullopt};
  many.symbols[1].timeline.frames.assign(20000, frame);
  // 20 placements on 20000 frames make 400000, yet the file must stay below 100000 bytes, so its
  // size gives no hint of the expansion.
  EXPECT_LT(encodeBundle(many).size(), 100000u);
  EXPECT_FALSE(decodeData(many).ok) << "placements after holding";
}

TEST(BundleReader, RejectsBrokenFiles) {
  const Bytes raw = encodeBundle(valid(), false), packed = encodeBundle(valid(), true);
  // Byte edits go through a plain pointer: indexing copies trips the optimiser's null analysis.
  auto spoiled = [](const Bytes& from, std::size_t at, std::uint8_t v) {
    // Works on a copy, so `raw` and `packed` stay intact for the other cases and the truncation
    // loop.
    Bytes b(from);
    std::memset(b.data() + at, v, 1);
    return b;
  };
  Bytes trailing = packed;
  trailing.push_back(0);
  Bytes claimHuge = packed;
  // Bytes 8 to 11 hold the body size with the low byte first, so this claims 0x07FFFFFF, or
  // 134217727 bytes, for a tiny body.
  std::memcpy(claimHuge.data() + 8, "\xff\xff\xff\x07", 4);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"bad magic", spoiled(raw, 0, 'X')},
      {"unknown version", spoiled(raw, 4, 9)},
      {"unknown flags", spoiled(raw, 6, 4)},
      {"body size too small", spoiled(raw, 8, static_cast<std::uint8_t>(raw[8] - 1))},
      {"deflated body size wrong", spoiled(packed, 8, static_cast<std::uint8_t>(packed[8] + 1))},
      {"implausible deflated size", claimHuge},
      {"bytes after the body", trailing},
  };
  for (auto& c : cases) EXPECT_FALSE(decodeBundle(c.file).ok) << c.what;
  // Tries every proper prefix of both forms, from no bytes to all but the last. `first(n)` is a
  // view, so the file isn't copied each time.
  for (const Bytes* file : {&raw, &packed})
    for (std::size_t n = 0; n < file->size(); ++n)
      ASSERT_FALSE(decodeBundle(std::span(*file).first(n)).ok) << "truncated at " << n;
}

TEST(BundleReader, RandomBytesAndMutationsNeverCrash) {
  // The fixed seed gives the same files on each run, so a failure can be repeated from its index
  // `i`.
  std::mt19937 rng(1234);
  const Bytes raw = encodeBundle(valid(), false), packed = encodeBundle(valid(), true);
  int accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    Bytes file;
    if (i % 4 == 0) {
      file.resize(rng() % 300);
      for (auto& v : file) v = static_cast<std::uint8_t>(rng());
      // Every second random file gets a genuine 12-byte header, so that it passes the magic,
      // version and flags and isn't refused at the first byte.
      if (i % 8 == 0 && file.size() >= 12) std::copy(raw.begin(), raw.begin() + 12, file.begin());
    } else {
      // Of each four rounds one is random, one edits the deflated file and two edit the plain one,
      // where an edit can reach a record without first breaking the deflate stream.
      file = (i % 4 == 1) ? packed : raw;
      const int edits = 1 + static_cast<int>(rng() % 4);
      // An edit may write the value already there, so a file can come through unchanged and be
      // accepted.
      for (int k = 0; k < edits; ++k) file[rng() % file.size()] = static_cast<std::uint8_t>(rng());
    }
    auto r = Bundle::load(file);
    if (r) {
      ++accepted;  // a harmless mutation (a colour, a coordinate): the result must still be usable
      EXPECT_TRUE(r.bundle->createMain());
      for (auto& name : r.bundle->symbolNames()) r.bundle->create(name);
    } else {
      EXPECT_FALSE(r.error.empty());
    }
  }
  // A loose bound: it shows only that at least one file was refused.
  EXPECT_LT(accepted, 4000);
}
