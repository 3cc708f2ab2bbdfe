#include "app/character_sheets.h"

#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

namespace
{
// In the order each sex's sheets are loaded.
const char* const k_GirlSheets[] = {
    "kvol_res/girl_marche.plist", "kvol_res/girl_attack.plist", "kvol_res/girl_work.plist",
    "kvol_res/girl_obtient.plist", "kvol_res/girl_tools.plist", "kvol_res/girl_grapin.plist",
};
const char* const k_BoySheets[] = {
    "kvol_res/boy_attack.plist", "kvol_res/boy_marche.plist", "kvol_res/boy_obtient.plist",
    "kvol_res/boy_work.plist",   "kvol_res/boy_tools.plist",  "kvol_res/boy_grapin.plist",
};

const char* const* SheetsOf(int sexe)
{
    if (sexe == 1)
        return k_GirlSheets;
    if (sexe == 2)
        return k_BoySheets;
    return nullptr;
}
}

namespace CharacterSheets
{
void Swap(int oldSexe, int newSexe)
{
    if (oldSexe == newSexe)
        return;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (const char* const* old = SheetsOf(oldSexe))
    {
        for (int i = 0; i < 6; ++i)
            cache->removeSpriteFramesFromFile(old[i]);
    }
    const char* const* sheets = SheetsOf(newSexe);
    if (!sheets)
        return;
    for (int i = 0; i < 6; ++i)
    {
        eng::androidLog(eng::LOG_DEBUG, "main", "sheet %s", sheets[i]);
        cache->addSpriteFramesWithFile(sheets[i]);
    }
}
}
