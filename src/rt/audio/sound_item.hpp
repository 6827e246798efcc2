#pragma once
// The loader's item class for sounds (type "sound", mp3 or wav): its content is a rt::Sound.
namespace rt {
// Registers "sound" with the loader (idempotent).
void registerSoundItem();
}  // namespace rt
