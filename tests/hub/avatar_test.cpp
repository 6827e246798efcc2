// The avatar editor: the work area's fit, zoom, turn and drag rules with the preview's pixels, the
// multipart body of the save, and the whole road from the hub's avatar through the desktop chooser
// to the embedded service and back to the hub.
#include <cmath>
#include <fstream>

#include <pugixml.hpp>

#include "avatar/view/MainPicture.hpp"
#include "avatar/view/Slider.hpp"
#include "avatar/view/SubPicture.hpp"
#include "com/core/HttpUpload.hpp"
#include "com/module/boot/HeadCamera.hpp"
#include "com/module/boot/HeadManager.hpp"
#include "parents_fixture.hpp"
#include "rt/host/file_chooser.hpp"
#include "rt/media/image_codec.hpp"

namespace hubtest {
namespace {

// A picture in four quadrants: red, green / blue, black.
std::shared_ptr<const rt::PixelBuffer> quadrants(int w, int h) {
  // The four colours have no symmetry, so a turn or a mirroring shows in the order of the corners.
  // The halves meet at w / 2 and h / 2.
  auto p = std::make_shared<rt::PixelBuffer>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->at(x, y) = y < h / 2 ? (x < w / 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < w / 2 ? 0xFF0000FFu : 0xFF000000u);
  return p;
}

// The colour a pixel is nearest to, of the four.
char tone(uint32_t p) {
  // The wide limits leave room for what resampling and lossy encoding do to a colour. A blend of
  // two quadrants gives '?', so samples are taken away from the seams. Alpha is not looked at.
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  if (r > 200 && g < 60 && b < 60) return 'R';
  if (g > 200 && r < 60 && b < 60) return 'G';
  if (b > 200 && r < 60 && g < 60) return 'B';
  if (r < 60 && g < 60 && b < 60) return 'K';
  if (r > 230 && g > 230 && b > 230) return 'W';
  return '?';
}

TEST(AvatarWorkArea, FitZoomAndMinimumFollowThePictureSize) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  // The area is 350 px square with a 200 px frame in its middle, hence the frame's x of 75. The
  // fit brings the shorter side down to 350 but never enlarges: 350 / 500 = 0.7, and 1 for the
  // smaller pictures. The position centres the result: (350 - 700) / 2 = -175. The minimum still
  // covers the frame: 200 / 500 = 0.4, or 200 / 100 = 2 for the small picture, which is held at 2
  // in both steps tried.
  const struct {
    int w, h;
    double fit, x, y, minimum;
    bool small;
    std::vector<std::pair<int, double>> steps;  // zoom step -> scale
  } cases[] = {
      {1000, 500, 0.7, -175, 0, 0.4, false, {{5, 1.0}, {8, 1.18}, {0, 0.7}}},
      {400, 300, 1, -25, 25, 2.0 / 3, false, {{8, 0.8}, {5, 0.875}}},
      {300, 300, 1, 25, 25, 2.0 / 3, false, {{5, 350.0 / 300}}},
      {150, 100, 1, 100, 125, 2, true, {{1, 2}, {0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto area = rt::make<MainPicture>(nullptr);
    area->importBitmapData(std::make_shared<rt::PixelBuffer>(c.w, c.h, 0xFF808080u));
    EXPECT_NEAR(area->_initObjScaleX, c.fit, 1e-9);
    EXPECT_NEAR(area->_displayObj->x(), c.x, 1e-9);
    EXPECT_NEAR(area->_displayObj->y(), c.y, 1e-9);
    EXPECT_NEAR(area->minScale(), c.minimum, 1e-9);
    EXPECT_EQ(area->pictureIsSmall, c.small);
    EXPECT_EQ(area->_finder->x(), 75);
    EXPECT_EQ(area->_finder->frameWidth(), 200);
    // For the 1000 x 500 picture each step adds a fifth of the way from the fit to full size: 0.7
    // + 5 * 0.2 * 0.3 = 1.0 at step 5, and 1.18 at step 8. The 400 x 300 picture is 350 px wide at
    // step 5, 350 / 400 = 0.875.
    for (auto [step, scale] : c.steps) {
      area->zoom(step);
      EXPECT_NEAR(area->_displayObj->scaleX(), scale, 1e-9) << "step " << step;
      EXPECT_NEAR(area->_displayObj->scaleY(), scale, 1e-9) << "step " << step;
    }
  }
}

TEST(AvatarWorkArea, AQuarterTurnResamplesAtTheShownSizeAndTurnsThePreviewClockwise) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  auto area = rt::make<MainPicture>(nullptr);
  EXPECT_TRUE(area->isBlank());
  EXPECT_EQ(tone(area->catchBitmapData(200, 200).at(100, 100)), 'W') << "a crop before any picture is white";

  area->importBitmapData(quadrants(1000, 500));
  // Shown 700 x 350 at (-175, 0); the frame at (75, 75) covers shown x 250..450: source x 357..643.
  rt::PixelBuffer crop = area->catchBitmapData(200, 200);
  ASSERT_EQ(crop.width, 200);
  EXPECT_EQ(std::string({tone(crop.at(20, 20)), tone(crop.at(180, 20)), tone(crop.at(20, 180)), tone(crop.at(180, 180))}),
            "RGBK");
  // Sampled four pixels to each side of the middle, since resampling may blend the colours right
  // at the seam.
  EXPECT_EQ(std::string({tone(crop.at(96, 50)), tone(crop.at(104, 50))}), "RG") << "the halves meet at the crop's middle";

  // The turn bakes the shown size into the source: 1000 x 500 shown at 0.7 is 700 x 350, which
  // turned is 350 x 700.
  area->onRotation();
  ASSERT_TRUE(area->source());
  EXPECT_EQ(area->source()->width, 350);
  EXPECT_EQ(area->source()->height, 700);
  EXPECT_EQ(std::string({tone(area->source()->at(5, 5)), tone(area->source()->at(344, 5)),
                         tone(area->source()->at(5, 694)), tone(area->source()->at(344, 694))}),
            "BRKG")
      << "clockwise: the top-left corner goes to the top right";
  // The shorter side is now exactly the area's 350, so the fit is 1 and the steps have no distance
  // left to cover.
  EXPECT_EQ(area->_initObjScaleX, 1);
  for (int step = 0; step <= 8; ++step) {
    area->zoom(step);
    EXPECT_EQ(area->_displayObj->scaleX(), 1) << "step " << step;
  }
  EXPECT_FALSE(area->isBlank());
}

TEST(AvatarWorkArea, DraggingTheFrameStaysInTheAreaAndCarriesThePicture) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  auto stage = std::make_shared<rt::Stage>(1280, 800);
  stage->attach(loop);
  auto area = rt::make<MainPicture>(nullptr);
  stage->addChild(area);
  area->importBitmapData(quadrants(1000, 500));  // shown 700 x 350 at (-175, 0)
  int snaps = 0;
  area->addEventListener("snappicture", rt::Listener::keyed(&snaps, "count", [&](rt::Event&) { ++snaps; }));

  // Pressed on a pane left of the frame, dragged far to the right and down: held at x 150, y 150.
  stage->pointerDown(40, 175);
  EXPECT_TRUE(area->dragging()) << "the panes take the press like the frame";
  stage->pointerMove(900, 700);
  // The pointer moves by 860 and 525, but the frame stops where its far edge meets the area's: 350
  // - 200 = 150.
  EXPECT_EQ(area->_finder->x(), 150);
  EXPECT_EQ(area->_finder->y(), 150);
  // The picture moves against the frame so that its far parts can be reached: 350 - 700 = -350 is
  // as far as it goes without a gap. Its height equals the area's, so y cannot move.
  EXPECT_EQ(area->_displayObj->x(), -350) << "the picture's right edge meets the area's";
  EXPECT_EQ(area->_displayObj->y(), 0);
  stage->pointerUp(900, 700);
  EXPECT_FALSE(area->dragging());
  // A whole drag, from press to release, has sent one snappicture.
  EXPECT_EQ(snaps, 1);
  const rt::PixelBuffer right = area->catchBitmapData(200, 200);
  // The frame now covers shown x 500 to 700 and y 150 to 350. Crop row 20 is shown y 170, source y
  // 243, just above the middle at 250, so green; row 180 is source y 471, so black.
  EXPECT_EQ(std::string({tone(right.at(20, 20)), tone(right.at(180, 180))}), "GK");

  // Far to the left: x 0, the picture's left edge at the area's.
  stage->pointerDown(200, 200);
  stage->pointerMove(-500, 200);
  EXPECT_EQ(area->_finder->x(), 0);
  EXPECT_EQ(area->_displayObj->x(), 0);
  stage->pointerUp(-500, 200);
  stage->detach();

  // A small picture's frame does not move.
  auto small = rt::make<MainPicture>(nullptr);
  // 150 x 100 counts as small. The press is sent straight to the frame, as this area is on no
  // stage that could find the target.
  small->importBitmapData(std::make_shared<rt::PixelBuffer>(150, 100, 0xFF808080u));
  rt::MouseEvent press(rt::events::kMouseDown);
  small->_finder->dispatchEvent(press);
  EXPECT_FALSE(small->dragging());
}

TEST(AvatarUpload, TheBodyIsTheFormTheAvatarHostReads) {
  // Nothing is sent: the test looks at the request as it was built.
  HttpUpload upload("http://127.0.0.1:1/upface.ashx");
  upload.writeBin("txtfile", "face77.jpg", HttpUpload::Type_JPG, {0xFF, 0xD8, 0x00, 0xFF, 0xD9});
  upload.writeVariable("uid", "77");
  // Asking for the request also closes the body with the final separator, so all parts have to be
  // written before this.
  const rt::net::HttpRequest& request = upload.request();
  const std::string sep = "gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";
  EXPECT_EQ(request.contentType, "multipart/form-data; boundary=----------" + sep);
  EXPECT_EQ(request.method, "POST");
  // In multipart form data a separator line is the declared boundary with two more dashes in
  // front: ten in the header, twelve here. The last one also ends in two dashes.
  EXPECT_EQ(request.body, "\r\n------------" + sep +
                              "\r\nContent-Disposition: form-data; name=\"txtfile\"; filename=\"face77.jpg\"\r\n"
                              "Content-Type: image/jpeg\r\n\r\n" +
                              std::string("\xFF\xD8\x00\xFF\xD9", 5) + "\r\n------------" + sep +
                              "\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n77\r\n------------" + sep + "--");
  const std::string body = request.body;
  // The body was already closed by the request call above, so another end is refused and must
  // leave the bytes as they are.
  EXPECT_THROW(upload.writeHttpEnd(), std::logic_error);
  EXPECT_EQ(upload.request().body, body) << "a second end changes nothing";

  // The second constructor argument replaces the built-in separator in both the header and the
  // body.
  HttpUpload other("http://127.0.0.1:1/x", "abc");
  other.writeVariable("a", "b");
  EXPECT_EQ(other.request().body, "\r\n------------abc\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nb\r\n------------abc--");
  EXPECT_EQ(other.request().contentType, "multipart/form-data; boundary=----------abc");
}

// ---- the whole road ----------------------------------------------------------------------------

// The chooser the tests put in place of the desktop's: answers with the next file of its list
// (none: cancelled) on a later tick.
class ScriptedChooser : public rt::FileChooser {
 public:
  // Used up from the front, one for each opening. An empty optional stands for a cancelled choice,
  // and so does an empty list.
  std::vector<std::optional<std::filesystem::path>> answers;
  int opened = 0;
  bool available() const override { return true; }
  void open(const std::string&, const rt::FileFilter& filter, Done done) override {
    ++opened;
    patterns = filter.patterns;
    std::optional<std::filesystem::path> answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.erase(answers.begin());
    }
    // Answering later lets open return before its callback runs, so the caller is not re-entered.
    // The lambda copies both values because the locals are gone by then. It needs a current loop
    // that is being pumped.
    rt::Loop::current().defer([done, answer] { done(answer); });
  }
  // The patterns of the latest opening, kept so that a test can see which file types were offered.
  std::vector<std::string> patterns;
};

// Puts the editor in front of the embedded service with a scripted chooser, and offers each user
// action, opening, picking and saving, as one call that also pumps the loop until its effect is
// there.
class AvatarTest : public ParentsTest {
 protected:
  void SetUp() override {
    // The base goes first: it provides the service whose address is used below.
    ParentsTest::SetUp();
    // The upload goes straight to the service: the recording proxy forwards only plain bodies.
    rt::Settings s = rt::Settings::global();
    s.set(AppPlatform::kAvatarHost, service_->baseUrl());
    rt::Settings::setGlobal(s);
    GlobalData::avatarHost = service_->baseUrl();
    GlobalData::init();
    chooser_ = std::make_shared<ScriptedChooser>();
    rt::FileChooser::setGlobal(chooser_);
    // Runs the guarded action at once, so no test has to get past the gate.
    HubHooks::swipeGate = [](HubHooks::Action a) { a(); };
  }
  // Chooser and gate are global and would carry over into other tests, so both are put back before
  // the base is taken down.
  void TearDown() override {
    rt::FileChooser::setGlobal(nullptr);
    HubHooks::swipeGate = openSwipeGate;
    ParentsTest::TearDown();
  }
  std::filesystem::path writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto path = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Waits in two steps, as the manager is on the root before its editor is loaded. It returns null
  // on failure, because ASSERT cannot be used in a function with a result, so callers check the
  // pointer themselves.
  std::shared_ptr<HeadCamera> openEditorFromHub() {
    openHub();
    click(art("UserHead"));
    auto host = waitFor<HeadManager>();
    EXPECT_TRUE(host);
    if (!host) return nullptr;
    EXPECT_TRUE(pumpUntil([&] { return host->editor() != nullptr; }));
    return host->editor();
  }
  std::string note(const std::shared_ptr<HeadCamera>& editor) { return text(editor->panel(), "tip")->text(); }
  void pick(const std::shared_ptr<HeadCamera>& editor, std::optional<std::filesystem::path> file) {
    // The answer has to be in the list before the click, as the chooser takes it when it opens.
    // Pumping afterwards lets the deferred callback arrive.
    chooser_->answers.push_back(std::move(file));
    click(find(editor->panel(), "btnUpLoad"));
    pumpFor(5);
  }
  void save(const std::shared_ptr<HeadCamera>& editor) {
    click(find(editor->panel(), "btnSave"));
    // Waits for the upload to end, whatever its outcome; the note tells success from failure. A
    // save turned down without an upload passes as well.
    EXPECT_TRUE(pumpUntil([&] { return !editor->uploading(); }));
  }
  std::shared_ptr<ScriptedChooser> chooser_;
};

TEST_F(AvatarTest, APickedPhotoIsSavedAsTheAccountsAvatarAndTheHubShowsIt) {
  const long long uid = signIn();
  auto editor = openEditorFromHub();
  ASSERT_TRUE(editor);
  EXPECT_EQ(note(editor), "配置文件成功!");
  // With no picture chosen, the save ends in a note asking for one.
  save(editor);
  EXPECT_EQ(note(editor), "请先上传图片!");

  pick(editor, std::nullopt);
  EXPECT_EQ(note(editor), "取消选择文件！");
  EXPECT_TRUE(editor->picture()->isBlank());
  // The extension passes the filter but the content does not decode, so the editor reports it and
  // the work area stays blank.
  pick(editor, writeFile("broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}));
  EXPECT_EQ(note(editor), "上传的文件不是图片!");
  EXPECT_TRUE(editor->picture()->isBlank());
  EXPECT_NE(std::find(chooser_->patterns.begin(), chooser_->patterns.end(), "*.png"), chooser_->patterns.end());

  const auto photo = quadrants(1000, 500);
  pick(editor, writeFile("photo.png", rt::encodePng(*photo)));
  EXPECT_EQ(note(editor), "请选择合适区域后点击'保存'按钮");
  ASSERT_FALSE(editor->picture()->isBlank());
  EXPECT_EQ(editor->picture()->source()->width, 1000);
  auto preview = editor->preview()->bitmapData();
  ASSERT_TRUE(preview);
  // The preview shows the frame's part from the picture's middle, where all four quadrants meet.
  EXPECT_EQ(std::string({tone(preview->at(20, 20)), tone(preview->at(180, 180))}), "RK");

  // Three steps in; then at most eight.
  for (int k = 0; k < 3; ++k) click(find(editor->panel(), "btnBig"));
  EXPECT_EQ(editor->slider()->value(), 3);
  EXPECT_NEAR(editor->picture()->_displayObj->scaleX(), 0.7 + 3 * 0.2 * 0.3, 1e-9);
  // Nine more clicks on top of 3 would make 12; the slider stops at 8.
  for (int k = 0; k < 9; ++k) click(find(editor->panel(), "btnBig"));
  EXPECT_EQ(editor->slider()->value(), 8);
  click(find(editor->panel(), "btnSmall"));
  EXPECT_EQ(editor->slider()->value(), 7);
  // The slider's thumb dragged to step 4 zooms there when it is let go.
  {
    auto thumb = find(editor->slider()->art(), "thumb");
    ASSERT_TRUE(thumb);
    // The pointer works in stage coordinates while the thumb's place is relative to its parent, so
    // both ends of the drag are converted.
    const rt::Point from = thumb->parent()->localToGlobal({thumb->x(), thumb->y()});
    // Let go 3 units beside the mark of step 4, so the slider has to settle on the nearest step.
    const rt::Point to = thumb->parent()->localToGlobal({editor->slider()->thumbXFor(4) + 3, thumb->y()});
    stage_->pointerDown(from.x, from.y);
    stage_->pointerMove(to.x, to.y);
    EXPECT_EQ(editor->slider()->value(), 7) << "no change before the release";
    stage_->pointerUp(to.x, to.y);
    EXPECT_EQ(editor->slider()->value(), 4);
    EXPECT_NEAR(editor->picture()->_displayObj->scaleX(), 0.7 + 4 * 0.2 * 0.3, 1e-9);
    // Back up from 4 to 7, so that the turn below happens at a scale of 0.7 + 7 * 0.2 * 0.3 =
    // 1.12.
    click(find(editor->panel(), "btnBig"));
    click(find(editor->panel(), "btnBig"));
    click(find(editor->panel(), "btnBig"));
    EXPECT_EQ(editor->slider()->value(), 7);
  }
  click(find(editor->panel(), "btnrotation"));
  EXPECT_EQ(editor->slider()->value(), 0) << "a turn fits again";
  // The width of 1000 at 1.12 becomes the height after the quarter turn.
  EXPECT_EQ(editor->picture()->source()->height, 1120) << "turned at the shown size, 1.12 at step 7";

  save(editor);
  EXPECT_EQ(note(editor), "头像保存成功!");
  ASSERT_FALSE(GlobalData::Url_Face.empty());
  EXPECT_EQ(GlobalData::urlFace, GlobalData::Url_Face) << "the module menu's copy of the address";
  const auto stored = service_->core().store().face(uid);
  ASSERT_TRUE(stored);
  // The span does not own its bytes; they belong to the stored value above, which outlives the
  // decoding.
  const rt::ImageResult decoded = rt::decodeImage(std::span(reinterpret_cast<const uint8_t*>(stored->data()), stored->size()));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.pixels.width, 200);
  EXPECT_EQ(decoded.pixels.height, 200);
  const rt::PixelBuffer crop = editor->picture()->catchBitmapData(200, 200);
  // Tones are compared and not exact pixels, since the stored picture has been through an encoder
  // and back.
  EXPECT_EQ(tone(decoded.pixels.at(30, 30)), tone(crop.at(30, 30)));
  EXPECT_EQ(tone(decoded.pixels.at(170, 170)), tone(crop.at(170, 170)));

  click(find(editor->panel(), "btnExit"));
  EXPECT_FALSE(onRoot<HeadManager>());
  // The casts pass null along, so an unexpected tree ends in a failed ASSERT and not in a crash.
  auto head = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art("UserHead"));
  auto mc = head ? head->getChild<rt::DisplayObjectContainer>("mc") : nullptr;
  ASSERT_TRUE(mc);
  ASSERT_GE(mc->numChildren(), 2);
  // The new picture's holder is the last child, on top of the art that was there before, with the
  // bitmap as its first child.
  auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(mc->getChildAt(mc->numChildren() - 1));
  auto bitmap = holder ? std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(0)) : nullptr;
  ASSERT_TRUE(bitmap) << "the hub shows the new picture";
  // Exact equality is asked for here: the hub shows the cropped pixels themselves, not a decoded
  // copy.
  EXPECT_EQ(bitmap->bitmapData()->pixels, crop.pixels);

  // A second opening in the run loads nothing: the editor is there at once.
  click(art("UserHead"));
  // Looks at the root without pumping the loop, so an editor that still had to load would be
  // missing.
  auto again = onRoot<HeadManager>();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->editor()) << "the editor's art is kept for the run";
  EXPECT_EQ(again->pendingItems(), 0);
}

TEST_F(AvatarTest, ARefusedSaveIsNotReportedAsSuccessAndKeepsTheOldAvatar) {
  const long long uid = signIn();
  auto editor = openEditorFromHub();
  ASSERT_TRUE(editor);
  pick(editor, writeFile("photo.png", rt::encodePng(*quadrants(400, 300))));
  // The address and the picture are noted before the failed save, to show afterwards that neither
  // was replaced.
  const std::string faceBefore = GlobalData::Url_Face;
  const auto pictureBefore = GlobalData::UserFace;
  const std::string session = GlobalData::UserSession;
  // A wrong session makes the service refuse the save, while the editor and its picture are in
  // order.
  GlobalData::UserSession = "not-the-session";
  save(editor);
  // rfind from position 0 gives 0 when the note begins with this text, so a reason may follow it.
  EXPECT_EQ(note(editor).rfind("头像保存失败", 0), 0u) << note(editor);
  EXPECT_EQ(GlobalData::Url_Face, faceBefore);
  EXPECT_EQ(GlobalData::UserFace, pictureBefore);
  EXPECT_FALSE(service_->core().store().face(uid));

  // The button works again and the next save goes through.
  GlobalData::UserSession = session;
  // Nothing is picked again: the picture from before the refusal is still in the editor and is the
  // one saved.
  save(editor);
  EXPECT_EQ(note(editor), "头像保存成功!");
  EXPECT_TRUE(service_->core().store().face(uid));
}

TEST(FileChooser, FallbackProgramsGetOneArgumentEachAndPortalUrisBecomePaths) {
  // Each entry is one argument of the program, so the spaces between the patterns stay inside it
  // and need no quoting.
  const rt::FileFilter filter{"Image", {"*.jpg", "*.png"}};
  EXPECT_EQ(rt::chooser::zenityArgs("选择图片", filter),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=选择图片", "--file-filter=Image | *.jpg *.png"}));
  EXPECT_EQ(rt::chooser::kdialogArgs("t", filter),
            (std::vector<std::string>{"kdialog", "--title", "t", "--getopenfilename", ".", "Image (*.jpg *.png)"}));
  // Escapes are decoded byte by byte: %20 is a space, and the three bytes E5 9B BE are one UTF-8
  // character.
  EXPECT_EQ(rt::chooser::pathOfFileUri("file:///home/a%20b/%E5%9B%BE.png"), std::filesystem::path("/home/a b/图.png"));
  // Refused are a file on a named host, another scheme, and an encoded zero byte, at which C calls
  // would cut the path short.
  EXPECT_FALSE(rt::chooser::pathOfFileUri("file://host/x.png"));
  EXPECT_FALSE(rt::chooser::pathOfFileUri("https://x/y.png"));
  EXPECT_FALSE(rt::chooser::pathOfFileUri("file:///a%00b"));
}

}  // namespace
}  // namespace hubtest
