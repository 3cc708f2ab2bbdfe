/*
 * Draws one held treasure map as a picture on the map icon and handles the locate click. The index
 * passed to init selects the map, and ReloadMap and MenuItemClick look it up again through
 * HeldTreasureMap each time instead of keeping a pointer. The image and texture belong to the
 * screen: ReloadMap replaces them and the destructor releases them. A click charges the battery,
 * saves the game and then opens the locator.
 */
#include "render/detail_map.h"

#include <cmath>

#include "app/hollowmere.h"
#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/treasure_picture.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
const int k_DetectorSlot = 11;
const int k_BatterySlot = 12;
const double k_LocateCost = 60.0;
const double k_NewBattery = 1798.0;

// An item of -1 marks an empty slot, so both the item and a positive amount are needed.
bool Holds(const c_Chest& equipment, int slot) { return equipment.SlotItem(slot) != -1 && equipment.SlotAmount(slot) > 0; }

// A stored time that is not a number or below 0 counts as an empty battery.
double BatteryTime(double stored) { return std::isfinite(stored) && stored >= 0.0 ? stored : 0.0; }
}

s_TreasureMap* HeldTreasureMap(long index)
{
    // Negative indexes must be refused before the cast to size_t; -1 is also what a screen without
    // a map passes in.
    if (!g_GamePlayerData || index < 0 || index >= static_cast<long>(g_GamePlayerData->m_TreasureMaps.size()))
        return nullptr;
    return g_GamePlayerData->m_TreasureMaps[static_cast<size_t>(index)];
}

c_DetailMap::c_DetailMap(const char* name) : c_Menu(name) {}

c_DetailMap::~c_DetailMap()
{
    // The icon lets go of the picture before the texture behind it is released.
    if (c_InterfaceTouch* icon = FindButton("map_icon"))
        icon->SetImage("transparentdot", false, false);
    if (m_PictureImage)
        m_PictureImage->release();
    if (m_Picture)
        m_Picture->release();
}

c_DetailMap* c_DetailMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_DetailMap>(name, value, flag);
}

bool c_DetailMap::init(long index, bool flag)
{
    c_Menu::init(index, flag);
    s_TreasureMap* treasure = HeldTreasureMap(index);
    if (!treasure)
    {
        // No such map: the screen closes with nothing drawn.
        m_MapIndex = -1;
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return true;
    }
    if (c_InterfaceTouch* detector = FindButton("MetalDetector"))
        detector->setScale(2.0f * screen_measures::Scale());
    char text[100];
    FormatParts(*treasure, text, sizeof(text));
    if (c_InterfaceLabel* parts = FindLabel("Part"))
        parts->setString(text);
    // Must be set before ReloadMap, which finds the treasure through it.
    m_MapIndex = static_cast<int>(index);
    SetElementVisible("MetalDetectorbackground", false);
    SetElementVisible("MetalDetector", false);
    ReloadMap();
    return true;
}

void c_DetailMap::ReloadMap()
{
    c_InterfaceTouch* icon = FindButton("map_icon");
    if (icon)
        icon->SetImage("transparentdot", false, false);
    if (m_PictureImage)
        m_PictureImage->release();
    // Cleared at once: the return below can come before a new picture exists, and the destructor
    // would release the old one again.
    m_PictureImage = nullptr;
    if (m_Picture)
        m_Picture->release();
    m_Picture = nullptr;
    s_TreasureMap* treasure = HeldTreasureMap(m_MapIndex);
    if (!treasure || !DrawTreasurePicture(*treasure, m_PictureImage, m_Picture))
        return;
    if (icon)
    {
        // The scale is read before the texture changes and put back after it, so the icon keeps
        // its scale whatever the picture's size.
        float scaleX = icon->getScaleX();
        float scaleY = icon->getScaleY();
        icon->setTexture(m_Picture);
        icon->setTextureRect(eng::Rect(eng::Vec2(), m_Picture->getContentSize()));
        icon->setScale(scaleX, scaleY);
    }
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (world && g_Game->m_CurrentMap == world)
        world->ReloadTiles(false, false);
}

void c_DetailMap::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_DetailMap::MenuItemClick(int)
{
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    if (!equipment || !HeldTreasureMap(m_MapIndex))
        return;
    if (!Holds(*equipment, k_DetectorSlot) || !Holds(*equipment, k_BatterySlot))
        return;
    // With 100 stored, 40 remain. With 60 or 30 stored, the result is 0 or -30, so one battery is
    // used up and the time restarts at 1798; the shortfall is not carried over.
    float left = static_cast<float>(BatteryTime(g_GamePlayerData->m_BatteryTimeLeft) - k_LocateCost);
    if (left <= 0.0f)
    {
        equipment->RemoveItem(equipment->SlotItem(k_BatterySlot), 1, k_BatterySlot, false);
        left = static_cast<float>(k_NewBattery);
    }
    // Stored before the save, so that the saved game includes the charge.
    g_GamePlayerData->m_BatteryTimeLeft = left;
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    if (g_SceneManager)
        g_SceneManager->PushMenu("locatetreasure", m_MapIndex, true, false, nullptr);
}
