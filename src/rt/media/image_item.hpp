#pragma once
// The loader's item class for pictures (type "image"): the bytes are decoded with the picture
// limits; a file that is not a picture, or too large, fails the item. Content: the pixels
// (QueueLoader::getContent<rt::PixelBuffer>).
namespace rt {
// Registers "image" with the loader (idempotent).
void registerImageItem();
}  // namespace rt
