#include "inventory/backpack.h"

#include "game/game.h"
#include "ui/menu_factory.h"

// The in-game tab opened last, which the HUD's menu button reopens.
c_Backpack::c_Backpack(const char* name) : c_DynamicInventory(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 0;
}

c_Backpack* c_Backpack::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Backpack>(name, value, flag);
}

void c_Backpack::SmartTransfer() {}

void c_Backpack::Learn() {}

void c_Backpack::DrinkPotion() {}

void c_Backpack::ReleaseAnimal() {}

void c_Backpack::MakePet() {}
