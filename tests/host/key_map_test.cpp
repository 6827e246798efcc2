/*
 * Checks the mapping from SDL keys and modifiers to a key code and a character code, and that
 * unmapped keys give an empty result.
 */
#include "rt/host/key_map.hpp"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

// The code names the key and ignores the modifiers; chr is the character typed, 0 for keys that
// type none.
struct KeyCase {
  SDL_Keycode sdl;
  uint16_t mod;
  uint32_t code, chr;
};

TEST(KeyMap, MapsKeysToTheApplicationsCodes) {
  // Shift and Caps Lock cancel each other, so q with both types 'q' while its code stays 'Q'.
  // Keypad digits have codes of their own, 96 plus the digit, but type the same characters.
  const KeyCase cases[] = {
      {SDLK_RETURN, 0, 13, 13},
      {SDLK_KP_ENTER, 0, 13, 13},
      {SDLK_BACKSPACE, 0, 8, 8},
      {SDLK_ESCAPE, 0, 16777238, 0},
      {SDLK_AC_BACK, 0, 16777238, 0},
      {SDLK_0, 0, '0', '0'},
      {SDLK_9, 0, '9', '9'},
      {SDLK_a, 0, 'A', 'a'},
      {SDLK_z, 0, 'Z', 'z'},
      {SDLK_q, KMOD_LSHIFT, 'Q', 'Q'},
      {SDLK_q, KMOD_CAPS, 'Q', 'Q'},
      {SDLK_q, KMOD_CAPS | KMOD_RSHIFT, 'Q', 'q'},
      {SDLK_KP_0, 0, 96, '0'},
      {SDLK_KP_1, 0, 97, '1'},
      {SDLK_KP_9, 0, 105, '9'},
      {SDLK_SPACE, 0, 32, 32},
      {SDLK_LEFT, 0, 37, 0},
      {SDLK_RIGHT, 0, 39, 0},
      {SDLK_F1, 0, 112, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sdl);
    const auto key = rt::mapKey(c.sdl, c.mod);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->keyCode, c.code);
    EXPECT_EQ(key->charCode, c.chr);
  }
}

TEST(KeyMap, KeysWithoutACodeGiveNothing) {
  for (SDL_Keycode k : {SDLK_UNKNOWN, SDLK_AUDIOPLAY, SDLK_VOLUMEUP, SDLK_APPLICATION, SDLK_F24})
    EXPECT_FALSE(rt::mapKey(k).has_value()) << k;
}

}  // namespace
