// dumpBundle (declared in bundle_format.hpp): the decoded tree as readable text.
#include <sstream>

#include "rt/art/bundle_format.hpp"

namespace rt::art {
namespace {

// A value outside the four named kinds falls out of the switch and prints as "?", so a dump still
// completes.
const char* actionName(FrameAction::Kind k) {
  switch (k) {
    case FrameAction::Kind::Stop: return "stop";
    case FrameAction::Kind::Play: return "play";
    case FrameAction::Kind::GotoAndStop: return "gotoAndStop";
    case FrameAction::Kind::GotoAndPlay: return "gotoAndPlay";
  }
  return "?";
}

// A symbol with no linkage name prints as its index, so the unnamed symbol 3 becomes "#3" wherever
// it is placed. The index is used unchecked and must be below symbols.size(), which decodeBundle
// ensures for each reference.
std::string symbolName(const BundleData& d, std::uint32_t i) {
  const auto& n = d.symbols[i].name;
  if (!n.empty()) return n;
  // Appended, not "#" + ...: GCC 12 at -O3 takes that insert for an overlapping copy (-Wrestrict).
  std::string numbered(1, '#');
  numbered += std::to_string(i);
  return numbered;
}

}  // namespace

std::string dumpBundle(const BundleData& d) {
  std::ostringstream o;
  // The main symbol is looked up here, before the loop, so the description needs at least one
  // symbol.
  o << "bundle fps=" << d.frameRate << " main=" << symbolName(d, d.mainSymbol) << " pictures=" << d.pictures.size()
    << "\n";
  for (std::uint32_t i = 0; i < d.symbols.size(); ++i) {
    const auto& s = d.symbols[i];
    o << "symbol " << symbolName(d, i) << " " << toString(s.kind);
    switch (s.kind) {
      case SymbolKind::Clip: {
        o << " frames=" << s.timeline.frames.size() << "\n";
        for (auto& [label, frame] : s.timeline.labels) o << "  label " << label << " @" << frame << "\n";
        for (std::size_t f = 0; f < s.timeline.frames.size(); ++f) {
          const auto& fr = s.timeline.frames[f];
          // Frames print from 1, as labels and goto targets count them.
          o << "  frame " << f + 1;
          if (fr.action) {
            o << " " << actionName(fr.action->kind);
            // Stop and Play have no target. A goto prints its label when it has one, else its
            // frame number.
            if (fr.action->kind == FrameAction::Kind::GotoAndStop || fr.action->kind == FrameAction::Kind::GotoAndPlay)
              o << " " << (fr.action->label.empty() ? std::to_string(fr.action->frame) : fr.action->label);
          }
          if (!fr.sound.empty()) o << " sound=" << fr.sound;
          o << "\n";
          for (auto& p : fr.placements) {
            o << "    [" << p.key << "] " << symbolName(d, p.symbol);
            if (!p.name.empty()) o << " name=" << p.name;
            const auto& m = p.matrix;
            o << " m=(" << m.a << "," << m.b << "," << m.c << "," << m.d << "," << m.tx << "," << m.ty << ")";
            // From here on a detail prints only when it differs from the default, so a plain
            // placement with key 1 of "box" ends after its matrix: [1] box m=(1,0,0,1,0,0).
            if (p.alpha != 1) o << " alpha=" << p.alpha;
            if (!p.visible) o << " hidden";
            if (p.maskKey) o << " mask=" << *p.maskKey;
            if (!p.filters.empty()) o << " filters=" << p.filters.size();
            o << "\n";
          }
        }
        break;
      }
      case SymbolKind::Shape: o << " commands=" << s.shape.size() << "\n"; break;
      case SymbolKind::Text:
        o << " type=" << (s.text.type == TextFieldType::Input ? "input" : "dynamic") << (s.text.password ? " password" : "")
          << " box=" << s.text.width << "x" << s.text.height << " font=" << s.text.format.font
          << " size=" << s.text.format.size << " text=\"" << s.text.text << "\"\n";
        break;
      case SymbolKind::Button: {
        o << "\n";
        // The order must match ButtonDef::states, since k indexes both.
        const char* names[] = {"up", "over", "down", "hit"};
        for (int k = 0; k < 4; ++k)
          if (s.button.states[k]) o << "  " << names[k] << " " << symbolName(d, *s.button.states[k]) << "\n";
        break;
      }
      case SymbolKind::Bitmap: o << " picture=" << s.bitmap.picture << "\n"; break;
    }
  }
  return o.str();
}

}  // namespace rt::art
