// The action button's acts on the ground ahead: picking up, digging for
// treasure, mining, hoeing, the seed plot, fishing, the bed, the workbench
// and the empty swing.
#include <cstdlib>
#include <iterator>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "ui/interface.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_TreasureMapItem = 4023;
const int k_CaveType = 1;
const int k_HoedPlot = 110000020;
const int k_NeverHoed = 100000341;
const float k_HintHold = 0.1f;
const float k_RefusalHold = 0.2f;
const float k_HeldUpSeconds = 2.5f;
const float k_MiningSeconds = 1.5f;
const float k_HoeSeconds = 1.0f;
const int k_WaterContainerType = 21;

int HeldItem() { return g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1; }

int WallsDestroyed() { return g_Stats ? g_Stats->m_NbWallDestroyed : 0; }

// The rock kinds a pickaxe breaks (the cave's TileEmpty); -1 lists none.
bool Breaks(int pickaxe, int rock)
{
    // Each list repeats the weaker one and adds to it, so a better pickaxe never loses a rock. For
    // example, 2809 breaks 306 but not 276, while 2810 breaks both.
    static const int k_Weak[] = {251};
    static const int k_Stone[] = {251, 306, 311};
    static const int k_Iron[] = {251, 306, 311, 276, 326, 301};
    auto in = [rock](const int* first, const int* last) {
        for (const int* r = first; r != last; ++r)
            if (*r == rock)
                return true;
        return false;
    };
    switch (pickaxe)
    {
    case 2808:
        return in(std::begin(k_Weak), std::end(k_Weak));
    case 2809:
        return in(std::begin(k_Stone), std::end(k_Stone));
    case 2810:
        return in(std::begin(k_Iron), std::end(k_Iron));
    // These three break every rock, including kinds in none of the lists.
    case 2811:
    case 2812:
    case 2834:
        return true;
    default:
        return false;
    }
}

// Keep these numbers in step with the cases in Breaks. ActMining asks this only after Breaks has
// said no, to tell a pickaxe that is too weak from no pickaxe at all.
bool IsPickaxe(int item) { return (item >= 2808 && item <= 2812) || item == 2834; }

// Wear of a rock; a rock outside the list wears as the hardest.
int RockUses(int rock)
{
    switch (rock)
    {
    case 251:
        return 2;
    case 306:
    case 311:
        return 3;
    case 276:
    case 301:
    case 326:
        return 4;
    default:
        return 5;
    }
}

bool WaterKind(const c_Tile* cell) { return cell && IsWaterTileType(cell->m_Kind); }

// Water under an NPC or a blocking cell cannot be fished, though WaterKind still accepts it.
bool FishableWater(const c_Tile* cell) { return WaterKind(cell) && !cell->m_NPC && !cell->m_Blocking; }

c_TileTemplate* TemplateOf(int id) { return g_Game ? g_Game->GetTileTemplate(id) : nullptr; }

int WorkbenchOf(int id)
{
    // The result is -1 for an empty id, an unknown template or a template without extra data, so
    // callers need only one comparison.
    c_TileTemplate* tileTemplate = id == -1 ? nullptr : TemplateOf(id);
    return tileTemplate && tileTemplate->m_Extra ? tileTemplate->m_Extra->m_WorkbenchTool : -1;
}

void CountTreasureFound()
{
    // The two counters are independent: the saved game's count rises even when the global
    // statistics are absent.
    if (g_Stats)
        g_Stats->m_NbTreasureFound += 1;
    if (!g_GlobalStats)
        return;
    g_GlobalStats->m_NbTreasureFound += 1;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}

const char* FirstToolSound(const c_ObjectList* treasure)
{
    if (!treasure || treasure->m_ToolPossible.empty())
        return nullptr;
    c_ObjectList* tool = FindObjectDefinition(treasure->m_ToolPossible.front());
    return tool ? tool->m_Sound : nullptr;
}
}

void c_Player::ActPickUp(s_ActionCall& call)
{
    if (call.done || !call.single || !CoolDownOver() || m_FishingTimer != 0.0f || call.monsterAhead)
        return;
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    // The cell underfoot comes first. If nothing can be taken there, the faced cell still gets its
    // turn.
    if (own && own->m_Object && PickUpObject(m_PosX, m_PosY, true, call.message))
    {
        call.done = true;
        return;
    }
    if (PickUpObject(call.x, call.y, true, call.message))
        call.done = true;
    else if (call.message[0])
    {
        // A refusal that left a message counts as an act: the tip shows, later steps are held back
        // and the cool-down starts. Without a message the button stays free for the next steps.
        ShowTip(call.message);
        call.done = true;
    }
}

void c_Player::ActTreasure(s_ActionCall& call)
{
    if (call.done || !call.single || !CoolDownOver() || m_FishingTimer != 0.0f || call.monsterAhead)
        return;
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    int x = call.x;
    int y = call.y;
    // A chest spot underfoot wins over one ahead, and x and y then name the cell used for the map
    // lookup and its removal.
    if (own && own->HasTreasureChest())
    {
        x = m_PosX;
        y = m_PosY;
    }
    else if (!faced || !faced->HasTreasureChest())
        return;
    c_ObjectList* treasure = FindObjectDefinition(k_TreasureMapItem);
    if (!treasure || treasure->m_ToolPossible.empty())
        return;
    // Without a fitting tool the player sees the tooltip of the first possible one. The act is not
    // marked done, so the later steps may still use this tap.
    if (!treasure->HasTool())
    {
        c_ObjectList* tool = FindObjectDefinition(treasure->m_ToolPossible.front());
        if (tool)
            ShowTip(tool->m_Tooltip);
        return;
    }
    s_TreasureMap* map = g_GamePlayerData ? g_GamePlayerData->GetTreasureMap(x, y) : nullptr;
    c_Map* current = player_rules::CurrentMap();
    if (!map || !current)
        return;
    // Each dig before the last part only advances the map. With NbPart 3 and CurrentPart 1, two
    // digs raise it to 2 and then 3; the next dig goes on to create the chest.
    if (map->CurrentPart < map->NbPart)
    {
        player_rules::PlaySound("sound_got_special_item", 80);
        map->CurrentPart += 1;
        if (g_Game->m_WorldMap)
            g_Game->m_WorldMap->GetTreasureMapLocation(map->Level, map->PosX, map->PosY, map->CurrentPart);
        if (c_MapObject* shown = current->CreateNewObject(nullptr, treasure, 1))
            current->CreatePickUpAnimation(m_PosX, m_PosY, shown, 1, true, 0, 0, k_HeldUpSeconds);
        g_Game->m_HasNewTreasureMap = true;
        player_rules::SaveGame();
        SetBeep();
        player_rules::PlaySound(FirstToolSound(treasure), 100);
        return;
    }
    // The map is destroyed only after the chest exists, so a failed creation leaves it in place
    // for another try. Saving comes after the removal so that the spent map is not kept.
    if (!CreateTreasureChest(map))
        return;
    player_rules::PlaySound("sound_got_special_item", 80);
    player_rules::PlaySound(FirstToolSound(treasure), 100);
    g_GamePlayerData->DestroyTreasureMap(x, y);
    player_rules::SaveGame();
    CountTreasureFound();
    SetBeep();
    call.done = true;
}

void c_Player::ActMining(s_ActionCall& call)
{
    c_Map* map = player_rules::CurrentMap();
    c_MapTemplate* cave = CurrentMapTemplate();
    // Mining answers only to a held button, and only in a dungeon map whose template is of the
    // cave type.
    if (call.done || call.single || call.monsterAhead || !map || !cave || !map->m_Dungeon || cave->m_Type != k_CaveType)
        return;
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    // The target depends on the wall in the player's own cell. From (10, 10), facing right aims at
    // (11, 10), or at (11, 11) if the own cell has a wall. Direction 2 aims at (10, 11), and
    // direction 0 at (10, 10) itself.
    bool ownWall = own && own->m_Childs.m_WallID != -1;
    int tx = m_PosX;
    int ty = m_PosY;
    if (m_Direction == 2)
        ty += 1;
    else if (m_Direction == 1 || m_Direction == 3)
    {
        tx += m_Direction == 1 ? 1 : -1;
        ty += ownWall ? 1 : 0;
    }
    else if (m_Direction != 0)
        return;
    // Never next to an entrance, where a dug tunnel could cut it off.
    for (int dx = -2; map->m_TemplateID != 0 && dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
        {
            // The scan covers the 5 by 5 square around the target, and one entrance wall in it is
            // enough to refuse. It is skipped on a map with template 0.
            c_Tile* near = map->CellAt(map->m_Tiles, tx + dx, ty + dy);
            if (near && near->m_Childs.m_WallID == cave->m_TileEntrance)
                return;
        }
    // A border of the map cannot be dug. On a 50 by 50 map the target must lie within 3 to 46
    // across and 5 to 45 down.
    if (tx < 3 || tx >= map->m_SizeX - 3 || ty < 5 || ty >= map->m_SizeY - 4)
        return;
    c_Tile* target = player_rules::CellAt(tx, ty);
    c_Tile* above = player_rules::CellAt(tx, ty - 1);
    c_TileTemplate* wall = target ? TemplateOf(target->m_Childs.m_WallID) : nullptr;
    // The null test on wall comes first because it also covers a missing target, which the
    // following tests read. An object on the target or on the cell above it blocks the dig.
    if (!wall || target->m_Childs.m_WallID == -1 || wall->m_Type != TileType_Wall || target->m_Object ||
        (above && above->m_Object))
        return;
    int held = HeldItem();
    // The hardness comes from the cave's template, not from the wall being hit, so one pickaxe
    // either suits the whole cave or none of it.
    int rock = cave->m_TileEmpty;
    float pressed = c_Interface::m_TimePressed;
    if (Breaks(held, rock))
    {
        // A job is already running, so it must not be restarted. Leaving call.done unset lets
        // ActTimedWork count it down in this same call.
        if (m_WorkingTimer != 0.0f)
            return;
        Animate("Pickaxe", true);
        StartWork(0, RockUses(rock), k_MiningSeconds, tx, ty);
        // The hint appears only at the start of a press, and only until three walls have been
        // destroyed.
        if (pressed < k_HintHold && WallsDestroyed() <= 2)
            ShowTip("code_67");
        call.done = true;
        return;
    }
    if (IsPickaxe(held))
    {
        // The refusal waits until the button has been held for more than 0.2 seconds, so a brief
        // press does not bring it up.
        if (pressed > k_RefusalHold && m_WorkingTimer == 0.0f)
            ShowTip("code_37");
        return;
    }
    // With no pickaxe in hand, the hint shows early in the press and stops for good once 50 walls
    // have been destroyed.
    if (pressed < k_HintHold && m_WorkingTimer == 0.0f && WallsDestroyed() <= 49)
        ShowTip("code_34");
}

void c_Player::ActHoe(s_ActionCall& call)
{
    int held = HeldItem();
    c_Map* map = player_rules::CurrentMap();
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    // Unlike mining, a tap can start this too, but the countdown in ActTimedWork advances only
    // while the button is held. A running job blocks a second start.
    if (call.done || call.monsterAhead || m_WorkingTimer != 0.0f || (held != 2816 && held != 2817) || !map || !faced)
        return;
    int wall = faced->m_Childs.m_WallID;
    // A plot that is already hoed and holds no seed gets job 10; bare ground further down gets job
    // 9.
    if (!faced->m_Object && wall == k_HoedPlot && faced->m_Seed && faced->m_Seed->m_SeedID == -1)
    {
        Animate("Work");
        StartWork(10, 1, k_HoeSeconds, call.x, call.y);
        call.done = true;
        return;
    }
    int decoration = faced->m_Childs.m_DecorationID;
    c_TileTemplate* decorationTemplate = decoration == -1 ? nullptr : TemplateOf(decoration);
    c_Tile* above = player_rules::CellAt(call.x, call.y - 1);
    // Bare ground means nothing stands, lies or is built on the cell in either tile layer, on a
    // map with template 0. A transition in the cell above also rules it out.
    bool ground = !faced->m_Monster && !faced->m_Object && !faced->m_NPC && !faced->m_IsTransition && wall == -1 &&
                  faced->m_Childs.m_VisualObjectID == -1 && !map->CellAt(map->m_Tiles2, call.x, call.y) &&
                  !WaterKind(faced) && map->m_TemplateID == 0 && decoration != k_NeverHoed &&
                  !(decorationTemplate && decorationTemplate->m_Block) && !(above && above->m_IsTransition);
    // The world's arrival square and the four cells three out stay as they are.
    int cx = map->m_SizeX / 2;
    int cy = map->m_SizeY / 2;
    int ax = std::abs(call.x - cx);
    int ay = std::abs(call.y - cy);
    // With the centre at (50, 50), the cells (52, 48) and (53, 50) are kept, while (53, 51) may be
    // hoed.
    bool centre = (ax <= 2 && ay <= 2) || (ax == 3 && ay == 0) || (ax == 0 && ay == 3);
    if (!ground || centre)
        return;
    Animate("Work");
    StartWork(9, 1, k_HoeSeconds, call.x, call.y);
    call.done = true;
}

void c_Player::ActSeedPlot(s_ActionCall& call)
{
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    if (call.done || !call.single || !CoolDownOver() || !faced || !faced->m_Seed || !faced->m_Seed->m_ObjectTaken)
        return;
    c_ObjectList* held = FindObjectDefinition(HeldItem());
    c_MainInterface* hud = player_rules::Hud();
    // The held item must also still be in the backpack, since m_CurrentItem alone does not prove
    // that one is left. If any condition fails, the tip is shown and the tap stays open to later
    // steps.
    if (held && held->m_Type == k_WaterContainerType && player_rules::BackpackCount(held->m_ID) >= 1 && hud)
    {
        hud->ShowSeedSelector();
        call.done = true;
        return;
    }
    ShowTip("code_16");
}

void c_Player::ActFishing(s_ActionCall& call)
{
    c_Map* map = player_rules::CurrentMap();
    if (call.done || !call.single || !CoolDownOver() || !map)
        return;
    int catchID = map->FindFish();
    int held = HeldItem();
    // Only items 2813 to 2815 can cast, and the player must be standing still with no cast running
    // and an open edge towards the faced cell.
    if (held < 2813 || held > 2815 || m_FishingTimer != 0.0f || m_IsWalking ||
        !player_rules::EdgeOpen(m_PosX, m_PosY, call.x, call.y, m_Direction))
        return;
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    // The turn is tried only when neither cell is water. A player standing in water is not turned
    // and is refused below.
    if (!WaterKind(player_rules::CellAt(call.x, call.y)) && !WaterKind(own))
    {
        // Turn to the first open water beside: right, left, down, up.
        static const int k_Turns[4][3] = {{1, 0, 1}, {-1, 0, 3}, {0, 1, 2}, {0, -1, 0}};
        for (const auto& turn : k_Turns)
        {
            if (!FishableWater(player_rules::CellAt(m_PosX + turn[0], m_PosY + turn[1])))
                continue;
            m_Direction = turn[2];
            break;
        }
        // The direction may have changed, so the faced cell is worked out again. If no side had
        // open water, it is unchanged and the next test ends the attempt.
        GetFacedCell(call.x, call.y);
    }
    if (!FishableWater(player_rules::CellAt(call.x, call.y)) || WaterKind(own))
        return;
    // The empty catch is reported only here, so the tip is reserved for a player who could
    // otherwise have cast.
    if (catchID == -1)
    {
        ShowTip("code_7");
        return;
    }
    // Whole tenths: the wait is 3 or 4 seconds.
    m_FishingTimer = static_cast<float>((eng::Random::next() % 20) / 10) + 3.0f;
    m_CaughtItemID = catchID;
    // A remainder of 0 or 1 out of 100 replaces the ordinary catch with one chosen by the global
    // statistics.
    if (eng::Random::next() % 100 <= 1 && g_GlobalStats)
        m_CaughtItemID = g_GlobalStats->FindNewCollectionFish();
    m_FishCaught = false;
    Animate("Arret");
    ForceMovePlayer(m_PosX, m_PosY, true);
    player_rules::PlaySound("sound_start_fishing", 100);
    call.done = true;
    // Without this flag FinishAct would reset the fishing timer that was just set.
    call.castStarted = true;
}

void c_Player::ActBedAndWorkbench(s_ActionCall& call)
{
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    if (call.done || !call.single || !CoolDownOver() || !faced)
        return;
    bool opened = false;
    if (faced->m_Sleep)
    {
        float t = g_Game ? g_Game->m_Clock : 0.0f;
        // The bed refuses strictly between the two bounds. At either bound, or with no game
        // object, where t is 0, it accepts.
        if (t > 21600.0f && t < 72000.0f)
            ShowTip("code_14");
        else
        {
            Animate("Marche");
            ForceMovePlayer(call.x, call.y, true);
        }
        // Set even when the bed refuses, so the tap does not also swing at it.
        opened = true;
    }
    else if (WorkbenchOf(faced->m_Childs.m_WallID) != -1 || WorkbenchOf(faced->m_Childs.m_DecorationID) != -1)
    {
        if (g_SceneManager)
            g_SceneManager->PushMenu("menucreation", 0, true, true, "detailcreation");
        opened = true;
    }
    // What remains is the empty swing, which is left out while work, fishing, sleep or the
    // "Obtient" animation is under way.
    if (opened || m_WorkingTimer != 0.0f || m_FishingTimer != 0.0f || m_IsSleeping || SameAnimationNoDir("Obtient"))
        return;
    // A leftover "Work" animation is first brought back to "Arret"; the swing itself needs another
    // tap.
    Animate(SameAnimationNoDir("Work") ? "Arret" : "Attack");
    // The cool-down is set here because call.done stays false, and FinishAct then returns without
    // setting one.
    m_ActionTimer = 0.5f;
}
