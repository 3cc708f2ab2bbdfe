// Settlements: walled villages of five houses, lone houses with their garden
// decorations, decoration sellers on the outer rings and taverns on the middle
// ones. Every house door gets the record of the house behind it.
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/cell_sum.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
// Places buildings in two steps: find a free site, then stamp the building and mark the cells
// around it. Villages and lone houses draw random positions within a bound, while sellers and
// taverns collect the sites on their rings and pick one. The searches share the map layers and the
// reserved marks, so each building must be marked before the next search starts. Doors found while
// stamping a house append to m_Entrances, and the tavern adds its own entrance by hand.
const int k_FirstLoneHouse = 2001;
const int k_VillageHouses[3] = {2007, 2008, 2010};
const int k_DecorationSeller = 7012;
const int k_Tavern = 7011;
const int k_FirstRightDecoration = 6113;
const int k_FirstLeftDecoration = 6127;
const int k_FrontDecorations[14] = {1007, 1008, 1009, 1010, 1014, 1023, 1024, 1028, 1607, 1609, 1612, 1031, 1624, 1627};
const int k_Fence = 900;
const int k_Path = 1;
const int k_MaxAttempts = 500;
const int k_LoneHouses[3][2] = {{6, 4}, {11, 7}, {21, 15}};
// Decoration sellers and taverns.
const int k_Settlements[3][2] = {{1, 0}, {1, 2}, {2, 3}};

// Both the template and its extra data may be absent, and such a tile is no door.
bool IsDoor(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ && templ->m_Extra && templ->m_Extra->m_Entrance;
}

// A tile the stamp writes: one with a template that is not Empty.
bool IsDrawn(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ && templ->m_Type != TileType_Empty;
}
}

// (x, y) is the bottom left cell and rows go upwards, so in a house three wide the cell (x + 1, y
// - 1) gets tiles + 4. The second layer's tiles follow the first grid, at tiles + grid + k. The
// sizes must be positive.
void c_MapGenerator::FeatureOneHouse(int x, int y, int tiles, int sizeX, int sizeY)
{
    int grid = sizeX * sizeY;
    int k = 0;
    // k advances with the column even when a cell is off the map and skipped, which keeps the
    // remaining tiles aligned.
    for (int row = y; row > y - sizeY; row--)
        for (int column = x; column < x + sizeX; column++, k++)
        {
            if (!Inside(column, row))
                continue;
            size_t cell = Index(column, row);
            // The full rectangle is reserved, including cells where no tile is drawn.
            m_Reserved[cell] = 1;
            int tile = tiles + k;
            if (IsDrawn(tile))
            {
                m_Wall[cell] = tile;
                if (IsDoor(tile))
                    AddHouseDoor(column, row);
            }
            if (IsDrawn(tile + grid))
                m_Layer2[cell] = tile + grid;
        }
}

// Runs once per door tile, so a house with two door tiles gets two entrances. The new record is
// last in m_Entrances, which the decoration seller relies on to change its template.
void c_MapGenerator::AddHouseDoor(int x, int y)
{
    s_Entrances entrance;
    entrance.x = x;
    entrance.y = y;
    SetTarget(entrance, 33, 30, 16, 18, 1);
    NameZone(entrance);
    entrance.TemplateID = 70;
    entrance.MapLevel = CalculateRegionLevel(x, y);
    entrance.Artifact = -1;
    entrance.SubsequentEntranceGenerated = 1;
    m_Entrances.push_back(entrance);
}

// One call handles either walled villages or lone houses. Sizes outside 0 to 2 place nothing.
void c_MapGenerator::FeatureVillages(bool walled)
{
    int size = g_GameData->GetWorldSize();
    if (size < 0 || size > 2)
        return;
    if (walled)
    {
        // An Island world has no walled village.
        if (g_GameData->GetWorldType() == 1)
            return;
        // Size 0 has one village in 70 percent of the draws, size 1 has one or two, size 2 has two
        // or three.
        int villages = size == 0 ? (eng::Random::next() % 100 < 70 ? 1 : 0)
                                 : size == 1 ? 1 + eng::Random::next() % 2 : 2 + eng::Random::next() % 2;
        for (int i = 0; i < villages; i++)
        {
            int x = 0;
            int y = 0;
            if (!VillageSite(x, y))
            {
                SendProtectionCounter("GenerateVillages");
                return;
            }
            BuildVillage(x, y);
        }
        return;
    }
    int houses = CountForWorldSize(k_LoneHouses, 0);
    for (int i = 0; i < houses; i++)
    {
        int id = k_FirstLoneHouse + eng::Random::next() % 6;
        c_ObjectList* house = FindObjectDefinition(id);
        int x = 0;
        int y = 0;
        // A missing or empty definition skips this house only, and the loop goes on.
        if (!house || house->m_SizeX <= 0 || house->m_SizeY <= 0)
            continue;
        // Out of sites: the remaining houses are left out.
        if (!LoneHouseSite(house, x, y))
            return;
        BuildLoneHouse(house, x, y);
    }
}

bool c_MapGenerator::VillageSite(int& x, int& y)
{
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    // Keeps both divisors of the draws below positive.
    if (m_SizeX <= 28 || m_SizeY <= 30)
        return false;
    x = cx;
    y = cx;
    // The position is the village's top left corner, which is why the bounds are lopsided: at x =
    // cx - 36 the fence ends at cx - 18, and on the other side x starts at cx + 20. Being outside
    // on one axis is enough.
    auto central = [&]() { return cx - 36 < x && x < cx + 20 && cy - 35 < y && y < cy + 20; };
    for (int attempts = 0; central() && attempts < k_MaxAttempts; attempts++)
    {
        // x runs from 6 to m_SizeX - 23 and y from 9 to m_SizeY - 22, so the rectangle marked
        // later stays on the map.
        x = 6 + eng::Random::next() % (m_SizeX - 28);
        y = 9 + eng::Random::next() % (m_SizeY - 30);
        if (!VillageSiteFree(x, y))
        {
            x = cx;
            y = cx;
        }
    }
    return !central();
}

// The bounds test covers the rectangle that BuildVillage marks, while the search for obstacles
// covers a slightly smaller one. BuildVillage writes without checks and depends on this test.
bool c_MapGenerator::VillageSiteFree(int x, int y) const
{
    if (!RectInside(x - 2, y - 1, x + 20, y + 16))
        return false;
    for (int cy = y; cy <= y + 15; cy++)
        for (int cx = x - 1; cx <= x + 18; cx++)
        {
            size_t cell = Index(cx, cy);
            if (m_Reserved[cell] || IsWater(m_Ground[cell]) || HasBlockingDeco(cell))
                return false;
        }
    return true;
}

// Expects a site accepted by VillageSiteFree. The fence encloses x to x + 18 and y to y + 14, with
// three houses above the path and two below.
void c_MapGenerator::BuildVillage(int x, int y)
{
    MarkRect(x - 2, y - 1, x + 20, y + 16);
    for (int cx = x + 2; cx <= x + 16; cx++)
        m_Ground[Index(cx, y + 7)] = m_Ground[Index(cx, y + 8)] = k_Path;
    for (int cy = y + 9; cy <= y + 11; cy++)
        for (int cx = x + 8; cx <= x + 10; cx++)
            m_Ground[Index(cx, cy)] = k_Path;
    const s_Site houses[5] = {{x + 3, y + 5}, {x + 9, y + 5}, {x + 15, y + 5}, {x + 4, y + 12}, {x + 14, y + 12}};
    for (const s_Site& centre : houses)
    {
        c_ObjectList* house = FindObjectDefinition(k_VillageHouses[eng::Random::next() % 3]);
        // Each site gives the middle of the house's bottom row: a house five wide on x + 9 would
        // cover x + 7 to x + 11. A missing definition leaves that plot empty.
        if (house && house->m_SizeX > 0 && house->m_SizeY > 0)
            FeatureOneHouse(centre.x - house->m_SizeX / 2, centre.y, house->m_Tiles, house->m_SizeX,
                            house->m_SizeY);
    }
    m_Deco[Index(x + 8, y + 9)] = 100000180;
    m_Deco[Index(x + 9, y + 9)] = 100000181;
    // The upper part goes one row higher in the second layer, so it leaves the path's ground and
    // decoration there untouched.
    m_Layer2[Index(x + 8, y + 8)] = 100000186;
    m_Layer2[Index(x + 9, y + 8)] = 100000187;
    // This row stops at x + 17 because the right column below adds both corners at x + 18.
    for (int cx = x; cx <= x + 17; cx++)
        m_Deco[Index(cx, y)] = m_Deco[Index(cx, y + 14)] = k_Fence;
    for (int cy = y; cy <= y + 14; cy++)
        m_Deco[Index(x, cy)] = m_Deco[Index(x + 18, cy)] = k_Fence;
    // Opens the left, right and bottom gaps, which has to follow the fence loops or they would
    // close them again.
    m_Deco[Index(x, y + 7)] = m_Deco[Index(x + 18, y + 7)] = m_Deco[Index(x + 9, y + 14)] = -1;
    MarkRect(x - 1, y + 7, x - 1, y + 7);
    MarkRect(x + 19, y + 7, x + 19, y + 7);
    MarkRect(x + 9, y + 15, x + 9, y + 15);
}

// Away from the centre's cross, on building ground with a margin of eight
// cells, and with no decoration where the house and its front go.
bool c_MapGenerator::LoneHouseSite(const c_ObjectList* house, int& x, int& y)
{
    int sx = house->m_SizeX;
    int sy = house->m_SizeY;
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    if (m_SizeX <= 12 || m_SizeY <= 15)
        return false;
    x = cx;
    y = cy;
    // Either axis near the centre rejects the position, so both must be at least 15 cells away.
    // With cx = 50, x must be at most 35 or at least 65.
    auto central = [&]() { return (cx - 15 < x && x < cx + 15) || (cy - 15 < y && y < cy + 15); };
    for (int attempts = 0; central() && attempts < k_MaxAttempts; attempts++)
    {
        int draws = 0;
        do
        {
            // The redraws for water have their own bound, restarted with each attempt; reaching it
            // gives up the whole search.
            if (!RedrawAllowed(draws, "LoneHouseDry"))
                return false;
            x = 6 + eng::Random::next() % (m_SizeX - 12);
            y = 9 + eng::Random::next() % (m_SizeY - 15);
        } while (IsWater(m_Ground[Index(x, y)]));
        if (!LoneHouseSiteFree(sx, sy, x, y))
        {
            // Going back to the centre marks the attempt as failed, since central() then holds and
            // the loop draws again.
            x = cx;
            y = cy;
        }
    }
    return !central();
}

// For a house of 5 by 6 at (40, 50), which covers columns 40 to 44 and rows 45 to 50, columns 32
// to 52 and rows 36 to 57 must be free of walls and on building ground.
bool c_MapGenerator::LoneHouseSiteFree(int sx, int sy, int x, int y) const
{
    if (!RectInside(x - 8, y - sy - 8, x + sx + 7, y + 7))
        return false;
    for (int cy = y - sy - 8; cy <= y + 7; cy++)
        for (int cx = x - 8; cx <= x + sx + 7; cx++)
        {
            size_t cell = Index(cx, cy);
            if (m_Wall[cell] != -1 || !IsBuildingGround(m_Ground[cell]))
                return false;
        }
    // Decorations are refused only near the house, so they may stand elsewhere in the margin.
    for (int cy = y - sy; cy <= y + 2; cy++)
        for (int cx = x; cx <= x + sx; cx++)
            if (Inside(cx, cy) && m_Deco[Index(cx, cy)] != -1)
                return false;
    return true;
}

// Expects a site from LoneHouseSite. The first rectangle reserves two columns on each side, two
// rows above the house and one below.
void c_MapGenerator::BuildLoneHouse(const c_ObjectList* house, int x, int y)
{
    int sx = house->m_SizeX;
    int sy = house->m_SizeY;
    SetRect(m_Reserved, x - 2, y - sy - 1, x + sx + 1, y + 1);
    FeatureOneHouse(x, y, house->m_Tiles, sx, sy);
    DecorateLoneHouse(house, x, y);
    MarkRect(x, y + 1, x + sx - 1, y + 2);
    OceanToGround(x - 2, y - sy, x + sx + 1, y + 2, 0);
    SetRect(m_NoObject, x - 1, y - sy, x - 1, y + 1);
    SetRect(m_Reserved, x - 1, y - sy, x - 1, y + 1);
    SetRect(m_NoObject, x + sx + 1, y - sy, x + sx + 1, y + 1);
    SetRect(m_Reserved, x + sx + 1, y - sy, x + sx + 1, y + 1);
}

void c_MapGenerator::DecorateLoneHouse(const c_ObjectList* house, int x, int y)
{
    int sx = house->m_SizeX;
    // Of seven outcomes, three put a decoration on the right, three on the left, and 6 leaves both
    // sides bare.
    int r = eng::Random::next() % 7;
    if (r <= 2)
    {
        int id = k_FirstRightDecoration + eng::Random::next() % 13;
        c_ObjectList* deco = FindObjectDefinition(id);
        DrawOneDeco(x + sx, y, id, false);
        if (deco)
        {
            OceanToGround(x + sx, y - deco->m_SizeY, x + sx + deco->m_SizeX, y + 2, 0);
            MarkRect(x + sx, y - deco->m_SizeY, x + sx + deco->m_SizeX + 1, y + 2);
        }
    }
    else if (r <= 5)
    {
        int id = k_FirstLeftDecoration + eng::Random::next() % 12;
        c_ObjectList* deco = FindObjectDefinition(id);
        int dsx = deco ? deco->m_SizeX : 0;
        // Shifted by its own width so that it ends at the house: a piece three wide beside x = 40
        // covers columns 37 to 39.
        DrawOneDeco(x - dsx, y, id, false);
        if (deco)
        {
            OceanToGround(x - dsx - 2, y - deco->m_SizeY, x - 1, y + 2, 0);
            MarkRect(x - dsx - 2, y - deco->m_SizeY, x - 1, y + 2);
        }
    }
    // Two independent even chances give zero, one or two front decorations, on the row below the
    // house.
    for (int turn = 0; turn < 2; turn++)
    {
        if (eng::Random::next() % 2 != 0)
            continue;
        int id = k_FrontDecorations[eng::Random::next() % 14];
        int column = 0;
        if (FrontColumn(house, column))
            DrawOneDeco(x + column, y + 1, id, false);
    }
}

// A column of the house's two lowest rows without a door; a house with a
// door in every column would keep the draw going for ever, so after its
// bound that decoration is left out.
bool c_MapGenerator::FrontColumn(const c_ObjectList* house, int& column)
{
    int sx = house->m_SizeX;
    int T = house->m_Tiles;
    int draws = 0;
    do
    {
        if (!RedrawAllowed(draws, "FrontDecorationColumn"))
            return false;
        // Column c is tested in the bottom row as T + c and in the row above as T + sx + c. The
        // width must be positive for the remainder.
        column = eng::Random::next() % sx;
    } while (IsDoor(T + column) || IsDoor(T + sx + column));
    return true;
}

// A site on the building's ring band whose footprint, with two columns on
// each side and two rows in front, is free.
bool c_MapGenerator::SettlementSite(const c_ObjectList* building, int low, int high, const c_CellSum& blocked,
                                    s_Site& site) const
{
    int sx = building->m_SizeX;
    int sy = building->m_SizeY;
    std::vector<s_Site> sites;
    // The ring is taken at the middle of the bottom row, and both limits count. The sum answers
    // whether the rectangle holds a blocked cell without visiting its cells here.
    ScanStampSites(sites, [&](int x, int y) {
        int level = Ring(x + sx / 2, y);
        return level >= low && level <= high && RectInside(x - 2, y - sy + 1, x + sx + 1, y + 2) &&
               blocked.Count(x - 2, y - sy + 1, x + sx + 1, y + 2) == 0;
    });
    return PickSite(sites, site);
}

void c_MapGenerator::FeatureDecorationSellerHouse()
{
    int count = CountForWorldSize(k_Settlements, 0);
    // With a count of zero the definition is not even looked up.
    const c_ObjectList* seller = count > 0 ? StructureObject(k_DecorationSeller, "DecorationSeller") : nullptr;
    if (!seller)
        return;
    int sx = seller->m_SizeX;
    int sy = seller->m_SizeY;
    // Built once; each house changes the marks only inside its rectangle.
    c_CellSum blocked;
    BuildBuildingBlocks(blocked);
    for (int i = 0; i < count; i++)
    {
        s_Site site;
        // With no site left on rings 7 and 8, the remaining sellers are left out.
        if (!SettlementSite(seller, 7, 8, blocked, site))
            return;
        int x = site.x;
        int y = site.y;
        // The count before stamping shows whether this house added a door; without it, back()
        // could change an earlier building's entrance.
        size_t before = m_Entrances.size();
        FeatureOneHouse(x, y, seller->m_Tiles, sx, sy);
        // Only a door of this house becomes the seller's.
        if (m_Entrances.size() > before)
            m_Entrances.back().TemplateID = 71;
        MarkRect(x, y + 1, x + sx - 1, y + 2);
        OceanToGround(x - 2, y - sy, x + sx + 1, y + 2, 0);
        for (int column : {x - 1, x + sx + 1})
        {
            SetRect(m_NoObject, column, y - sy, column, y + 1);
            SetRect(m_Reserved, column, y - sy, column, y + 1);
        }
        // Has to follow all the marks of this house, or the next search would read old sums and
        // could choose overlapping cells. The rectangle takes in everything marked above.
        UpdateBuildingBlocks(blocked, x - 2, y - sy, x + sx + 1, y + 2);
    }
}

void c_MapGenerator::FeatureTavern()
{
    int count = CountForWorldSize(k_Settlements, 0);
    const c_ObjectList* tavern = count > 0 ? StructureObject(k_Tavern, "Tavern") : nullptr;
    if (!tavern)
        return;
    int sx = tavern->m_SizeX;
    int sy = tavern->m_SizeY;
    c_CellSum blocked;
    BuildBuildingBlocks(blocked);
    for (int i = 0; i < count; i++)
    {
        s_Site site;
        // Taverns use rings 4 and 5, and the first failed search ends the pass.
        if (!SettlementSite(tavern, 4, 5, blocked, site))
            return;
        int x = site.x;
        int y = site.y;
        DrawOneWall(x, y, k_Tavern);
        // The same rectangle that the site search required to be free, so another building's
        // search cannot claim its margin.
        SetRect(m_NoObject, x - 2, y - sy + 1, x + sx + 1, y + 2);
        SetRect(m_Reserved, x - 2, y - sy + 1, x + sx + 1, y + 2);
        OceanToGround(x - 2, y - sy + 1, x + sx + 1, y + 2, 0);
        // Before the door, which is always taken to be the second cell of the bottom row.
        FlagDoorFront(m_NoObject, x + 1, y + 1);
        FlagDoorFront(m_NoMonster, x + 1, y + 1);
        s_Entrances entrance;
        entrance.x = x + 1;
        entrance.y = y;
        // The arrival cell follows the interior's size: a zone of 30 by 20 gives (14, 15).
        SetTarget(entrance, tavern->m_ZoneSizeX, tavern->m_ZoneSizeY, tavern->m_ZoneSizeX / 2 - 1,
                  tavern->m_ZoneSizeY - 5, 1);
        NameZone(entrance);
        entrance.TemplateID = 200300;
        entrance.MapLevel = CalculateRegionLevel(x + 1, y);
        entrance.Artifact = -1;
        m_Entrances.push_back(entrance);
        // Refreshes the sums for the cells just reserved, before the next tavern looks for a site.
        UpdateBuildingBlocks(blocked, x - 2, y - sy + 1, x + sx + 1, y + 2);
    }
}
