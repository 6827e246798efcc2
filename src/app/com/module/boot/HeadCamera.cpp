/*
 * Runs the avatar editor from picking a picture to storing it on the server. A chosen file comes
 * back from the uploader as an event and goes into the work area, whose own events reset the
 * slider and refresh the preview. Saving puts the crop into GlobalData::UserFace at once and keeps
 * the former picture until the reply decides which one stays. A non-null m_httpUpload means a save
 * is under way, and both the save button and closing depend on it. initUI must run before the
 * handlers are used, and clear undoes it.
 */
#include "com/module/boot/HeadCamera.hpp"

#include <pugixml.hpp>

#include "avatar/controller/UploadControl.hpp"
#include "avatar/events/BitmapEvent.hpp"
#include "avatar/events/StageEvent.hpp"
#include "avatar/utils/BasicGeom.hpp"
#include "avatar/utils/Constants.hpp"
#include "avatar/utils/LocaleObject.hpp"
#include "avatar/view/FlashEffect.hpp"
#include "avatar/view/MainPicture.hpp"
#include "avatar/view/MessageBar.hpp"
#include "avatar/view/Slider.hpp"
#include "avatar/view/SubPicture.hpp"
#include "com/core/HttpUpload.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/display/display_events.hpp"
#include "rt/media/image_codec.hpp"
#include "rt/net/url.hpp"

namespace {

const LocaleObject& texts() { return LocaleObject::getInstance(); }
void note(const std::string& text) { MessageBar::getInstance().setNote(text); }

// Matched by position with the handlers array in initUI: a name added, removed or moved here needs
// the same change there.
constexpr const char* kClickControls[] = {"btnrotation", "btnUpLoad", "btnSave", "btnExit", "btnBig", "btnSmall"};

}  // namespace

HeadCamera::HeadCamera() = default;

HeadCamera::~HeadCamera() = default;

std::string HeadCamera::saveAddress() { return rt::net::joinUrl(GlobalData::avatarHost, Constants::SAVE_PATH); }

void HeadCamera::initUI(const std::shared_ptr<rt::MovieClip>& mc) {
  camera_bg = mc;
  if (!camera_bg) return;
  using H = void (HeadCamera::*)(rt::Event&);
  const H handlers[] = {&HeadCamera::onRotation, &HeadCamera::onSelectFile, &HeadCamera::onSavePhoto,
                        &HeadCamera::onCloseWnd, &HeadCamera::onbtnBig,     &HeadCamera::onbtnSmall};
  // A button missing from the art is skipped, so a panel without it still works with the others.
  for (size_t k = 0; k < std::size(kClickControls); ++k)
    if (auto b = camera_bg->getChild<rt::EventDispatcher>(kClickControls[k]))
      EventAdd(b, rt::events::kClick, rt::Listener::of(this, handlers[k]));

  auto sliderHolder = camera_bg->getChild<rt::MovieClip>("SliderMC");
  // The slider object is made even when its art is missing, because the zoom buttons keep the
  // current step in it.
  slider_ = std::make_shared<Slider>(sliderHolder ? sliderHolder->getChild<rt::MovieClip>("hs_size") : nullptr);
  slider_->setRange(0, MainPicture::kMaxStep, 1);
  slider_->setValue(0);
  // Attached after the starting value is set, so setting it can't reach onHssize before the work
  // area exists.
  EventAdd(slider_, Slider::CHANGE, rt::Listener::of(this, &HeadCamera::onHssize));
  addChild(camera_bg);

  // The message bar gets its panel before the first note below is written to it.
  MessageBar::getInstance().init(camera_bg);
  // onSavePhoto doesn't post to these addresses; it uses saveAddress().
  Constants::UPLOAD_URL = Constants::SAVE_URL = GlobalData::Url_HeadUpload + "?UID=" + GlobalData::UserOpenID;
  note(texts().config_success);

  // Without this holder there is no work area, and _mainPic stays null. The handlers that use it
  // test for that and do nothing.
  if (auto source = camera_bg->getChild<rt::DisplayObjectContainer>("img_source")) {
    _mainPic = rt::make<MainPicture>(camera_bg);
    EventAdd(_mainPic, StageEvent::BITMAP_UPDATE, rt::Listener::of(this, &HeadCamera::onBitmapUpdate));
    EventAdd(_mainPic, StageEvent::SNAP_PICTURE, rt::Listener::of(this, &HeadCamera::onSnap));
    source->addChild(_mainPic);
    _mask1 = BasicGeom::drawRect(0x000000, 1, 0, 0, MainPicture::kArea, MainPicture::kArea);
    source->addChild(_mask1);
    // The mask is a square of kArea by kArea, so a picture zoomed or moved past the work area is
    // cut off at its edge.
    _mainPic->setMask(_mask1);
    flash_ = rt::make<FlashEffect>(MainPicture::kArea, MainPicture::kArea * 0.75);
    source->addChild(flash_);
  }
  _subPic = rt::make<SubPicture>();
  if (auto look = camera_bg->getChild<rt::DisplayObjectContainer>("headLook"))
    if (auto mcHolder = look->getChild<rt::DisplayObjectContainer>("mc")) mcHolder->addChild(_subPic);
  if (_mainPic) {
    // Run once by hand to put the slider and the preview in their starting state before any
    // picture has been chosen.
    rt::Event e(StageEvent::BITMAP_UPDATE);
    onBitmapUpdate(e);
  }
  _uploader = std::make_shared<UploadControl>();
  // Listening starts before initData, so a picture delivered during that call isn't missed.
  EventAdd(_uploader, BitmapEvent::BITMAPDATA_UPDATE, rt::Listener::of(this, &HeadCamera::onPicture));
  _uploader->initData(camera_bg);
}

void HeadCamera::onBitmapUpdate(rt::Event&) {
  if (!_mainPic) return;
  // A new picture starts again at step 0. One flagged as small gets a disabled slider instead, and
  // its value is left as it was.
  if (!_mainPic->pictureIsSmall) {
    slider_->setEnabled(true);
    slider_->setValue(0);
  } else {
    slider_->setEnabled(false);
  }
  if (_subPic) _subPic->setVisible(true);
}

void HeadCamera::onSnap(rt::Event&) {
  if (!_mainPic || !_subPic) return;
  // The preview gets a fresh 200 by 200 crop, the same size that onSavePhoto sends, so it shows
  // what would be stored.
  _subPic->setBitmapData(std::make_shared<const rt::PixelBuffer>(_mainPic->catchBitmapData(200, 200)));
  if (auto look = camera_bg->getChild<rt::DisplayObjectContainer>("headLook"))
    if (auto mcHolder = look->getChildByName("mc")) {
      // The holder must not add a scale of its own, or the crop would appear larger or smaller
      // than it was made.
      mcHolder->setScaleX(1);
      mcHolder->setScaleY(1);
    }
}

void HeadCamera::onPicture(rt::Event& e) {
  const auto* picture = dynamic_cast<const BitmapEvent*>(&e);
  // An event of another type makes the cast give null and is ignored.
  if (picture && _mainPic) _mainPic->importBitmapData(picture->bitmapData);
}

void HeadCamera::onSelectFile(rt::Event&) {
  if (_uploader) _uploader->browse();
}

void HeadCamera::onRotation(rt::Event&) {
  if (_mainPic) _mainPic->onRotation();
}

// The slider and both zoom buttons end up here. The preview is refreshed directly after the zoom,
// so it follows each step; onSnap ignores the event it is given.
void HeadCamera::onSliderChange(int step) {
  if (!_mainPic) return;
  _mainPic->zoom(step);
  rt::Event e(StageEvent::SNAP_PICTURE);
  onSnap(e);
}

void HeadCamera::onHssize(rt::Event&) { onSliderChange(slider_->value()); }

void HeadCamera::onbtnBig(rt::Event&) {
  // Steps stay within 0 to kMaxStep: at the top the click does nothing, while at step 3 below the
  // top it stores 4 and zooms to 4.
  if (slider_->value() >= MainPicture::kMaxStep) return;
  slider_->setValue(slider_->value() + 1);
  onSliderChange(slider_->value());
}

void HeadCamera::onbtnSmall(rt::Event&) {
  if (slider_->value() <= 0) return;
  slider_->setValue(slider_->value() - 1);
  onSliderChange(slider_->value());
}

// The art may use a SimpleButton or another interactive object, so each kind is switched in its
// own way. Dimming to half opacity applies to whatever object carries the name.
void HeadCamera::setSaveEnabled(bool on) {
  if (!camera_bg) return;
  auto save = camera_bg->getChildByName("btnSave");
  if (auto b = std::dynamic_pointer_cast<rt::SimpleButton>(save)) b->setEnabled(on);
  if (auto i = std::dynamic_pointer_cast<rt::InteractiveObject>(save)) i->setMouseEnabled(on);
  if (save) save->setAlpha(on ? 1 : 0.5);
}

void HeadCamera::onSavePhoto(rt::Event&) {
  // A second click during an upload is ignored. Otherwise faceBefore_ would be overwritten with
  // the unsaved crop and the real former avatar lost.
  if (!_mainPic || m_httpUpload) return;
  if (_mainPic->isBlank()) {
    note(texts().inefficacy_save);
    return;
  }
  note(texts().upload_uploading);
  setSaveEnabled(false);
  const rt::PixelBuffer crop = _mainPic->catchBitmapData(200, 200);
  // The former picture must be stored before the next line replaces it. A refused reply, a network
  // error and closing the panel all restore it from here.
  faceBefore_ = GlobalData::UserFace;
  GlobalData::UserFace = std::make_shared<const rt::PixelBuffer>(crop);
  // JPEG has no alpha: the crop goes over opaque white.
  const std::vector<uint8_t> jpeg = rt::encodeJpeg(crop, Constants::JPEG_QUALITY);

  m_httpUpload = std::make_shared<HttpUpload>(saveAddress());
  m_httpUpload->writeBin("txtfile", "face" + GlobalData::UserOpenID + ".jpg", HttpUpload::Type_JPG, jpeg);
  m_httpUpload->writeVariable("uid", GlobalData::UserOpenID);
  // The form names the account; the session tag shows that it is the signed-in one.
  m_httpUpload->addHeader("X-Session-Tag: " + GlobalData::UserSession);
  // Both listeners are attached before UpLoad, so even an immediate failure reaches them and the
  // save button is enabled again.
  EventAdd(m_httpUpload, UIEvent::HttpUploadComplete, rt::Listener::of(this, &HeadCamera::onUploadComplete));
  EventAdd(m_httpUpload, UIEvent::HttpUploadError, rt::Listener::of(this, &HeadCamera::onUploadError));
  m_httpUpload->UpLoad();
}

// Ends a save whether it succeeded or not. The listeners go first, so the sender can't report a
// second time while it waits to be released. Emptying m_httpUpload is what lets onSavePhoto accept
// the next click.
void HeadCamera::endUpload() {
  if (m_httpUpload) {
    EventRemove(m_httpUpload, UIEvent::HttpUploadComplete, rt::Listener::of(this, &HeadCamera::onUploadComplete));
    EventRemove(m_httpUpload, UIEvent::HttpUploadError, rt::Listener::of(this, &HeadCamera::onUploadError));
    // Its own completion is running: let it go at the end of the tick.
    rt::Loop::current().releaseLater(m_httpUpload);
    m_httpUpload.reset();
  }
  setSaveEnabled(true);
}

void HeadCamera::onUploadComplete(rt::Event& e) {
  const auto* bytes = e.dataAs<std::string>();
  pugi::xml_document reply;
  // The null test comes first, so a completion without data counts as unparsed and goes down the
  // failure branch.
  const bool parsed = bytes && reply.load_buffer(bytes->data(), bytes->size());
  const pugi::xml_node root = reply.document_element();
  // Only a reply that says it stored the picture counts: anything else keeps the old avatar.
  if (!parsed || std::string(root.child("Success").text().as_string()) != "1") {
    GlobalData::UserFace = faceBefore_;
    const std::string why = root.child("Msg").text().as_string();
    // The server's reason is added only when there is one: with "too large" the note ends in ":
    // too large", otherwise the plain failure text stands alone.
    note(texts().face_save_fail + (why.empty() ? "" : ": " + why));
  } else {
    GlobalData::Url_Face = root.child("Face").text().as_string();
    // The module menu loads the avatar from its own copy of the address.
    GlobalData::urlFace = GlobalData::Url_Face;
    note(texts().face_save_success);
  }
  // Dropped in both outcomes: after a success the crop already in UserFace stays, after a failure
  // the old picture is back.
  faceBefore_.reset();
  endUpload();
}

void HeadCamera::onUploadError(rt::Event&) {
  // There is no reply to read here, so the former avatar returns and the note speaks of the
  // network instead of a refusal.
  GlobalData::UserFace = faceBefore_;
  faceBefore_.reset();
  note(texts().upload_network_error);
  endUpload();
}

void HeadCamera::onCloseWnd(rt::Event&) {
  // Holds the panel through its own closing, as listeners of the exit event may let go of it.
  // clear runs first, so they find UserFace already restored if a save was cut short.
  auto keep = self();
  clear();
  dispatchEvent(UIEvent(UIEvent::MEXIT));
}

void HeadCamera::clear() {
  // A pending upload is cancelled with its sender: the closed panel hears nothing more.
  if (m_httpUpload) {
    EventRemove(m_httpUpload, UIEvent::HttpUploadComplete, rt::Listener::of(this, &HeadCamera::onUploadComplete));
    EventRemove(m_httpUpload, UIEvent::HttpUploadError, rt::Listener::of(this, &HeadCamera::onUploadError));
    m_httpUpload.reset();
    // Only done for a pending upload: at other times faceBefore_ is null, and restoring it would
    // wipe the current avatar.
    GlobalData::UserFace = faceBefore_;
  }
  faceBefore_.reset();
  // Listeners go before the members, because the slider and zoom handlers use slider_ without
  // testing it.
  EventAllRemove();
  slider_.reset();
  _uploader.reset();
  flash_.reset();
  // Taken off the display while the pointer is still held; camera_bg is released last.
  if (camera_bg) removeChild(camera_bg.get());
  _mainPic.reset();
  camera_bg.reset();
}
