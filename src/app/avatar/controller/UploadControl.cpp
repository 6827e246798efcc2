/*
 * Takes a picture from the desktop to the work area: browse opens the chooser, its callback passes
 * the answer to onChosen, and decodeFile turns the file into pixels that leave as an event. A
 * failure ends in a note and no event.
 */
#include "avatar/controller/UploadControl.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "avatar/events/BitmapEvent.hpp"
#include "avatar/utils/LocaleObject.hpp"
#include "avatar/view/MessageBar.hpp"

UploadControl::UploadControl() : _typeFilter{"Image", {"*.jpg", "*.jpeg", "*.png", "*.gif"}} {}

UploadControl::~UploadControl() { *alive_ = false; }

void UploadControl::browse() {
  rt::FileChooser& chooser = rt::FileChooser::global();
  if (!chooser.available()) return;
  // The answer may come after this control is gone. The callback holds only a weak reference,
  // which expires with alive_, so the captured this is not touched then.
  std::weak_ptr<bool> alive = alive_;
  chooser.open(LocaleObject::getInstance().button_browse, _typeFilter,
               [this, alive](std::optional<std::filesystem::path> file) {
                 if (alive.expired()) return;
                 onChosen(std::move(file));
               });
}

void UploadControl::onChosen(std::optional<std::filesystem::path> file) {
  const LocaleObject& text = LocaleObject::getInstance();
  if (!file) {
    MessageBar::getInstance().setNote(text.browse_file_cancel);
    return;
  }
  // Set before decoding, so that a failure note from decodeFile comes later and is not overwritten
  // by this one.
  MessageBar::getInstance().setNote(text.please_select_region);
  if (auto pixels = decodeFile(*file)) {
    BitmapEvent e(BitmapEvent::BITMAPDATA_UPDATE, std::move(pixels));
    dispatchEvent(e);
  }
}

std::shared_ptr<const rt::PixelBuffer> UploadControl::decodeFile(const std::filesystem::path& file) {
  const LocaleObject& text = LocaleObject::getInstance();
  std::error_code ec;
  // With an error code a missing file is reported instead of thrown.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    MessageBar::getInstance().setNote(ec ? text.uploaded_invalid_type : text.upload_type_error);
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rt::ImageResult decoded = rt::decodeImage(bytes, pictureLimits());
  if (!decoded.ok() || decoded.pixels.empty()) {
    MessageBar::getInstance().setNote(text.uploaded_invalid_type);
    return nullptr;
  }
  return std::make_shared<const rt::PixelBuffer>(std::move(decoded.pixels));
}
