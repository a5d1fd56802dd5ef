// image.hpp - the image cache's textures, which live only as long as the renderer that made them.
#pragma once

namespace graphics {

// Destroys the kept texture of every cached image; called before the renderer goes.
void drop_image_textures();

// Empties the whole cache, names, surfaces and textures, as if no image had been drawn (the fuzzer's reset
// between inputs; nothing in a program's run empties it).
void forget_images();

}  // namespace graphics
