// The monsters "kvol_scenes/monsters.data" as a game scene reads them, and the
// values a fight and the bestiary work out from each.
#include "fuzz_target.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_monsters)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/monsters.data", data, size);
        fuzz::c_FreshGameScope scope;
        c_Game* game = scope.Game();
        game->InitMonsters();
        for (auto& entry : game->m_Monsters)
        {
            const c_MonsterList* monster = entry.second;
            monster->GetResource();
            monster->GetResourceMoving();
            monster->CanMoveTo(0);
            monster->GetLevel();
            monster->GetExp();
            monster->GetHP();
            monster->GetDamage();
            monster->Dropcurrency();
            monster->FindLoot(false);
            monster->FindLoot(true);
        }
    }
    fuzz::EndRun();
}
