/*
 * Creates the empty box node through the shared creation helper.
 */
#include "engine/scale9_sprite.h"

namespace eng
{
Scale9Sprite* Scale9Sprite::create() { return initAndAutorelease(new Scale9Sprite()); }
}
