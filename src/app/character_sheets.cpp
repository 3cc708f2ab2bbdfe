/*
 * Exchanges one sex's sprite frames for the other's in the engine's shared frame cache. Both
 * tables hold k_SheetCount paths, and the table chosen for a sex drives both removal and loading.
 */
#include "app/character_sheets.h"

#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

namespace
{
// In the order each sex's sheets are loaded.
const char* const k_GirlSheets[CharacterSheets::k_SheetCount] = {
    "kvol_res/girl_marche.plist", "kvol_res/girl_attack.plist", "kvol_res/girl_work.plist",
    "kvol_res/girl_obtient.plist", "kvol_res/girl_tools.plist", "kvol_res/girl_grapin.plist",
};
const char* const k_BoySheets[CharacterSheets::k_SheetCount] = {
    "kvol_res/boy_attack.plist", "kvol_res/boy_marche.plist", "kvol_res/boy_obtient.plist",
    "kvol_res/boy_work.plist",   "kvol_res/boy_tools.plist",  "kvol_res/boy_grapin.plist",
};
}

namespace CharacterSheets
{
// Any value but 1 selects the boy, here and in Prefix.
const char* const* SheetsOf(int sexe) { return sexe == 1 ? k_GirlSheets : k_BoySheets; }

const char* Prefix(int sexe) { return sexe == 1 ? "girl" : "boy"; }

void Swap(int oldSexe, int newSexe)
{
    const char* const* old = SheetsOf(oldSexe);
    const char* const* sheets = SheetsOf(newSexe);
    // Compares tables, not numbers: 0 and 2 both mean the boy, so nothing is reloaded, nor loaded
    // if it was absent.
    if (old == sheets)
        return;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = 0; i < k_SheetCount; ++i)
        cache->removeSpriteFramesFromFile(old[i]);
    for (int i = 0; i < k_SheetCount; ++i)
    {
        eng::androidLog(eng::LOG_DEBUG, "main", "sheet %s", sheets[i]);
        cache->addSpriteFramesWithFile(sheets[i]);
    }
}
}
