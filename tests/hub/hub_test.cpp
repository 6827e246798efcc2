// The hub against the local service: notices, info art, avatar, banner, module visits, closing.
#include "hub/hub_fixture.hpp"

#include "com/event/UIEvent.hpp"
#include "com/module/boot/loginUI.hpp"
#include "rt/core/pixels.hpp"
#include "rt/media/image_codec.hpp"

namespace hubtest {
namespace {

// Expected texts in the order the hub turns them over. The tests use an index into this array to
// tell which notice is on screen, so the order matters.
const char* const kNotices[] = {"欢迎来到数学乐园,每天学一课,天天有进步!", "学完一课就能得到一份礼物,快去礼物册看看吧!",
                                "小朋友,学习一会儿记得让眼睛休息一下哦!"};

TEST_F(HubTest, ShowsNoticesInfoArtAvatarAndRotatesNoticesAroundModuleVisits) {
  login();
  auto hub = openHub();
  EXPECT_EQ(GlobalData::Messages.size(), 3u);
  EXPECT_EQ(notice(), kNotices[0]);
  ASSERT_TRUE(hub->infoArt());  // the service names info_ad, signed: verified and shown on top
  EXPECT_EQ(hub->mcMap->getChildIndex(hub->infoArt().get()), hub->mcMap->numChildren() - 1);
  EXPECT_EQ(textOf("mcWelcome"), "您好:宝宝");
  EXPECT_FALSE(visibleOf("btnNewVer"));  // the service offers 1.1
  auto head = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art("UserHead"));
  auto mc = head ? head->getChild<rt::DisplayObjectContainer>("mc") : nullptr;
  ASSERT_TRUE(mc);
  ASSERT_EQ(mc->numChildren(), 2);  // the frame and the default girl's head
  EXPECT_NEAR(mc->getChildAt(1)->width(), mc->getChildAt(0)->width(), 0.5);
  EXPECT_EQ(hub->loader().size(), 0u);  // every reply and bundle taken out of the queue

  loop_.advance(15000);
  EXPECT_EQ(notice(), kNotices[1]);
  loop_.advance(15000);
  EXPECT_EQ(notice(), kNotices[2]);
  loop_.advance(15000);
  EXPECT_EQ(notice(), kNotices[0]);

  // A module visit hides the hub; the rotation waits and goes on at once on return.
  auto module = rt::make<rt::Sprite>();
  int made = 0;
  // The hook hands the hub a bare sprite as its module and counts the calls. The test keeps the
  // same pointer, so it can later send the exit event from the module itself.
  HubHooks::mathsModuleFactory = [&] { ++made; return module; };
  click(art("btnmain"));
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(hub->shown());
  EXPECT_EQ(module->parent(), root_.get());
  // Four whole periods of 15000 pass while the hub is hidden. The notice must not move, and the
  // missed turns are not made up for: on return it goes one step, from 0 to 1.
  loop_.advance(60000);
  EXPECT_EQ(notice(), kNotices[0]);
  UIEvent leave(UIEvent::GEXIT);
  module->dispatchEvent(leave);
  EXPECT_TRUE(hub->shown());
  EXPECT_EQ(module->parent(), nullptr);
  EXPECT_EQ(notice(), kNotices[1]);
  loop_.advance(14000);
  EXPECT_EQ(notice(), kNotices[1]);  // the timer restarted on show
  loop_.advance(1000);
  EXPECT_EQ(notice(), kNotices[2]);
}

// The avatar: a picture from the avatar address when it arrives, else the default head for good.
TEST_F(HubTest, AvatarIsThePictureThatArrivedOrTheDefaultHead) {
  const long long uid = login();
  // The service gets a 40 by 30 JPEG for this account, turned into a string by a lambda called on
  // the spot. The decoded picture is checked against that width at the end.
  service_->core().store().setFace(uid, [] {
    auto bytes = rt::encodeJpeg(rt::PixelBuffer(40, 30, 0xFF3366CCu));
    return std::string(bytes.begin(), bytes.end());
  }());
  struct Case {
    std::string face;
    bool picture;
  };
  const std::string faces = service_->baseUrl() + "/faces/";
  for (const Case& c : {Case{faces + std::to_string(uid) + ".jpg", true}, Case{faces + "999999.jpg", false},
                        Case{"https://elsewhere.example/faces/1.jpg", false}, Case{"file:///etc/passwd", false}}) {
    // Both globals outlive a hub. A failed round empties Url_Face and a good one fills UserFace,
    // so they are set afresh to keep one round's result out of the next.
    GlobalData::Url_Face = c.face;
    GlobalData::UserFace.reset();
    auto hub = openHub();
    auto head = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art("UserHead"));
    auto mc = head ? head->getChild<rt::DisplayObjectContainer>("mc") : nullptr;
    ASSERT_TRUE(mc) << c.face;
    ASSERT_EQ(mc->numChildren(), 2) << c.face;
    auto noPhoto = head->getChildByName("mcNoPhoto");
    ASSERT_TRUE(noPhoto);
    EXPECT_EQ(noPhoto->visible(), !c.picture) << c.face;
    EXPECT_EQ(GlobalData::Url_Face.empty(), !c.picture) << c.face;  // a failed picture is given up for the login
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(mc->getChildAt(1));
    // An arrived picture is a container with a single Bitmap in it, which tells it from the
    // default head where the width cannot: both are fitted to the frame.
    const bool bitmap = holder && holder->numChildren() == 1 &&
                        std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(0)) != nullptr;
    EXPECT_EQ(bitmap, c.picture) << c.face;
    EXPECT_NEAR(mc->getChildAt(1)->width(), mc->getChildAt(0)->width(), 0.5) << c.face;
    if (c.picture) {
      ASSERT_TRUE(GlobalData::UserFace);
      EXPECT_EQ(GlobalData::UserFace->width, 40);
    }
    hub->Clear();
    hub_.reset();
  }
}

TEST_F(HubTest, InfoArtThatFailsVerificationOrLeadsElsewhereIsLeftOut) {
  struct Case {
    std::string file;
    bool shown;
  };
  login();
  const std::string site = GlobalData::WEBHOST + "appmsg/android/";
  // The first three are refused on different grounds. The last goes through the same steps and is
  // shown, which proves that the set-up itself does not keep art out.
  for (const Case& c : {Case{site + "info_forged.art", false}, Case{"https://elsewhere.example/info_ad.art", false},
                        Case{"ftp://127.0.0.1/info_ad.art", false}, Case{site + "info_ad.art", true}}) {
    GlobalData::ADarr = {AdItem{1.0, 2, "", c.file}};
    proxy_->forget();
    auto hub = openHub();
    EXPECT_EQ(hub->infoArt() != nullptr, c.shown) << c.file;
    EXPECT_EQ(notice(), kNotices[0]);  // the hub shows all the same
    hub->Clear();
    EXPECT_EQ(hub->mcMap->numChildren(), CacheModule::m_ClassMap->numChildren());
  }
  // SHOW other than 2: the default info art from the site root.
  GlobalData::ADarr = {AdItem{1.0, 1, "", site + "info_forged.art"}};
  EXPECT_EQ(ClassMap::infoArtAddress(GlobalData::ADarr[0]), site + "info_durudo.art");
  // The record still names the file refused in the loop, yet art appears: with SHOW 1 that name
  // plays no part.
  EXPECT_TRUE(openHub()->infoArt());
}

TEST_F(HubTest, BannerGrowsThenSettlesAndLeavesWithTheHub) {
  login("阳光幼儿园");
  auto hub = openHub();
  auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(hub->banner());
  ASSERT_TRUE(banner);
  EXPECT_FALSE(visibleOf("mcTitle"));
  auto yey = banner->getChild<rt::TextField>("txtYEY");
  ASSERT_TRUE(yey);
  EXPECT_EQ(yey->text(), "阳光幼儿园");
  const double w = banner->width(), h = banner->height();  // no frame has run yet
  loop_.advance(2100);
  EXPECT_DOUBLE_EQ(banner->scaleX(), 2.5);
  EXPECT_DOUBLE_EQ(banner->scaleY(), 3);
  // Growth is about the centre, so each edge moves out by half the added size: 0.75 w to the left
  // of 366 and h above 351. A banner 100 wide would stand at 291.
  EXPECT_NEAR(banner->x(), 366 - (2.5 * w - w) / 2, 0.01);
  EXPECT_NEAR(banner->y(), 351 - (3 * h - h) / 2, 0.01);
  loop_.advance(1300);
  EXPECT_DOUBLE_EQ(banner->scaleX(), 2.5);  // resting
  loop_.advance(2300);
  EXPECT_DOUBLE_EQ(banner->x(), 888);
  EXPECT_DOUBLE_EQ(banner->y(), 82);
  EXPECT_DOUBLE_EQ(banner->scaleX(), 1);
  EXPECT_DOUBLE_EQ(banner->alpha(), 1);

  // The next login without a school finds the shared hub art without the old banner.
  hub->Clear();
  EXPECT_EQ(banner->parent(), nullptr);
  login();
  auto next = openHub();
  EXPECT_FALSE(next->banner());
  auto title = next->mcMap->getChild<rt::MovieClip>("mcTitle");
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->visible());
  EXPECT_EQ(title->currentFrame(), 3);
  EXPECT_EQ(next->mcMap, hub->mcMap);  // loaded once per run
}

TEST_F(HubTest, GlobalCloseAndCloseButtonEndTheHubAndItsTimers) {
  login();
  auto hub = openHub();
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  EXPECT_FALSE(hub->shown());
  EXPECT_FALSE(hub->mHeartBeatTimer);
  // Forgetting comes after the close, so a HeartBeat found below would have to come from a timer
  // that survived it.
  proxy_->forget();
  // Two periods on the loop's clock would fire such a timer, and the pumping then gives its
  // request time to reach the proxy. The cast comes before the doubling, so the product is worked
  // out in 64 bits.
  loop_.advance(static_cast<int64_t>(ClassMap::kHeartBeatMs) * 2);
  pumpFor(50);
  EXPECT_TRUE(proxy_->seen("HeartBeat").empty());
  EXPECT_EQ(hub->bookedListeners(), 0u);

  // The close button ends a new hub and goes back to a login screen, a new one.
  const auto logins = [&] {
    // Counts the login screens that have their art. A count is compared, since a login screen
    // already on the root would pass a plain lookup.
    int n = 0;
    for (int k = 0; k < root_->numChildren(); ++k)
      if (auto login = std::dynamic_pointer_cast<loginUI>(root_->getChildAt(k)); login && login->art()) ++n;
    return n;
  };
  auto second = openHub();
  ASSERT_TRUE(second->shown());
  const int before = logins();
  click(art("btnClose"));
  EXPECT_FALSE(second->shown());
  EXPECT_FALSE(second->mHeartBeatTimer);
  EXPECT_TRUE(pumpUntil([&] { return logins() == before + 1; })) << "no login screen after the close button";
}

TEST_F(HubTest, AProfileOrAvatarScreenClosingAfterTheHubLeavesTheSharedArtAlone) {
  login();
  HubHooks::Action profileClosed, avatarClosed;
  // The hooks are static and outlive this test, so they are kept here and put back at the end.
  // Meanwhile they open no screen and just keep the action that a closing screen would call.
  const auto profileHook = HubHooks::openProfile;
  const auto avatarHook = HubHooks::openAvatarHost;
  HubHooks::openProfile = [&](HubHooks::Action a) { profileClosed = std::move(a); };
  HubHooks::openAvatarHost = [&](HubHooks::Action a) { avatarClosed = std::move(a); };
  auto hub = openHub();
  hub->YESInfo();
  hub->YESPhoto();
  ASSERT_TRUE(profileClosed && avatarClosed);
  auto head = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art("UserHead"));
  auto mc = head ? head->getChild<rt::DisplayObjectContainer>("mc") : nullptr;
  ASSERT_TRUE(mc && mc->numChildren() == 2);
  // A redraw puts in a new object, so comparing pointers shows it. Holding the old head also keeps
  // its address from being reused by the new one.
  const auto before = mc->getChildAt(1);
  avatarClosed();
  ASSERT_EQ(mc->numChildren(), 2);
  EXPECT_NE(mc->getChildAt(1), before) << "an open hub redraws its head";

  const auto redrawn = mc->getChildAt(1);
  hub->Clear();
  // Both screens close after their hub here. The map is shared with the next hub, so neither
  // callback may touch it any more.
  profileClosed();
  avatarClosed();
  ASSERT_EQ(mc->numChildren(), 2);
  EXPECT_EQ(mc->getChildAt(1), redrawn) << "a closed hub answered a late callback";
  HubHooks::openProfile = profileHook;
  HubHooks::openAvatarHost = avatarHook;
}

}  // namespace
}  // namespace hubtest
