#pragma once
// The work area of the avatar editor: the chosen picture in a 350 x 350 square under a 200 x 200
// crop frame. The frame is dragged within the square and the picture follows it so that the
// frame's relative place in the square is the crop's relative place in the picture; the picture
// zooms in nine steps from its fit and turns by quarter turns (a turn resamples at the shown
// size and fits again).
//
// Dispatches "bitmapupdate" after every fit and "snappicture" when the crop changed (a fit, the
// end of a drag). Camera mode is not part of this editor.
#include <memory>

#include "avatar/view/ViewFinder.hpp"
#include "rt/core/pixels.hpp"
#include "rt/display/movie_clip.hpp"

class MainPicture : public rt::Sprite {
 public:
  static constexpr double kArea = 350;  // the work area's side
  static constexpr double kCrop = 200;  // the crop frame's side
  static constexpr int kMaxStep = 8;

  explicit MainPicture(const std::shared_ptr<rt::MovieClip>& panel);
  ~MainPicture() override;

  void init();
  void importBitmapData(std::shared_ptr<const rt::PixelBuffer> pixels);
  void onRotation();
  void zoom(int step);
  // The part under the frame at w x h on opaque white (w, h non-zero); otherwise the whole
  // picture fitted into maxW x maxH.
  rt::PixelBuffer catchBitmapData(int w = 0, int h = 0, int maxW = 200, int maxH = 400) const;
  bool isBlank() const { return _isBlankNum == 0; }
  void blankDisplay();

  void onFinderMouseDown(rt::Event&);
  void onFinderMouseUp(rt::Event&);

  // Public state, as the controller and the tests read it.
  std::shared_ptr<rt::Bitmap> _displayObj;
  std::shared_ptr<ViewFinder> _finder;
  double _initObjScaleX = 1, _initObjScaleY = 1, _initScale = 1;
  bool pictureIsSmall = false;
  double minScale() const { return _minScaleX; }
  const std::shared_ptr<const rt::PixelBuffer>& source() const { return _originBitmapData; }
  bool dragging() const { return dragging_; }

 private:
  double shownWidth() const;
  double shownHeight() const;
  void centre();
  void keepFrameValid();
  void placeByFrame();
  void onPanelMouseMove(rt::Event&);
  void listenToFinder(bool on);

  std::weak_ptr<rt::MovieClip> _root;
  std::shared_ptr<const rt::PixelBuffer> _originBitmapData;
  double _minScaleX = 1, _minScaleY = 1;
  int _isBlankNum = 0;
  bool dragging_ = false;
  bool finderListening_ = false;
};
