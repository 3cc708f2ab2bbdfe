// The map templates "kvol_scenes/mapstemplate.data" as a game scene reads
// them, and the template choice the generator makes among them.
#include "fuzz_target.h"
#include "game/game.h"
#include "game/map_template.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_maps_template)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/mapstemplate.data", data, size);
        fuzz::c_FreshGameScope scope;
        c_Game* game = scope.Game();
        game->InitMapsTemplate();
        for (auto& entry : game->m_MapTemplates)
        {
            const c_MapTemplate* map = entry.second;
            game->FindMapTemplateLevel(map->m_Level, map->m_Type, map->m_Deep, -1);
            game->GetMapTemplate(entry.first + 1);
        }
    }
    fuzz::EndRun();
}
