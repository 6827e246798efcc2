#pragma once
// Device keys to the key codes the application reads (Enter 13, Backspace 8, digits and letters as
// their upper-case ASCII codes, the device back key ...). Escape stands in for the back key on a
// desktop keyboard, so a desk test can open the quit dialog.
#include <cstdint>
#include <optional>

namespace rt {

struct MappedKey {
  uint32_t keyCode = 0;
  uint32_t charCode = 0;  // the character the key types (0 for keys that type none)
  bool operator==(const MappedKey&) const = default;
};

// `sdlKeycode` is an SDL_Keycode, `sdlModifiers` an SDL_Keymod mask. Keys the application has no
// code for (modifiers alone, media keys ...) give nothing.
std::optional<MappedKey> mapKey(int32_t sdlKeycode, uint16_t sdlModifiers = 0);

}  // namespace rt
