#include "name_tags.hpp"

#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace artview {

namespace {

constexpr uint32_t kOutline = 0xFF00CC;
constexpr uint32_t kTagBackground = 0xFFF5A0;

void addTag(rt::Sprite& overlay, const std::string& text, double x, double y) {
  auto tag = rt::make<rt::TextField>();
  rt::TextFormat format;
  format.size = 12;
  format.color = 0x202020;
  tag->setDefaultTextFormat(format);
  tag->setAutoSize(rt::TextAutoSize::Left);
  tag->setBackground(true);
  tag->setBackgroundColor(kTagBackground);
  tag->setBorder(true);
  tag->setBorderColor(kOutline);
  tag->setMouseEnabled(false);
  tag->setText(text);
  tag->setX(x);
  tag->setY(y);
  overlay.addChild(tag);
}

// The instance name; for a clip with a timeline also where it is and the label there.
std::string tagText(const rt::DisplayObject& obj) {
  std::string text = obj.name();
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&obj); clip && clip->totalFrames() > 1) {
    text += "  " + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
    if (const std::string label = clip->currentLabel(); !label.empty()) text += " \"" + label + "\"";
  }
  return text;
}

void markNamed(rt::Sprite& overlay, const rt::DisplayObject& obj, const rt::Stage& stage, int depth) {
  // Art nests deeply only by mistake; a bound keeps a runaway tree from drowning the picture.
  if (depth > 32 || !obj.visible()) return;
  if (!obj.name().empty()) {
    const rt::Rect r = obj.getBounds(&stage);
    if (!r.isEmpty()) {
      overlay.graphics().lineStyle(1, kOutline, 0.9);
      overlay.graphics().drawRect(r.x, r.y, r.width, r.height);
      overlay.graphics().lineStyle();
    }
    // The tag sits just above the box, or inside it at the stage's top edge.
    addTag(overlay, tagText(obj), r.x, r.y >= 16 ? r.y - 16 : r.y);
  }
  if (auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&obj))
    for (const auto& child : container->children()) markNamed(overlay, *child, stage, depth + 1);
}

}  // namespace

void drawNameTags(rt::Sprite& overlay, const rt::DisplayObject& subject, const rt::Stage& stage) {
  overlay.removeChildren();
  overlay.graphics().clear();
  markNamed(overlay, subject, stage, 0);
}

}  // namespace artview
