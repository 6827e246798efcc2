#pragma once
// Picking one file the way the desktop offers it. The desktop chooser asks the XDG desktop
// portal's FileChooser over D-Bus, and where no portal answers it starts zenity or kdialog from
// an argument list (never through a shell). The dialog runs off the loop thread; the answer comes
// back on the loop, on a later tick, never inside open().
//
// Tests put a chooser of their own in place with setGlobal.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct FileFilter {
  std::string description;            // "Image"
  std::vector<std::string> patterns;  // "*.jpg", "*.png"
};

class FileChooser {
 public:
  // The chosen file; none when the user cancelled or no chooser could be shown.
  using Done = std::function<void(std::optional<std::filesystem::path>)>;
  virtual ~FileChooser() = default;
  // Whether any chooser can be shown at all.
  virtual bool available() const = 0;
  // One dialog at a time; a second open while one is up is ignored.
  virtual void open(const std::string& title, const FileFilter& filter, Done done) = 0;

  // The one in use: the desktop's unless a test set another.
  static FileChooser& global();
  static void setGlobal(std::shared_ptr<FileChooser> chooser);  // none: back to the desktop's
};

// The desktop chooser's pieces, open for tests.
namespace chooser {
// Argument lists of the fallback programs for the filter (argv[0] is the program).
std::vector<std::string> zenityArgs(const std::string& title, const FileFilter& filter);
std::vector<std::string> kdialogArgs(const std::string& title, const FileFilter& filter);
// "file:///a%20b.png" -> "/a b.png"; none for anything but a local file URI.
std::optional<std::filesystem::path> pathOfFileUri(const std::string& uri);
}  // namespace chooser

}  // namespace rt
