// The screens of the number-finding and scene-series practices under both module roots: in every
// scene what its template looks up (the number buttons, the one `rightBtn`, the candidates in
// their effect clips, the outcome clips of `effects`), every answer a button big enough to tap
// and apart from its neighbours, and the effect clips' labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "rt/art/bundle.hpp"
#include "rt/art/bytes.hpp"
#include "rt/display/movie_clip.hpp"

namespace fs = std::filesystem;

namespace {

// TEST_BINARY_DIR is set by the build, so the art checked is what the build packaged, not the
// sources.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
// The skip in the test looks at the first root only, so a package lacking the second one fails
// instead of skipping.
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
const char* const kEffectLabels[] = {"normal", "right", "rightOver", "wrong", "wrongOver"};

// A file that can't be opened gives an empty byte list here, not an error; null comes back when
// the loader yields no bundle, and the caller must check for it.
rt::DisplayObjectPtr load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle ? loaded.bundle->createMain() : nullptr;
}

// Depth first, parents before their children, and `in` itself is never tested. Only children
// present on a clip's current frame are found, so callers move the clip to the wanted frame first.
void collect(const rt::DisplayObjectPtr& in, const std::function<bool(const rt::DisplayObject&)>& want,
             std::vector<rt::DisplayObjectPtr>& out) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    // A match is still searched inside, so nested matches are counted as well.
    if (want(*child)) out.push_back(child);
    collect(child, want, out);
  }
}
std::vector<rt::DisplayObjectPtr> named(const rt::DisplayObjectPtr& in, const std::string& name) {
  std::vector<rt::DisplayObjectPtr> out;
  collect(in, [&](const rt::DisplayObject& d) { return d.name() == name; }, out);
  return out;
}
// Null means either that the name is absent or that its first holder is not a movie clip; further
// holders are ignored.
std::shared_ptr<rt::MovieClip> clipOf(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto all = named(in, name);
  return all.empty() ? nullptr : std::dynamic_pointer_cast<rt::MovieClip>(all.front());
}
// The ASSERT leaves this helper only, so the caller goes on to its next check after a missing
// clip.
void expectEffect(const std::shared_ptr<rt::MovieClip>& effect, const std::string& where) {
  ASSERT_TRUE(effect) << where;
  for (const char* label : kEffectLabels) EXPECT_GT(effect->frameOfLabel(label), 0) << where << " " << label;
}

// The answers of a scene: buttons of at least 80 x 80, 16 points or more apart.
void expectTappable(const rt::DisplayObjectPtr& scene, const rt::DisplayObject* space, const std::string& where) {
  std::vector<rt::DisplayObjectPtr> buttons;
  // The exit button is no answer, so neither its size nor its distance counts.
  collect(scene, [](const rt::DisplayObject& d) { return d.kind() == rt::NodeKind::Button && d.name() != "exit_btn"; }, buttons);
  ASSERT_GE(buttons.size(), 2u) << where;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Measured in `space`, the whole screen, so that scaling of the scene or of a holder clip
    // counts towards the size.
    const auto a = buttons[i]->getBounds(space);
    EXPECT_GE(std::min(a.width, a.height), 80.0) << where << " " << buttons[i]->name();
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const auto b = buttons[j]->getBounds(space);
      // A gap along one axis is enough. With `a` at x 100 and 80 wide, `b` passes from x 196 on,
      // whatever its y.
      const bool apart = a.x + a.width + 16 <= b.x || b.x + b.width + 16 <= a.x || a.y + a.height + 16 <= b.y ||
                         b.y + b.height + 16 <= a.y;
      EXPECT_TRUE(apart) << where << ": " << buttons[i]->name() << " and " << buttons[j]->name();
    }
  }
}

enum class Kind { Places, SceneNumbers, TwoInEffects, ThreeWithEffects, OneRightOfMany };

struct Screen {
  unsigned course;
  char slot;
  Kind kind;
  int frames;                               // scenes in `mc` (0: one scene, no `mc`)
  // Left empty for the kinds that look up fixed names. A SceneNumbers row needs one list per
  // scene, since a missing one makes `at` throw.
  std::vector<std::vector<int>> numbers;  // the number buttons, per scene
};

const std::vector<Screen> kScreens = {
    {14, 'A', Kind::Places, 0, {{1, 2, 3, 4, 5}}},
    {14, 'C', Kind::Places, 0, {{1, 2, 3, 4, 5}}},
    {15, 'B', Kind::Places, 0, {{6, 7, 8, 9, 10}}},
    {29, 'A', Kind::Places, 0, {{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}},
    {29, 'B', Kind::SceneNumbers, 4, {{9, 12, 14}, {20, 15, 9}, {15, 7, 18}, {16, 13, 4}}},
    {29, 'C', Kind::SceneNumbers, 4, {{15, 17, 12}, {13, 12, 17}, {15, 14, 12}, {13, 14, 15}}},
    {16, 'B', Kind::TwoInEffects, 5, {}},
    {16, 'C', Kind::TwoInEffects, 5, {}},
    {22, 'A', Kind::ThreeWithEffects, 4, {}},
    {24, 'A', Kind::ThreeWithEffects, 4, {}},
    {25, 'A', Kind::OneRightOfMany, 4, {}},
    {26, 'A', Kind::OneRightOfMany, 5, {}},
    {26, 'B', Kind::OneRightOfMany, 5, {}},
    {26, 'C', Kind::OneRightOfMany, 5, {}},
    {33, 'B', Kind::OneRightOfMany, 4, {}},
    {34, 'B', Kind::OneRightOfMany, 4, {}},
    {41, 'A', Kind::OneRightOfMany, 4, {}},
    {41, 'B', Kind::OneRightOfMany, 4, {}},
    {41, 'C', Kind::OneRightOfMany, 4, {}},
    {42, 'A', Kind::OneRightOfMany, 4, {}},
    {42, 'B', Kind::OneRightOfMany, 4, {}},
    {42, 'C', Kind::OneRightOfMany, 4, {}},
};

// The caller has already put `scene` on frame `f`; `f` only picks the number list, and `main` only
// serves as the space for measuring.
void expectScene(const Screen& s, const rt::DisplayObjectPtr& main, const rt::DisplayObjectPtr& scene, int f,
                 const std::string& where) {
  // A wrong count is reported without stopping, so the returned list may be empty.
  auto one = [&](const std::string& name) {
    EXPECT_EQ(named(scene, name).size(), 1u) << where << ": " << name;
    return named(scene, name);
  };
  switch (s.kind) {
    case Kind::Places:
    case Kind::SceneNumbers:
      // Frames count from 1 and lists from 0: scene 2 of 29 B reads list 1 and wants btn20, btn15
      // and btn9.
      for (int n : s.numbers.at(static_cast<std::size_t>(s.kind == Kind::Places ? 0 : f - 1))) one("btn" + std::to_string(n));
      break;
    case Kind::TwoInEffects:
      for (const char* answer : {"rightBtn", "wrongBtn"}) {
        auto b = one(answer);
        ASSERT_FALSE(b.empty());
        // Only the direct parent counts; an answer nested deeper inside an effect clip would fail.
        const std::string holder = b.front()->parent() ? b.front()->parent()->name() : "";
        EXPECT_TRUE(holder == "effect1" || holder == "effect2") << where << ": " << answer << " in " << holder;
      }
      expectEffect(clipOf(scene, "effect1"), where);
      expectEffect(clipOf(scene, "effect2"), where);
      break;
    case Kind::ThreeWithEffects: {
      for (const char* answer : {"rightBtn", "wrongBtn1", "wrongBtn2"}) one(answer);
      auto effects = clipOf(scene, "effects");
      ASSERT_TRUE(effects) << where;
      effects->gotoAndStop(1);
      EXPECT_FALSE(clipOf(effects, "effect")) << where << ": an outcome shows before any tap";
      for (const char* label : {"rightBtn", "wrongBtn1", "wrongBtn2"}) {
        // The outcome frames carry the names of the buttons they answer, so one string finds both.
        effects->gotoAndStop(label);
        EXPECT_EQ(effects->currentFrameLabel(), label) << where;
        expectEffect(clipOf(effects, "effect"), where + " " + label);
        // The outcome shows over the candidate it answers.
        auto at = named(scene, label).front()->getBounds(scene.get());
        // Only the horizontal place is compared, adding the two clips' offsets. For a candidate at
        // x 300 and 100 wide, the centre is 350 and the outcome may sit from 290 to 410.
        EXPECT_NEAR(at.x + at.width / 2, effects->x() + clipOf(effects, "effect")->x(), 60) << where << " " << label;
      }
      // Back to the frame without an outcome, so the tappable check below sees the scene as it is
      // before a tap.
      effects->gotoAndStop(1);
      break;
    }
    case Kind::OneRightOfMany:
      one("rightBtn");
      EXPECT_GE(named(scene, "wrongBtn").size(), 1u) << where;
      break;
  }
  expectTappable(scene, main.get(), where);
}

TEST(FindptFiles, EveryScreenHoldsWhatItsTemplateLooksUpInEachScene) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (const auto& root : kModuleRoots)
    for (const auto& s : kScreens) {
      const fs::path file = root / ("courses/course" + std::to_string(s.course)) / (std::string("practice") + s.slot + ".art");
      const std::string where = file.string();
      auto main = load(file);
      // This ends the whole test, so the screens after an unreadable one are not checked in that
      // run.
      ASSERT_TRUE(main) << where << ": missing or unreadable";
      EXPECT_EQ(named(main, "tip_txt").size(), 1u) << where;
      EXPECT_EQ(named(main, "exit_btn").size(), 1u) << where;
      // The two kinds left out carry their effect clips inside the scenes, where expectScene
      // checks them.
      const bool topEffect = s.kind != Kind::TwoInEffects && s.kind != Kind::ThreeWithEffects;
      if (topEffect) expectEffect(clipOf(main, "effect"), where);
      if (s.frames == 0) {
        // Without `mc` the screen itself is the scene, and it is passed as both.
        expectScene(s, main, main, 1, where);
        continue;
      }
      auto mc = clipOf(main, "mc");
      ASSERT_TRUE(mc) << where;
      EXPECT_EQ(mc->totalFrames(), s.frames) << where;
      // Runs over the frames the art really has, even when the count above did not match.
      for (int f = 1; f <= mc->totalFrames(); ++f) {
        mc->gotoAndStop(f);
        expectScene(s, main, mc, f, where + " scene " + std::to_string(f));
      }
    }
}

}  // namespace
