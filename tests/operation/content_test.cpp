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

std::vector<std::uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "a/b/c": the instance c of b of a, from the main clip.
std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
  std::shared_ptr<rt::DisplayObject> at = root;
  std::size_t from = 0;
  for (;;) {
    const auto slash = path.find('/', from);
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
    at = box ? box->getChildByName(path.substr(from, slash - from)) : nullptr;
    if (!at || slash == std::string::npos) return at;
    from = slash + 1;
  }
}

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
      ASSERT_TRUE(fs::exists(file));
      if (std::string(root).rfind("site/", 0) == 0) {
        EXPECT_TRUE(fs::exists(file.string() + ".sig"));
      }
      auto loaded = rt::art::Bundle::load(readFile(file));
      ASSERT_TRUE(loaded) << loaded.error;
      auto main = loaded.bundle->createMain();
      for (const char* path : e.instances) EXPECT_TRUE(find(main, path)) << path;
      for (const char* name : e.classes) EXPECT_TRUE(loaded.bundle->has(name)) << name;
      if (std::string(e.bundle) == "suanshu") {
        auto dc = loaded.bundle->createClip("DC");
        EXPECT_GE(dc->totalFrames(), 3);
        auto dayin = std::static_pointer_cast<rt::MovieClip>(find(main, "dayin"));
        dayin->gotoAndStop(2);
        EXPECT_TRUE(find(dayin, "dayinUI/title_txt"));
        EXPECT_TRUE(find(dayin, "ok_btn"));
        EXPECT_TRUE(find(dayin, "close_btn"));
      }
      if (std::string(e.bundle) == "shushi") {
        auto mark = std::static_pointer_cast<rt::MovieClip>(find(main, "game_mc/dc_mc"));
        auto figure = std::static_pointer_cast<rt::MovieClip>(find(main, "game_mc/ren_mc"));
        for (auto& clip : {mark, figure}) {
          EXPECT_EQ(clip->totalFrames(), 68);
          EXPECT_GT(clip->frameOfLabel("right"), 1);
          EXPECT_LT(clip->frameOfLabel("right"), 37);
          EXPECT_GT(clip->frameOfLabel("wrong"), 37);
        }
      }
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

}  // namespace
