#pragma once
// Brings a picture into the editor: the desktop's file chooser, limited to pictures, then the
// file read (up to a cap) and decoded. Dispatches "bitmapdataupdate" with the pixels; a cancelled
// choice, an unreadable, oversized or broken file each leave a note and the work area unchanged.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/event.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/host/file_chooser.hpp"
#include "rt/media/image_codec.hpp"

class UploadControl : public rt::EventDispatcher {
 public:
  // Larger files are refused before reading; decoded pictures are capped by the decoder.
  static constexpr std::size_t kMaxFileBytes = 32u << 20;
  static rt::ImageLimits pictureLimits() { return rt::ImageLimits{4096, 4096, kMaxFileBytes}; }

  UploadControl();
  ~UploadControl() override;
  void initData(const std::shared_ptr<rt::MovieClip>& mc) { _parent = mc; }
  void browse();
  // What a chosen file gives: its pixels, or none after showing the note.
  std::shared_ptr<const rt::PixelBuffer> decodeFile(const std::filesystem::path& file);

 private:
  void onChosen(std::optional<std::filesystem::path> file);

  std::weak_ptr<rt::MovieClip> _parent;
  rt::FileFilter _typeFilter;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
