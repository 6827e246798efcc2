// The files of the button-choice practices, under both module roots: each screen holds in every
// scene frame the instances its template looks up, its effect clips carry the round's labels,
// every prompt sound is in the library, and the voice table speaks exactly the texts shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "com/module/durudo/courses/common/IndexPromptPractice.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "rt/art/bundle.hpp"
#include "rt/art/bytes.hpp"
#include "rt/display/movie_clip.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
const fs::path kLibrary = kPackage / "site/android/sxlib";

// Null stands for every way of not getting a clip: no bundle from the bytes, or a main object of
// another type. A file that fails to open simply yields no bytes.
std::shared_ptr<rt::MovieClip> mainOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle ? std::dynamic_pointer_cast<rt::MovieClip>(loaded.bundle->createMain()) : nullptr;
}

// Depth first, and the first object with the name wins whatever its type. A null or childless `in`
// gives null.
rt::DisplayObjectPtr named(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return nullptr;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    if (child->name() == name) return child;
    if (auto sub = named(child, name)) return sub;
  }
  return nullptr;
}
// The cast is applied to that first match only, so an object of another type with the same name
// found earlier hides a clip found later.
std::shared_ptr<rt::MovieClip> clipOf(const rt::DisplayObjectPtr& in, const std::string& name) {
  return std::dynamic_pointer_cast<rt::MovieClip>(named(in, name));
}

// Accepts null, so a missing instance counts as no button and the checks below can go on after a
// failed lookup.
bool isButton(const rt::DisplayObjectPtr& d) { return d && d->kind() == rt::NodeKind::Button; }

// The instances a template looks up: on the screen, and in each frame of a clip it turns.
struct Layout {
  // The names steer the checks: one starting with "btn" must be a real button, and an effect clip
  // must carry all five labels. A new instance that follows neither pattern is only checked for
  // being there.
  std::vector<std::string> top;                               // besides tip_txt and exit_btn
  std::map<std::string, std::vector<std::string>> eachFrame;  // clip (4 frames): buttons and effect clips
};
const Layout kTwoEffects{{"mc"}, {{"mc", {"effect1", "effect2", "btn1", "btn2"}}}};
// No per-frame list here, because the button in each picture depends on the frame; the loop over
// mc1 and mc2 at the end of the screen test covers it.
const Layout kTwoPictures{{"mc1", "mc2", "effect"}, {}};
const Layout kSceneEffect{{"mc"}, {{"mc", {"effect", "btn1", "btn2"}}}};
const Layout kTopEffect{{"mc", "effect"}, {{"mc", {"btn1", "btn2"}}}};
const Layout kThree{{"mc", "effect"}, {{"mc", {"btn1", "btn2", "btn3"}}}};
// The grid has no scene clip: its four asked cells are buttons on the screen itself, numbered from
// 0 like the prompt texts they answer.
const Layout kGrid{{"effect", "btn0", "btn1", "btn2", "btn3"}, {}};

// Both tests walk this one table, so a practice added here gets its screen checked under both
// roots and its prompts checked in the library.
const std::vector<std::tuple<unsigned, char, Layout>>& practices() {
  static const std::vector<std::tuple<unsigned, char, Layout>> all = {
      {3, 'A', kTwoEffects},
      {3, 'B', kTwoEffects},
      {3, 'C', kTwoEffects},
      {9, 'A', kTwoPictures},
      {9, 'C', kTwoPictures},
      {10, 'A', kTwoPictures},
      {10, 'B', kTwoPictures},
      {10, 'C', kTwoPictures},
      {12, 'A', kSceneEffect},
      {12, 'B', kSceneEffect},
      {13, 'B', kTopEffect},
      {13, 'C', kTopEffect},
      {18, 'A', kTopEffect},
      {18, 'C', kTopEffect},
      {25, 'B', kThree},
      {25, 'C', kThree},
      {44, 'B', kGrid},
      {44, 'C', kGrid},
  };
  return all;
}

// For course 3 and slot 'A' this is courses/course3/practiceA.art, relative to a module root.
std::string stem(unsigned course, char slot) {
  return "courses/course" + std::to_string(course) + "/practice" + slot + ".art";
}

}  // namespace

TEST(ButtonPracticeFiles, EachScreenHoldsWhatItsTemplateLooksUpInEveryScene) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  const char* const labels[] = {"normal", "right", "rightOver", "wrong", "wrongOver"};
  // The ASSERT returns from the lambda only, so a missing effect clip is reported without stopping
  // the other checks of the screen.
  auto expectEffect = [&](const std::shared_ptr<rt::MovieClip>& e, const std::string& where) {
    ASSERT_TRUE(e) << where;
    for (const char* l : labels) EXPECT_GT(e->frameOfLabel(l), 0) << where << " " << l;
  };
  for (const auto& root : kModuleRoots)
    for (const auto& [course, slot, layout] : practices()) {
      const std::string where = (root / stem(course, slot)).string();
      auto main = mainOf(root / stem(course, slot));
      // Stops the whole test, unlike the EXPECTs below, since nothing can be looked up in a null
      // screen.
      ASSERT_TRUE(main) << where << ": missing or unreadable";
      for (const auto& n : {"tip_txt", "exit_btn"}) EXPECT_TRUE(named(main, n)) << where << " " << n;
      for (const auto& n : layout.top) {
        EXPECT_TRUE(named(main, n)) << where << " " << n;
        if (n == "effect") expectEffect(clipOf(main, n), where);
        if (n.rfind("btn", 0) == 0) {
          EXPECT_TRUE(isButton(named(main, n))) << where << " " << n;
        }
      }
      for (const auto& [clipName, names] : layout.eachFrame) {
        auto clip = clipOf(main, clipName);
        ASSERT_TRUE(clip) << where << " " << clipName;
        // More than 4 frames are allowed, but only the first four are walked.
        ASSERT_GE(clip->totalFrames(), 4) << where;
        for (int f = 1; f <= 4; ++f) {
          // The move has to come before the lookups: what `named` finds depends on the frame the
          // clip stands on.
          clip->gotoAndStop(f);
          for (const auto& n : names) {
            auto d = named(clip, n);
            EXPECT_TRUE(d) << where << " frame " << f << ": " << n;
            if (n.rfind("btn", 0) == 0) {
              EXPECT_TRUE(isButton(d)) << where << " frame " << f << ": " << n;
            }
            // A missing instance was already reported above, so `d` keeps it from being reported
            // twice; one that exists but is not a clip still fails in expectEffect.
            if (n.rfind("effect", 0) == 0 && d) expectEffect(clipOf(clip, n), where + " " + n);
          }
        }
      }
      // The two pictures: frames 1 and 2 carry the first kind's button, 3 and 4 the second's.
      for (const auto& pic : {"mc1", "mc2"}) {
        auto clip = clipOf(main, pic);
        // Layouts without the two pictures skip this part; where they belong, their absence was
        // already reported from the `top` list.
        if (!clip) continue;
        for (int f = 1; f <= 4; ++f) {
          clip->gotoAndStop(f);
          EXPECT_TRUE(isButton(named(clip, f <= 2 ? "btn1" : "btn2"))) << where << " " << pic << " frame " << f;
          // The other kind's button must be absent, not just unused. On frame 2 only btn1 may
          // exist, on frame 3 only btn2, so the picture's frame alone tells which answer it stands
          // for.
          EXPECT_FALSE(named(clip, f <= 2 ? "btn2" : "btn1")) << where << " " << pic << " frame " << f;
        }
      }
    }
}

// Every prompt file is in the library, and the voice table says exactly the text on screen.
TEST(ButtonPracticeFiles, EveryPromptIsRecordedAsItIsShown) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  std::map<std::string, std::string> spoken;
  std::ifstream table(fs::path(TEST_SOURCE_DIR) / "art/voices/btnpt_prompts.tsv");
  ASSERT_TRUE(table);
  for (std::string line; std::getline(table, line);) {
    // The part before the first tab is the file's path and everything after it the text, later
    // tabs included. Lines without a tab are ignored, and a repeated path keeps its last text.
    const auto tab = line.find('\t');
    if (tab != std::string::npos) spoken[line.substr(0, tab)] = line.substr(tab + 1);
  }
  for (const auto& [course, slot, layout] : practices()) {
    // These two courses take their texts from the table of index prompts, four for each practice;
    // the others have two, from the parity table.
    const bool byIndex = course == 25 || course == 44;
    const auto& texts = byIndex ? courses::indexPrompts(course, slot) : courses::parityPrompts(course, slot);
    ASSERT_FALSE(texts.empty()) << course << slot;
    // Course 25's fourth text is spoken with the first one's file.
    const std::size_t files = course == 25 ? 3 : texts.size();
    // Files count from 1 and texts from 0, so text 0 of course 25 B belongs to tip2_1.mp3. That
    // practice stops at tip2_3.mp3, its fourth text having no file of its own.
    for (std::size_t i = 0; i < files; ++i) {
      const std::string file = "mp3/courses/course" + std::to_string(course) + "/tip" + std::to_string(slot - 'A' + 1) +
                               "_" + std::to_string(i + 1) + ".mp3";
      // The existence test comes first because file_size throws on a missing path; size 0 makes it
      // an ordinary failure that names the file.
      EXPECT_GT(fs::exists(kLibrary / file) ? fs::file_size(kLibrary / file) : 0, 100u) << file;
      // Keys in the table start at the package root, hence the prefix. A path without a row yields
      // an empty string, which cannot equal a prompt that has text, and the comparison is exact,
      // so even a stray trailing blank in the table fails.
      EXPECT_EQ(spoken["site/android/sxlib/" + file], texts[i]) << file;
    }
  }
}
