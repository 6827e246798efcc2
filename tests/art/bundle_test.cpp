// Source -> bundle -> scrambled -> unscrambled -> read back: the same tree.
#include <gtest/gtest.h>

#include "art_test_util.hpp"
#include "rt/art/bundle.hpp"
#include "rt/art/scramble.hpp"
#include "rt/display/display.hpp"

using namespace rt;
using namespace rt::art;

namespace {

// The source shared by the first two tests. The main timeline has a full first frame, a range from
// 2 to 4 that keeps only bg, and a jump back on frame 5. Lib_Effect has a linear tween from frame
// 5 to 9. Btn_Yes is not defined here, so it has to come from the included library.
const char* kScreen = R"(<?xml version="1.0" encoding="utf-8"?>
<bundle fps="30">
  <include lib="common/buttons"/>
  <symbol name="Lib_Box" kind="shape"><rect x="0" y="0" w="40" h="30" fill="#ff0000"/></symbol>
  <symbol name="Lib_Effect">
    <frame n="1" label="normal"/>
    <frame n="5" label="right" tween="linear"><place symbol="Lib_Box" name="box" x="0" alpha="0"/></frame>
    <frame n="9"><place symbol="Lib_Box" name="box" x="80" alpha="1"/></frame>
    <frame n="10" label="rightOver"><place symbol="Lib_Box" name="box" x="80"/><stop/></frame>
  </symbol>
  <symbol name="Lib_Field" kind="text" type="input" w="200" h="40" size="20" maxChars="4" restrict="0-9">12</symbol>
  <main>
    <frame n="1" label="start">
      <place symbol="Lib_Box" name="bg" x="10" y="20" scale="2" rotation="90"/>
      <text name="msg" x="20" y="40" w="360" h="80" size="24" color="#333333" font="黑体" align="center">你好</text>
      <text name="pwd" type="password" w="100" h="30"/>
      <place symbol="Btn_Yes" name="btnYES" x="100" y="200"/>
      <place symbol="Lib_Effect" name="effect"/>
      <stop/>
    </frame>
    <frame from="2" to="4"><place symbol="Lib_Box" name="bg" x="10" y="20"/></frame>
    <frame n="5"><goto label="start"/></frame>
  </main>
</bundle>)";

// Takes the full path of encoding, scrambling and loading. A failure is only recorded here, so the
// caller must still check the returned pointer before using it.
BundlePtr loadScrambled(const BundleData& data) {
  auto r = Bundle::load(scramble(encodeBundle(data)));
  EXPECT_TRUE(r) << r.error;
  return r.bundle;
}

}  // namespace

// Checks the round trip twice: first the data as a whole, by comparing dumps, then the live
// objects built from the loaded bundle, attribute by attribute against the source above.
TEST(BundleRoundTrip, ScrambledBundleReadsBackAsTheSameTree) {
  const auto data = art_test::compiled(kScreen);
  auto bundle = loadScrambled(data);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(dumpBundle(bundle->data()), dumpBundle(data));
  EXPECT_EQ(bundle->frameRate(), 30);

  auto main = bundle->createMain();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->totalFrames(), 5);
  EXPECT_EQ(main->frameOfLabel("start"), 1);
  auto bg = main->getChildByName("bg");
  ASSERT_TRUE(bg);
  // The compiled placement holds a matrix, yet the object must report the position, rotation and
  // scale of the source, within rounding.
  EXPECT_NEAR(bg->x(), 10, 1e-9);
  EXPECT_NEAR(bg->rotation(), 90, 1e-9);
  EXPECT_NEAR(bg->scaleX(), 2, 1e-9);

  auto msg = main->getChild<TextField>("msg");
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->text(), "你好");
  EXPECT_EQ(msg->defaultTextFormat().font, "黑体");
  EXPECT_EQ(msg->defaultTextFormat().size, 24);
  EXPECT_EQ(msg->defaultTextFormat().color, 0x333333u);
  EXPECT_EQ(msg->defaultTextFormat().align, TextAlign::Center);
  EXPECT_EQ(msg->fieldWidth(), 360);
  auto pwd = main->getChild<TextField>("pwd");
  ASSERT_TRUE(pwd);
  // The source type "password" is no field type of its own: it becomes an input field with the
  // password display switched on.
  EXPECT_EQ(pwd->type(), TextFieldType::Input);
  EXPECT_TRUE(pwd->displayAsPassword());

  auto yes = main->getChild<SimpleButton>("btnYES");
  ASSERT_TRUE(yes);
  // The button must arrive with all four states, its hit area included.
  EXPECT_TRUE(yes->upState() && yes->overState() && yes->downState() && yes->hitTestState());

  auto effect = main->getChild<MovieClip>("effect");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->totalFrames(), 10);
  EXPECT_EQ(effect->frameOfLabel("right"), 5);
  EXPECT_EQ(effect->frameOfLabel("rightOver"), 10);

  // A text symbol can also be created directly by name, without being placed on a timeline. Its
  // limits on length and characters must survive the trip as well.
  auto field = bundle->createText("Lib_Field");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(field->maxChars(), 4);
  EXPECT_EQ(field->restrict(), "0-9");
  EXPECT_FALSE(bundle->createClip("Lib_Field")) << "a text symbol is not a clip";
  // An unknown name gives an empty pointer, not an error.
  EXPECT_FALSE(bundle->create("Nothing"));
}

// Looks at the compiled timelines themselves, before any encoding. The frames array counts from 0
// while the source counts from 1, so f[6] is frame 7.
TEST(BundleRoundTrip, TimelineHoldsTweensAndKeepsInstanceKeys) {
  const auto data = art_test::compiled(kScreen);
  // Points into data.symbols, which stays valid because data is const and outlives it.
  const SymbolDef* effect = nullptr;
  for (auto& s : data.symbols)
    if (s.name == "Lib_Effect") effect = &s;
  ASSERT_TRUE(effect);
  auto& f = effect->timeline.frames;
  ASSERT_EQ(f.size(), 10u);
  EXPECT_TRUE(f[0].placements.empty());
  ASSERT_EQ(f[6].placements.size(), 1u);  // frame 7: halfway from 5 to 9
  // Progress at frame 7 is (7 - 5) / (9 - 5) = 0.5, so x is 0 + 80 * 0.5 = 40, and alpha from 0 to
  // 1 is 0.5.
  EXPECT_NEAR(f[6].placements[0].matrix.tx, 40, 1e-9);
  EXPECT_NEAR(f[6].placements[0].alpha, 0.5, 1e-9);
  // Frames 5 and 10 come from separate place elements; what ties them together is the name and
  // symbol they share, so they must get one key.
  EXPECT_EQ(f[4].placements[0].key, f[9].placements[0].key) << "the named box stays one instance";
  ASSERT_TRUE(f[9].action);
  EXPECT_EQ(f[9].action->kind, FrameAction::Kind::Stop);

  const auto& main = data.symbols[data.mainSymbol].timeline;
  ASSERT_EQ(main.frames.size(), 5u);
  // Indices 1 to 3 are frames 2 to 4, each of which must carry its own copy of the placement.
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(main.frames[i].placements.size(), 1u) << "frames 2 to 4 hold";
    EXPECT_FALSE(main.frames[i].action) << "actions belong to the first frame of a range";
  }
  // bg is the first element in both frames. Its transform differs between them, which must not
  // make it a new instance.
  EXPECT_EQ(main.frames[0].placements[0].key, main.frames[1].placements[0].key) << "bg continues from frame 1";
  ASSERT_TRUE(main.frames[4].action);
  // A goto in the source becomes a jump that goes on playing, and it keeps the label rather than
  // only a frame number.
  EXPECT_EQ(main.frames[4].action->kind, FrameAction::Kind::GotoAndPlay);
  EXPECT_EQ(main.frames[4].action->label, "start");
}

// Guards the names that code using the shared libraries looks up. Renaming a label or child in one
// of those libraries fails here.
TEST(BundleRoundTrip, LibrariesCarryTheStandardEffectLabels) {
  // fromData() skips encoding and returns a result object, so the bundle itself is bundle.bundle.
  auto bundle = Bundle::fromData(art_test::compiled(R"(<bundle>
      <include lib="common/effects"/><include lib="common/panels"/><include lib="common/buttons"/></bundle>)"));
  ASSERT_TRUE(bundle) << bundle.error;
  auto fx = bundle.bundle->createClip("Fx_RightWrong");
  ASSERT_TRUE(fx);
  for (const char* label : {"normal", "normalOver", "right", "rightOver", "wrong", "wrongOver"})
    EXPECT_GT(fx->frameOfLabel(label), 0) << label;
  auto pb = bundle.bundle->createClip("PB");
  ASSERT_TRUE(pb);
  // The clip has not been advanced, so these children must already be there when it is created.
  for (const char* child : {"progressBar", "tip", "perCent", "loadNum"}) EXPECT_TRUE(pb->getChildByName(child)) << child;
  auto dialog = bundle.bundle->createClip("Lib_Dialog");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->getChildByName("btnYES") && dialog->getChildByName("btnNO") && dialog->getChildByName("msg"));
}
