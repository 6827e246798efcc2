#pragma once
// The stage shown whole in a window of any size: scaled by one factor so that it fits (aspect
// kept), centred horizontally and aligned to the top; the rest of the window is black bars.
namespace rt {

struct Letterbox {
  double scale = 1;                 // window pixels per stage unit
  double left = 0, top = 0;         // where the stage's origin lands in the window
  double width = 0, height = 0;     // the stage's size in window pixels

  // A window without area gives scale 0 (nothing drawn, every point maps to the origin).
  static Letterbox fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight);

  struct StagePoint {
    double x = 0, y = 0;
    bool inside = false;  // false for a point in a bar
  };
  // Window pixels to stage coordinates. Points in the bars map outside the stage rectangle.
  StagePoint toStage(double windowX, double windowY) const;
  // Stage coordinates to window pixels.
  double toWindowX(double stageX) const { return left + stageX * scale; }
  double toWindowY(double stageY) const { return top + stageY * scale; }
};

}  // namespace rt
