/*
 * Lets one menu class serve many popups by testing which elements the loaded scene holds: a first
 * question label selects the revive offer, an item picture the deletion, and the teleport elements
 * are set wherever they are found. The base init comes first, since the tests look up scene
 * elements. The state shown comes from the player and account records, the current map and the
 * chest pick that the base menu carries.
 */
#include "screens/confirm_reset.h"

#include "app/input.h"
#include "app/localization.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// Each pointer is tested before the next is followed, so with no game or no map the answer is
// false and the teleport popup shows the home picture.
bool OwnExitPoint() { return g_Game && g_Game->m_CurrentMap && g_Game->m_CurrentMap->m_Dungeon; }
}

c_ConfirmReset::c_ConfirmReset(const char* name) : c_Menu(name) {}

c_ConfirmReset::~c_ConfirmReset()
{
    if (g_Input)
        g_Input->ForceTouchEnd();
}

c_ConfirmReset* c_ConfirmReset::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ConfirmReset>(name, value, flag);
}

bool c_ConfirmReset::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    if (FindLabel("menu_question1"))
        ShowReviveOffer();
    // When no item can be shown, the popup has already asked to be closed, so the rest of the
    // setup is skipped; init still reports success.
    if (FindButton("itemimage") && !ShowItemToDelete())
        return true;
    ShowTeleportDestination();
    return true;
}

void c_ConfirmReset::ShowReviveOffer()
{
    float s = screen_measures::Scale();
    SetElementVisible("menuitem1", false);
    c_InterfaceLabel* price = FindLabel("number_diamond");
    c_InterfaceTouch* pay = FindButton("menuitem2");
    if (price)
    {
        price->setPositionX(screen_measures::HalfWidth() - 40.0f * s);
        // This text stands apart from k_RevivePrice, so a new price must be set in both places.
        price->setString("5");
    }
    if (pay)
    {
        pay->setPositionX(screen_measures::HalfWidth() + 40.0f * s);
        pay->setScale(2.0f * s);
    }
    // Too few diamonds change only the look: with 4 the price turns red and both elements go half
    // transparent, with 5 they stay as they are.
    if (g_UserData && g_UserData->m_Diamonds < k_RevivePrice)
    {
        if (price)
        {
            price->setColor(eng::Color3B(204, 10, 0));
            price->SetOpacity(0.5f);
        }
        if (pay)
            pay->SetOpacity(0.5f);
    }
    bool dead = g_GamePlayerData && g_GamePlayerData->m_Hp < 1;
    if (c_InterfaceLabel* first = FindLabel("menu_question1"))
        first->setString(LocalizedText(dead ? "Interface_17" : "Interface_21"));
    if (c_InterfaceLabel* second = FindLabel("menu_question2"))
        second->setString(LocalizedText(dead ? "Interface_18" : "Interface_22"));
}

bool c_ConfirmReset::ShowItemToDelete()
{
    c_Chest* chest = m_ChestSelected;
    int slot = m_ChestSlotSelected;
    // No pick, or a slot the container does not have: nothing to delete.
    if (!chest || slot < 0 || static_cast<size_t>(slot) >= chest->m_ItemID.size())
    {
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return false;
    }
    // Not tested for null here, because init calls this method only after finding the same button.
    c_InterfaceTouch* image = FindButton("itemimage");
    image->setScale(2.0f * screen_measures::Scale());
    c_ObjectList* item = FindObjectDefinition(chest->m_ItemID[static_cast<size_t>(slot)]);
    if (item)
        image->SetImage(item->GetIconResource(), false, false);
    return true;
}

void c_ConfirmReset::ShowTeleportDestination()
{
    bool exit = OwnExitPoint();
    if (c_InterfaceLabel* question = FindLabel("menu_questionteleport"))
        question->setString(LocalizedText(exit ? "Interface_39" : "Interface_40"));
    if (c_InterfaceTouch* orb = FindButton("teleporthome"))
        orb->SetImage(exit ? "teleport_orb_exit" : "teleport_orb_home", false, false);
}

void c_ConfirmReset::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
