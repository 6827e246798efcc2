// The task screen's and the between-stage screens' content as the code reaches it: every bundle
// under both module roots with the instance names and frames the code looks up, the sounds, and
// the theme card and stage strips of every course.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"

namespace {

namespace fs = std::filesystem;

// The package in the build directory. Tests that read it skip themselves when it has not been
// built, so a missing build shows as skipped and not as failed.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";

// Gives null when the bundle does not load, so callers assert the result before looking up names.
// The file is opened in binary mode and read through stream buffer iterators, which keep
// whitespace bytes that formatted reading would drop.
std::shared_ptr<rt::MovieClip> mainOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const rt::art::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded ? loaded.bundle->createMain() : nullptr;
}

// "name" or "clip@frame/name": the child of the clip (itself a child of the main) at that frame.
bool has(const std::shared_ptr<rt::MovieClip>& main, const std::string& path) {
  // A path without "@" is looked up directly in the main clip. One with a frame but no slash, such
  // as "tip_mc@2", asks only that the clip has that many frames.
  const auto at = path.find('@');
  if (at == std::string::npos) return main->getChildByName(path) != nullptr;
  auto clip = main->getChild<rt::MovieClip>(path.substr(0, at));
  if (!clip) return false;
  const auto slash = path.find('/', at);
  // For "btns_mc@2/continue_btn", `at` is 7 and `slash` is 9, so one character is read and the
  // frame is 2. Without a slash the length is huge and substr stops at the end of the string.
  const int frame = std::stoi(path.substr(at + 1, slash - at - 1));
  // The length is checked before moving, so a clip that is too short fails here instead of being
  // searched on some other frame.
  if (clip->totalFrames() < frame) return false;
  // Children can differ from frame to frame, so the clip must stand on the asked frame before the
  // lookup. It stays there afterwards, which does no harm to later paths because each one sets its
  // own frame.
  clip->gotoAndStop(frame);
  return slash == std::string::npos || clip->getChildByName(path.substr(slash + 1)) != nullptr;
}

TEST(TaskContent, EveryScreenUnderBothRootsHoldsWhatTheCodeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // Each entry pairs a bundle's file name with the paths that must be found in it.
  // "courseOver-free" differs from "courseOver" by having no gift button, so the two lists are
  // kept apart.
  const std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
      {"task", {"theme_mc", "progress_mc", "exit_btn", "btns_mc@1/start_btn", "btns_mc@2/continue_btn",
                "btns_mc@2/newStart_btn", "btns_mc@3/again_btn", "tip_mc@2"}},
      {"animationAOver", {"next_btn"}},
      {"teachingOver1", {"next_btn", "teachingAgain_btn"}},
      {"teachingOver2", {"playAgain_btn", "teachingAgain_btn"}},
      {"practicePass", {"score_mc", "score_txt", "score2_txt", "time_txt", "effects@4", "next_btn", "xx_mc@1/dh_mc",
                        "xx_mc@2/dh_mc", "xx_mc@2/old_dh_mc", "xx_mc@3/dh_mc", "xx_mc@3/old_dh_mc1",
                        "xx_mc@3/old_dh_mc2"}},
      {"practiceFailed", {"score_mc", "score_txt", "score2_txt", "time_txt", "effects@4", "playAgain_btn",
                          "teachingAgain_btn"}},
      {"courseOver", {"timeA_txt", "timeB_txt", "timeC_txt", "timeA_mc", "timeB_mc", "timeC_mc", "next_btn",
                      "exit_btn", "gift_btn", "myRank_btn"}},
      {"courseOver-free", {"timeA_txt", "timeB_txt", "timeC_txt", "timeA_mc", "timeB_mc", "timeC_mc", "next_btn",
                           "exit_btn", "myRank_btn"}},
      {"animationBOver", {"returnMainScene_btn"}},
      {"myRank", {"rank1_txt", "rank2_txt", "rank3_txt", "rankList1_btn", "rankList2_btn", "rankList3_btn",
                  "close_btn"}},
  };
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    for (const auto& [file, names] : screens) {
      auto main = mainOf(kPackage / root / "taskModule" / (file + ".art"));
      // A bundle that does not load ends the test, since nothing can be looked up in it. Missing
      // names are only expected, so one run reports all of those in a bundle.
      ASSERT_TRUE(main) << root << "/" << file;
      for (const auto& n : names) EXPECT_TRUE(has(main, n)) << root << "/" << file << ": " << n;
    }
  }
}

TEST(TaskContent, RankingGiftAndCertificateScreensUnderBothRootsAndEveryGiftsPicture) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
      {"rankList", {"mc_mc@1", "mc_mc@2", "s_btn", "x_btn", "close_btn"}},
      {"giftShow", {"giftBox_mc", "close_btn"}},
      {"certificate", {"close_btn"}},
  };
  // Adds "p0_mc" to "p9_mc" to the first entry, so "rankList" must stay at the head of the list.
  for (int r = 0; r < 10; ++r) screens[0].second.push_back("p" + std::to_string(r) + "_mc");
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    for (const auto& [file, names] : screens) {
      auto main = mainOf(kPackage / root / "others_ui" / (file + ".art"));
      ASSERT_TRUE(main) << root << "/" << file;
      for (const auto& n : names) EXPECT_TRUE(has(main, n)) << root << "/" << file << ": " << n;
    }
  }
  // The gift album lies directly under each root and not in "others_ui", so it is loaded apart
  // from the screens above.
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    auto album = mainOf(kPackage / root / "gift.art");
    ASSERT_TRUE(album) << root;
    for (const char* n : {"s_btn", "x_btn", "currentPage_txt", "exit_btn"}) EXPECT_TRUE(has(album, n)) << root << ": " << n;
    // The name field sits two clips deep in its slot, one level more than `has` can follow, so the
    // path is walked by hand.
    for (int k = 1; k <= 8; ++k) {
      auto slot = album->getChild<rt::MovieClip>("show" + std::to_string(k) + "_mc");
      ASSERT_TRUE(slot) << root << ": slot " << k;
      auto mc = slot->getChild<rt::MovieClip>("mc");
      EXPECT_TRUE(mc && mc->getChildByName("name_txt")) << root << ": slot " << k;
    }
  }
  // The first and last row stand for all ten, under the first root only.
  for (const char* row : {"p0_mc", "p9_mc"})
    for (const char* field : {"user", "time", "playTime"})
      EXPECT_TRUE(mainOf(kPackage / "sxmodule/others_ui/rankList.art")->getChild<rt::MovieClip>(row)->getChildByName(field))
          << row << "." << field;
  // Every gift is drawn its own way: no two rows of the gift table share a picture.
  std::ifstream table(std::string(TEST_SOURCE_DIR) + "/art/gen/gifts.csv");
  std::string row;
  // Drops the header line, which would otherwise count as a gift.
  std::getline(table, row);
  std::set<std::string> pictures;
  int rows = 0;
  while (std::getline(table, row)) {
    // Takes the third column: in "a,b,c,d" the commas are at 1, 3 and 5, so one character from
    // position 4 gives "c". The split knows no quoting, so a comma inside one of the first three
    // cells would shift the column. `insert` reports false for a picture already seen.
    const auto first = row.find(','), second = row.find(',', first + 1);
    EXPECT_TRUE(pictures.insert(row.substr(second + 1, row.find(',', second + 1) - second - 1)).second) << row;
    ++rows;
  }
  // Ties the table to the loop below, which expects one picture file for each number from 1 to
  // 101.
  EXPECT_EQ(rows, 101);
  for (unsigned g = 1; g <= 101; ++g) {
    const fs::path picture = kPackage / "site/android/sxlib/swf/gifts" / (std::to_string(g) + ".art");
    EXPECT_TRUE(mainOf(picture)) << picture;
    EXPECT_TRUE(fs::exists(picture.string() + ".sig")) << picture;
  }
}

TEST(TaskContent, PracticeRoomAndHomeworkScreensUnderBothRootsHoldWhatTheCodeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  const std::vector<std::string> score = {"score_mc", "score_txt", "score2_txt", "time_txt", "effects@4", "exit_btn",
                                          "playAgain_btn"};
  // The pass and failure screens start from copies of the same list, so the badges added below to
  // entry 1 are not asked of the failure screen. The additions go by position, so the order of the
  // entries matters.
  std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
      {"practiceList", {"exit_btn"}}, {"practicePass", score}, {"practiceFailed", score}};
  // Builds "name1_txt", "play1_btn" and "rankList1_btn", and the same for 2 and 3. The stem is
  // compared as a std::string because comparing two char pointers would compare addresses.
  for (const char* k : {"1", "2", "3"})
    for (const char* stem : {"name", "play", "rankList"})
      screens[0].second.push_back(std::string(stem) + k + (stem == std::string("name") ? "_txt" : "_btn"));
  // Gives paths such as "jr_mc@1/xg_mc": the sparkle must already be there on the badge's first
  // frame.
  for (const char* badge : {"jr_mc", "pjl_mc", "wr_mc"}) screens[1].second.push_back(badge + std::string("@1/xg_mc"));
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    for (const auto& [file, names] : screens) {
      auto main = mainOf(kPackage / root / "passModule" / (file + ".art"));
      ASSERT_TRUE(main) << root << "/" << file;
      for (const auto& n : names) EXPECT_TRUE(has(main, n)) << root << "/" << file << ": " << n;
    }
    // The badges stop on their last frame; their sparkle runs at least to frame 15.
    auto pass = mainOf(kPackage / root / "passModule/practicePass.art");
    // The practice room test waits for this sparkle to stand on frame 15, which a shorter clip
    // could never reach.
    auto sparkle = pass->getChild<rt::MovieClip>("jr_mc")->getChild<rt::MovieClip>("xg_mc");
    EXPECT_GE(sparkle->totalFrames(), 15) << root;

    // These screens are created by linkage name and not as the bundle's main clip, so the bundle
    // itself is needed and `mainOf` does not serve.
    std::ifstream in(kPackage / root / "school/SchoolLearnStart.art", std::ios::binary);
    const rt::art::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    auto loaded = rt::art::Bundle::load(bytes);
    ASSERT_TRUE(loaded) << root;
    const std::pair<const char*, std::vector<std::string>> linkages[] = {
        {"LIB_SX_SchoolLearnStart",
         {"txtName", "txtSchool", "txtClassName", "txtBody", "mcHead", "btnStart", "btnFX", "BtnClose"}},
        {"LIB_SX_SchoolLearnOver", {"BtnClose", "BtnAgain", "BtnJingJiChang"}},
    };
    for (const auto& [linkage, names] : linkages) {
      // The cast also turns an object that is not a movie clip into null, so the assertion covers
      // both a missing linkage and one of the wrong kind.
      auto screen = std::dynamic_pointer_cast<rt::MovieClip>(loaded.bundle->create(linkage));
      ASSERT_TRUE(screen) << root << ": " << linkage;
      for (const auto& n : names) EXPECT_TRUE(has(screen, n)) << root << "/" << linkage << ": " << n;
    }
    for (const char* head : {"Lib_HeadGirl", "Lib_HeadBoy"}) EXPECT_TRUE(loaded.bundle->create(head)) << head;
  }
  EXPECT_TRUE(fs::exists(kPackage / "site/android/sxmodule/school/SchoolLearnStart.art.sig"));
  EXPECT_TRUE(fs::exists(kPackage / "site/android/sxmodule/passModule/practiceList.art.sig"));
  const auto sound = kPackage / "site/android/sxlib/mp3/practicePass.mp3";
  // `file_size` throws for a missing file, so the existence check has to come first.
  EXPECT_TRUE(fs::exists(sound) && fs::file_size(sound) > 0);
}

// Looks for "site" and not "sxmodule" before skipping, because all the files checked here lie
// under the site folder.
TEST(TaskContent, SoundsAndEveryCoursesTaskPicturesArePresent) {
  if (!fs::exists(kPackage / "site")) GTEST_SKIP() << "the package has not been built";
  const fs::path mp3 = kPackage / "site/android/sxlib/mp3";
  for (const char* s : {"right0", "right1", "right2", "right3", "wrong0", "wrong1", "wrong2", "wrong3",
                        "practicePass1", "practicePass2", "practicePass3", "practiceFailed"}) {
    const auto f = mp3 / (std::string(s) + ".mp3");
    EXPECT_TRUE(fs::exists(f) && fs::file_size(f) > 0) << f;
  }
  for (unsigned n = 1; n <= 101; ++n) {
    const fs::path dir = kPackage / "site/android/sxlib/swf/courses" / ("course" + std::to_string(n));
    // Nine pictures for each of 101 courses. "p7" is not in the list, so a course without it still
    // passes.
    for (const char* p : {"theme", "p1", "p2", "p3", "p4", "p5", "p6", "p8", "p9"}) {
      const auto f = dir / (std::string(p) + ".art");
      // Each picture needs its ".sig" file beside it and must also load as a bundle. The load
      // comes last, so it is tried only when both files exist.
      EXPECT_TRUE(fs::exists(f) && fs::exists(f.string() + ".sig") && mainOf(f)) << f;
    }
  }
}

}  // namespace
