/*
 * Shows a picture in a square area under a draggable crop frame and cuts the framed part out as
 * pixels. importBitmapData swaps the picture and runs init, which fits it, resets the frame and
 * tells the listeners. Zooming and dragging then change only the scale and positions of
 * _displayObj and _finder, and catchBitmapData reads these to map the frame back onto
 * _originBitmapData. The placeholder is shown without being stored there.
 */
#include "avatar/view/MainPicture.hpp"

#include <algorithm>
#include <cmath>

#include "avatar/events/StageEvent.hpp"
#include "avatar/view/Cursor.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/render/offscreen.hpp"

namespace {

// The placeholder before the first picture: a white square with a faint head in it.
std::shared_ptr<const rt::PixelBuffer> placeholder() {
  auto head = rt::make<rt::Sprite>();
  auto& g = head->graphics();
  g.beginFill(0xE3F2FD, 1);
  g.drawCircle(175, 140, 60);
  g.endFill();
  g.beginFill(0xE3F2FD, 1);
  g.drawEllipse(85, 215, 180, 150);
  g.endFill();
  return std::make_shared<rt::PixelBuffer>(rt::drawToBuffer(*head, 350, 350, {}, 0xFFFFFFFF));
}

}  // namespace

MainPicture::MainPicture(const std::shared_ptr<rt::MovieClip>& panel) : _root(panel) {
  _displayObj = rt::make<rt::Bitmap>(nullptr, true);
  blankDisplay();
  _finder = rt::make<ViewFinder>();
  _finder->setButtonMode(true);
  addChild(_displayObj);
  addChild(_finder);
  addChild(Cursor::getInstance());
  // init measures the shown bitmap and places the frame, so both must exist by now.
  init();
}

MainPicture::~MainPicture() {
  // If no release has come yet, the frame's drag is still running and has to end with it.
  if (auto* stage = _finder ? _finder->stage() : nullptr) stage->endDrag(_finder.get());
}

double MainPicture::shownWidth() const {
  const auto& d = _displayObj->bitmapData();
  return d ? d->width * _displayObj->scaleX() : 0;
}
double MainPicture::shownHeight() const {
  const auto& d = _displayObj->bitmapData();
  return d ? d->height * _displayObj->scaleY() : 0;
}

void MainPicture::blankDisplay() { _displayObj->setBitmapData(placeholder()); }

void MainPicture::importBitmapData(std::shared_ptr<const rt::PixelBuffer> pixels) {
  if (!pixels || pixels->empty()) return;
  // The crop is cut from this copy of the pointer; it is taken before the move below empties the
  // argument.
  _originBitmapData = pixels;
  _displayObj->setBitmapData(std::move(pixels));
  init();
  ++_isBlankNum;
}

void MainPicture::init() {
  _displayObj->setScaleX(1);
  _displayObj->setScaleY(1);
  // Before the first picture the placeholder is what shows and fits.
  const auto& shown = _displayObj->bitmapData();
  const double W = shown ? shown->width : kArea, H = shown ? shown->height : kArea;
  // The smallest scale at which the picture still covers the crop square. With kCrop 200, an 800 x
  // 400 picture gives max(0.25, 0.5) = 0.5.
  _minScaleX = _minScaleY = std::max(kCrop / W, kCrop / H);
  double scale = 1;
  if (W > kArea || H > kArea) {
    pictureIsSmall = false;
    // Shrinks by the shorter side, so the picture still covers the area: with kArea 350, 1400 x
    // 700 gets 0.5 and shows as 700 x 350. If only one side is larger, the scale stays 1.
    scale = (W > kArea && H > kArea) ? kArea / std::min(W, H) : 1;
  } else {
    pictureIsSmall = W < kCrop || H < kCrop;
  }
  _displayObj->setScaleX(scale);
  _displayObj->setScaleY(scale);
  _initScale = _initObjScaleX = _initObjScaleY = scale;
  centre();
  _finder->updateFrame(kCrop, kCrop);
  _finder->setX((kArea - kCrop) / 2);
  _finder->setY((kArea - kCrop) / 2);
  if (auto panel = _root.lock())
    if (auto slider = panel->getChildByName("SliderMC")) slider->setVisible(!pictureIsSmall);
  listenToFinder(!pictureIsSmall);
  // Sent last, when scale, positions and frame are settled, so a listener may cut the crop at
  // once.
  StageEvent update(StageEvent::BITMAP_UPDATE);
  dispatchEvent(update);
  StageEvent snap(StageEvent::SNAP_PICTURE);
  dispatchEvent(snap);
}

void MainPicture::listenToFinder(bool on) {
  // init runs for each picture; without this check the handlers would be registered again each
  // time.
  if (on == finderListening_) return;
  finderListening_ = on;
  const auto down = rt::Listener::of(this, &MainPicture::onFinderMouseDown);
  const auto up = rt::Listener::of(this, &MainPicture::onFinderMouseUp);
  if (on) {
    _finder->addEventListener(rt::events::kMouseDown, down);
    _finder->addEventListener(rt::events::kMouseUp, up);
  } else {
    _finder->removeEventListener(rt::events::kMouseDown, down);
    _finder->removeEventListener(rt::events::kMouseUp, up);
  }
  _finder->setButtonMode(on);
}

void MainPicture::centre() {
  // Negative for a picture larger than the area: 700 wide in 350 gives -175. placeByFrame relies
  // on that sign.
  _displayObj->setX((kArea - shownWidth()) / 2);
  _displayObj->setY((kArea - shownHeight()) / 2);
}

void MainPicture::keepFrameValid() {
  const double pw = shownWidth(), ph = shownHeight();
  double fw = _finder->frameWidth(), fh = _finder->frameHeight();
  if (fw > pw || fh > ph) {
    // A frame larger than the shown picture shrinks to a square of its shorter side.
    fw = fh = std::min(pw, ph);
    _finder->updateFrame(fw, fh);
  }
  // Pulls the frame back over the picture. With the picture at 75 and 200 wide, a frame of 100 at
  // 220 ends at 320, past 275, and moves to 175. The lower bound of 0 keeps it in the area when
  // the picture starts outside.
  const double px = _displayObj->x(), py = _displayObj->y();
  if (_finder->x() + fw > px + pw) _finder->setX(px + pw - fw);
  else if (_finder->x() < px) _finder->setX(std::max(px, 0.0));
  if (_finder->y() + fh > py + ph) _finder->setY(py + ph - fh);
  else if (_finder->y() < py) _finder->setY(std::max(py, 0.0));
}

void MainPicture::placeByFrame() {
  // The frame's share of its free way becomes the picture's share of its overhang, so the frame
  // can reach every part. With an area of 350, a frame of 200 at 75 gives 0.5, and a 700 wide
  // picture goes to -175. A picture with both positions above 0 stays put.
  const double fx = _finder->x() / (kArea - _finder->frameWidth());
  const double fy = _finder->y() / (kArea - _finder->frameHeight());
  if (_displayObj->x() <= 0 || _displayObj->y() <= 0) {
    _displayObj->setX((kArea - shownWidth()) * fx);
    _displayObj->setY((kArea - shownHeight()) * fy);
  }
}

void MainPicture::zoom(int step) {
  const auto& shown = _displayObj->bitmapData();
  if (!shown) return;
  const double f = _initObjScaleX;
  double scale;
  if (step > 0) {
    const double target = f == 1 ? kArea / shown->width : 1;
    // Counts from the fitted scale, not the current one, so the same step gives the same size each
    // time. Step 5 reaches the target; from 0.5 towards 1, step 2 gives 0.7.
    scale = step * 0.2 * (target - f) + f;
  } else {
    // Step 0 restores the fit; -1 and below give zero or less, which the minimum scale then
    // replaces.
    scale = (1 + step) * f;
  }
  _displayObj->setScaleX(std::max(scale, _minScaleX));
  _displayObj->setScaleY(std::max(scale, _minScaleY));
  // The order matters: the frame is checked against the centred picture, and placeByFrame needs
  // the frame's final size and place.
  centre();
  keepFrameValid();
  placeByFrame();
  _initScale = _displayObj->scaleX();
}

void MainPicture::onRotation() {
  const auto& shown = _displayObj->bitmapData();
  if (!shown) return;
  // Width and height swap with the quarter turn. The result is drawn at the shown scale and
  // becomes the new original, so the current zoom is fixed into its pixels.
  const int w = static_cast<int>(shownHeight()), h = static_cast<int>(shownWidth());
  if (w <= 0 || h <= 0) return;
  const double s = _displayObj->scaleX();
  // Clockwise: the picture's top-left corner goes to the buffer's top-right corner.
  const rt::Matrix turn{0, s, -s, 0, static_cast<double>(w), 0};
  rt::Bitmap picture(shown, true);
  importBitmapData(std::make_shared<rt::PixelBuffer>(rt::drawToBuffer(picture, w, h, turn, 0xFFFFFFFF)));
}

rt::PixelBuffer MainPicture::catchBitmapData(int w, int h, int maxW, int maxH) const {
  if (w != 0 && h != 0) {
    const int fw = static_cast<int>(_finder->frameWidth()), fh = static_cast<int>(_finder->frameHeight());
    if (!_originBitmapData || fw <= 0 || fh <= 0) return rt::PixelBuffer(w, h, 0xFFFFFFFF);
    rt::Bitmap picture(_originBitmapData, true);
    // The picture's offset from the frame puts the frame's top-left corner at 0, 0 of the crop.
    const rt::Matrix place{_displayObj->scaleX(), 0, 0, _displayObj->scaleY(), _displayObj->x() - _finder->x(),
                           _displayObj->y() - _finder->y()};
    rt::PixelBuffer crop = rt::drawToBuffer(picture, fw, fh, place, 0xFFFFFFFF);
    // A second drawing is needed only when the frame's size differs from the size asked for.
    if (fw == w && fh == h) return crop;
    rt::Bitmap framed(std::make_shared<const rt::PixelBuffer>(std::move(crop)), true);
    return rt::drawToBuffer(framed, w, h, rt::Matrix{double(w) / fw, 0, 0, double(h) / fh, 0, 0}, 0xFFFFFFFF);
  }
  if (!_originBitmapData) return {};
  const auto& src = *_originBitmapData;
  // With w or h zero the whole picture is returned, shrunk to the limits but not enlarged: 1400 x
  // 700 into 350 x 350 gives r = 4 and 350 x 175.
  const double r = std::max({double(src.width) / maxW, double(src.height) / maxH, 1.0});
  const int ow = std::max(1, static_cast<int>(src.width / r)), oh = std::max(1, static_cast<int>(src.height / r));
  rt::Bitmap picture(_originBitmapData, true);
  return rt::drawToBuffer(picture, ow, oh, rt::Matrix{1 / r, 0, 0, 1 / r, 0, 0}, 0xFFFFFFFF);
}

// ---- dragging the frame ------------------------------------------------------------------------

void MainPicture::onFinderMouseDown(rt::Event&) {
  dragging_ = true;
  // The bounds apply to the frame's top-left corner, so its own size is taken off the area.
  _finder->startDrag(false, rt::Rect{0, 0, kArea - _finder->frameWidth(), kArea - _finder->frameHeight()});
  // Moves and a release anywhere over the stage (the frame stops at the area's edge while the
  // pointer goes on): in the capture phase, and at the stage itself when nothing lies beneath.
  if (auto* stage = this->stage())
    for (bool capture : {true, false}) {
      stage->addEventListener(rt::events::kMouseMove, rt::Listener::of(this, &MainPicture::onPanelMouseMove), capture);
      stage->addEventListener(rt::events::kMouseUp, rt::Listener::of(this, &MainPicture::onFinderMouseUp), capture);
    }
}

void MainPicture::onPanelMouseMove(rt::Event&) {
  if (!dragging_) return;
  Cursor::getInstance()->show(Cursor::MOVE);
  keepFrameValid();
  placeByFrame();
}

void MainPicture::onFinderMouseUp(rt::Event&) {
  // One release can arrive through the frame and both stage listeners; only the first ends the
  // drag and sends the event.
  if (!dragging_) return;
  dragging_ = false;
  _finder->stopDrag();
  if (auto* stage = this->stage())
    for (bool capture : {true, false}) {
      // Removal must name the same phase as the registration, so both are gone through again.
      stage->removeEventListener(rt::events::kMouseMove, rt::Listener::of(this, &MainPicture::onPanelMouseMove), capture);
      stage->removeEventListener(rt::events::kMouseUp, rt::Listener::of(this, &MainPicture::onFinderMouseUp), capture);
    }
  Cursor::getInstance()->show();
  StageEvent snap(StageEvent::SNAP_PICTURE);
  dispatchEvent(snap);
}
