// The games' content as the build wrote it: each bundle under both module roots holds the instances,
// frames and labels the code looks up, and every sound the games queue is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"
#include "support/service_fixture.hpp"

namespace {

namespace fs = std::filesystem;
// For each game in kGames the tests load the bundle, make its main clip and search the whole clip
// tree by name, then compare frame counts and labels. The helpers do not fail a test themselves:
// they answer with null or -1, and the expectation that receives it reports the file and name. The
// tests only read the package and skip themselves when it has not been built, so a skipped run
// says nothing about the content.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";

// Searches depth first and returns the first match, comparing a child before going down into it.
// The starting object's own name is not compared. Null or an object that is no container gives
// null, which ends the recursion.
std::shared_ptr<rt::DisplayObject> findIn(const std::shared_ptr<rt::DisplayObject>& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return nullptr;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    if (child->name() == name) return child;
    if (auto sub = findIn(child, name)) return sub;
  }
  return nullptr;
}

rt::art::BundlePtr load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty byte list here, not an exception.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return rt::art::Bundle::load(bytes).bundle;
}

// Names that every game's main clip must hold, whatever the game; the one exception is made in the
// test below.
const std::vector<std::string> kShell{
    "gameStart_mc", "play_btn", "help_btn", "ph_btn", "return_btn", "help_mc", "exit_btn", "zttc_mc",
    "gameOver_mc", "fs_txt", "cj_txt", "time_txt", "jr_mc", "pjl_mc", "wr_mc", "xg_mc", "phb_mc", "p0_mc", "p9_mc",
    "nc", "cj", "rq", "mc_mc", "s_btn", "x_btn", "horn", "djs_txt", "scores_txt"};

// The sounds are file names without folder and extension; the sound test adds both.
struct Game {
  int id;
  std::vector<std::string> names;
  std::vector<std::string> sounds;
};
// Numbered runs are listed by some of their members only, such as s1_mc and s9_mc or the corners
// k00_mc to k67_mc. Some inner ones, like s5_mc and k34_mc, are looked up by the frame checks.
const std::vector<Game> kGames{
    {1, {"num1_txt", "num2_txt", "num3_txt", "fh_mc", "jsq_mc", "jia_btn", "jian_btn", "cheng_btn", "chu_btn", "mascot"},
     {"bgm", "right", "wrong"}},
    {2, {"ndxz_btn", "ndxz_mc", "jia", "jian", "jiajian", "cheng", "chu", "chengchu", "objContainer", "tm_txt", "gun_mc",
         "deng_mc"},
     {"bgm", "gun"}},
    {3, {"w1_mc", "w6_mc", "xs_txt", "jsq_mc", "cancel_btn", "determine_btn", "n0_btn", "n9_btn", "boy_mc", "dc_mc",
         "deng_mc"},
     {"bgm", "right", "wrong", "click"}},
    {4, {"ndxz_btn", "ndxz_mc", "jia", "jian", "num1_mc", "num2_mc", "num3_mc", "fh_mc", "s1_mc", "s9_mc", "dc_mc",
         "head_mc", "wb_txt"},
     {"bgm", "right", "wrong"}},
    {5, {"k00_mc", "k07_mc", "k60_mc", "k67_mc", "num_txt", "fen_txt", "h_mc"}, {"bgm", "time", "right"}},
    {6, {"ndxz_btn", "ndxz_mc", "cheng", "chu", "chengchu", "boy1_mc", "boy4_mc", "pz_mc", "tm_txt", "answer_txt",
         "left_btn", "right_btn", "down_btn", "deng_mc"},
     {"bgm", "right", "wrong"}},
    {7, {"ndxz_btn", "ndxz_mc", "cheng", "chu", "chengchu", "srk_mc", "wb_txt", "btn", "cursor_mc", "deng_mc"},
     {"bgm", "right", "wrong"}},
};

int frames(const std::shared_ptr<rt::DisplayObject>& root, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::MovieClip>(findIn(root, name));
  // The -1 stands for a missing clip as well as for an object that is no movie clip, so it fails
  // every frame check without a null being used.
  return c ? c->totalFrames() : -1;
}

TEST(GameContent, BundlesUnderBothRootsHoldWhatTheGamesLookUp) {
  if (!fs::exists(kPackage / "sxmodule/gameModule")) GTEST_SKIP() << "the package has not been built";
  // Seven games under two roots make 14 bundles, and both copies of a game have to pass the same
  // checks.
  for (const auto& g : kGames)
    for (const fs::path& root : {kPackage / "sxmodule", kPackage / "site/android/sxmodule"}) {
      const fs::path file = root / ("gameModule/game" + std::to_string(g.id) + ".art");
      auto bundle = load(file);
      ASSERT_TRUE(bundle) << file;
      auto main = bundle->createMain();
      for (const auto& list : {kShell, g.names})
        for (const auto& n : list) {
          if (g.id == 5 && n == "djs_txt") continue;  // game 5 runs on its time bar, without a countdown
          EXPECT_TRUE(findIn(main, n)) << file << ": " << n;
        }
      // Only the copy under the site root must have a .sig file beside it; nothing is asked of the
      // other one.
      if (root != kPackage / "sxmodule") {
        EXPECT_TRUE(fs::exists(file.string() + ".sig")) << "the remote copy is signed: " << file;
      }
      EXPECT_GE(frames(main, "xg_mc"), 15) << file;
      EXPECT_EQ(frames(main, "horn"), 2) << file;
      if (g.id == 1) {
        EXPECT_EQ(frames(main, "mascot"), 134);
        EXPECT_EQ(frames(main, "fh_mc"), 5);
      }
      if (g.id == 3) {
        EXPECT_GE(frames(main, "boy_mc"), 26);
      }
      if (g.id == 4) {
        EXPECT_EQ(frames(main, "num1_mc"), 19);
        EXPECT_EQ(frames(main, "s5_mc"), 9);
        EXPECT_EQ(frames(main, "dc_mc"), 64);
      }
      if (g.id == 5) {
        EXPECT_EQ(frames(main, "k34_mc"), 5);
        EXPECT_EQ(frames(main, "h_mc"), 900);
      }
      if (g.id == 6) {
        // The name list has only boy1_mc and boy4_mc, so this loop is also what proves that the
        // two between them exist.
        for (const char* boy : {"boy1_mc", "boy2_mc", "boy3_mc", "boy4_mc"}) EXPECT_GT(frames(main, boy), 80) << boy;
      }
      if (g.id == 7) {
        // Bub is made from the bundle by its own name and is searched separately, since its parts
        // are not looked for in the main clip.
        auto bub = bundle->createClip("Bub");
        ASSERT_TRUE(bub) << file;
        EXPECT_EQ(bub->totalFrames(), 61);
        EXPECT_EQ(bub->frameOfLabel("burst"), 25);
        EXPECT_TRUE(findIn(bub, "pp_mc"));
        EXPECT_TRUE(findIn(bub, "tm_txt"));
      }
      if (g.id == 2) {
        auto bat = bundle->createClip("MoveObj");
        ASSERT_TRUE(bat) << file;
        EXPECT_EQ(bat->frameOfLabel("Right"), 17);
        // Right starts at frame 17 and Wrong at 34 or later, so at least 17 frames lie from the
        // one label to the other.
        EXPECT_GT(bat->frameOfLabel("Wrong"), 33);
        EXPECT_TRUE(findIn(bat, "wb_txt"));
      }
    }
}

TEST(GameContent, TheParkUnderBothRootsHoldsItsButtons) {
  if (!fs::exists(kPackage / "sxmodule/gameModule")) GTEST_SKIP() << "the package has not been built";
  for (const fs::path& root : {kPackage / "sxmodule", kPackage / "site/android/sxmodule"}) {
    auto bundle = load(root / "gameModule/gameModule.art");
    ASSERT_TRUE(bundle) << root;
    auto main = bundle->createMain();
    for (int n = 1; n <= 7; ++n) {
      auto b = findIn(main, "game" + std::to_string(n) + "_btn");
      ASSERT_TRUE(b) << n;
      // Being present is not enough: a button without any drawing would have no size, so at least
      // 80 by 80 is asked for.
      EXPECT_GE(b->width(), 80);
      EXPECT_GE(b->height(), 80);
    }
    EXPECT_TRUE(findIn(main, "exit_btn"));
  }
}

TEST(GameContent, EverySoundTheGamesQueueIsBuilt) {
  const fs::path lib = kPackage / "site/android/sxlib/mp3";
  if (!fs::exists(lib)) GTEST_SKIP() << "the package has not been built";
  // This sound lies directly in the mp3 folder, apart from the time sound that game 5 has in its
  // own folder.
  EXPECT_GT(fs::file_size(lib / "time.mp3"), 0u);
  for (const auto& g : kGames)
    for (const auto& s : g.sounds) {
      // For game 2 and "gun" this gives gameModule/game2/gun.mp3 below the mp3 folder.
      const fs::path f = lib / ("gameModule/game" + std::to_string(g.id)) / (s + ".mp3");
      // Has to be an ASSERT, because file_size throws when the file does not exist.
      ASSERT_TRUE(fs::exists(f)) << f;
      // More than 100 bytes, so that an empty or nearly empty file does not pass as a sound.
      EXPECT_GT(fs::file_size(f), 100u) << f;
    }
}

}  // namespace
