#pragma once
// The avatar editor panel's controller: wires the panel's buttons and zoom slider to the work
// area, shows the preview of the crop, and saves: the crop as a 200 x 200 JPEG at quality 80,
// uploaded as a multipart form ("txtfile" = "face" + account id + ".jpg", then "uid") to
// "upface.ashx" on the avatar host. The reply's Face becomes the avatar address; a reply that
// does not report success leaves the avatar as it was and says so. Closes with "0x0002".
#include <memory>
#include <string>

#include "com/core/GUI.hpp"

class MainPicture;
class SubPicture;
class FlashEffect;
class UploadControl;
class HttpUpload;
class Slider;

class HeadCamera : public GUI {
 public:
  HeadCamera();
  ~HeadCamera() override;

  void initUI(const std::shared_ptr<rt::MovieClip>& mc);
  void clear();

  // The controls' handlers.
  void onSelectFile(rt::Event&);
  void onRotation(rt::Event&);
  void onbtnBig(rt::Event&);
  void onbtnSmall(rt::Event&);
  void onHssize(rt::Event&);
  void onSavePhoto(rt::Event&);
  void onCloseWnd(rt::Event&);
  void onSliderChange(int step);

  // The save address: "upface.ashx" on the avatar host.
  static std::string saveAddress();

  const std::shared_ptr<rt::MovieClip>& panel() const { return camera_bg; }
  const std::shared_ptr<MainPicture>& picture() const { return _mainPic; }
  const std::shared_ptr<SubPicture>& preview() const { return _subPic; }
  const std::shared_ptr<Slider>& slider() const { return slider_; }
  const std::shared_ptr<UploadControl>& uploader() const { return _uploader; }
  bool uploading() const { return m_httpUpload != nullptr; }

 private:
  void onBitmapUpdate(rt::Event&);
  void onSnap(rt::Event&);
  void onPicture(rt::Event&);
  void onUploadComplete(rt::Event&);
  void onUploadError(rt::Event&);
  void endUpload();
  void setSaveEnabled(bool on);

  std::shared_ptr<rt::MovieClip> camera_bg;
  std::shared_ptr<MainPicture> _mainPic;
  std::shared_ptr<SubPicture> _subPic;
  std::shared_ptr<FlashEffect> flash_;
  std::shared_ptr<UploadControl> _uploader;
  std::shared_ptr<rt::DisplayObject> _mask1;
  std::shared_ptr<HttpUpload> m_httpUpload;
  std::shared_ptr<Slider> slider_;
  // The avatar before the save under way, given back when the save fails.
  std::shared_ptr<const rt::PixelBuffer> faceBefore_;
};
