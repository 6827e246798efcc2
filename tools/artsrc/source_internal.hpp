#pragma once
// Internals the art compiler's files share (not part of the runtime's interface).
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/art/bundle_data.hpp"

namespace artsrc::source {

using rt::art::GraphicsOp;

// A fault in a source; carries the element so the message can name its line.
struct SourceError : std::runtime_error {
  SourceError(pugi::xml_node n, const std::string& what) : std::runtime_error(what), node(n) {}
  pugi::xml_node node;
};

double number(pugi::xml_node n, const char* attr, double fallback);
double requiredNumber(pugi::xml_node n, const char* attr);
bool boolean(pugi::xml_node n, const char* attr, bool fallback);
// "#rgb", "#rrggbb", "0xrrggbb" or a few names; nothing for "none" or a missing attribute.
std::optional<std::uint32_t> color(pugi::xml_node n, const char* attr);
std::uint32_t parseColor(pugi::xml_node n, const std::string& text);

// True for the elements that draw into a shape.
bool isDrawing(const char* element);
// Appends the graphics commands of one drawing element. Bitmap fills are not offered in sources.
void drawElement(pugi::xml_node n, std::vector<GraphicsOp>& ops);

// A rounded button face in one of the named styles, for generated buttons.
struct ButtonStyle {
  std::uint32_t fill, line, text;
};
std::optional<ButtonStyle> buttonStyle(const std::string& name);

}  // namespace artsrc::source
