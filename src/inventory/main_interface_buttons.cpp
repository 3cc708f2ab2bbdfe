// The map, light and detector buttons, the teleport orb, the treasure beep,
// the tutorial hand and the movement pad's picture.
#include <algorithm>

#include "app/hollowmere.h"
#include "inventory/main_interface.h"
#include "inventory/main_interface_state.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"

using namespace hud_state;

namespace
{
const int k_Torch = 4001;
const int k_Candle = 4002;
const int k_Lamp = 4005;
const int k_LightSlot = 10;
const int k_DetectorSlot = 11;
const int k_BatterySlot = 12;
const int k_TeleportOrb = 8009;
const int k_LowestPosition = -100;
const int k_HighestPosition = 600;

void Report(const char* name)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, 0, nullptr);
}

// Both bounds belong to the range: -100 and 600 pass, -101 and 601 do not.
bool PositionValid(int value) { return value >= k_LowestPosition && value <= k_HighestPosition; }

// Each failure is told once for the call, and no widget changes.
bool GameConsistent()
{
    // The order of the tests matters: each pointer is checked before a later test reads through
    // it, and the first failure ends the chain, so one call reports one name at most.
    if (!g_Game)
        Report("NoGameSetMapButton");
    else if (!g_Game->m_CurrentMap)
        Report("NoMapSetMapButton");
    else if (!g_GamePlayerData)
        Report("NoPlayerSetMapButton");
    else if (!PositionValid(g_GamePlayerData->m_PlayerPosX) || !PositionValid(g_GamePlayerData->m_PlayerPosY))
        Report("PlayerCorruptedSetMapButton");
    else if (!g_GamePlayerData->GetEquipments())
        Report("NoEquipmentSetMapButton");
    else
        return true;
    return false;
}
}

// Refreshes the map, light and detector icons together. The steps read the map and the player
// without checking them, so the consistency test has to come first.
void c_MainInterface::SetMapButton()
{
    if (!GameConsistent())
        return;
    SetMapButton1();
    // Must follow SetMapButton1, which shows the map icon on lit and unlit maps alike; this step
    // takes it away again where there is no minimap. In the other order the icon would come back.
    SetMapButton2();
    SetMapButton3();
}

void c_MainInterface::SetMapButton1()
{
    // On an unlit map the light matters, so SetMapButton4 takes over; on a lit one the light icon
    // and its count are hidden.
    if (!CurrentMap()->m_Lit)
    {
        SetMapButton4();
        return;
    }
    ShowButton("mapicon", true);
    ShowButton("mapiconlight", false);
    ShowLabel("Candle_amount", false);
}

void c_MainInterface::SetMapButton2()
{
    if (!CurrentMap()->m_HasMinimap)
        ShowButton("mapicon", false);
}

void c_MainInterface::SetMapButton3()
{
    // The detector needs both itself and a battery; with either slot empty (-1) the whole group is
    // hidden.
    if (EquipmentItem(k_DetectorSlot) == -1 || EquipmentItem(k_BatterySlot) == -1)
    {
        SetMapButton5();
        return;
    }
    // The battery in use is not counted: a stack of 3 shows 2, and the limit keeps an amount of 0
    // from showing -1.
    Text("Battery_amount", "%i", std::max(EquipmentAmount(k_BatterySlot) - 1, 0));
    for (const char* name : {"mapicondetector", "detectorbackground", "detectorhp"})
        ShowButton(name, true);
    // The gauge's width follows the time left: 1800 seconds give a horizontal scale of 24 times
    // the interface scale, 900 seconds give 12 times.
    if (c_InterfaceTouch* gauge = FindButton("detectorhp"))
        gauge->setScaleX(static_cast<float>(Seconds(g_GamePlayerData->m_BatteryTimeLeft) / 1800.0 * 24.0 * Scale()));
}

void c_MainInterface::SetMapButton4()
{
    float s = Scale();
    ShowButton("mapiconlight", true);
    ShowButton("mapicon", true);
    int light = EquipmentItem(k_LightSlot);
    // The lamp shows no count and has its own picture scale, so it is settled before the torch and
    // the candle.
    if (light == k_Lamp)
    {
        ShowLabel("Candle_amount", false);
        ScaleButton("mapiconlight", 1.5f * s);
        Picture("mapiconlight", "lantern_14");
        return;
    }
    if (light != k_Torch && light != k_Candle)
        return;
    Picture("mapiconlight", light == k_Torch ? "torch_14" : "candle_14");
    ScaleButton("mapiconlight", s);
    // As with the battery, the burning piece is left out: 5 candles show 4.
    Text("Candle_amount", "%i", std::max(EquipmentAmount(k_LightSlot) - 1, 0));
}

void c_MainInterface::SetMapButton5()
{
    ShowLabel("Battery_amount", false);
    for (const char* name : {"mapicondetector", "detectorbackground", "detectorhp"})
        ShowButton(name, false);
}

void c_MainInterface::UpdateMaps()
{
    c_InterfaceTouch* orb = FindButton("teleportorb");
    c_Map* map = CurrentMap();
    if (!orb || !map)
        return;
    // While the tower timer runs on a tower floor the orb is hidden, however many the backpack
    // holds.
    if (OnTowerFloor() && g_Game->m_TowerTimerRunning)
    {
        orb->setVisible(false);
        return;
    }
    orb->setVisible(BackpackTotal(k_TeleportOrb) > 0);
    // In a dungeon the orb's picture shows the way out, elsewhere the way home.
    Picture("teleportorb", map->m_Dungeon ? "teleport_orb_exit" : "teleport_orb_home");
}

void c_MainInterface::SetBeep(float interval)
{
    c_InterfaceTouch* beep = FindButton("beep");
    if (!beep)
        return;
    // An exact comparison is enough, since 0 is a given signal and not a computed value. Other
    // intervals become the length of the beep's animation.
    if (interval == 0.0f)
    {
        beep->setVisible(false);
        return;
    }
    beep->setVisible(true);
    beep->m_AnimationDuration = interval;
    beep->SetImage("beep", false, false);
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(30, 0, 0, nullptr);
}

void c_MainInterface::ShowHand()
{
    // The hand is made at the first call and only shown again later. Its position is therefore
    // worked out once and does not follow a backpack button that moves afterwards.
    if (m_TutorialHand)
    {
        m_TutorialHand->setVisible(true);
        return;
    }
    float s = Scale();
    c_InterfaceTouch* backpack = FindButton("Backpack");
    m_TutorialHand = new c_Sprite();
    m_TutorialHand->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_TutorialHand->setScale(s);
    m_TutorialHand->m_AnimationDuration = 1.0f;
    m_TutorialHand->m_Loop = true;
    m_TutorialHand->SetImage("tutorial_hand", false, false);
    m_TutorialHand->setGlobalZOrder(3.0f);
    addChild(m_TutorialHand);
    // Without a backpack button the hand is placed from the corner (0, 0), so it still appears, at
    // 65 and 86 interface units.
    float x = backpack ? backpack->getPositionX() : 0.0f;
    float y = backpack ? backpack->getPositionY() : 0.0f;
    m_TutorialHand->setPosition(x + 65.0f * s, y + 86.0f * s);
}

void c_MainInterface::HideHand()
{
    // The sprite is kept for the next ShowHand; the destructor deletes it.
    if (m_TutorialHand)
        m_TutorialHand->setVisible(false);
}

void c_MainInterface::SetMovementButtonVisual()
{
    // Missing account data counts as the plain pad, the same choice init makes. The opacity is set
    // on each call, even if the picture was already right.
    bool freeAngle = g_UserData && g_UserData->m_Use360Movement;
    if (c_InterfaceTouch* pad = Picture("joystick_background", freeAngle ? "joystick" : "MovementPad"))
        pad->SetOpacity(0.6f);
}
