#pragma once
#include "engine/image.h"
#include "engine/sprite.h"

// Pixels of a snapshot in the engine's missing-picture colour: a frame the
// pack lists without its art.
inline int MissingPicturePixels(const eng::Image& picture)
{
    const eng::Color4B missing = eng::MissingPictureColor();
    int found = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            found += picture.getPixel(x, y) == missing;
    return found;
}
