// The practice-room bundles under both module roots and the sounds they play: every instance,
// linkage class and label the screens look up is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"

namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte: binary mode keeps line-end bytes as they are, and the stream
// buffer iterators skip no whitespace. A file that can't be opened gives an empty vector and no
// exception, so callers check that it exists first.
std::vector<std::uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "a/b/c": the instance c of b of a, from the main clip.
std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
  // The walk starts at the root itself and goes down one name per pass. Children are looked up on
  // the frame their parent shows at that moment, so a caller moves a clip to the right frame
  // before it looks inside.
  std::shared_ptr<rt::DisplayObject> at = root;
  std::size_t from = 0;
  for (;;) {
    const auto slash = path.find('/', from);
    // A node that is not a container makes this cast give null, and the path then ends in null
    // even when more names are left.
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
    // For the last name `slash` is npos, and `substr` cuts the huge count to the rest of the
    // string. "lianxi/ok_btn" takes "lianxi" (from 0, 6 characters) in the first pass and "ok_btn"
    // (from 7) in the second.
    at = box ? box->getChildByName(path.substr(from, slash - from)) : nullptr;
    if (!at || slash == std::string::npos) return at;
    from = slash + 1;
  }
}

// What one bundle must hold: its file name without ".art", the slash paths that `find` resolves
// from its main clip, and the class names for which `has` must be true.
struct Expectation {
  const char* bundle;
  std::vector<const char*> instances;
  std::vector<const char*> classes;
};

TEST(OperationContent, BundlesHoldWhatTheScreensLookUpUnderBothRoots) {
  const fs::path package = fs::path(TEST_BINARY_DIR) / "package";
  const Expectation expected[] = {
      {"suanshu",
       {"cursor_mc", "lianxi/ok_btn", "lianxi/print_btn", "lianxi/new_btn", "lianxi/exit_btn", "lianxi/time",
        "lianxi/scores", "dayin"},
       {"DC"}},
      {"zhinengchuti",
       {"xx_mc/combox1/tTxt", "xx_mc/combox1/mBullet", "xx_mc/combox1/mSubHolder", "xx_mc/combox1/bBtn",
        "xx_mc/combox2/bBtn", "xx_mc/operator_0_4", "xx_mc/operator_1_4", "xx_mc/operator_2_4", "xx_mc/operator_3_4",
        "xx_mc/brackets_0_1", "xx_mc/play_btn", "xx_mc/exit_btn"},
       {"SubMenuItem"}},
      {"shushi",
       {"cursor_mc", "exit_btn", "xx_mc/jiaNum/bBtn", "xx_mc/maxNum/tTxt", "xx_mc/jia_btn", "xx_mc/lianjia_btn",
        "xx_mc/jian_btn", "xx_mc/cheng_btn", "xx_mc/chu_btn", "game_mc/show_mc/ok_btn", "game_mc/time",
        "game_mc/daNum", "game_mc/rightNum", "game_mc/wrongNum", "game_mc/ren_mc", "game_mc/dc_mc",
        "game_mc/next_btn"},
       {"SubMenuItem"}},
  };
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    for (const auto& e : expected) {
      const fs::path file = package / root / "operationModule" / (std::string(e.bundle) + ".art");
      SCOPED_TRACE(file.string());
      // A fatal check leaves the test body, so a missing bundle also ends the checks of the
      // bundles and the root that come after it.
      ASSERT_TRUE(fs::exists(file));
      // With position 0, `rfind` can match at index 0 alone, which makes it a prefix test. Bundles
      // under the site root need a ".sig" file beside them, such as "suanshu.art.sig"; those under
      // the plain root are not asked for one.
      if (std::string(root).rfind("site/", 0) == 0) {
        EXPECT_TRUE(fs::exists(file.string() + ".sig"));
      }
      auto loaded = rt::art::Bundle::load(readFile(file));
      ASSERT_TRUE(loaded) << loaded.error;
      auto main = loaded.bundle->createMain();
      // These checks are not fatal, so one run lists all the missing paths of a bundle. The paths
      // are resolved on the frames the clips show right after `createMain`.
      for (const char* path : e.instances) EXPECT_TRUE(find(main, path)) << path;
      for (const char* name : e.classes) EXPECT_TRUE(loaded.bundle->has(name)) << name;
      if (std::string(e.bundle) == "suanshu") {
        auto dc = loaded.bundle->createClip("DC");
        EXPECT_GE(dc->totalFrames(), 3);
        auto dayin = std::static_pointer_cast<rt::MovieClip>(find(main, "dayin"));
        // The names below are looked up on frame 2 of "dayin", so the clip has to be moved there
        // before `find` goes into it.
        dayin->gotoAndStop(2);
        EXPECT_TRUE(find(dayin, "dayinUI/title_txt"));
        EXPECT_TRUE(find(dayin, "ok_btn"));
        EXPECT_TRUE(find(dayin, "close_btn"));
      }
      if (std::string(e.bundle) == "shushi") {
        auto mark = std::static_pointer_cast<rt::MovieClip>(find(main, "game_mc/dc_mc"));
        auto figure = std::static_pointer_cast<rt::MovieClip>(find(main, "game_mc/ren_mc"));
        // Both marks share one layout of 68 frames split at frame 37: "right" must lie in 2 to 36
        // and "wrong" in 38 or later. A label on frame 37 itself fails, as does "right" on frame
        // 1.
        for (auto& clip : {mark, figure}) {
          EXPECT_EQ(clip->totalFrames(), 68);
          EXPECT_GT(clip->frameOfLabel("right"), 1);
          EXPECT_LT(clip->frameOfLabel("right"), 37);
          EXPECT_GT(clip->frameOfLabel("wrong"), 37);
        }
      }
      // Asks the bundle and not its name, so any bundle with this class gets its two children
      // checked. Where the class is required but missing, the class loop above has already
      // reported it.
      if (loaded.bundle->has("SubMenuItem")) {
        auto item = loaded.bundle->createClip("SubMenuItem");
        EXPECT_TRUE(item->getChildByName("tTxt"));
        EXPECT_TRUE(item->getChildByName("beijing"));
      }
    }
  }
  for (const char* sound : {"right", "wrong", "xiaoguo1"})
    EXPECT_TRUE(fs::exists(package / "site/android/sxlib/mp3" / (std::string(sound) + ".mp3"))) << sound;
}

TEST(OperationContent, TheHubTheSpokenArithmeticTheTablesAndTheGradeRoomUnderBothRoots) {
  const fs::path package = fs::path(TEST_BINARY_DIR) / "package";
  const std::vector<const char*> grade = {"choice/exit_btn",     "choice/grade1_btn", "choice/grade2_btn",
                                          "choice/grade3_btn",   "choice/grade4_btn", "choice/grade5_btn",
                                          "grade1/return_btn",   "grade1/page",       "grade1/pageUp_btn",
                                          "grade1/pageNext_btn", "grade2/page",       "grade5/return_btn"};
  const Expectation expected[] = {
      {"operationModule",
       {"zhinengchuti_btn", "koujue_btn", "shushi_btn", "yuyinkousuan_btn", "liangongfang_btn", "guilv_btn", "exit_btn"},
       {}},
      {"koujue", {"jia_btn", "jian_btn", "cheng_btn", "chu_btn", "exit_btn"}, {}},
      {"yuyinkousuan",
       {"cursor_mc", "ui1/btn1", "ui1/pageUp_btn", "ui1/pageNext_btn", "ui1/exit_btn", "ui2/timu_txt", "ui2/answer_txt",
        "ui2/time_txt", "ui2/input0", "ui2/input9", "ui2/cancel_btn", "ui2/sure_btn", "ui2/over_btn", "ui2/effect_mc",
        "ui3/rightNum_txt", "ui3/wrongNum_txt", "ui3/again_btn", "ui3/exit_btn"},
       {}},
      {"liangongfang", grade, {}},
  };
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    // Shared by the three blocks below. It returns the load result, and gtest's fatal checks work
    // only in functions returning void, so a missing file is a non-fatal failure here and the
    // caller's `ASSERT_TRUE` decides whether to go on.
    auto load = [&](const std::string& bundle) {
      const fs::path file = package / root / "operationModule" / (bundle + ".art");
      EXPECT_TRUE(fs::exists(file)) << file;
      if (std::string(root).rfind("site/", 0) == 0) {
        EXPECT_TRUE(fs::exists(file.string() + ".sig")) << file;
      }
      return rt::art::Bundle::load(readFile(file));
    };
    for (const auto& e : expected) {
      // The trace names root and bundle, because the same bundle is checked once under each root.
      // The class lists are empty in this test, so the loop looks up instances alone.
      SCOPED_TRACE(std::string(root) + " " + e.bundle);
      auto loaded = load(e.bundle);
      ASSERT_TRUE(loaded) << loaded.error;
      auto main = loaded.bundle->createMain();
      for (const char* path : e.instances) EXPECT_TRUE(find(main, path)) << path;
    }
    // Every practice button lies on one grade panel, on some page.
    {
      auto loaded = load("liangongfang");
      ASSERT_TRUE(loaded);
      auto main = loaded.bundle->createMain();
      for (int n = 1; n <= 43; ++n) {
        // Counts hits over all frames of the five panels. A button left out gives 0; one that
        // stands on two pages, or on two panels, gives 2. "btn13", for one, must be met once in
        // the whole search.
        int found = 0;
        for (int g = 1; g <= 5; ++g) {
          auto panel = std::static_pointer_cast<rt::MovieClip>(find(main, "grade" + std::to_string(g)));
          for (int f = 1; f <= panel->totalFrames(); ++f) {
            panel->gotoAndStop(f);
            if (panel->getChildByName("btn" + std::to_string(n))) ++found;
          }
        }
        EXPECT_EQ(found, 1) << "btn" << n;
      }
    }
    // The spoken arithmetic's effect clip and the tables' tiles, tip and mode switch.
    {
      auto loaded = load("yuyinkousuan");
      ASSERT_TRUE(loaded);
      // The main clip is a temporary that goes at the end of this statement; `fx` holds its own
      // reference to the effect clip, which therefore outlives it.
      auto fx = std::static_pointer_cast<rt::MovieClip>(find(loaded.bundle->createMain(), "ui2/effect_mc"));
      EXPECT_GT(fx->totalFrames(), 69);
      // "right" has to start after frame 69, and each "Over" label strictly after the label it
      // closes, so neither segment is empty.
      EXPECT_GT(fx->frameOfLabel("right"), 69);
      EXPECT_GT(fx->frameOfLabel("rightOver"), fx->frameOfLabel("right"));
      EXPECT_GT(fx->frameOfLabel("wrongOver"), fx->frameOfLabel("wrong"));
    }
    for (const char* table : {"jia", "jian", "cheng", "chu"}) {
      SCOPED_TRACE(table);
      auto loaded = load(table);
      ASSERT_TRUE(loaded);
      auto main = loaded.bundle->createMain();
      auto tiles = std::static_pointer_cast<rt::MovieClip>(find(main, "tileList_mc"));
      // Fatal, because the loop below would pass without checking anything if the list were empty.
      ASSERT_GT(tiles->numChildren(), 20);
      for (int i = 0; i < tiles->numChildren(); ++i) {
        auto tile = std::static_pointer_cast<rt::MovieClip>(tiles->getChildAt(i));
        // The tables use the three frames as states: 1 at rest, 2 under the pointer, 3 chosen. A
        // tile with fewer could not show them all.
        EXPECT_EQ(tile->totalFrames(), 3);
        EXPECT_TRUE(tile->getChildByName("txt"));
        // `parseTile` refuses names without this prefix, so a tile named otherwise would carry no
        // operands and no play order. The `0u` matches the unsigned result of `rfind`.
        EXPECT_EQ(tile->name().rfind("kj_", 0), 0u);
      }
      auto tip = std::static_pointer_cast<rt::MovieClip>(find(main, "tip_mc"));
      tip->gotoAndStop(tip->totalFrames() - 1);
      EXPECT_TRUE(find(tip, "wb_txt"));
      auto mode = std::static_pointer_cast<rt::MovieClip>(find(main, "playMode_mc"));
      // The switch must open on "zd", the manual state in which "zd_btn" starts automatic play.
      // "sd_btn" is looked up after the move to the "sd" label.
      EXPECT_EQ(mode->frameOfLabel("zd"), 1);
      mode->gotoAndStop("sd");
      EXPECT_TRUE(find(mode, "sd_btn"));
      EXPECT_TRUE(find(main, "sound_btn"));
      EXPECT_TRUE(find(main, "exit_btn"));
    }
  }
  std::vector<std::string> sounds = {"jia", "jian", "cheng", "dengyu", "chuyi", "de", "jiaKouJue", "jianKouJue",
                                     "chengKouJue", "chuKouJue"};
  for (int k = 0; k <= 3; ++k) sounds.insert(sounds.end(), {"right" + std::to_string(k), "wrong" + std::to_string(k)});
  for (int n = 0; n <= 10; ++n) sounds.push_back(std::to_string(n));
  // Greater numbers are put together from a tens and a units word, 81 as "80" and "1". Since 9 × 9
  // = 81 is the greatest number spoken, the tens stop at 80. With the ten words, eight effects and
  // eleven small numbers above, 36 files are checked.
  for (int n = 20; n <= 80; n += 10) sounds.push_back(std::to_string(n));
  for (const auto& sound : sounds)
    EXPECT_TRUE(fs::exists(package / "site/android/sxlib/mp3" / (std::string(sound) + ".mp3"))) << sound;
}

}  // namespace
