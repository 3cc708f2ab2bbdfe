// A mined wall: its bonus gem, the walls around it that the removal leaves in
// shapes no wall picture can show (thin runs, lone corners, notches and
// steps), the wall tops rebuilt over the changed window, the redraw and the
// re-streaming. Also the re-targeting of a ground cell's picture.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "render/draw_tiles.h"
#include "ui/resources.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// A backstop, not a tuning value: a pass that changes something clears at least one wall cell, and
// a cleared cell never matches as a wall again, so the passes run dry on their own.
const int k_MaxPasses = 300;
const float k_FramePeriod = 0.7f;

// Relative to the visited cell; a negative dy is a row above it.
struct s_Offset
{
    int dx;
    int dy;
};

// A clean-up shape: the cells that must hold the removed wall, the cells
// that must be open, and the cells it clears.
struct s_WallRule
{
    // Entries past the count are zero, which would read as the visited cell itself, so loops must
    // stop at the count.
    s_Offset hold[5];
    int nbHold;
    s_Offset open[4];
    int nbOpen;
    s_Offset clear[2];
    int nbClear;
};

// R1 .. R15, tried in this order at every visited cell.
const s_WallRule k_Rules[] = {
    {{{0, -2}, {0, -1}}, 2, {{0, -3}, {0, 0}}, 2, {{0, -2}, {0, -1}}, 2},
    {{{0, -1}}, 1, {{0, -2}, {0, 0}}, 2, {{0, -1}}, 1},
    {{{0, 0}}, 1, {{-1, 0}, {1, 0}}, 2, {{0, 0}}, 1},
    {{{0, 0}}, 1, {{1, 0}, {0, 1}, {-1, -1}}, 3, {{0, 0}}, 1},
    {{{0, 0}}, 1, {{-1, 0}, {0, 1}, {1, -1}}, 3, {{0, 0}}, 1},
    {{{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}, 4, {{1, 0}, {0, 1}, {1, 1}, {-1, -2}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {1, 0}, {0, -1}, {1, -1}}, 4, {{-1, 0}, {0, 1}, {-1, 1}, {1, -2}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {1, 0}, {0, 1}}, 3, {{-1, 0}, {0, -1}, {1, 1}}, 3, {{0, 0}}, 1},
    {{{0, 0}, {-1, 0}, {0, 1}}, 3, {{1, 0}, {0, -1}, {-1, 1}}, 3, {{0, 0}}, 1},
    {{{0, 0}, {-1, -1}, {0, -1}, {-1, 0}, {0, 1}}, 5, {{1, -1}, {1, 0}, {-1, 1}, {1, 1}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {1, -1}, {0, -1}, {1, 0}, {0, 1}}, 5, {{-1, -1}, {-1, 0}, {1, 1}, {-1, 1}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {0, 1}, {-1, 0}, {-1, 1}, {0, 2}}, 5, {{1, 0}, {1, 1}, {0, -1}, {-1, 2}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}}, 5, {{-1, 0}, {-1, 1}, {0, -1}, {1, 2}}, 4, {{0, 0}}, 1},
    {{{0, 0}, {0, 1}, {-1, 0}, {0, -1}}, 4, {{1, -1}, {-1, 1}, {0, -2}}, 3, {{0, 0}}, 1},
    {{{0, 0}, {0, 1}, {1, 0}, {0, -1}}, 4, {{-1, -1}, {1, 1}, {0, -2}}, 3, {{0, 0}}, 1},
};

// The chance is in percent: wall 251 gives item 4263 on rolls 0 to 24 out of 0 to 99.
struct s_Bonus
{
    int wall;
    int item;
    int chance;
};

const s_Bonus k_Bonuses[] = {{251, 4263, 25}, {276, 4261, 20}, {301, 4261, 15},
                             {306, 4259, 20}, {321, 4262, 15}, {326, 4260, 25}};

const s_Bonus* BonusOf(int wall)
{
    for (const s_Bonus& bonus : k_Bonuses)
        if (bonus.wall == wall)
            return &bonus;
    return nullptr;
}

// The map on display can differ from the one being changed; drawing and the bonus go to the
// displayed one, and to the given map when there is none.
c_Map* CurrentMapOr(c_Map* map)
{
    return g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap : map;
}

// Called once for the mined wall and once for each rule that matches, so the two cells cleared by
// the first rule count as one.
void CountWall() 
{
    if (g_Stats)
        g_Stats->m_NbWallDestroyed++;
}
}

bool c_Map::WallIs(int x, int y, int wall) const
{
    // A cell without a tile matches nothing, not even -1, so a rule that reaches past the map's
    // edge fails instead of taking the outside for open ground.
    c_Tile* tile = CellAt(m_Tiles, x, y);
    return tile && tile->m_Childs.m_WallID == wall;
}

void c_Map::ClearWallCell(int x, int y)
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    if (!tile)
        return;
    // This also frees the wall's sprite, detaches an object on the cell and kills a monster
    // standing there, because the id changes.
    tile->SetWallID(-1);
    c_TileTemplate* ground = g_Game ? g_Game->GetTileTemplate(tile->m_TileID) : nullptr;
    // The wall no longer decides whether the cell blocks; the ground under it does, and a cell
    // whose ground has no template becomes passable.
    tile->m_Blocking = ground && ground->m_Block;
    SetMapDirty(x, y);
}

// All conditions are tested before anything is cleared, so a failed rule leaves the map untouched.
// For example, the third rule at (10, 10) needs the wall there and open cells at (9, 10) and (11,
// 10), then clears (10, 10).
bool c_Map::TryWallRule(int rule, int cx, int cy, int wall)
{
    const s_WallRule& shape = k_Rules[rule];
    for (int i = 0; i < shape.nbHold; ++i)
        if (!WallIs(cx + shape.hold[i].dx, cy + shape.hold[i].dy, wall))
            return false;
    for (int i = 0; i < shape.nbOpen; ++i)
        if (!WallIs(cx + shape.open[i].dx, cy + shape.open[i].dy, -1))
            return false;
    for (int i = 0; i < shape.nbClear; ++i)
        ClearWallCell(cx + shape.clear[i].dx, cy + shape.clear[i].dy);
    CountWall();
    return true;
}

bool c_Map::WallCleanUpPass(int x, int y, int wall)
{
    bool changed = false;
    for (int cx = x - 2; cx <= x + 2; ++cx)
    {
        // Rows go from the bottom up and clearing is immediate, so cells visited later in the pass
        // already see the holes made earlier.
        for (int cy = y + 4; cy >= y - 4; --cy)
        {
            // The first rule looks three rows up but neither sideways nor down, so it has bounds
            // of its own and also works in the outer columns and the bottom rows. After a match
            // the cell is done for this pass.
            if (cy >= 3 && cy < m_SizeY && cx >= 0 && cx < m_SizeX && TryWallRule(0, cx, cy, wall))
            {
                changed = true;
                continue;
            }
            // The remaining rules reach two rows up and down and one column to each side.
            if (cy < 2 || cy + 2 >= m_SizeY || cx < 1 || cx >= m_SizeX - 1)
                continue;
            // Only the first match is applied, since it changes the cells that the later rules
            // would test. What is left waits for the next pass.
            for (int rule = 1; rule < static_cast<int>(sizeof(k_Rules) / sizeof(k_Rules[0])); ++rule)
            {
                if (TryWallRule(rule, cx, cy, wall))
                {
                    changed = true;
                    break;
                }
            }
        }
    }
    return changed;
}

// Tells whether the second layer needs a wall picture at this cell. The three cells below must
// exist and none may be the entrance.
bool c_Map::NeedsWallTop(int cx, int cy, int wall, int entrance) const
{
    for (int dx = -1; dx <= 1; ++dx)
    {
        c_Tile* below = CellAt(m_Tiles, cx + dx, cy + 1);
        if (!below || below->m_Childs.m_WallID == entrance)
            return false;
    }
    // The plain case: an open cell right above a wall. With a wall at (5, 6) and (5, 5) open, the
    // top goes on (5, 5).
    if (WallIs(cx, cy + 1, wall) && WallIs(cx, cy, -1))
        return true;
    // The other case is a wall cell with three more walls under it, beside a column whose wall
    // starts one row lower. It gets a top too, next to that neighbour's.
    bool column = WallIs(cx, cy, wall) && WallIs(cx, cy + 1, wall) && WallIs(cx, cy + 2, wall) &&
                  WallIs(cx, cy + 3, wall);
    if (!column)
        return false;
    if (WallIs(cx + 1, cy + 1, wall) && WallIs(cx + 1, cy, -1))
        return true;
    return WallIs(cx - 1, cy + 1, wall) && WallIs(cx - 1, cy, -1);
}

void c_Map::RebuildWallTops(int x, int y, int wall)
{
    c_MapTemplate* own = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    c_Map* current = CurrentMapOr(this);
    c_MapTemplate* shown = g_Game ? g_Game->GetMapTemplate(current->m_TemplateID) : nullptr;
    // Without its template the map keeps its second layer as it is.
    if (!own || !shown)
        return;
    // The old tops all go first. Whether a cell needs one depends only on the ground layer, which
    // is final by now, so the second loop can decide each cell by itself.
    for (int cx = x - 2; cx <= x + 2; ++cx)
    {
        for (int cy = y - 4; cy <= y + 3; ++cy)
        {
            if (!CellAt(m_Tiles, cx, cy))
                continue;
            RemoveTile2(cx, cy, false);
            SetMapDirty(cx, cy);
        }
    }
    for (int cx = x - 2; cx <= x + 2; ++cx)
    {
        for (int cy = y - 4; cy <= y + 3; ++cy)
        {
            // A second-layer tile still present here is kept, not replaced.
            if (!CellAt(m_Tiles, cx, cy) || CellAt(m_Tiles2, cx, cy))
                continue;
            if (!NeedsWallTop(cx, cy, wall, shown->m_TileEntrance))
                continue;
            c_Tile* top = CreateTileLayer2(cx, cy, own->m_TileWall);
            if (top)
                top->SetWallID(own->m_TileWall);
        }
    }
}

void c_Map::RedrawWallWindow(int x, int y)
{
    c_Map* current = CurrentMapOr(this);
    if (!g_GlobalDrawTile)
        return;
    // Goes one row further down than the rebuilt tops. The ground is drawn for the whole window
    // before the second layer.
    for (int cx = x - 2; cx <= x + 2; ++cx)
        for (int cy = y - 4; cy <= y + 4; ++cy)
            if (c_Tile* ground = current->CellAt(current->m_Tiles, cx, cy))
                g_GlobalDrawTile->DrawTile(current, cx, cy, &ground->m_Childs);
    for (int cx = x - 2; cx <= x + 2; ++cx)
        for (int cy = y - 4; cy <= y + 4; ++cy)
            if (c_Tile* upper = current->CellAt(current->m_Tiles2, cx, cy))
                g_GlobalDrawTile->DrawSecondLayer(current, cx, cy, &upper->m_Childs);
}

bool c_Map::HoldsSideWall(int x, int y) const
{
    c_Tile* side = CellAt(m_Tiles, x, y);
    return side && side->m_Childs.m_WallID != -1 && (side->m_NPC || side->m_Blocking);
}

void c_Map::DropObjectsOnWalls(int x, int y)
{
    for (int cx = x - 1; cx <= x + 1; ++cx)
    {
        for (int cy = y - 4; cy <= y + 3; ++cy)
        {
            c_Tile* tile = CellAt(m_Tiles, cx, cy);
            if (!tile || !tile->m_Object || tile->m_Childs.m_WallID == -1)
                continue;
            // An object on a wall cell stays only when the cells to its left and right both hold a
            // wall and are blocked or have an NPC.
            if (HoldsSideWall(cx - 1, cy) && HoldsSideWall(cx + 1, cy))
                continue;
            tile->GiveUpObject();
        }
    }
}

void c_Map::GiveWallBonus(int wall)
{
    const s_Bonus* bonus = BonusOf(wall);
    int chance = bonus ? bonus->chance : 0;
    // The roll is taken before the other tests, so each call uses up one random number, even for a
    // wall without a bonus. Such a wall has chance 0 and gives nothing.
    if (eng::Random::next() % 100 >= chance || !bonus || !g_Player)
        return;
    c_Map* current = CurrentMapOr(this);
    // The gem is created on the player's own cell and picked up from there at once.
    current->CreateNewObject(nullptr, FindObjectDefinition(bonus->item), g_Player->m_PosX, g_Player->m_PosY, 1, 0,
                             true);
    g_Player->PickUpObject(g_Player->m_PosX, g_Player->m_PosY, false, nullptr);
}

void c_Map::RemoveWall(int x, int y)
{
    c_Tile* cell = GetTile(x, y);
    if (!cell)
        return;
    // Read before the cell is cleared: the clean-up and the tops need the id of the wall that was
    // here.
    int wall = cell->m_Childs.m_WallID;
    // No wall: every rule would match open ground, pass after pass.
    if (wall == -1)
        return;
    GiveWallBonus(wall);
    ClearWallCell(x, y);
    CountWall();
    // The global count takes the mined wall only, not those the clean-up removes.
    if (g_GlobalStats)
    {
        g_GlobalStats->m_NbWallDestroyed++;
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    // Clearing one cell can leave a neighbour in a bad shape, so passes repeat until one changes
    // nothing. Reaching the last permitted pass is reported and ends the removal without the
    // rebuild and redraw below.
    for (int pass = 0;; ++pass)
    {
        bool changed = WallCleanUpPass(x, y, wall);
        if (pass == k_MaxPasses - 1)
        {
            ReportStat("ProtectionRemoveWall", 0);
            return;
        }
        if (!changed)
            break;
    }
    // The order matters: tops are derived from the settled ground, the redraw shows them, and the
    // reload brings the sprites around the player up to date last.
    RebuildWallTops(x, y, wall);
    RedrawWallWindow(x, y);
    DropObjectsOnWalls(x, y);
    ReloadTiles(false, false);
}

void c_Map::ReplaceTile(int x, int y, const char* image)
{
    c_Tile* tile = GetTile(x, y);
    if (!tile || !tile->m_Sprite || !image)
        return;
    tile->m_Sprite->m_AnimationDuration = k_FramePeriod;
    // A missing picture is only reported; the image is still set.
    if (g_Resources && !g_Resources->IsImageExist(image))
        ReportStat("ImageCorrupted", 13);
    tile->m_Sprite->SetImage(image, false, false);
    char name[100];
    snprintf(name, sizeof(name), "tile_%s", image);
    tile->m_Sprite->setName(name);
}
