/*
 * Translates an SDL keycode and modifier mask without keeping any state. The ranges whose codes
 * can be computed are tried first, then the table of single keys is searched.
 */
#include "rt/host/key_map.hpp"

#include <SDL_keycode.h>

#include "rt/display/display_events.hpp"

namespace rt {

namespace {

struct Fixed {
  SDL_Keycode sdl;
  uint32_t code;
  uint32_t chr;
};

// Several keys may share one code, as left and right Shift do, but an SDL key needs just one row
// because the search stops at the first match.
constexpr Fixed kFixedKeys[] = {
    {SDLK_RETURN, keys::kEnter, 13},  {SDLK_KP_ENTER, keys::kEnter, 13}, {SDLK_BACKSPACE, keys::kBackspace, 8},
    {SDLK_TAB, 9, 9},                 {SDLK_SPACE, 32, 32},              {SDLK_ESCAPE, keys::kBack, 0},
    {SDLK_AC_BACK, keys::kBack, 0},   {SDLK_PAGEUP, 33, 0},              {SDLK_PAGEDOWN, 34, 0},
    {SDLK_END, 35, 0},                {SDLK_HOME, 36, 0},                {SDLK_LEFT, 37, 0},
    {SDLK_UP, 38, 0},                 {SDLK_RIGHT, 39, 0},               {SDLK_DOWN, 40, 0},
    {SDLK_INSERT, 45, 0},             {SDLK_DELETE, 46, 127},            {SDLK_LSHIFT, 16, 0},
    {SDLK_RSHIFT, 16, 0},             {SDLK_LCTRL, 17, 0},               {SDLK_RCTRL, 17, 0},
    {SDLK_LALT, 18, 0},               {SDLK_RALT, 18, 0},                {SDLK_KP_PERIOD, 110, '.'},
    {SDLK_KP_PLUS, 107, '+'},         {SDLK_KP_MINUS, 109, '-'},         {SDLK_KP_MULTIPLY, 106, '*'},
    {SDLK_KP_DIVIDE, 111, '/'},       {SDLK_PERIOD, 190, '.'},           {SDLK_COMMA, 188, ','},
    {SDLK_MINUS, 189, '-'},           {SDLK_EQUALS, 187, '='},           {SDLK_SLASH, 191, '/'},
};

// SDL numbers the keypad digits 1..9 then 0; the application's codes run 96 (0) .. 105 (9).
int keypadDigit(SDL_Keycode k) {
  if (k == SDLK_KP_0) return 0;
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int>(k - SDLK_KP_1) + 1;
  return -1;
}

}  // namespace

std::optional<MappedKey> mapKey(int32_t sdlKeycode, uint16_t sdlModifiers) {
  const SDL_Keycode k = sdlKeycode;
  // SDL's digit keycodes are their ASCII values, so one number serves as code and character. Shift
  // is not applied: Shift+1 still types '1'.
  if (k >= SDLK_0 && k <= SDLK_9) return MappedKey{static_cast<uint32_t>(k), static_cast<uint32_t>(k)};
  if (k >= SDLK_a && k <= SDLK_z) {
    // Shift and Caps Lock cancel each other. The A key gives code 65 in each case, with character
    // 65 when one of them is on and 97 when both or neither are.
    const bool upper = ((sdlModifiers & KMOD_SHIFT) != 0) != ((sdlModifiers & KMOD_CAPS) != 0);
    const auto code = static_cast<uint32_t>(k - SDLK_a + 'A');
    return MappedKey{code, upper ? code : static_cast<uint32_t>(k)};
  }
  // Keypad 7 becomes code 103 with the character '7'.
  if (int d = keypadDigit(k); d >= 0) return MappedKey{static_cast<uint32_t>(96 + d), static_cast<uint32_t>('0' + d)};
  // F5 becomes 112 + 4 = 116.
  if (k >= SDLK_F1 && k <= SDLK_F12) return MappedKey{static_cast<uint32_t>(112 + (k - SDLK_F1)), 0};
  for (const Fixed& f : kFixedKeys)
    if (f.sdl == k) return MappedKey{f.code, f.chr};
  return std::nullopt;
}

}  // namespace rt
