/*
 * Edits its own copies of the world options and writes them to the app shell only on acceptance.
 * init copies the options in and draws them; the plus, minus, marker and tick handlers then change
 * a field or a linked group and redraw what it affects. The five scales share one geometry, so
 * drawing a marker and reading a touch must agree. Scrolling moves the named elements one by one
 * and keeps the total in a single offset.
 */
#include "screens/custom_game_menu.h"

#include <algorithm>
#include <cstring>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "screens/new_game_menu.h"
#include "screens/screen_measures.h"
#include "ui/clipping_node.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const float k_Dimmed = 0.4f;
const int k_MountainWorld = 0;
const int k_IslandWorld = 1;

// DimControls walks these lists until the closing nullptr; a list without it would be read past
// its end.
const char* const k_IslandControls[] = {"PlusIslands", "MinusIslands", "ScaleIslands", "ScaleMarkerIslands",
                                        "text_Islands", nullptr};
// DinoImage and its check box belong to the river group, so they dim with the rivers in an island
// world.
const char* const k_RiverControls[] = {"PlusRivers", "MinusRivers", "ScaleRivers", "ScaleMarkerRivers",
                                       "DinoImage", "DinoImageCheckBox", "text_Rivers", nullptr};
const char* const k_MonsterControls[] = {"PlusMonsters", "MinusMonsters", "ScaleMonsters", "ScaleMarkerMonsters",
                                         "text_Monsters", nullptr};

// Every element that scrolls with the option rows.
const char* const k_Scrolled[] = {
    "PlusMontains", "MinusMontains", "PlusForest", "MinusForest", "PlusRivers", "MinusRivers", "PlusIslands",
    "MinusIslands", "PlusMonsters", "MinusMonsters", "ScaleMontains", "ScaleMarkerMontains", "ScaleForest",
    "ScaleMarkerForest", "ScaleRivers", "ScaleMarkerRivers", "ScaleIslands", "ScaleMarkerIslands", "ScaleMonsters",
    "ScaleMarkerMonsters", "Hardcore", "Help Hardcore", "Help force", "DinoImage", "DinoImageCheckBox", "SnowImage",
    "SnowImageCheckBox", "DesertImage", "DesertImageCheckBox", "RandomImageCheckBox", "seperationline",
    "text_mountain", "text_Forest", "text_Rivers", "text_Islands", "text_Monsters", "text_Hardcore", "text_Force",
    "text_Random", "text_Dino", "text_Snow", "text_Desert"};

void Click()
{
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}

const char* Toggle(bool on) { return on ? "toggle_on" : "toggle_off"; }

// Null when there is no scene manager, or when no menu of that name and class is found; callers
// test for it.
c_NewGameMenu* OpenNewGame()
{
    return g_SceneManager ? dynamic_cast<c_NewGameMenu*>(g_SceneManager->Find("menunewgame")) : nullptr;
}
}

c_CustomGameMenu::c_CustomGameMenu(const char* name) : c_Menu(name) {}

c_CustomGameMenu::~c_CustomGameMenu() = default;

c_CustomGameMenu* c_CustomGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CustomGameMenu>(name, value, flag);
}

bool c_CustomGameMenu::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    screen_measures::PlaceSideDecorations(*this);
    m_ScrollOffset = 0.0f;
    // Without the app shell the header's defaults stay: each level at 3 and the random area on.
    if (g_Hollowmere)
    {
        m_Hardcore = g_Hollowmere->GetHardcore();
        m_RiverLevel = g_Hollowmere->GetRiverLevel();
        m_IslandLevel = g_Hollowmere->GetIslandLevel();
        m_MountainLevel = g_Hollowmere->GetMountainLevel();
        m_ForestLevel = g_Hollowmere->GetForestLevel();
        m_MonsterLevel = g_Hollowmere->GetMonsterLevel();
        m_ForceDino = g_Hollowmere->GetForceDino();
        m_ForceDesert = g_Hollowmere->GetForceDesert();
        m_ForceSnow = g_Hollowmere->GetForceSnow();
        m_RandomArea = g_Hollowmere->GetRandomArea();
    }
    DrawMountainsLevel();
    DrawForestsLevel();
    DrawMonstersLevel();
    DrawRiversLevel();
    DrawIslandsLevel();
    DrawCheckBoxes();
    c_NewGameMenu* newGame = OpenNewGame();
    if (newGame && newGame->m_WorldType == k_MountainWorld)
        DimControls(k_IslandControls, k_Dimmed);
    if (newGame && newGame->m_WorldType == k_IslandWorld)
        DimControls(k_RiverControls, k_Dimmed);
    if (m_Hardcore)
        DimControls(k_MonsterControls, k_Dimmed);
    return true;
}

void c_CustomGameMenu::DimControls(const char* const names[], float opacity)
{
    for (int i = 0; names[i]; i++)
        SetElementOpacity(names[i], opacity);
}

void c_CustomGameMenu::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    int drag = screen_measures::DragY();
    c_InterfaceTouch* last = m_LastTouchItem;
    // A drag that starts on a marker moves the marker, not the page.
    if (drag != 0 && last && !(last->m_ResourceName && strcmp(last->m_ResourceName, "scalemarker") == 0))
        InitiateScroll(static_cast<float>(drag));
}

// Turns a drag in pixels into interface units and cuts it to the room left between 0 and
// k_LowestScroll. At scale 2 a drag of -60 is a step of -30; with the offset at -390 that would
// reach -420, so the step becomes -10 and the offset ends at -400.
void c_CustomGameMenu::InitiateScroll(float drag)
{
    float step = drag / screen_measures::Scale();
    float at = m_ScrollOffset;
    if (at + step > 0.0f)
        step = -at;
    if (at + step < k_LowestScroll)
        step = k_LowestScroll - at;
    if (!((at < 0.0f && step > 0.0f) || (at > k_LowestScroll && step < 0.0f)))
        return;
    // Each name gets the same step, which keeps the rows aligned; an element left out of
    // k_Scrolled would stay in place while its row moves.
    for (const char* name : k_Scrolled)
        screen_measures::ShiftDownUnits(FindElement(name), step);
    m_ScrollOffset += step;
}

void c_CustomGameMenu::DrawMarker(const char* marker, int level)
{
    c_InterfaceTouch* button = FindButton(marker);
    if (!button)
        return;
    // Level 3 gives 110 units. With scale 2 and a half width of 480 that is x 700 on the screen,
    // or plain 110 inside the clipping window.
    float units = static_cast<float>(MarkerX(level));
    // In the rows' window, which stands at the screen's middle, x counts in the
    // window's own units from that middle.
    if (dynamic_cast<c_ClippingNode*>(button->getParent()))
        button->setPositionX(units);
    else
        button->setPositionX(screen_measures::HalfWidth() + units * screen_measures::Scale());
}

void c_CustomGameMenu::DrawMountainsLevel() { DrawMarker("ScaleMarkerMontains", m_MountainLevel); }
void c_CustomGameMenu::DrawForestsLevel() { DrawMarker("ScaleMarkerForest", m_ForestLevel); }
void c_CustomGameMenu::DrawMonstersLevel() { DrawMarker("ScaleMarkerMonsters", m_MonsterLevel); }
void c_CustomGameMenu::DrawRiversLevel() { DrawMarker("ScaleMarkerRivers", m_RiverLevel); }
void c_CustomGameMenu::DrawIslandsLevel() { DrawMarker("ScaleMarkerIslands", m_IslandLevel); }

// A step past an end leaves the level there: 6 plus 1 is still 6. The marker is redrawn either
// way, and no click is played here.
void c_CustomGameMenu::AddToLevel(int& level, int step, const char* marker)
{
    level = std::clamp(level + step, 0, k_MaxLevel);
    DrawMarker(marker, level);
}

void c_CustomGameMenu::AddMountains(int step) { AddToLevel(m_MountainLevel, step, "ScaleMarkerMontains"); }
void c_CustomGameMenu::AddForests(int step) { AddToLevel(m_ForestLevel, step, "ScaleMarkerForest"); }
void c_CustomGameMenu::AddMonsters(int step) { AddToLevel(m_MonsterLevel, step, "ScaleMarkerMonsters"); }
void c_CustomGameMenu::AddRivers(int step) { AddToLevel(m_RiverLevel, step, "ScaleMarkerRivers"); }
void c_CustomGameMenu::AddIslands(int step) { AddToLevel(m_IslandLevel, step, "ScaleMarkerIslands"); }

// Inverse of MarkerX: adding 37 to 42 * level - 16 gives 42 * level + 21, so a touch on a marker
// lands in the middle of its level's 42 units. With scale 2 and centre 480, x 700 gives (700 + 74
// - 480) / 84 = 294 / 84, which is level 3. Change this formula and MarkerX together.
int c_CustomGameMenu::LevelAt(int touchX)
{
    int s = static_cast<int>(screen_measures::Scale());
    int centre = static_cast<int>(screen_measures::HalfWidth());
    // Integer division truncates towards 0, as the scale always has.
    return std::clamp((touchX + 37 * s - centre) / (42 * s), 0, k_MaxLevel);
}

// The marker snaps to the level's position instead of following the finger. Comparing with the old
// level keeps a drag within one level silent.
void c_CustomGameMenu::ChangeLevel(int& level, int touchX, const char* marker)
{
    int before = level;
    level = LevelAt(touchX);
    DrawMarker(marker, level);
    if (level != before)
        Click();
}

void c_CustomGameMenu::ChangeMountainLevel(int touchX) { ChangeLevel(m_MountainLevel, touchX, "ScaleMarkerMontains"); }
void c_CustomGameMenu::ChangeForestLevel(int touchX) { ChangeLevel(m_ForestLevel, touchX, "ScaleMarkerForest"); }
void c_CustomGameMenu::ChangeMonsterLevel(int touchX) { ChangeLevel(m_MonsterLevel, touchX, "ScaleMarkerMonsters"); }
void c_CustomGameMenu::ChangeRiverLevel(int touchX) { ChangeLevel(m_RiverLevel, touchX, "ScaleMarkerRivers"); }
void c_CustomGameMenu::ChangeIslandLevel(int touchX) { ChangeLevel(m_IslandLevel, touchX, "ScaleMarkerIslands"); }

void c_CustomGameMenu::DrawCheckBoxes()
{
    const struct
    {
        const char* box;
        bool on;
    } boxes[] = {{"Hardcore", m_Hardcore},
                 {"DinoImageCheckBox", m_ForceDino},
                 {"DesertImageCheckBox", m_ForceDesert},
                 {"SnowImageCheckBox", m_ForceSnow},
                 {"RandomImageCheckBox", m_RandomArea}};
    // All five are redrawn after a tick, because one choice can clear others.
    for (const auto& entry : boxes)
    {
        if (c_InterfaceTouch* button = FindButton(entry.box))
            button->SetImage(Toggle(entry.on), false, false);
    }
}

// A forced area turned on ends the random area; several may be on together.
static void ToggleArea(bool& area, bool& random)
{
    // Turning an area off does not bring the random area back, so all four can end up off.
    if (area)
    {
        area = false;
        return;
    }
    area = true;
    random = false;
}

void c_CustomGameMenu::SetForceDino()
{
    ToggleArea(m_ForceDino, m_RandomArea);
    DrawCheckBoxes();
}

void c_CustomGameMenu::SetForceDesert()
{
    ToggleArea(m_ForceDesert, m_RandomArea);
    DrawCheckBoxes();
}

void c_CustomGameMenu::SetForceSnow()
{
    ToggleArea(m_ForceSnow, m_RandomArea);
    DrawCheckBoxes();
}

void c_CustomGameMenu::SetForceRandom()
{
    if (m_RandomArea)
    {
        m_RandomArea = false;
    }
    else
    {
        m_RandomArea = true;
        // Random excludes the forced areas; turning it off again leaves them cleared, since their
        // old values are not kept.
        m_ForceDino = m_ForceDesert = m_ForceSnow = false;
    }
    DrawCheckBoxes();
}

void c_CustomGameMenu::SetHardcore()
{
    if (m_Hardcore)
    {
        // The monster level stays where hardcore put it.
        m_Hardcore = false;
        DimControls(k_MonsterControls, 1.0f);
    }
    else
    {
        m_Hardcore = true;
        // The earlier level is overwritten, not remembered: a 2 becomes 6 and is still 6 when
        // hardcore is turned off.
        m_MonsterLevel = k_MaxLevel;
        DrawMonstersLevel();
        DimControls(k_MonsterControls, k_Dimmed);
    }
    DrawCheckBoxes();
}

void c_CustomGameMenu::Accept()
{
    Click();
    if (g_Hollowmere)
    {
        // Until here the edits live only in this menu. They must be stored before the new-game
        // screen's Accept runs below, because that creates the game from them.
        g_Hollowmere->SetMountainLevel(m_MountainLevel);
        g_Hollowmere->SetRiverLevel(m_RiverLevel);
        g_Hollowmere->SetIslandLevel(m_IslandLevel);
        g_Hollowmere->SetForestLevel(m_ForestLevel);
        g_Hollowmere->SetMonsterLevel(m_MonsterLevel);
        g_Hollowmere->SetForceDino(m_ForceDino ? 1 : 0);
        g_Hollowmere->SetForceDesert(m_ForceDesert ? 1 : 0);
        g_Hollowmere->SetForceSnow(m_ForceSnow ? 1 : 0);
        g_Hollowmere->SetRandomArea(m_RandomArea ? 1 : 0);
        g_Hollowmere->SetHardcore(m_Hardcore ? 1 : 0);
    }
    // Nothing after the pop reads a member of this menu, so the hand-over does not rely on the
    // menu outliving it.
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    if (c_NewGameMenu* newGame = OpenNewGame())
        newGame->Accept();
}
