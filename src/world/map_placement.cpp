// Where an object the player builds would stand (the footprint in front of
// the player), whether it fits there, its green or red preview, and whether
// an item may be dropped on a neighbouring tile. CanPlaceItem runs every frame
// under the preview, so the cells its rules read beyond the map's edge count
// as no cell and send no report.
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/display_scale.h"
#include "app/localization.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Decides whether a footprint fits and shows the answer as a tinted preview. PlacementFootprint
// turns the player's facing and the object's size into v, the left column, and w, the bottom row.
// CanPlaceItem then walks the cells from there upwards and lets PlacementCellRules refuse each
// one, pass it or accept the whole placement at once. UpdateDepositObject uses the same two
// methods for colour and position, so the picture stands where the test looked. The picture is
// drawn from the object's tile grid by GenerateVisualDepositObject.
const int k_WallPiece = 500;
const int k_Bridge = 501;
const int k_Key = 502;
const int k_Signpost = 2600;
const int k_CrosswiseBridge = 18;  // the bridge's crosswise pictures follow its grid
const int k_NoWall = -2;  // the wall of a cell off the map: matches nothing
const int k_FlowerDecoration = 100000341;
const int k_OpenGate = 100100502;
const int k_TipiWall = 260000;
const float k_PreviewBehindZ = 0.15f;
const float k_PreviewZ = 1.2f;
const float k_PreviewOpacity = 0.8f;
const float k_SignpostTipTime = 4.0f;
// Indexed by direction: 0 up, 1 right, 2 down, 3 left, with y growing downwards. (d + 2) % 4 is
// the opposite side.
const int k_StepX[4] = {0, 1, 0, -1};
const int k_StepY[4] = {-1, 0, 1, 0};

c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

bool IsEmptyPiece(const c_TileTemplate* piece) { return piece && piece->m_Type == TileType_Empty; }

bool IsWater1(const c_Tile* tile) { return tile && tile->m_Kind == TileType_Water1; }

bool LeadsToWorldMap(const c_Tile* tile)
{
    // The name is tested for null first, because a std::string cannot be built from a null
    // pointer.
    return tile && tile->m_IsTransition && tile->m_TransitionName &&
           std::string(tile->m_TransitionName) == "worldmap";
}

// A bridge's end: something may stand on it.
bool IsFreeEnd(const c_Tile* tile)
{
    return tile && !tile->m_NPC && !tile->m_Blocking && tile->m_Childs.m_WallID == -1;
}

int Direction()
{
    int d = g_Player ? g_Player->m_Direction : 2;
    // Anything outside 0 to 3 becomes 2, so the result can index the step and crossing tables.
    return d >= 0 && d < 4 ? d : 2;
}

c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

void ShowRotateButtons(bool shown)
{
    c_MainInterface* hud = Hud();
    if (!hud)
        return;
    for (const char* name : {"RotateLeft", "RotateRight"})
        if (c_InterfaceTouch* button = hud->FindButton(name))
            button->setVisible(shown);
}

void ResetRotation()
{
    if (c_MainInterface* hud = Hud())
        hud->m_PlaceRotation = 0;
}

int Rotation()
{
    c_MainInterface* hud = Hud();
    return hud ? hud->m_PlaceRotation : 0;
}

int HeldAmount(int item)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->GetItemAmountTotal(item) : 0;
}
}

// -1 is a cell without a wall and k_NoWall a cell off the map. A test for -1 or for a wall id
// therefore fails beyond the edge, while a test for "not this wall" passes there.
int c_Map::WallAt(int x, int y) const
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    return tile ? tile->m_Childs.m_WallID : k_NoWall;
}

int c_Map::MapType() const
{
    c_MapTemplate* own = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    return own ? own->m_Type : -1;
}

int c_Map::TileWallOf() const
{
    c_MapTemplate* own = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    return own ? own->m_TileWall : -1;
}

// Makes sure that piece ids computed later cannot overflow an int. Sizes outside 1 to k_MaxSide
// are refused, and so is a negative first tile, which includes the -1 of an object without a
// footprint.
bool c_Map::GridFits(int tiles, int sizeX, int sizeY, int rotations)
{
    if (sizeX < 1 || sizeY < 1 || sizeX > MapStorage::k_MaxSide || sizeY > MapStorage::k_MaxSide || tiles < 0)
        return false;
    // Two layers for each rotation, multiplied as long long from the start: 3 by 2 cells from 1000
    // with one rotation give 1000 + 12 + 18 = 1030.
    long long last = static_cast<long long>(tiles) +
                     2LL * sizeX * sizeY * (rotations < 1 ? 1 : rotations) + k_CrosswiseBridge;
    return last <= std::numeric_limits<int32_t>::max();
}

// Sets v and w to the left column and bottom row in front of the player. On failure it returns
// false and leaves both untouched.
bool c_Map::PlacementFootprint(c_ObjectList* object, const std::vector<TileList>& tiles, int sizeX, int sizeY, int& v,
                               int& w)
{
    if (!g_Player || !object || !GridFits(object->m_Tiles, sizeX, sizeY, 1))
        return false;
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    int d = Direction();
    for (const TileList& entry : tiles)
    {
        // One entry of wall level 2 is enough to move the whole footprint up a row.
        if (entry.m_WallLevel == 2)
        {
            py -= 1;
            break;
        }
    }
    if (object->m_ID == k_Key && d == 0 && m_TemplateID == 0)
        py += 1;
    bool upperBottom = sizeX > 0;
    for (int j = 0; j < sizeX; ++j)
    {
        // The last row of the second layer's grid, which is the footprint's top row: for 3 by 2
        // cells these are pieces 9 to 11 of 12. The flag stays set if that whole row belongs to
        // the second layer.
        c_TileTemplate* piece = TemplateOf(object->m_Tiles + sizeX * (2 * sizeY - 1) + j);
        upperBottom = upperBottom && piece && piece->m_SecondLayer;
    }
    // An even width leans to the right: facing up from column 10, a width of 3 covers 9 to 11 and
    // a width of 2 covers 10 to 11.
    int halfX = (sizeX + 1) / 2 - 1;
    int halfY = (sizeY + 1) / 2 - 1;
    switch (d)
    {
    case 0:
        v = px - halfX;
        w = py - 1;
        break;
    case 1:
        v = px + 1;
        w = py + halfY;
        break;
    case 2:
        v = px - halfX;
        // Facing down, the top row normally lies just below the player. When it is all second
        // layer it may share the player's own row, so the footprint moves up by one.
        w = py + sizeY - (upperBottom ? 1 : 0);
        break;
    default:
        v = px - sizeX;
        w = py + halfY;
        break;
    }
    return true;
}

// The edge pieces of ground 54 in front of the player.
bool c_Map::FacesLavaEdge()
{
    if (!g_Player)
        return false;
    int d = Direction();
    c_Tile* front = CellAt(m_Tiles, g_Player->m_PosX + k_StepX[d], g_Player->m_PosY + k_StepY[d]);
    if (!front)
        return false;
    for (c_Sprite* piece : front->m_Childs.m_Transition)
    {
        if (!piece || !piece->m_ResourceName)
            continue;
        // A picture name that is not a number gives 0 and so falls outside the range.
        long id = strtol(piece->m_ResourceName, nullptr, 10);
        if (id > 53999 && id < 55000)
            return true;
    }
    return false;
}

// Tests one wall entry against column x, with w as the footprint's bottom row. decided becomes
// true when the answer is final and the caller must not try further entries, which happens on the
// overworld alone.
bool c_Map::AcceptsBottomWall(const TileList& entry, int x, int w, bool& decided)
{
    int t = entry.m_ID;
    int level = entry.m_WallLevel;
    int type = MapType();
    decided = false;
    if (m_TemplateID != 0 && type == MapTemplateType_Tipi)
    {
        int wall = WallAt(x, level == 0 ? w - 1 : w);
        if (level == 2)
            return wall >= k_TipiWall && wall <= k_TipiWall + 2;
        return (level == 0 || level == 1) && wall >= k_TipiWall + 5 && wall <= k_TipiWall + 7;
    }
    if (m_TemplateID != 0 && type == MapTemplateType_Castle)
    {
        // Level 0 wants a bare cell with the wall directly above it, level 1 the wall's lowest
        // cell, and level 2 two cells of wall with something else below. For level 2 that last
        // cell may even be off the map.
        if (level == 0)
            return WallAt(x, w) == -1 && t != 0 && WallAt(x, w - 1) == t;
        if (level == 1)
            return WallAt(x, w) == t && WallAt(x, w + 1) == -1;
        return level == 2 && WallAt(x, w) == t && WallAt(x, w + 1) == t && WallAt(x, w + 2) != t;
    }
    if (m_TemplateID != 0)
    {
        // As many cells of the wall as the level, then the face ends.
        if (level < 0 || level > 2)
            return false;
        // Level 1, for example, needs the wall at w and w + 1 and anything but that wall at w + 2.
        // Level 0 is stricter below: the cell there must exist and be bare.
        for (int k = 0; k <= level; ++k)
            if (WallAt(x, w + k) != t)
                return false;
        return level == 0 ? WallAt(x, w + 1) == -1 : WallAt(x, w + level + 1) != t;
    }
    bool first = false;
    if (level == 0)
        first = WallAt(x, w) == t && WallAt(x, w + 1) == -1;
    else if (level == 1)
        first = (WallAt(x, w) == t || WallAt(x, w) == PieceTile(t, 2) || WallAt(x, w) == PieceTile(t, 4)) &&
                WallAt(x, w + 1) == -1;
    else if (level == 2)
        first = WallAt(x, w) == t && WallAt(x, w + 1) == t && WallAt(x, w + 2) == -1;
    if (!first)
        return false;
    // The wall's face matches, so the two side cells settle the matter: without the same wall on
    // both sides the place is refused, whatever entries follow. Level 0 looks at the sides one row
    // higher.
    decided = true;
    int sideRow = level == 0 ? w - 1 : w;
    return WallAt(x - 1, sideRow) == t && WallAt(x + 1, sideRow) == t;
}

// Goes through the possible tiles in order: level -1 entries name a ground, the others a wall.
// groundPiece and cell must not be null. If nothing matches, the answer is whether a level 0 entry
// found the player facing a lava edge.
bool c_Map::AllowedGround(c_ObjectList* object, const std::vector<TileList>& tiles, c_Tile* cell, int x, int y, int w,
                          c_TileTemplate* groundPiece)
{
    bool lavaEdge = false;
    bool edgeMarks = m_TemplateID == 0 || (MapType() != MapTemplateType_Tipi && MapType() != MapTemplateType_Castle);
    for (const TileList& entry : tiles)
    {
        if (entry.m_WallLevel == -1)
        {
            c_TileTemplate* ground = TemplateOf(entry.m_ID);
            // A cell with a wall can still serve as ground if nobody stands there, it does not
            // block, and the piece is a decoration or the object is of type 20.
            bool free = !cell->m_NPC && !cell->m_Blocking &&
                        (groundPiece->m_Type == TileType_Decoration || object->m_Type == 20);
            if (cell->m_TileID == entry.m_ID && ground && !ground->m_SecondLayer &&
                (cell->m_Childs.m_WallID == -1 || free))
                return true;
            continue;
        }
        // Wall entries judge the bottom row alone, so one such entry lets the rows above pass.
        if (y != w)
            return true;
        bool decided = false;
        bool accepted = AcceptsBottomWall(entry, x, w, decided);
        if (accepted)
            return true;
        if (decided)
            return lavaEdge;
        // Looked up at most until it is found; the result is kept for the entries after this one.
        if (entry.m_WallLevel == 0 && edgeMarks && !lavaEdge)
            lavaEdge = FacesLavaEdge();
    }
    return lavaEdge;
}

// The middle of the bridge is (v + 1, w - 1), so v = 9 and w = 12 give (10, 11). It must be water
// with free land at both ends and water along both sides. A cell off the map is not water, but
// IsFreeEnd refuses it as an end.
bool c_Map::BridgeFits(int v, int w)
{
    int d = Direction();
    c_Tile* centre = CellAt(m_Tiles, v + 1, w - 1);
    if (!IsWater1(centre))
        return false;
    bool crosswise = d == 1 || d == 3;
    c_Tile* left = CellAt(m_Tiles, v, w - 1);
    c_Tile* right = CellAt(m_Tiles, v + 2, w - 1);
    c_Tile* above = CellAt(m_Tiles, v + 1, w - 2);
    c_Tile* below = CellAt(m_Tiles, v + 1, w);
    if (crosswise)
        return !IsWater1(left) && !IsWater1(right) && IsWater1(above) && IsWater1(below) && IsFreeEnd(left) &&
               IsFreeEnd(right);
    return !IsWater1(above) && !IsWater1(below) && IsFreeEnd(above) && IsFreeEnd(below) && IsWater1(left) &&
           IsWater1(right);
}

bool c_Map::NearWorldMapExit(int item, int x, int y)
{
    if (item != k_WallPiece)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (int dy = -1; dy <= 1; ++dy)
            {
                // The eight neighbours are searched, except that the key looks just above and
                // below.
                if ((dx == 0 && dy == 0) || (item == k_Key && dx != 0))
                    continue;
                if (LeadsToWorldMap(CellAt(m_Tiles, x + dx, y + dy)))
                    return true;
            }
        }
    }
    // Inside a map this applies to the wall piece as well: an exit two rows below the cell keeps
    // it clear.
    return m_TemplateID != 0 && LeadsToWorldMap(CellAt(m_Tiles, x, y + 2));
}

// Judges one cell, where n is its place in the grid counted from the bottom left. The order
// matters: the key can accept the placement before the later rules are read, and the bridge and
// second-layer pieces pass before the ground is looked at.
int c_Map::PlacementCellRules(c_ObjectList* object, const std::vector<TileList>& tiles, int x, int y, int v, int w, int n,
                              int sizeX, int sizeY)
{
    int item = object->m_ID;
    c_Tile* cell = CellAt(m_Tiles, x, y);
    c_TileTemplate* groundPiece = TemplateOf(object->m_Tiles + n);
    c_TileTemplate* upperPiece = TemplateOf(object->m_Tiles + sizeX * sizeY + n);
    // A piece of the grid that the data files lack refuses the placement.
    if (!cell || !groundPiece || !upperPiece)
        return k_CellRefused;
    // Another footprint refuses the cell, but an object without one, such as a loose pile, does
    // not.
    if (cell->m_ObjectOnMapID != -1 || (cell->m_Object && cell->m_Object->m_Definition &&
                                        cell->m_Object->m_Definition->m_Tiles != -1))
        return k_CellRefused;
    int decoration = cell->m_Childs.m_DecorationID;
    if (decoration == k_FlowerDecoration || decoration == k_OpenGate || cell->m_Childs.m_VisualObjectID != -1)
        return k_CellRefused;
    int tileWall = TileWallOf();
    // A piece that is empty on the ground may lie over a decoration. Otherwise a blocking
    // decoration refuses it, apart from pieces 50 and 51 of this map's wall.
    if (!IsEmptyPiece(groundPiece) && decoration != -1)
    {
        c_TileTemplate* decorationPiece = TemplateOf(decoration);
        bool door = decoration == PieceTile(tileWall, 50) || decoration == PieceTile(tileWall, 51);
        if (decorationPiece && decorationPiece->m_Block && !door)
            return k_CellRefused;
    }
    if (cell->m_Monster && object->m_Type != 10)
        return k_CellRefused;
    // Keeps the 5 by 5 cells at the overworld's centre free: on a map 200 wide that is columns 98
    // to 102.
    if (m_TemplateID == 0 && abs(x - m_SizeX / 2) <= 2 && abs(y - m_SizeY / 2) <= 2)
        return k_CellRefused;
    if (item == k_Key)
    {
        int d = Direction();
        // The row where the door is expected depends on the facing: the bottom row when looking
        // up, two above it when looking down, one above it from the sides.
        int row = d == 0 ? w : (d == 2 ? w - 2 : w - 1);
        c_Tile* door = CellAt(m_Tiles, x, row);
        // At the door itself the placement is accepted at once; the column's other cells pass
        // until the scan gets there.
        if (door && door->m_Childs.m_DecorationID == PieceTile(tileWall, 50))
            return y == row ? k_PlaceAtOnce : k_CellPasses;
        c_Tile* faced = CellAt(m_Tiles, x, w - 1);
        // Without a door in that row, facing up falls through to the ordinary rules. Other facings
        // still need the door in row w - 1.
        if (d != 0 && (!faced || faced->m_Childs.m_DecorationID != PieceTile(tileWall, 50)))
            return k_CellRefused;
    }
    if (cell->m_NPC)
        return k_CellRefused;
    if (CellAt(m_Tiles2, x, y) && item != k_Bridge && !IsEmptyPiece(upperPiece))
        return k_CellRefused;
    // An entrance has to be reachable from below: that cell must exist, be free and dry, be open
    // at its top edge and have nothing on the second layer.
    if (groundPiece->m_Extra && groundPiece->m_Extra->m_Entrance)
    {
        c_Tile* below = CellAt(m_Tiles, x, y + 1);
        if (!below || below->m_NPC || below->m_Blocking || IsWater1(below) || below->m_CantCross[0] ||
            CellAt(m_Tiles2, x, y + 1))
            return k_CellRefused;
    }
    if (cell->m_IsTransition || NearWorldMapExit(item, x, y))
        return k_CellRefused;
    if (item == k_Bridge)
    {
        // The bridge's shape is tested once, at its middle cell. Its other cells pass here after
        // the general refusals above.
        if (x != v + 1 || y != w - 1)
            return k_CellPasses;
        return BridgeFits(v, w) ? k_CellPasses : k_CellRefused;
    }
    if (upperPiece->m_SecondLayer)
        return k_CellPasses;
    // Without a list any ground will do if it has no wall. A wall that does not block is accepted
    // in the top row alone.
    if (tiles.empty())
    {
        if (cell->m_Childs.m_WallID == -1)
            return k_CellPasses;
        c_TileTemplate* wall = TemplateOf(cell->m_Childs.m_WallID);
        bool topRow = y == w - sizeY + 1;
        return topRow && !(wall && wall->m_Block) ? k_CellPasses : k_CellRefused;
    }
    return AllowedGround(object, tiles, cell, x, y, w, groundPiece) ? k_CellPasses : k_CellRefused;
}

// Tests the edge in front of the player, then each cell of the footprint until one decides. The
// walk runs bottom row first and left to right, the order in which PlaceFootprint numbers the
// pieces.
bool c_Map::CanPlaceItem(c_ObjectList* object, const std::vector<TileList>& tiles, int sizeX, int sizeY)
{
    if (!object || !g_Player)
        return false;
    int d = Direction();
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    c_Tile* own = CellAt(m_Tiles, px, py);
    c_Tile* front = CellAt(m_Tiles, px + k_StepX[d], py + k_StepY[d]);
    if ((own && own->m_CantCross[d]) || (front && front->m_CantCross[(d + 2) % 4]))
        return false;
    // An object without height has no cells to test, so the open edge in front is enough.
    if (sizeY < 1)
        return true;
    int v = 0;
    int w = 0;
    if (!PlacementFootprint(object, tiles, sizeX, sizeY, v, w))
        return false;
    int n = 0;
    for (int y = w; y > w - sizeY; --y)
    {
        for (int x = v; x < v + sizeX; ++x, ++n)
        {
            // Cells off the map or on its outer ring are refused before any is read.
            if (v < 1 || x > m_SizeX - 2 || y < 1 || y > m_SizeY - 2)
                return false;
            int result = PlacementCellRules(object, tiles, x, y, v, w, n, sizeX, sizeY);
            if (result == k_CellRefused)
                return false;
            if (result == k_PlaceAtOnce)
                return true;
        }
    }
    return true;
}

void c_Map::UpdateDepositObject(float)
{
    if (!m_DepositPreview)
        return;
    int item = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    c_ObjectList* object = item >= 0 ? FindObjectDefinition(item) : nullptr;
    // A non-null object implies that g_GamePlayerData exists, since item would be -1 without it.
    // That is why the record is read here without another test.
    bool wanted = object && object->m_Tiles != -1 && HeldAmount(item) > 0 && !g_GamePlayerData->m_IsInBalloon &&
                  (object->m_MapTemplateID == -1 || m_TemplateID == 0);
    if (!wanted)
    {
        m_DepositPreview->setVisible(false);
        ShowRotateButtons(false);
        ResetRotation();
        return;
    }
    // Being hidden is the sign that the picture must be built, so this has to come before
    // setVisible(true). The bridge is rebuilt each frame because its picture depends on the
    // player's facing.
    if (!m_DepositPreview->isVisible() || item == k_Bridge)
    {
        ResetRotation();
        GenerateVisualDepositObject();
    }
    ShowRotateButtons(object->m_Rotate);
    if (!object->m_Rotate)
        ResetRotation();
    m_DepositPreview->setVisible(true);
    bool fits = CanPlaceItem(object, object->m_TilePossible, object->m_SizeX, object->m_SizeY);
    m_DepositPreview->setColor(fits ? eng::Color3B(0, 255, 0) : eng::Color3B(255, 0, 0));
    // Facing up, the object stands beyond the player and is drawn at the lower depth.
    m_DepositPreview->setGlobalZOrder(Direction() == 0 ? k_PreviewBehindZ : k_PreviewZ);
    m_DepositPreview->SetOpacity(k_PreviewOpacity);
    if (item == k_Signpost && m_TemplateID == 0 && Hud())
        Hud()->SetExplanation(g_Localization ? g_Localization->GetString("code_66") : "code_66", k_SignpostTipTime,
                              false);
    int g = 0;
    int e = 0;
    PlacementFootprint(object, object->m_TilePossible, object->m_SizeX, object->m_SizeY, g, e);
    float tile = static_cast<float>(g_TileSize * g_GlobalScalingGame);
    // The middle of the footprint in cells: v = 9 with a width of 3 gives column 10, and w = 12
    // with a height of 2 gives row 11.5.
    float column = static_cast<float>(g) + static_cast<float>(object->m_SizeX - 1) / 2.0f;
    float row = static_cast<float>(e) - static_cast<float>(object->m_SizeY - 1) / 2.0f;
    m_DepositPreview->setPosition(column * tile, row * tile);
}

void c_Map::FreeDepositPicture()
{
    // The sprite holds the texture, so letting go of it there is enough and m_DepositTexture is
    // merely cleared. The image is held by the map and needs its own release.
    if (m_DepositPreview)
        m_DepositPreview->setTexture(nullptr);
    if (m_DepositImage)
        m_DepositImage->release();
    m_DepositImage = nullptr;
    m_DepositTexture = nullptr;
}

void c_Map::GenerateVisualDepositObject()
{
    // The old picture goes first, so each early return below leaves the preview empty instead of
    // showing the previous object.
    FreeDepositPicture();
    int item = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    c_ObjectList* object = item >= 0 ? FindObjectDefinition(item) : nullptr;
    if (!object || object->m_Tiles == -1 || !m_DepositPreview)
        return;
    int rotation = Rotation();
    if (!GridFits(object->m_Tiles, object->m_SizeX, object->m_SizeY, rotation + 1))
        return;
    int sizeX = object->m_SizeX;
    int sizeY = object->m_SizeY;
    // Each rotation takes two full layers of ids: 3 by 2 cells from 1000 start at 1024 for
    // rotation 2.
    int start = object->m_Tiles + sizeX * sizeY * 2 * rotation;
    int d = Direction();
    if (item == k_Bridge && (d == 1 || d == 3))
        start += k_CrosswiseBridge;
    if (!TemplateOf(start))
    {
        char text[100];
        snprintf(text, sizeof(text), "object_%i_orientation_%i", item, rotation);
        ReportStat("GenerateVisualDepositObjectWrong", text);
        return;
    }
    int tile = g_TileSize * g_GlobalScalingGame;
    eng::RenderTexture* target = eng::RenderTexture::create(tile * sizeX, tile * sizeY);
    if (!target)
        return;
    // Paired with the release after newImage, so the target lasts through the drawing.
    target->retain();
    std::vector<c_Sprite*> pieces;
    target->begin();
    int id = start;
    // The ids begin with the footprint's bottom row, so the first row gets the largest y: for 3 by
    // 2 cells, ids 0 to 2 go to y = tile and 3 to 5 to y = 0.
    for (int row = sizeY - 1; row >= 0; --row)
    {
        for (int column = 0; column < sizeX; ++column, ++id)
        {
            c_Sprite* piece = NewPreviewPiece(id, sizeX * sizeY);
            if (!piece)
                continue;
            piece->setPosition(eng::Vec2(static_cast<float>(tile * column), static_cast<float>(tile * row)));
            piece->setScale(static_cast<float>(tile / 32));
            piece->visit();
            pieces.push_back(piece);
        }
    }
    target->end();
    m_DepositImage = target->newImage();
    target->release();
    // Deleted after the image has been taken, so no piece disappears while the target still draws.
    for (c_Sprite* piece : pieces)
        delete piece;
    eng::Texture2D* texture = new eng::Texture2D();
    texture->initWithImage(m_DepositImage);
    texture->setAntiAliasTexParameters();
    m_DepositPreview->setTexture(texture);
    m_DepositPreview->setTextureRect(eng::Rect(eng::Vec2(), texture->getContentSize()));
    // The preview's sprite holds the texture from now on.
    texture->release();
    m_DepositTexture = texture;
}

// Returns a sprite that the caller must delete, or null when both layers are empty at this place.
// With 3 by 2 cells, an empty 1004 is replaced by 1010.
c_Sprite* c_Map::NewPreviewPiece(int id, int layerSize)
{
    c_TileTemplate* piece = TemplateOf(id);
    if (!piece || piece->m_Type == TileType_Empty)
    {
        // The ground piece is missing: the cell shows its second-layer piece.
        id += layerSize;
        piece = TemplateOf(id);
        if (!piece || piece->m_Type == TileType_Empty)
            return nullptr;
    }
    char name[32];
    snprintf(name, sizeof(name), "%i", id);
    c_Sprite* sprite = new c_Sprite();
    sprite->SetImage(name, false, false);
    // Anchored at a corner, because the caller places pieces at column and row multiples of the
    // tile side.
    sprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    sprite->setFlippedY(true);
    return sprite;
}

// (dx, dy) is the step from the source cell to its neighbour. The current map is used when there
// is one, even if the call came through another map.
bool c_Map::CanDropItemTo(int x, int y, int dx, int dy)
{
    c_Map* map = g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap : this;
    // The horizontal part wins, and a step of (0, 0) counts as down.
    int k = dx == -1 ? 3 : (dx == 1 ? 1 : (dy == -1 ? 0 : 2));
    c_Tile* source = map->CellAt(map->m_Tiles, x, y);
    c_Tile* target = map->CellAt(map->m_Tiles, x + dx, y + dy);
    if (!source || !target || target->m_Monster || target->m_NPC || target->m_Blocking)
        return false;
    if (source->m_CantCross[k] || target->m_CantCross[(k + 2) % 4])
        return false;
    // The item stays on the same kind of ground, and a cell holds one object. A transition refuses
    // it just when it leads toward a cave.
    if (target->m_Kind != source->m_Kind || target->m_Object || (target->m_IsTransition && target->m_TowardCave))
        return false;
    if (target->m_Childs.m_WallID != -1 || target->m_Childs.m_VisualObjectID != -1)
        return false;
    return !(g_Player && g_Player->m_PosX == x + dx && g_Player->m_PosY == y + dy);
}
