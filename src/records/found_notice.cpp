/*
 * Looks up an item's definition, joins the localized "code_8" text and the item's label, and hands
 * the line to the HUD; a text that is not found is shown as empty.
 */
#include "records/found_notice.h"

#include <cstdio>

#include "app/localization.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"

void ShowFoundNotice(int itemID)
{
    c_ObjectList* definition = FindObjectDefinition(itemID);
    if (!definition || !g_Game->m_Interface || !g_Localization)
        return;
    const char* title = g_Localization->GetString("code_8", false);
    const char* name = g_Localization->GetString(definition->m_Label, false);
    char text[600];
    snprintf(text, sizeof(text), "%s: %s", title ? title : "", name ? name : "");
    g_Game->m_Interface->SetExplanation(text, 4, false);
}
