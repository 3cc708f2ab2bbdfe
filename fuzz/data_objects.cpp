// The objects and their recipes ("plans") of "kvol_scenes/objects.data" as a
// game scene reads them, and what the screens work out from them: prices,
// diamond costs, levels, pictures, and which recipes can be made.
#include "fuzz_target.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_objects)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/objects.data", data, size);
        fuzz::c_FreshGameScope scope;
        c_Game* game = scope.Game();
        game->InitObjects();
        for (auto& entry : game->m_Objects)
        {
            const c_ObjectList* object = entry.second;
            object->GetValue(false);
            object->GetValue(true);
            object->GetDiamondCost(false);
            object->GetMinLevel();
            object->GetResource();
            object->GetIconResource();
            object->GetHP();
            object->GetHealValue();
            game->RecipeExistsToCreateItem(entry.first);
        }
        game->CheckForAvailablerecipe();
    }
    fuzz::EndRun();
}
