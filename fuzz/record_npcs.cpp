// The villagers row (NPCs Data): its quests and villagers read into the game
// scene, the checks of the next save, one frame of the villagers' clocks, and
// the document the next save prints.
#include "fuzz_target.h"
#include "game/game.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "village/npc.h"
#include "village/quest.h"

HM_FUZZ_TARGET(record_npcs)
{
    fuzz::BeginRun();
    fuzz::c_ContentGameScope scope;
    c_Game* game = scope.Game();
    game->ReadNPCs(reinterpret_cast<const char*>(data), static_cast<int>(size));
    game->ValidNPCsData();
    game->UpdateNPCs(1.0f / 60.0f);
    game->CleanupQuests();
    game->SaveNPCs();
    // The scene lives on for the next run: the villagers go as leaving the game lets them go.
    for (auto& entry : game->m_NPCs)
        delete entry.second;
    game->m_NPCs.clear();
    for (auto& entry : game->m_Quests)
        delete entry.second;
    game->m_Quests.clear();
    fuzz::EndRun();
}
