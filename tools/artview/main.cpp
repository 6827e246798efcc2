// artview FILE.art [SYMBOL] [--png OUT.png] [--frame N | --play N] [--names] [--fullscreen]
// artview --sheet OUT.png [--play N] FILE.art...
// artview --write-sample OUT.art
//
// Without --png: a window shows the bundle's main timeline (or SYMBOL) playing. Keys: Left/Right
// step a frame, Space plays or pauses, N shows instance names and labels, P writes a PNG of the
// frame shown, F switches full screen, Escape quits.
// With --png: nothing is shown; frame N (default 1) is written to OUT.png and the viewer ends. With
// --play N the whole tree plays N frames from the start first, nested clips included, as on screen.
// --sheet: a contact sheet of the bundles' main timelines (see contact_sheet.hpp).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "rt/art/bundle.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/host/host.hpp"
#include "rt/host/window.hpp"
#include "rt/render/png_io.hpp"
#include "rt/render/renderer.hpp"
#include "contact_sheet.hpp"
#include "sample_bundle.hpp"
#include "viewer.hpp"

namespace {

// The art is drawn for the application's stage.
constexpr int kStageWidth = 1280, kStageHeight = 800;

// The parsed command line. Which path is filled picks the mode: samplePath is looked at first,
// then sheetPath, and bundlePath only when both are empty. A played of 0 means --play was not
// given, since the parser refuses values below 1.
struct Options {
  std::string bundlePath;
  std::string symbol;
  std::string pngPath;
  std::string samplePath;
  std::string sheetPath;
  std::vector<std::string> sheetBundles;
  int frame = 1;
  int played = 0;
  bool names = false;
  bool fullscreen = false;
};

// Returns 2, which sets a bad command line apart from the 1 that a failed read or write gives.
int usage() {
  std::fprintf(stderr,
               "usage: artview FILE.art [SYMBOL] [--png OUT.png] [--frame N | --play N] [--names] [--fullscreen]\n"
               "       artview --sheet OUT.png [--play N] FILE.art...\n"
               "       artview --write-sample OUT.art\n");
  return 2;
}

// Options may stand anywhere among the plain arguments, which are gathered in order and given
// their meaning only at the end, once the mode is known. Nothing means the command line is wrong
// and the caller should print the usage.
std::optional<Options> parseArguments(int argc, char** argv) {
  Options o;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not see it again. Whatever
    // follows is taken as the value, even if it starts with dashes.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--png" || a == "--frame" || a == "--play" || a == "--write-sample" || a == "--sheet") {
      auto v = value();
      if (!v) return std::nullopt;
      if (a == "--png") o.pngPath = *v;
      else if (a == "--write-sample") o.samplePath = *v;
      else if (a == "--sheet") o.sheetPath = *v;
      else {
        char* end = nullptr;
        const long n = std::strtol(v->c_str(), &end, 10);
        // The whole text must be a number: "12x" stops at the x and is refused, as is an empty
        // value. A number too large for long is clamped by strtol and so fails the upper bound,
        // which also keeps the cast to int in range.
        if (end == v->c_str() || *end != '\0' || n < 1 || n > 1000000) return std::nullopt;
        (a == "--frame" ? o.frame : o.played) = static_cast<int>(n);
      }
    } else if (a == "--names") {
      o.names = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a.starts_with("--")) {
      return std::nullopt;
    } else {
      plain.push_back(a);
    }
  }
  // The sample mode takes no plain arguments. Wrapping o in an optional gives both arms of the
  // conditional a common type.
  if (!o.samplePath.empty()) return plain.empty() ? std::optional(o) : std::nullopt;
  if (!o.sheetPath.empty()) {
    o.sheetBundles = plain;
    return plain.empty() ? std::nullopt : std::optional(o);
  }
  if (plain.empty() || plain.size() > 2) return std::nullopt;
  o.bundlePath = plain[0];
  if (plain.size() == 2) o.symbol = plain[1];
  return o;
}

// Unlike an empty vector, nothing means the file could not be read; an empty file succeeds with no
// bytes. The limit is checked before memory is taken, and a file that shrinks between the size
// check and the read fails instead of giving a partly filled buffer.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) return std::nullopt;
  return bytes;
}

int writeSample(const std::string& path) {
  const auto bytes = rt::art::encodeBundle(artview::sampleBundle());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One check covers the open and the write, because a stream that failed to open stays failed.
  if (!out) {
    std::fprintf(stderr, "artview: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}

// The name for a picture saved with the P key, relative to the working directory: symbol Ball of
// art/menu.art at frame 12 gives artview-menu-Ball-12.png. A subject without a clip counts as
// frame 1.
std::string frameFileName(const Options& o, const artview::Viewer& viewer) {
  std::string stem = std::filesystem::path(o.bundlePath).stem().string();
  if (!o.symbol.empty()) stem += "-" + o.symbol;
  const int frame = viewer.clip() ? viewer.clip()->currentFrame() : 1;
  return "artview-" + stem + "-" + std::to_string(frame) + ".png";
}

// An empty buffer, with nothing drawn in it, is reported as a failed write and no file is
// attempted.
bool savePng(const rt::PixelBuffer& buffer, const std::string& path) {
  if (buffer.empty() || !rt::writePng(buffer, path)) {
    std::fprintf(stderr, "artview: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}

}  // namespace

// The sample and sheet modes return early; the rest of the function shows or pictures one bundle.
// The loop, stage, viewer and host are locals here, and the callbacks set up below hold references
// to them, so they must stay alive until the host's run returns.
int main(int argc, char** argv) {
  const auto options = parseArguments(argc, argv);
  if (!options) return usage();
  if (!options->samplePath.empty()) return writeSample(options->samplePath);
  if (!options->sheetPath.empty())
    return artview::writeContactSheet(options->sheetPath, options->sheetBundles, options->played);

  const rt::art::ReadLimits limits;
  const auto file = readFile(options->bundlePath, limits.maxFileSize);
  if (!file) {
    std::fprintf(stderr, "artview: cannot read %s\n", options->bundlePath.c_str());
    return 1;
  }
  const auto loaded = rt::art::Bundle::load(*file, limits);
  if (!loaded) {
    std::fprintf(stderr, "artview: %s: %s\n", options->bundlePath.c_str(), loaded.error.c_str());
    return 1;
  }
  const rt::art::BundlePtr bundle = loaded.bundle;
  rt::DisplayObjectPtr subject = options->symbol.empty() ? bundle->createMain() : bundle->create(options->symbol);
  if (!subject) {
    std::fprintf(stderr, "artview: no symbol \"%s\" in %s; its symbols:\n", options->symbol.c_str(),
                 options->bundlePath.c_str());
    for (const auto& name : bundle->symbolNames()) std::fprintf(stderr, "  %s\n", name.c_str());
    return 1;
  }

  // A picture uses the virtual clock, so its frames are stepped by the code below and not by
  // elapsed time; a window follows the real clock. Both take their frame rate from the bundle.
  const bool headless = !options->pngPath.empty();
  rt::Loop loop(headless ? rt::Loop::ClockKind::Virtual : rt::Loop::ClockKind::Real, bundle->frameRate());
  auto stage = rt::make<rt::Stage>(kStageWidth, kStageHeight);
  stage->setFrameRate(bundle->frameRate());
  stage->attach(loop);
  artview::Viewer viewer(*stage, subject, options->symbol.empty());

  if (headless) {
    // With --play, --frame is ignored. The first tick counts as one of the played frames, so
    // --play 5 ticks once and advances 4 more, and --play 1 advances none.
    if (options->played > 0) {
      loop.tick();
      loop.advanceFrames(options->played - 1);
    } else {
      viewer.showFrame(options->frame);
      // Only a warning: the picture is still written, and the exit code depends on the write
      // alone.
      if (viewer.clip() && options->frame > viewer.clip()->totalFrames())
        std::fprintf(stderr, "artview: only %d frames; writing the last\n", viewer.clip()->totalFrames());
    }
    viewer.setTagsShown(options->names);
    loop.tick();  // deferred work of the frame (loads, scripts) settles before the picture
    rt::Renderer renderer;
    renderer.render(*stage);
    return savePng(renderer.buffer(), options->pngPath) ? 0 : 1;
  }

  std::string error;
  rt::Window::Options windowOptions;
  windowOptions.title = "artview - " + options->bundlePath + (options->symbol.empty() ? "" : " " + options->symbol);
  windowOptions.stageWidth = windowOptions.width = kStageWidth;
  windowOptions.stageHeight = windowOptions.height = kStageHeight;
  windowOptions.fullscreen = options->fullscreen;
  // The host gets a plain pointer to the window, which this variable owns. It is declared before
  // the host so that it is destroyed after it.
  auto window = rt::Window::open(windowOptions, &error);
  if (!window) {
    std::fprintf(stderr, "artview: %s\n", error.c_str());
    return 1;
  }
  rt::Host host;
  host.setWindow(window.get());
  host.onBackDefault = [&host] { host.quit(); };
  viewer.setTagsShown(options->names);
  stage->addEventListener(rt::events::kKeyDown, rt::Listener::keyed(&viewer, "keys", [&](rt::Event& e) {
                            const uint32_t code = static_cast<rt::KeyboardEvent&>(e).keyCode;
                            // P and F are handled here because they need the host's renderer and
                            // window; the other keys go to the viewer. P saves the buffer as last
                            // rendered, without drawing anew.
                            if (code == 'P') savePng(host.renderer().buffer(), frameFileName(*options, viewer));
                            else if (code == 'F') host.toggleFullscreen();
                            else viewer.handleKey(code);
                          }));
  // While the tags show, they follow the art as it moves.
  loop.addFrameListener([&viewer] { viewer.refresh(); });
  host.run(loop, *stage);
  return 0;
}
