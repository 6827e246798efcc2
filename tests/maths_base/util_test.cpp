// The display, host and sound helpers of Util (the number helpers have their own tests).
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "maths_fixture.hpp"
#include "rt/art/bundle.hpp"

namespace {

// Runs the static helpers of Util against the global state they read and write: the picture, sex,
// snapshot and screen mode in GlobalData, the application's class space, and the fixture's mainUI
// container. Where art is needed, a test builds a small bundle in memory, adds it to the class
// space and then looks symbols up by name. GlobalData outlives a test, so the user picture is
// reset and the screen mode toggled back before their tests end.
class UtilTest : public mbase::MathsTest {};

// Keeps the bound argument of every call, so that the number and order of deliveries compare as
// one list.
struct Counter {
  void onHit(rt::Event&, int k) { hits.push_back(k); }
  std::vector<int> hits;
};

TEST_F(UtilTest, DelegateBindsItsArgumentsAndIsBookedOnce) {
  Counter c;
  rt::EventDispatcher target;
  // Every call builds a new listener, so the dispatcher has to recognise a repeat by object,
  // method and bound arguments. The second 7 adds nothing, while 8 counts as a separate listener.
  target.addEventListener("x", Util::delegate(&c, &Counter::onHit, 7));
  target.addEventListener("x", Util::delegate(&c, &Counter::onHit, 7));
  target.addEventListener("x", Util::delegate(&c, &Counter::onHit, 8));
  target.dispatch("x");
  EXPECT_EQ(c.hits, (std::vector<int>{7, 8}));
  // A freshly built delegate equal to the booked one is enough to remove it; the next dispatch
  // then appends a single 8.
  target.removeEventListener("x", Util::delegate(&c, &Counter::onHit, 7));
  target.dispatch("x");
  EXPECT_EQ(c.hits, (std::vector<int>{7, 8, 8}));
}

TEST_F(UtilTest, PhotosIsAStagePictureOverWhiteInTheObjectsOwnCoordinates) {
  auto box = rt::make<rt::Sprite>();
  box->graphics().beginFill(0xFF0000);
  box->graphics().drawRect(0, 0, 10, 10);
  box->setX(500);  // its own position is not applied
  auto picture = Util::photos(*box)->bitmapData();
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 800);
  // The index is y * width + x. Point (5, 5) lies inside the square; (505, 5) would be red if x =
  // 500 had been applied, and shows the white ground instead.
  EXPECT_EQ(picture->pixels[5 * 1280 + 5], 0xFFFF0000u);
  EXPECT_EQ(picture->pixels[5 * 1280 + 505], 0xFFFFFFFFu);
}

TEST_F(UtilTest, FrameFromLabelAndNamedClasses) {
  auto bytes = mbase::bundleBytes(
      "<bundle fps=\"24\"><symbol name=\"Lib_Lab\"><frame n=\"1\"><stop/></frame><frame n=\"4\" label=\"right\"/>"
      "<frame n=\"6\" label=\"rightOver\"/></symbol><main><place symbol=\"Lib_Lab\" name=\"lab\"/><stop/></main></bundle>");
  auto bundle = rt::art::Bundle::load(bytes).bundle;
  rt::ClassSpace::application().add(bundle);
  auto clip = bundle->createClip("Lib_Lab");
  // Labels match as a whole: "right" gives frame 4 although "rightOver" starts with it. Frames
  // count from 1, so -1 cannot be mistaken for one.
  EXPECT_EQ(Util::getFrameFromLable(*clip, "right"), 4);
  EXPECT_EQ(Util::getFrameFromLable(*clip, "rightOver"), 6);
  EXPECT_EQ(Util::getFrameFromLable(*clip, "wrong"), -1);
  auto main = bundle->createMain();
  EXPECT_NE(Util::getClass("Lib_Lab", main.get()), nullptr);
  EXPECT_EQ(Util::getClass("Lib_Nothing", main.get()), nullptr);
  EXPECT_EQ(Util::getClass("Lib_Lab"), nullptr);  // nothing to look it up from
}

TEST_F(UtilTest, HeadIsThePictureOrTheDefaultOfTheSex) {
  auto bytes = mbase::bundleBytes(
      "<bundle fps=\"24\"><symbol name=\"Lib_HeadGirl\"><rect x=\"0\" y=\"0\" w=\"1\" h=\"1\" fill=\"red\"/></symbol>"
      "<symbol name=\"Lib_HeadBoy\"><rect x=\"0\" y=\"0\" w=\"2\" h=\"2\" fill=\"blue\"/></symbol><main/></bundle>");
  auto heads = rt::art::Bundle::load(bytes).bundle;  // the class space only refers to it
  rt::ClassSpace::application().add(heads);
  // The two default heads differ in width, 1 for the girl and 2 for the boy, so the width tells
  // which one came back; -1 stands for null.
  auto width = [](const std::shared_ptr<rt::DisplayObject>& o) { return o ? o->width() : -1.0; };
  GlobalData::UserFace.reset();
  GlobalData::userSex = 0;
  EXPECT_EQ(width(Util::getHead()), 1);
  GlobalData::userSex = 1;
  EXPECT_EQ(width(Util::getHead()), 2);
  // An argument overrides userSex, which is still 1 here; the value 5 gives the boy like 1 does.
  EXPECT_EQ(width(Util::getHead(0)), 1);
  EXPECT_EQ(width(Util::getHead(5)), 2);
  GlobalData::UserFace = std::make_shared<const rt::PixelBuffer>(30, 20, 0xFF00FF00u);
  // The picture wins over the default of the sex, and its width of 30 comes from the 30x20 buffer.
  EXPECT_EQ(width(Util::getHead()), 30);
  GlobalData::UserFace.reset();
}

TEST_F(UtilTest, SnapshotIsClearedOnlyWhenShownOnTheRootContainer) {
  auto snap = rt::make<rt::Bitmap>();
  GlobalData::backgroundBitmap = snap;
  // The snapshot has no parent yet, so the call must leave the global pointing at it.
  Util::clearGlobalBitmap();
  EXPECT_EQ(GlobalData::backgroundBitmap, snap);
  mainUI->addChild(snap);
  Util::clearGlobalBitmap();
  EXPECT_EQ(GlobalData::backgroundBitmap, nullptr);
  EXPECT_EQ(snap->parent(), nullptr);
}

TEST_F(UtilTest, AddAndRemoveChildTolerateNullsAndStrangers) {
  auto a = rt::make<rt::Sprite>(), b = rt::make<rt::Sprite>(), other = rt::make<rt::Sprite>();
  Util::myAddChild(nullptr, a);
  Util::myAddChild(mainUI, nullptr);
  Util::myAddChild(mainUI, a);
  // Index 0 puts b below a, which was added first.
  Util::myAddChild(mainUI, b, 0);
  EXPECT_EQ(mainUI->getChildAt(0), b);
  // The container is not the parent of a, so a must stay where it is.
  Util::myRemoveChild(other, a);
  EXPECT_EQ(a->parent(), mainUI.get());
  Util::myRemoveChild(mainUI, a);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(UtilTest, HostCallsAnswerNothingAndDisplayStateSwitchesTheMode) {
  EXPECT_FALSE(Util::call("getOSVersion").has_value());
  EXPECT_EQ(Util::getClientType(), "unknow");
  // The starting mode is read rather than assumed, because it is global; two switches must lead
  // back to it.
  const bool mode = GlobalData::ScreenMode;
  Util::changeDisplayState();
  EXPECT_EQ(GlobalData::ScreenMode, !mode);
  Util::changeDisplayState();
  EXPECT_EQ(GlobalData::ScreenMode, mode);
}

TEST_F(UtilTest, VersionQueryFollowsThePathParts) {
  pugi::xml_document doc;
  doc.load_string("<v><sxmodule ver=\"3\"><A_2d><map_ART ver=\"7\"/></A_2d></sxmodule></v>");
  auto root = doc.child("v");
  // The versions met along the path are joined: sxmodule gives 3, "2d" matches A_2d (an XML name
  // cannot start with a digit) and adds nothing, "map.art" matches map_ART and gives 7, hence
  // "?37".
  EXPECT_EQ(Util::getVer({"sxmodule", "2d", "map.art"}, 0, root), "?37");
  // No element matches x.art, so the version gathered up to there is kept.
  EXPECT_EQ(Util::getVer({"sxmodule", "x.art"}, 0, root), "?3");
  EXPECT_EQ(Util::getVer({"other"}, 0, root), "");
  EXPECT_EQ(Util::getVer({"sxmodule"}, 0, {}), "");
}

}  // namespace
