// A merchant's hall: one of five furnishings (the counter, decorations on
// the floor and on the walls, chests), its shopkeeper and, in one variant, a
// hidden way down to a basement behind a lever that needs a tool.
#include <climits>
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "generator/region_level.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
// Furnishes one house from a variant v drawn at the start: walls are filled and a hall opened,
// then come the counter, floor decorations, wall decorations, chests, shopkeeper and perhaps the
// cellar. The steps talk through the shared cell layers: m_Deco holds what already stands,
// m_NoObject the cells no later object may cover. Each placement lists the candidate cells of an
// object, draws one and stamps it, so every step sees the results of those before it. Changing the
// order therefore changes what fits.
const int k_CounterHouse = 71;
const int k_CellarHouse = 85;
const int k_HiddenHole = 110000004;
const int k_OpenHole = 110000000;
const int k_Axe = 2830;
const int k_DecoPasses = 500;
const int k_WorldSides[3] = {168, 248, 360};

bool IsChest(int object) { return object == 4013 || object == 4015 || object == 4017; }

const c_TileTemplate* Tile(int id) { return g_Game->GetTileTemplate(id); }

bool OfKind(int id, int kind)
{
    const c_TileTemplate* tile = Tile(id);
    return tile && tile->m_Type == kind;
}

bool NotEmpty(int64_t id)
{
    // Tile numbers are added up in 64 bits by StampHouseObject; one outside the int range must be
    // refused before the cast, or it would wrap to some other tile.
    if (id > INT32_MAX || id < INT32_MIN)
        return false;
    const c_TileTemplate* tile = Tile((int)id);
    return tile && tile->m_Type != TileType_Empty;
}
}

void c_MapGenerator::GenerateMerchantHouse()
{
    // The variant is 0 to 3 with equal chance. Template 71 overrides it with 4, the only way to
    // reach that value, and so can never become the cellar variant.
    int v = eng::Random::next() % 4;
    if (m_TemplateID == k_CounterHouse)
        v = 4;
    // The cellar variant has a template of its own, kept for the rest of the map.
    if (v == 3 && g_Game->GetMapTemplate(k_CellarHouse))
        m_TemplateID = k_CellarHouse;
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int W = m_SizeX;
    FillAllWalls(map->m_TileEmpty);
    // The hall keeps 13 wall columns on either side: with W = 40 it runs from column 13 to 26. At
    // W = 26 or less the right edge would fall left of column 13, so nothing is opened.
    if (W > 26)
        FillWalls(13, 14, W - 14, m_EntryY, -1);
    GenerateSecondLayer();
    // The middle column stays free of decorations and chests from the entry up to row 14, which
    // also keeps the cell (W / 2, 14) unoccupied for the hidden hole.
    for (int y = 14; y <= m_EntryY; y++)
        SetFlag(m_NoObject, W / 2, y);
    if (v == 4 || v < 2)
    {
        SetPiece(m_Deco, 13, 15, 102000170);
        SetPiece(m_Deco, 14, 15, 102000171);
        SetPiece(m_Deco, 14, 14, 102000173);
        FlagCells({{13, 14}, {13, 16}, {14, 16}, {15, 16}}, m_NoObject);
    }
    // Chests follow the decorations because they may lean on them. The shopkeeper follows both,
    // since variant 2 looks for a cell that has neither wall nor decoration.
    PlaceHouseDecorations(map, true, 3);
    PlaceHouseDecorations(map, false, v == 3 ? 4 : 3);
    PlaceHouseChests(map);
    PlaceShopkeeper(v);
    // Four in five houses of variant 3 get the cellar. The test is on v and not on the template,
    // so it also holds when template 85 is absent and the house kept its own.
    if (v == 3 && eng::Random::next() % 5 != 0)
        AddHiddenCellar();
}

void c_MapGenerator::PlaceHouseDecorations(const c_MapTemplate* map, bool floor, int wanted)
{
    int placed = 0;
    // The target is tested between passes only, so a pass can overshoot it: with 2 of 3 placed, a
    // pass that places two more ends at 4. The pass limit ends the loop when nothing fits any
    // longer.
    for (int pass = 0; pass < k_DecoPasses && placed < wanted; pass++)
        for (const MapTemplateSpawn& rule : map->m_DecorationsPossibility)
        {
            const c_ObjectList* def = FindObjectDefinition(rule.m_ID);
            if (!def || IsChest(rule.m_ID))
                continue;
            // The first tile entry alone decides whether a rule belongs to the floor or the wall
            // round; an empty tile list counts as a wall rule and then finds no candidate.
            bool floorRule = !def->m_TilePossible.empty() && def->m_TilePossible[0].m_WallLevel == -1;
            if (floorRule != floor)
                continue;
            if ((int)(eng::Random::next() % 100) >= rule.m_SpawnFactor)
                continue;
            if (PlaceHouseDecoration(*def, false, 0))
                placed++;
        }
    if (placed < wanted)
        SendProtectionCounter("GenerateMerchantHouseDeco");
}

// Unlike the decorations, chests get a single pass with one roll for each rule, so a house may end
// up with none. The level comes from the entrance tile, or is 1 without one.
void c_MapGenerator::PlaceHouseChests(const c_MapTemplate* map)
{
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    for (const MapTemplateSpawn& rule : map->m_DecorationsPossibility)
    {
        if (!IsChest(rule.m_ID))
            continue;
        const c_ObjectList* def = FindObjectDefinition(rule.m_ID);
        if (!def || (int)(eng::Random::next() % 100) >= rule.m_SpawnFactor)
            continue;
        PlaceHouseDecoration(*def, true, level);
    }
}

// The anchor is the bottom left cell: the footprint grows to the right and upwards.
// HouseGroundFits indexes the same cells without a bounds check and relies on this test having
// passed first.
bool c_MapGenerator::HouseFootprintFree(const c_ObjectList& def, int x, int y, int limit) const
{
    for (int k = 0; k < def.m_SizeY; k++)
        for (int i = 0; i < def.m_SizeX; i++)
        {
            int cx = x + i;
            int cy = y - k;
            if (!Inside(cx, cy) || y + k >= limit)
                return false;
            size_t cell = Index(cx, cy);
            if (m_NoObject[cell] || m_Deco[cell] != -1)
                return false;
        }
    return true;
}

// The level counts the wall rows below the anchor before the open floor. Level 1 at y = 10 needs
// wall t in rows 10 and 11 and no wall in row 12. Levels outside 0 to 2, such as the floor's -1,
// set no condition; a row off the map fails.
bool c_MapGenerator::HouseWallMatch(int t, int level, int x, int y) const
{
    auto wall = [&](int row) { return Inside(x, row) && m_Wall[Index(x, row)] == t; };
    auto clear = [&](int row) { return Inside(x, row) && m_Wall[Index(x, row)] == -1; };
    if (level < 0 || level > 2)
        return true;
    for (int row = 0; row <= level; row++)
        if (!wall(y + row))
            return false;
    return clear(y + level + 1);
}

bool c_MapGenerator::HouseSolidAt(int x, int y) const
{
    return Inside(x, y) && (m_Wall[Index(x, y)] != -1 || m_Deco[Index(x, y)] != -1);
}

bool c_MapGenerator::HouseGroundFits(const c_ObjectList& def, int t, int x, int y, bool chest) const
{
    for (int k = 0; k < def.m_SizeY; k++)
        for (int i = 0; i < def.m_SizeX; i++)
        {
            size_t cell = Index(x + i, y - k);
            if (m_Ground[cell] != t || m_Wall[cell] != -1)
                return false;
            // A chest may not stand directly under a wall.
            if (chest && Inside(x + i, y - k - 1) && m_Wall[Index(x + i, y - k - 1)] != -1)
                return false;
        }
    // Something solid must stand at the left or right end of the anchor row, so floor pieces line
    // walls or other furniture. A chest that touches the map's left or right edge is excused, as
    // HouseSolidAt reports cells off the map as not solid.
    bool against = HouseSolidAt(x + def.m_SizeX, y) || HouseSolidAt(x - 1, y);
    if (!chest)
        return against;
    if (x > 0 && x + def.m_SizeX < m_SizeX && !against)
        return false;
    const s_Site near[4] = {{x - 1, y}, {x + def.m_SizeX, y}, {x, y - 1}, {x, y + def.m_SizeY}};
    for (const s_Site& n : near)
    {
        if (!Inside(n.x, n.y) || m_Deco[Index(n.x, n.y)] == -1)
            continue;
        // The layer holds tile numbers, not object numbers, so a neighbouring chest is recognised
        // by the object its tile gives when removed.
        const c_TileTemplate* tile = Tile(m_Deco[Index(n.x, n.y)]);
        if (tile && tile->m_Extra && IsChest(tile->m_Extra->m_ObjectWhenRemoved))
            return false;
    }
    return true;
}

bool c_MapGenerator::HouseWallFits(const c_ObjectList& def, int t, int x, int y) const
{
    // Only the middle row of the footprint has to be wall t: for height 3 that is y - 1, for
    // height 1 the anchor row itself.
    int row = y - def.m_SizeY / 2;
    for (int i = 0; i < def.m_SizeX; i++)
        if (!Inside(x + i, row) || m_Wall[Index(x + i, row)] != t)
            return false;
    return true;
}

bool c_MapGenerator::HouseCandidate(const c_ObjectList& def, const TileList& entry, int x, int y, bool chest) const
{
    int t = entry.m_ID;
    if (chest && entry.m_WallLevel != -1 && y > m_EntryY)
        return false;
    // A chest is opened from the open floor in front of it.
    if (chest && (!Inside(x, y + 1) || HouseSolidAt(x, y + 1)))
        return false;
    if (!chest && !HouseWallMatch(t, entry.m_WallLevel, x, y))
        return false;
    if (OfKind(t, TileType_Ground))
        return HouseGroundFits(def, t, x, y, chest);
    if (OfKind(t, TileType_Wall))
        return HouseWallFits(def, t, x, y);
    return false;
}

// One placement at a random candidate; a chest also fills its box.
bool c_MapGenerator::PlaceHouseDecoration(const c_ObjectList& def, bool chest, int level)
{
    if (def.m_SizeX < 1 || def.m_SizeY < 1 || def.m_Tiles < 0)
        return false;
    int limit = chest ? m_SizeY : m_EntryY;
    // A cell is listed once for each tile entry it satisfies, so one that matches two entries is
    // twice as likely to be drawn.
    std::vector<s_Site> cells;
    for (int x = 0; x < m_SizeX; x++)
        for (int y = 0; y < m_SizeY; y++)
        {
            if (!HouseFootprintFree(def, x, y, limit))
                continue;
            for (const TileList& entry : def.m_TilePossible)
                if (HouseCandidate(def, entry, x, y, chest))
                    cells.push_back({x, y});
        }
    if (cells.empty())
        return false;
    const s_Site& at = cells[eng::Random::next() % cells.size()];
    StampHouseObject(def, at.x, at.y, chest, level);
    return true;
}

// Tiles are numbered from the bottom row up, left to right, first the whole m_Deco layer and then
// the whole m_Layer2 layer. A 2 x 2 object whose m_Tiles is 100 puts 100 and 101 in its bottom
// row, 102 and 103 above, and 104 to 107 over them in the same order. Cells with empty tiles are
// still reserved.
void c_MapGenerator::StampHouseObject(const c_ObjectList& def, int x, int y, bool chest, int level)
{
    int64_t N = (int64_t)def.m_SizeX * def.m_SizeY;
    int64_t n = 0;
    for (int row = y; row > y - def.m_SizeY; row--)
        for (int column = x; column < x + def.m_SizeX; column++, n++)
        {
            int64_t first = def.m_Tiles + n;
            int64_t second = first + N;
            bool hasFirst = NotEmpty(first);
            if (hasFirst)
                SetPiece(m_Deco, column, row, first);
            SetFlag(m_NoObject, column, row);
            bool hasSecond = NotEmpty(second);
            if (hasSecond)
                SetPiece(m_Layer2, column, row, second);
            if (!chest || !hasFirst)
                continue;
            SpawnOneChest(column, row, def.m_ID, level, false);
            if (hasSecond && Inside(column, row))
                m_ObjectOnMapID[Index(column, row)] = m_NextObjectOnMapID++;
        }
}

// Variants 0, 1 and 4 put the keeper at the counter's fixed cell, variant 2 near the middle of the
// hall; variant 3 has none.
void c_MapGenerator::PlaceShopkeeper(int v)
{
    int W = m_SizeX;
    if (v == 0 || v == 1 || v == 4)
    {
        GenerateOneNPC(13, 15, v == 0 ? 2 : v == 1 ? 1 : 4, 2);
        return;
    }
    if (v != 2)
        return;
    // The search below ends at m_EntryY - 4, so with an entry above row 17 it would have no row to
    // try.
    if (m_EntryY < 17)
    {
        GenerateOneNPC(W / 2, 14, 0, 2);
        return;
    }
    // One of the three middle columns is drawn and its first free cell from the top is taken; the
    // last argument depends on whether that column is left of, on or right of the middle.
    int c = W / 2 - 1 + eng::Random::next() % 3;
    for (int row = 13; row <= m_EntryY - 4; row++)
    {
        if (!Inside(c, row) || m_Wall[Index(c, row)] != -1 || m_Deco[Index(c, row)] != -1)
            continue;
        GenerateOneNPC(c, row, 0, c == W / 2 ? 2 : c == W / 2 - 1 ? 1 : 3);
        return;
    }
    GenerateOneNPC(W / 2, 14, 0, 2);
}

// The hole under the floor opens with the tool; the basement's level is
// that of the house's place in the world.
void c_MapGenerator::AddHiddenCellar()
{
    int W = m_SizeX;
    // A house too low for the hole has no cellar: no door or lever off the map.
    if (!Inside(W / 2, 14))
        return;
    SetPiece(m_Deco, W / 2, 14, k_HiddenHole);
    int size = g_GameData ? g_GameData->GetWorldSize() : 0;
    int side = size >= 0 && size < 3 ? k_WorldSides[size] : k_WorldSides[0];
    int level = RegionLevel(side, m_Origin.m_DoorX, m_Origin.m_DoorY);
    s_Entrances cellar;
    cellar.x = W / 2;
    cellar.y = 14;
    cellar.TemplateID = g_Game->FindMapTemplateLevel(level, MapTemplateType_Basement, false, -1);
    const c_MapTemplate* basement = g_Game->GetMapTemplate(cellar.TemplateID);
    cellar.Lit = basement && basement->m_Lit ? 1 : 0;
    cellar.SizeX = 25 + eng::Random::next() % 11;
    cellar.SizeY = 60 + eng::Random::next() % 6;
    // The sizes above keep both remainders positive. Width 25 gives columns 10 to 14; height 60
    // gives rows 36 to 45, so the arrival point lies in the lower half and well off the edges.
    cellar.leadToX = 10 + eng::Random::next() % (cellar.SizeX - 20);
    cellar.leadToY = cellar.SizeY / 2 + 6 + eng::Random::next() % (cellar.SizeY / 2 - 20);
    cellar.MapLevel = (m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 0) + 1;
    cellar.Artifact = -1;
    // The list takes a copy, so the name has to be set before the entrance is added.
    NameZone(cellar);
    m_Entrances.push_back(cellar);

    s_GenerateLever lever;
    lever.ID = TakeLeverID();
    lever.PosX = W / 2;
    // Lever, hole and entrance share one cell. The off tile is the piece stamped above, so the
    // untouched lever matches what the map shows.
    lever.PosY = 14;
    lever.ObjectRequired = k_Axe;
    lever.VisualEffect = 2;
    lever.VisualEffectPosX = W / 2;
    lever.VisualEffectPosY = 14;
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", "sound_use_axe");
    lever.TileOn = k_OpenHole;
    lever.TileOff = k_HiddenHole;
    m_Levers.push_back(lever);
}
