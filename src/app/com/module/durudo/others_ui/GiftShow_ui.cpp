/*
 * Queues the popup's frame and one gift's picture together, joins them once both are loaded, and
 * closes with an event on the close button.
 */
#include "com/module/durudo/others_ui/GiftShow_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"

namespace {
constexpr const char* kPictureId = "gift";
}

// Gift 12 gives a path ending in "/swf/gifts/12.art".
std::string GiftShow_ui::pictureAddress(unsigned gift) {
  return Mark::PNAME_LIB + "/swf/gifts/" + std::to_string(gift) + ".art";
}

void GiftShow_ui::AbstractAdd() {
  rt::net::ItemOptions art;
  art.id = Mark::UI_ID;
  _loader->add(Mark::PNAME_MODULE + "/others_ui/giftShow.art", art, "正在加载UI资源..");
  rt::net::ItemOptions picture;
  picture.id = kPictureId;
  _loader->add(pictureAddress(id_), picture, "正在加载UI资源..");
}

void GiftShow_ui::AbstractIndeControl() {
  auto box = _ui->getChild<rt::MovieClip>("giftBox_mc");
  // The picture goes only into an empty box, so a second one is not stacked on it; without a
  // loaded picture the box stays empty.
  if (box && box->numChildren() == 0)
    if (auto picture = _loader->getMovieClip(kPictureId)) box->addChild(picture);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &GiftShow_ui::onClick));
}

void GiftShow_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || target->name() != "close_btn") return;
  // Needed because the event is sent after close().
  auto keep = keepAlive();
  close();
  dispatchEvent(UIEvent(BTN_CLOSE));
}
