// The screens and prompts of courses 17, 18 B, 27, 37, 44 A and 45 B/C, found where their
// practices look for them under both module roots, holding in every scene the instances, frames
// and labels their code looks up, with answers big enough to tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "rt/art/bundle.hpp"
#include "rt/art/bytes.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"

namespace fs = std::filesystem;

namespace {

// Loads each built practice screen from both module roots and walks its display tree, so that a
// screen lacking something its practice looks up is caught without playing the practice. A table
// gives, per screen, the expected scene count and the names to find. One test mounts each screen
// on a stage, checks it as a whole, then steps its scene clip frame by frame and repeats the
// checks there. Two smaller tests cover the labelled effect frames of one screen and the sound
// files of the prompts. All three skip when the package has not been built.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
const fs::path kLibrary = kPackage / "site/android/sxlib";
const std::vector<std::string> kEffectLabels = {"normal", "right", "rightOver", "wrong", "wrongOver"};

// A file that cannot be opened reads as zero bytes instead of raising an error here. Callers must
// test the result for null, which is what comes back when no bundle was made.
rt::DisplayObjectPtr load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle ? loaded.bundle->createMain() : nullptr;
}

// Walks depth first, adding a match before going into its own children, so matches nested inside a
// match are gathered too. The starting object itself is never tested, and a null or a
// non-container ends the walk.
void collect(const rt::DisplayObjectPtr& in, const std::string& name, std::vector<rt::DisplayObjectPtr>& out) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return;
  for (int k = 0; k < c->numChildren(); ++k) {
    if (c->getChildAt(k)->name() == name) out.push_back(c->getChildAt(k));
    collect(c->getChildAt(k), name, out);
  }
}
std::vector<rt::DisplayObjectPtr> all(const rt::DisplayObjectPtr& in, const std::string& name) {
  std::vector<rt::DisplayObjectPtr> out;
  collect(in, name, out);
  return out;
}
rt::DisplayObjectPtr first(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto found = all(in, name);
  return found.empty() ? nullptr : found.front();
}
// Looks only at direct children, unlike first(), which searches at every depth. The result is null
// when the parent is null or no container, or when the child is not a movie clip.
std::shared_ptr<rt::MovieClip> clip(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  return c ? std::dynamic_pointer_cast<rt::MovieClip>(c->getChildByName(name)) : nullptr;
}

// The assertion on a null clip leaves only this helper; the calling test records the failure and
// carries on with its next name.
void expectEffect(const std::shared_ptr<rt::MovieClip>& effect, const std::string& what) {
  ASSERT_TRUE(effect) << what;
  for (const auto& label : kEffectLabels) EXPECT_GT(effect->frameOfLabel(label), 0) << what << " " << label;
}

// An answer a finger can hit: at least 80 x 80 on the stage.
void expectTappable(const rt::DisplayObjectPtr& button, const rt::Stage& stage, const std::string& what) {
  ASSERT_TRUE(button) << what;
  EXPECT_EQ(button->kind(), rt::NodeKind::Button) << what;
  // Bounds are taken in stage coordinates, so any scaling by parent clips counts towards the 80.
  const rt::Rect b = button->getBounds(&stage);
  EXPECT_GE(b.width, 80) << what;
  EXPECT_GE(b.height, 80) << what;
}

struct Screen {
  std::string stem;
  int scenes;                                // frames of `mc`; 0: no scene clip
  std::vector<std::string> top;              // on the art's first frame
  std::vector<std::string> inEachScene;      // in every frame of `mc`
  // A name missing from a scene passes unnoticed through this list, since only the buttons found
  // are measured; presence is demanded by the lists above. In course44/practiceA, wrongBtn stands
  // only here, so a scene without one is accepted.
  std::vector<std::string> answersInScene;   // buttons that must be tappable in every scene
};

// The names of effect clips among `names`: "effect" and "effect" + k, not the holder "effects".
bool isEffect(const std::string& name) { return name.rfind("effect", 0) == 0 && name != "effects"; }

const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = {
      {"course17/practiceA", 5, {}, {"effect", "dan_btn", "shuang_btn"}, {"dan_btn", "shuang_btn"}},
      {"course17/practiceB", 5, {"effect"}, {"dan_btn", "shuang_btn"}, {"dan_btn", "shuang_btn"}},
      {"course17/practiceC", 5, {"effect"}, {"mc", "dan_btn", "shuang_btn"}, {"dan_btn", "shuang_btn"}},
      {"course18/practiceB", 4, {"effect"}, {"mc", "btn1", "btn2"}, {"btn1", "btn2"}},
      {"course27/practiceA", 4, {"effect"}, {"bh", "rightBtn"}, {"rightBtn"}},
      {"course27/practiceB", 4, {}, {"effect", "bei_btn", "nan_btn", "xi_btn", "dong_btn"},
       {"bei_btn", "nan_btn", "xi_btn", "dong_btn"}},
      {"course27/practiceC", 0, {"effect", "bei_btn", "nan_btn", "xi_btn", "dong_btn"}, {},
       {"bei_btn", "nan_btn", "xi_btn", "dong_btn"}},
      {"course37/practiceA", 4, {"effect"}, {"mc", "rightBtn", "wrongBtn"}, {"rightBtn", "wrongBtn"}},
      {"course37/practiceB", 4, {"effect"}, {"mc", "rightBtn", "wrongBtn"}, {"rightBtn", "wrongBtn"}},
      {"course37/practiceC", 4, {"effect"}, {"mc", "rightBtn", "wrongBtn"}, {"rightBtn", "wrongBtn"}},
      {"course44/practiceA", 4, {"effect"}, {"mc1", "mc2", "mc3", "mc4", "mc5", "mc6", "mc7", "mc8", "rightBtn"},
       {"rightBtn", "wrongBtn"}},
      {"course45/practiceB", 0, {"effect0", "effect1", "effect2", "effect3", "btn0", "btn1", "btn2", "btn3"}, {},
       {"btn0", "btn1", "btn2", "btn3"}},
      {"course45/practiceC", 0, {"effects", "btn0", "btn1", "btn2", "btn3"}, {}, {"btn0", "btn1", "btn2", "btn3"}},
  };
  return list;
}

}  // namespace

TEST(DirptFiles, EveryScreenHoldsWhatItsPracticeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (const auto& root : kModuleRoots)
    for (const auto& s : screens()) {
      SCOPED_TRACE((root / "courses" / s.stem).string());
      auto main = load(root / "courses" / (s.stem + ".art"));
      ASSERT_TRUE(main) << "missing or unreadable";
      // A stage gives the art its place, so sizes are measured as a child sees them.
      auto stage = std::make_shared<rt::Stage>(1280, 800);
      stage->addChild(main);
      for (const auto& name : {"tip_txt", "exit_btn"}) EXPECT_TRUE(first(main, name)) << name;
      for (const auto& name : s.top) EXPECT_TRUE(first(main, name)) << name;
      // Sizes are taken for every button bearing an answer name, whichever list of names is passed
      // in; the list only selects which effect clips to examine.
      auto check = [&](const rt::DisplayObjectPtr& in, const std::vector<std::string>& names, const std::string& where) {
        for (const auto& name : s.answersInScene)
          for (const auto& b : all(in, name)) expectTappable(b, *stage, where + name);
        // A missing effect and one that is not a movie clip both arrive as null and fail in
        // expectEffect.
        for (const auto& name : names)
          if (isEffect(name)) expectEffect(std::dynamic_pointer_cast<rt::MovieClip>(first(in, name)), where + name);
      };
      // For screens with no scene clip this is the only pass that measures the answer buttons.
      check(main, s.top, "");
      if (s.scenes == 0) continue;
      auto mc = clip(main, "mc");
      ASSERT_TRUE(mc);
      EXPECT_EQ(mc->totalFrames(), s.scenes);
      for (int f = 1; f <= mc->totalFrames(); ++f) {
        // The jump has to come before the lookups, because the children found are those of the
        // frame the clip stands on.
        mc->gotoAndStop(f);
        const std::string where = "frame " + std::to_string(f) + ": ";
        for (const auto& name : s.inEachScene) EXPECT_TRUE(first(mc, name)) << where << name;
        // Scenes without any rightBtn are allowed, as some screens name their answers otherwise,
        // such as dan_btn and shuang_btn. Where the name occurs, the search covers every depth, so
        // the eight rooms of course44/practiceA may hold just one between them.
        if (auto right = all(mc, "rightBtn"); !right.empty()) {
          EXPECT_EQ(right.size(), 1u) << where << "one right answer";
        }
        // The clips inside the scene rest on frame 1 and have more to play.
        for (const auto& name : {"mc", "bh"})
          if (auto inner = clip(mc, name)) {
            EXPECT_GE(inner->totalFrames(), 2) << where << name;
          }
        // Scenes without numbered rooms pass straight through, because clip() gives null for each
        // absent name.
        for (int r = 1; r <= 8; ++r)
          if (auto room = clip(mc, "mc" + std::to_string(r))) {
            EXPECT_GE(room->totalFrames(), 2) << where << r;
            // The room's button is its own child on every frame, so the practice finds the room.
            for (int rf = 1; rf <= room->totalFrames(); ++rf) {
              room->gotoAndStop(rf);
              EXPECT_TRUE(room->getChildByName("rightBtn") || room->getChildByName("wrongBtn")) << where << r;
            }
          }
        // Runs after the room loop, so any rooms stand on their last frame when their buttons are
        // measured.
        check(mc, s.inEachScene, where);
      }
    }
}

// The bus lines: `effects` has a frame labelled "lable" + k for each line, with an effect clip.
TEST(DirptFiles, TheBusLinesHaveAnEffectForEachLine) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (const auto& root : kModuleRoots) {
    auto effects = clip(load(root / "courses/course45/practiceC.art"), "effects");
    ASSERT_TRUE(effects) << root;
    for (int k = 0; k < 4; ++k) {
      const std::string label = "lable" + std::to_string(k);
      // Stops the test before the jump below, so gotoAndStop is never given a label the clip
      // lacks.
      ASSERT_GT(effects->frameOfLabel(label), 0) << label;
      effects->gotoAndStop(label);
      // The effect is fetched anew after each jump, since every labelled frame must supply its
      // own; it has to be a direct child of the holder.
      expectEffect(clip(effects, "effect"), label);
    }
  }
}

TEST(DirptFiles, EveryPromptIsRecorded) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // Keys are course numbers and values are file names without extension: 27 with tip3_4 becomes
  // mp3/courses/course27/tip3_4.mp3 under the library folder.
  const std::map<unsigned, std::vector<std::string>> prompts = {
      {17, {"tip1_1", "tip1_2", "tip2_1", "tip2_2", "tip3_1", "tip3_2"}},
      {18, {"tip2_1", "tip2_2"}},
      {27, {"tip1_1", "tip1_2", "tip1_3", "tip1_4", "tip2_1", "tip2_2", "tip2_3", "tip2_4", "tip3_1", "tip3_2", "tip3_3", "tip3_4"}},
      {37, {"tip1", "tip2", "tip3"}},
      {44, {"tip1_1", "tip1_2", "tip1_3", "tip1_4"}},
      {45, {"tip2_1", "tip2_2", "tip2_3", "tip2_4", "tip3_1", "tip3_2", "tip3_3", "tip3_4"}},
  };
  for (const auto& [n, files] : prompts)
    for (const auto& f : files) {
      const auto s = kLibrary / "mp3" / ("courses/course" + std::to_string(n)) / (f + ".mp3");
      // Existence is asked first because file_size throws for a missing path. A missing file
      // counts as 0 bytes and fails like a stub; exactly 100 bytes fails as well.
      EXPECT_GT(fs::exists(s) ? fs::file_size(s) : 0, 100u) << s;
    }
}
