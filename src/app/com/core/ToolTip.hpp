#pragma once
// The gift album's small tooltip: a text label in a rounded box with a pointer at its bottom left
// and a soft shadow, shown above the pointer while it rests over a registered area. Kept apart
// from the pointer tooltip of com/component, which has a title, fades and follows other rules.
//
// Registering an area again replaces its text and adds no second listener. Entering an area
// shows its text there, moving over it moves the tip, leaving it hides the tip. The tip sits
// above the pointer; near the top edge it drops to y = 5 and moves 15 to the right, near the right
// edge of the 1280-wide stage it flips to the pointer's left. It takes no pointer input itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "rt/display/display_object.hpp"
#include "rt/display/text_field.hpp"

namespace core {

class ToolTip : public rt::Sprite {
 public:
  static constexpr const char* kStartText = "提示信息";

  ToolTip();
  ~ToolTip() override;

  // Puts the tip on `base` as its top child with the label's format and the box's colour.
  void init(const std::shared_ptr<rt::DisplayObjectContainer>& base, double fontSize = 20, uint32_t fontColor = 0x666666,
            uint32_t background = 0xFFFFFF, const std::string& font = "宋体");
  // `register` of the album; nothing for no area.
  void registerArea(const rt::DisplayObjectPtr& area, const std::string& message);
  void unregister(const rt::DisplayObjectPtr& area);
  void ClearAllRegister();
  // Every area unregistered, the tip off its base.
  void Clear();
  void show(const rt::DisplayObjectPtr& area);
  void hide();
  // Places the tip for a pointer at this stage point and shows it.
  void move(rt::Point stagePoint);

  // Inspection.
  const std::shared_ptr<rt::TextField>& label() const { return label_; }
  std::string messageOf(const rt::DisplayObject* area) const;
  std::size_t registeredCount() const { return areas_.size(); }

 private:
  void redraw();
  void onEnter(rt::Event& e);
  void onMove(rt::Event& e);
  void onLeave(rt::Event& e);
  static rt::Point pointOf(rt::Event& e);

  std::shared_ptr<rt::TextField> label_;
  std::weak_ptr<rt::DisplayObject> shownFor_;
  std::weak_ptr<rt::DisplayObjectContainer> base_;
  uint32_t background_ = 0xFFFFFF;
  struct Area {
    std::weak_ptr<rt::DisplayObject> area;
    std::string message;
  };
  std::map<const rt::DisplayObject*, Area> areas_;
};

}  // namespace core
