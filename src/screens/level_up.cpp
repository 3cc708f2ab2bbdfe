/*
 * Drives the level-up popup as a small sequence held in m_TitleTimer. init fills in the level,
 * ranks and bonus texts, then either finishes at once by calling MarkMaxed or hides the elements
 * and starts the timer. update counts the timer down while it moves the title, and when it runs
 * out goes to ShowChoice or to HoldUpGifts, depending on the player's level. Ranks are read afresh
 * from g_GamePlayerData through Rank, so the popup holds no copy of them.
 */
#include "screens/level_up.h"

#include <cstring>

#include "app/display_scale.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/inventory_layout.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "screens/screen_measures.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/village_screen.h"
#include "world/map.h"

namespace
{
const float k_TitleSeconds = 2.0f;
const float k_GiftSeconds = 2.5f;
const int k_GiftsFromLevel = 61;

// The popup's elements but "Title": hidden while the title rises.
const char* const k_Elements[] = {
    "menubackground",    "Background0",       "Background1",        "Background2",      "IconHeart",
    "IconAttack",        "IconDefense",       "UpgradeBackground0", "UpgradeBackground1", "UpgradeBackground2",
    "Upgrade0",          "Upgrade1",          "Upgrade2",           "levelbackground",  "Level",
    "HeartLevel",        "AttackLevel",       "DefenseLevel",       "HeartBonus",       "AttackBonus",
    "DefenseBonus",      "HeartRank",         "AttackRank",         "DefenseRank",      "HPBonusText",
    "AttackBonusText",   "DefenseBonusText",  "HeartMaxed",         "AttackMaxed",      "DefenseMaxed"};
// Indexed by kind, in the same order as k_Choices and Rank: 0 heart, 1 attack, 2 defence.
// Reordering one of them alone would mark the wrong upgrade as maxed.
const char* const k_Maxed[] = {"HeartMaxed", "AttackMaxed", "DefenseMaxed"};

// The choice elements of each kind: heart, attack, defence.
const char* const k_Choices[3][4] = {
    {"UpgradeBackground0", "Upgrade0", "HeartBonus", "HPBonusText"},
    {"UpgradeBackground1", "Upgrade1", "AttackBonus", "AttackBonusText"},
    {"UpgradeBackground2", "Upgrade2", "DefenseBonus", "DefenseBonusText"},
};

bool IsMaxedLabel(const char* name)
{
    for (const char* maxed : k_Maxed)
        if (strcmp(name, maxed) == 0)
            return true;
    return false;
}

// The kind must be 0 to 2, as it indexes the array unchecked. Without player data the rank is 0,
// so the texts still have a number to show.
int Rank(int kind)
{
    if (!g_GamePlayerData)
        return 0;
    const int ranks[3] = {g_GamePlayerData->m_BonusHeart, g_GamePlayerData->m_BonusAttack,
                          g_GamePlayerData->m_BonusDefense};
    return ranks[kind];
}

struct s_Gift
{
    int object;
    int amount;
    int offset;  // in 64ths of a tile
    // Subtracted from the player's m_PosY, so 1 starts the picture one row further up than 0 does.
    int rowsUp;
};

// The diamond gift shows the 5 diamonds the level gives.
const s_Gift k_Gifts[] = {{4024, 1, 0, 0}, {40, 5, -185, 0}, {4021, 2, -35, 0}, {4022, 2, 120, 1}};
}

c_LevelUp::c_LevelUp(const char* name) : c_Menu(name) {}

c_LevelUp* c_LevelUp::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LevelUp>(name, value, flag);
}

bool c_LevelUp::init(long value, bool flag)
{
    village_screen::PlaySound("sound_got_special_item", 100);
    c_Menu::init(value, flag);
    float s = screen_measures::Scale();
    for (const char* name : {"IconHeart", "IconAttack", "IconDefense", "levelbackground"})
        ScaleElement(*this, name, 2.0f * s);
    c_GamePlayerData* player = g_GamePlayerData;
    village_screen::SetText(*this, "Level", "%i", player ? player->m_Level : 0);
    ShowRanks(*this);
    village_screen::SetText(*this, "HeartBonus", "+30");
    village_screen::SetText(*this, "AttackBonus", "+10");
    village_screen::SetText(*this, "DefenseBonus", "+10");
    // Hidden before the two paths part, because MarkMaxed can show one of these labels but never
    // hides one.
    for (const char* name : k_Maxed)
        SetElementVisible(name, false);
    // Returning here leaves m_TitleTimer at 0, so update never enters the part that moves the
    // title and then picks between choice and gifts.
    if (value != 0)
    {
        MarkMaxed();
        return true;
    }
    for (const char* name : k_Elements)
        SetElementVisible(name, false);
    // Three times the normal size, white and centred for the opening; ShowChoice later undoes all
    // three settings.
    ScaleElement(*this, "Title", 3.0f * s);
    village_screen::SetColour(*this, "Title", eng::Color3B(255, 255, 255));
    village_screen::PlaceY(*this, "Title", screen_measures::HalfHeight());
    m_TitleTimer = k_TitleSeconds;
    return true;
}

void c_LevelUp::ShowRanks(c_Interface& screen)
{
    const char* const labels[] = {"HeartLevel", "AttackLevel", "DefenseLevel"};
    for (int kind = 0; kind < 3; kind++)
        village_screen::SetText(screen, labels[kind], "%i / %i", Rank(kind), c_GamePlayerData::k_MaxBonusRank);
}

// Works one way: for a kind at the highest rank it hides the four choice elements and shows the
// label, and for a lower rank it changes nothing. Whoever shows the choice elements must therefore
// do so before calling it, as ShowChoice does.
void c_LevelUp::MarkMaxed()
{
    for (int kind = 0; kind < 3; kind++)
    {
        if (Rank(kind) < c_GamePlayerData::k_MaxBonusRank)
            continue;
        for (const char* name : k_Choices[kind])
            SetElementVisible(name, false);
        SetElementVisible(k_Maxed[kind], true);
    }
}

void c_LevelUp::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    // Once the timer has run out this return makes the ending below happen a single time.
    if (m_TitleTimer <= 0.0f)
        return;
    m_TitleTimer -= dt;
    // The step is one interface unit per call, whatever dt is: at 60 frames a second, two seconds
    // make about 120 units. ShowChoice then sets the height outright, so the frame count does not
    // affect the final layout.
    village_screen::MoveBy(*this, "Title", 0.0f, -screen_measures::Scale());
    if (m_TitleTimer > 0.0f)
        return;
    if (g_GamePlayerData && g_GamePlayerData->m_Level >= k_GiftsFromLevel)
    {
        HoldUpGifts();
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return;
    }
    ShowChoice();
}

void c_LevelUp::ShowChoice()
{
    float s = screen_measures::Scale();
    // The last step usually leaves the timer slightly below 0; this drops the remainder.
    m_TitleTimer = 0.0f;
    // The maxed labels are left out because init hid them and MarkMaxed, called last, brings back
    // those that apply.
    for (const char* name : k_Elements)
        if (!IsMaxedLabel(name))
            SetElementVisible(name, true);
    ScaleElement(*this, "Title", s);
    village_screen::PlaceY(*this, "Title", screen_measures::HalfHeight() - 175.0f * s);
    village_screen::SetColour(*this, "Title", eng::Color3B(51, 27, 0));
    MarkMaxed();
}

void c_LevelUp::HoldUpGifts()
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player)
        return;
    int tile = g_GlobalScalingGame * g_TileSize;
    for (const s_Gift& gift : k_Gifts)
    {
        // A gift without a definition makes no picture.
        c_ObjectList* item = FindObjectDefinition(gift.object);
        if (!item)
            continue;
        c_MapObject* shown = map->CreateNewObject(nullptr, item, 0);
        // Multiplying before dividing keeps the fraction of a tile: with a tile of 100, the offset
        // -35 gives -3500 / 64 = -54, while -35 / 64 on its own would be 0.
        map->CreatePickUpAnimation(g_Player->m_PosX, g_Player->m_PosY - gift.rowsUp, shown, gift.amount, true,
                                   gift.offset * tile / 64, 0, k_GiftSeconds);
    }
}
