// The packed form ("<file>c") of every data file read through
// Hollowmere::LoadDataFile: the first byte picks the file, the rest is the
// packed file, which the game unpacks and hands to that file's loader.
#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/tutorial_list.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "fuzz_target.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "ui/interface.h"

namespace
{
void LoadTutorials()
{
    std::vector<c_TutorialList*> shipped;
    shipped.swap(g_Hollowmere->m_TutorialList);
    g_Hollowmere->LoadTutorials();
    for (c_TutorialList* tutorial : g_Hollowmere->m_TutorialList)
        delete tutorial;
    g_Hollowmere->m_TutorialList.swap(shipped);
}

void LoadDefaults()
{
    c_GameData* world = new c_GameData();
    world->Init();
    c_GamePlayerData* player = new c_GamePlayerData();
    player->Init();
    delete player;
    delete world;
}

void BuildScreen()
{
    eng::Scene* shell = eng::Director::getInstance()->getRunningScene();
    c_Interface* screen = new c_Interface("fuzzscene");
    shell->addChild(screen);
    screen->release();
    screen->init(0, false);
    shell->removeChild(screen, true);
}

struct s_File
{
    const char* m_Path;
    void (*m_Load)();
};

const s_File k_Files[] = {
    {"kvol_scenes/tiles.data", [] { fuzz::c_FreshGameScope scope; scope.Game()->InitTilesTemplate(); }},
    {"kvol_scenes/mapstemplate.data", [] { fuzz::c_FreshGameScope scope; scope.Game()->InitMapsTemplate(); }},
    {"kvol_scenes/objects.data", [] { fuzz::c_FreshGameScope scope; scope.Game()->InitObjects(); }},
    {"kvol_scenes/monsters.data", [] { fuzz::c_FreshGameScope scope; scope.Game()->InitMonsters(); }},
    {"kvol_scenes/text.data", [] { c_Localization table; table.Fill(0); }},
    {"kvol_scenes/tutorial.data", LoadTutorials},
    {"kvol_scenes/game.data", LoadDefaults},
    {"kvol_scenes/fuzzscene.data", BuildScreen},
};
const size_t k_NbFiles = sizeof(k_Files) / sizeof(k_Files[0]);
}

HM_FUZZ_TARGET(data_file_packed)
{
    if (size < 1)
        return;
    fuzz::BeginRun();
    {
        const s_File& chosen = k_Files[data[0] % k_NbFiles];
        // Only the packed form is there: a damaged one reads as no file at all.
        static const uint8_t k_Nothing = 0;
        fuzz::c_PackageFile plain(chosen.m_Path, &k_Nothing, 0);
        fuzz::c_PackageFile packed(std::string(chosen.m_Path) + "c", data + 1, size - 1);
        chosen.m_Load();
    }
    fuzz::EndRun();
}
