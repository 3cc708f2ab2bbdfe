/*
 * Stands between the inventory windows and the global records, so that a window can ask for the
 * HUD, a chest, a text or a save without testing the globals itself. Lookups fall back to null,
 * -1, false or a harmless string, and actions do nothing when their record is absent. The small
 * drawing helpers at the end follow the same rule for missing labels, nodes and sprites.
 */
#include "inventory/inventory_services.h"

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/sprite.h"
#include "world/map.h"

namespace inventory
{
c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

c_Chest* Equipment() { return g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr; }

c_ObjectList* SlotDefinition(const c_Chest* chest, int slot)
{
    int id = chest ? chest->SlotItem(slot) : -1;
    return id == -1 ? nullptr : FindObjectDefinition(id);
}

bool IsOpen(const char* name) { return g_SceneManager && g_SceneManager->Find(name); }

bool GoesOnHotBar(int id)
{
    // Refused before the lookup, so nothing in its definition can let it through; 2835 below
    // passes even without a definition.
    if (id == 2829)
        return false;
    c_ObjectList* definition = FindObjectDefinition(id);
    return id == 2835 ||
           (definition && (definition->m_Type == 13 || definition->m_Type == 21 || definition->m_CanPlace));
}

void PushMenu(const char* name, long value)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(name, value, true, true, nullptr);
}

void PlaySound(const char* name)
{
    if (g_Sound)
        g_Sound->playSound(name, 100);
}

void PlayClick() { PlaySound("sound_menu_click"); }

void SaveWholeGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

void SaveAccount()
{
    if (g_UserData)
        g_UserData->SaveUserData();
}

const char* Text(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key, false) : nullptr;
    // Never null, so the result can go straight to a label.
    return text ? text : " ";
}

void CountInAccount(int c_GlobalStats::*counter, int amount)
{
    if (!g_GlobalStats)
        return;
    // The counter is raised before the completion check, so the check already sees the new total.
    g_GlobalStats->*counter += amount;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}

void ExplainOnHud(const char* key)
{
    if (c_MainInterface* hud = Hud())
        hud->SetExplanation(Text(key), 4.0f, false);
}

// The id is checked before it is used as an index into the marks.
bool IsNewItem(int id) { return g_Game && c_GamePlayerData::ValidObjectID(id) && g_Game->m_NewItems.test(id); }

void ClearNewItem(int id)
{
    if (g_Game && c_GamePlayerData::ValidObjectID(id))
        g_Game->m_NewItems.reset(id);
}

bool FacedCell(int& x, int& y)
{
    // On false x and y keep what the caller put in them.
    if (!g_Player)
        return false;
    g_Player->GetFacedCell(x, y);
    return true;
}

const char* CurrentMapName() { return g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap->getName().c_str() : ""; }

void RedrawAvatarStanding()
{
    static const char* const k_Standing[] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Gauche"};
    // The direction indexes the four pictures above, so a value outside 0 to 3 leaves the avatar
    // as drawn.
    if (!g_Player || g_Player->m_Direction < 0 || g_Player->m_Direction > 3)
        return;
    g_Player->SetAllImage(k_Standing[g_Player->m_Direction], false, false);
}

void Show(eng::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void ShowNumber(c_Interface& screen, const char* label, int value)
{
    c_InterfaceLabel* text = screen.FindLabel(label);
    if (!text)
        return;
    // Large enough for any 32-bit value: "-2147483648" takes 11 characters and the terminator.
    char number[16];
    snprintf(number, sizeof(number), "%i", value);
    text->setString(number);
}

void ShowPicture(c_Sprite* sprite, const char* picture)
{
    if (!sprite || !picture)
        return;
    // Compares the text of the names, not the pointers, so repeated redraws of a slot do not set
    // the same picture again.
    if (sprite->m_ResourceName && strcmp(sprite->m_ResourceName, picture) == 0)
        return;
    sprite->SetImage(picture, false, false);
}

void RefreshHotBar()
{
    c_MainInterface* hud = Hud();
    if (!hud)
        return;
    // Validated first, so that the redraw shows the corrected bar.
    hud->ValidateHotBar();
    hud->ShowItems();
}

void TakeFromSlot(c_Chest& chest, int id, int amount, int slot, const char* stat, int reason)
{
    // Only emptiness is tested; that the slot holds this id and at least this amount is up to the
    // caller.
    if (chest.SlotItem(slot) == -1)
    {
        ReportStat(stat, reason);
        return;
    }
    chest.RemoveItem(id, amount, slot, false);
}
}
