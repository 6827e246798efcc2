#pragma once
// The avatar editor's sizes and address slots.
#include <string>

struct Constants {
  Constants() = delete;
  // The older upload address ("?UID=" + the account id), set each time an editor opens.
  inline static std::string UPLOAD_URL;
  inline static std::string SAVE_URL;
  inline static std::string DOWNLOAD_URL;
  static constexpr int APP_WIDTH = 447, APP_HEIGHT = 477;
  static constexpr int OUT1_WIDTH = 200, OUT1_HEIGHT = 200;
  static constexpr int OUT2_WIDTH = 48, OUT2_HEIGHT = 48;
  static constexpr int CAM_WIDTH = 300, CAM_HEIGHT = 225;
  static constexpr int PHOTO_WIDTH = 350, PHOTO_HEIGHT = 350;
  // The save: "upface.ashx" on the avatar host; the JPEG quality of the saved picture.
  static constexpr const char* SAVE_PATH = "upface.ashx";
  static constexpr int JPEG_QUALITY = 80;
};
