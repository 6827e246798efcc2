/*
 * Reads bundle files into memory, loads them and lays their main timelines out as scaled-down
 * cells on one stage, four to a row. A bundle that gives no main timeline leaves a red caption in
 * its cell and the others still go on. The loop runs once the grid is complete, so the cells
 * advance together, and a single render of the stage becomes the PNG.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "rt/art/bundle.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/render/png_io.hpp"
#include "rt/render/renderer.hpp"

namespace artview {

namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 320, kCellHeight = 200, kCaption = 28, kGap = 12;

// A missing, oversized or half-read file comes back as an empty vector, so it reaches the caller
// as whatever error the bundle loader gives for no bytes. The size is checked before the buffer is
// allocated.
std::vector<uint8_t> readAll(const std::string& path, size_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > limit) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return in ? bytes : std::vector<uint8_t>{};
}

rt::DisplayObjectPtr caption(const std::string& text, double x, double y, uint32_t colour) {
  auto field = rt::make<rt::TextField>();
  rt::TextFormat format;
  format.size = 14;
  format.color = colour;
  field->setDefaultTextFormat(format);
  field->setAutoSize(rt::TextAutoSize::Left);
  field->setText(text);
  field->setX(x);
  field->setY(y);
  return field;
}

}  // namespace

int writeContactSheet(const std::string& pngPath, const std::vector<std::string>& bundlePaths, int played) {
  if (bundlePaths.empty()) return 2;
  const int count = static_cast<int>(bundlePaths.size());
  // Rounds up, so a part-filled row counts: 5 bundles give (5 + 3) / 4 = 2 rows, and a sheet of
  // 1340 x 492.
  const int rows = (count + kColumns - 1) / kColumns;
  const int width = kColumns * (kCellWidth + kGap) + kGap;
  const int height = rows * (kCellHeight + kCaption + kGap) + kGap;

  rt::Loop loop(rt::Loop::ClockKind::Virtual, 24);
  auto stage = rt::make<rt::Stage>(width, height);
  stage->attach(loop);
  const rt::art::ReadLimits limits;
  std::vector<rt::art::BundlePtr> keep;  // symbols refer to their bundle while they are drawn
  int failures = 0;
  for (int k = 0; k < count; ++k) {
    // Cells fill left to right, then down: k = 5 is column 1, row 1, at x = 12 + 332 = 344, y = 12
    // + 240 = 252.
    const double x = kGap + (k % kColumns) * (kCellWidth + kGap);
    const double y = kGap + (k / kColumns) * (kCellHeight + kCaption + kGap);
    const std::string name = std::filesystem::path(bundlePaths[k]).parent_path().filename().string() + "/" +
                             std::filesystem::path(bundlePaths[k]).stem().string();
    const auto loaded = rt::art::Bundle::load(readAll(bundlePaths[k], limits.maxFileSize), limits);
    rt::DisplayObjectPtr main = loaded.bundle ? loaded.bundle->createMain() : nullptr;
    if (!main) {
      std::fprintf(stderr, "artview: %s: %s\n", bundlePaths[k].c_str(),
                   loaded.bundle ? "no main timeline" : loaded.error.c_str());
      stage->addChild(caption(name + " (unreadable)", x, y + kCellHeight, 0xC62828));
      ++failures;
      continue;
    }
    keep.push_back(loaded.bundle);
    // A cell shows the 1280 x 800 stage at a quarter, clipped to its cell by the mask.
    auto cell = rt::make<rt::Sprite>();
    cell->setX(x);
    cell->setY(y);
    main->setScaleX(static_cast<double>(kCellWidth) / 1280);
    main->setScaleY(static_cast<double>(kCellHeight) / 800);
    cell->addChild(main);
    auto mask = rt::make<rt::Shape>();
    mask->graphics().beginFill(0x000000, 1);
    // The mask is a child of the cell, not of the scaled timeline, so its size is in sheet pixels.
    mask->graphics().drawRect(0, 0, kCellWidth, kCellHeight);
    mask->graphics().endFill();
    cell->addChild(mask);
    main->setMask(mask);
    stage->addChild(cell);
    stage->addChild(caption(name, x, y + kCellHeight, 0x333333));
  }
  loop.tick();
  if (played > 0) loop.advanceFrames(played);
  rt::Renderer renderer(0xEEEEEE);
  renderer.render(*stage);
  if (!rt::writePng(renderer.buffer(), pngPath)) {
    std::fprintf(stderr, "artview: cannot write %s\n", pngPath.c_str());
    return 1;
  }
  std::printf("wrote %s (%d bundles)\n", pngPath.c_str(), count);
  // One failed bundle makes the exit code 1 even though the sheet was written.
  return failures == 0 ? 0 : 1;
}

}  // namespace artview
