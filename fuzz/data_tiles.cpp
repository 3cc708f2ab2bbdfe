// The tile templates "kvol_scenes/tiles.data" as a game scene reads them.
#include "fuzz_target.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

// Loads the input as templates into the scope's game, then looks each one up by its key and
// queries it.
HM_FUZZ_TARGET(data_tiles)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/tiles.data", data, size);
        // Declared after the file, so it is destroyed first.
        fuzz::c_FreshGameScope scope;
        c_Game* game = scope.Game();
        game->InitTilesTemplate();
        for (auto& entry : game->m_TileTemplates)
            game->GetTileTemplate(entry.first)->HasNPC();
    }
    fuzz::EndRun();
}
