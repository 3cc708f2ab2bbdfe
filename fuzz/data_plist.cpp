// A sprite sheet (plist frame list) as the start-up and the screens load one,
// with the atlas picture it names when the package holds it.
#include "engine/sprite_frame_cache.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_plist)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("fuzz/sheet.plist", data, size);
        eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("fuzz/sheet.plist");
        cache->removeSpriteFramesFromFile("fuzz/sheet.plist");
    }
    fuzz::EndRun();
}
