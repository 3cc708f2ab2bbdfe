// Objects put on a map (spawns, kill rewards, grown seeds, the player's work)
// and the map's short effects: the pick-up and disappear animations and the
// explosion. Positions are the sprite wrapper's, y measured downwards.
#include <cstdio>

#include "app/display_scale.h"
#include "engine/label.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "render/draw_tiles.h"
#include "ui/resources.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Puts objects on the map and later retires them through one shared list. Placement lays the
// footprint's pieces, hangs a map object on the cell's sprite, adds an upper picture on the second
// layer when the definition has an offset, then tells the tile searches which cells changed. The
// pick-up and disappear animations hand an object to m_PickUpAnimations, where
// UpdatePickUpAnimation counts its life down and deletes it. By then no cell may still point at
// it, because PutObject deletes whatever a cell holds. The explosion stands apart, as a single
// sprite with its own timer.
const float k_Layer2Z = 0.4f;
const float k_UpperObjectZ = 1.1f;
const float k_AnimationZ = 1.1f;
const float k_ExplosionZ = 1.5f;
const float k_UpperFramePeriod = 2.0f;
const float k_PickUpFramePeriod = 5.0f;
const float k_DisappearLife = 1.0f;
// The disappear life of 1.0 already meets the update's fade threshold, so fading starts on the
// first call: 0.7 / 0.015 is used up in 47 calls, within the second at 60 frames a second.
const float k_DisappearOpacity = 0.7f;
const float k_PickUpLife = 1.5f;
const float k_HeldUpLife = 2.0f;
// Taken off once per update call whatever dt is, so a slower frame rate makes the fade longer.
const float k_FadePerFrame = 0.015f;
const float k_ExplosionLife = 1.1f;
// Collection pieces are shown smaller over the player's head and keep their icon.
const int k_CollectionType = 36;

// Cell (3, 2) has its centre at (3 * side, 2 * side), since the sprites here are anchored at their
// middle.
int TileSize() { return g_TileSize * g_GlobalScalingGame; }

// An id without a template counts as not empty, so PlaceFootprint still writes it to the cell.
bool IsEmptyPiece(int id)
{
    c_TileTemplate* piece = g_Game ? g_Game->GetTileTemplate(id) : nullptr;
    return piece && piece->m_Type == TileType_Empty;
}

// The range test relies on the four water types being consecutive values; the tile must not be
// null.
bool IsWater(const c_Tile* tile) { return tile->m_Kind >= TileType_Water1 && tile->m_Kind <= TileType_Water4; }

// The chests shown only by their footprint.
bool ShownByFootprint(int id) { return id == 4010 || id == 4011 || id == 4012; }

// The object standing on the cell goes with its sprite (a cell holds one).
void PutObject(c_Tile* tile, c_MapObject* object)
{
    delete tile->m_Object;
    tile->m_Object = object;
    // A cell without a sprite still owns the object, which then has no parent to be drawn under.
    if (tile->m_Sprite)
        tile->m_Sprite->addChild(object);
    // Starts invisible so that the object's own update can fade it in.
    object->SetOpacity(0.0f);
}

void PlayerPose(const char* animation)
{
    if (g_Player)
        g_Player->SetAllImage(animation, true, false);
}
}

// The cell owns the returned object. Null does not always mean that nothing was put down: for the
// ids shown by footprint alone, and for a centre cell off the map, the footprint may be laid while
// no object is made.
c_MapObject* c_Map::CreateNewObject(c_SpawnList* spawn, c_ObjectList* definition, int x, int y, int amount,
                                    int value, bool skipReload)
{
    if (!definition)
        return nullptr;
    if (definition->m_Tiles != -1)
        PlaceFootprint(definition, x, y);
    c_MapObject* placed = nullptr;
    c_Tile* tile = ShownByFootprint(definition->m_ID) ? nullptr : GetTile(x, y);
    // Has to be worked out before PutObject fills m_Object, or no cell would count as plain.
    // Replacing an object, laying a footprint or adding an upper part goes the wider way through
    // TellSearchesOfObject.
    bool plain = tile && !tile->m_Object && definition->m_Tiles == -1 && definition->m_OffsetX == 0 &&
                 definition->m_OffsetY == 0;
    if (tile)
    {
        placed = new c_MapObject(spawn, definition, amount, value, nullptr);
        PutObject(tile, placed);
        if (definition->m_OffsetX != 0 || definition->m_OffsetY != 0)
            PlaceUpperPart(spawn, definition, x, y, amount, value);
    }
    if (plain)
        TileSearchObjectAdded(x, y, definition->m_SizeX > 1);
    else
        TellSearchesOfObject(definition, x, y);
    if (!skipReload)
        ReloadTiles(false, false);
    return placed;
}

// The footprint's rows above the cell, its upper part, the cell itself.
void c_Map::TellSearchesOfObject(c_ObjectList* definition, int x, int y)
{
    if (!m_TileSearches)
        return;
    // The same left edge as in PlaceFootprint: at x = 10 a width of 3 covers 9 to 11 and a width
    // of 2 covers 9 to 10.
    int left = x - definition->m_SizeX / 2;
    int right = left + definition->m_SizeX - 1;
    left = left < x + definition->m_OffsetX ? left : x + definition->m_OffsetX;
    right = right > x + definition->m_OffsetX ? right : x + definition->m_OffsetX;
    int upperY = y + definition->m_OffsetY;
    int top = y - definition->m_SizeY + 1;
    // The cell itself is folded in once more because the range can miss it: with x = 10, m_SizeX 0
    // and m_OffsetX -1, right would otherwise stay at 9.
    TileSearchCellsChanged(left < x ? left : x, top < upperY ? top : upperY, right > x ? right : x,
                           upperY > y ? upperY : y);
}

// The pieces lie row by row from row y upwards, left to right from x - W / 2:
// first the ground pieces (visual objects), then the second layer's (walls).
void c_Map::PlaceFootprint(c_ObjectList* definition, int x, int y)
{
    c_Tile* centre = GetTile(x, y);
    int first = definition->m_Tiles;
    // For widths 1 to 3 the centre cell is due piece 0 or 1 of the bottom row, so finding either
    // means this footprint already lies here. It is then left alone and no map id is spent.
    if (centre && (centre->m_Childs.m_VisualObjectID == first || centre->m_Childs.m_VisualObjectID == first + 1))
        return;
    int width = definition->m_SizeX;
    int height = definition->m_SizeY;
    int left = x - width / 2;
    int k = 0;
    for (int cy = y; cy > y - height; --cy)
    {
        for (int cx = left; cx < left + width; ++cx, ++k)
        {
            c_Tile* tile = GetTile(cx, cy);
            // k still advances through the loop header, so a cell off the map loses its own piece
            // without shifting those after it.
            if (!tile)
                continue;
            int ground = first + k;
            if (!IsEmptyPiece(ground))
            {
                tile->SetVisualObjectID(ground);
                c_TileTemplate* piece = g_Game ? g_Game->GetTileTemplate(ground) : nullptr;
                // The ground piece decides whether the cell blocks; a piece without a template
                // leaves it open.
                tile->m_Blocking = piece && piece->m_Block;
                // The cells of one placement share this id in both layers, and it is advanced once
                // after the loop. PlacementCellRules later refuses cells that carry one.
                tile->m_ObjectOnMapID = m_NextObjectOnMapID;
            }
            SetMapDirty(cx, cy);
            // The second layer's pieces follow the whole ground grid: for 3 by 2 cells from tile
            // 100 the ground is 100 to 105 and the upper layer 106 to 111, so k = 4 pairs 104 with
            // 110.
            int upperPiece = first + width * height + k;
            if (IsEmptyPiece(upperPiece))
                continue;
            c_Tile* upper = CreateTileLayer2(cx, cy, upperPiece);
            upper->SetWallID(upperPiece);
            upper->m_ObjectOnMapID = m_NextObjectOnMapID;
        }
    }
    m_MainInfoDirty = true;
    ++m_NextObjectOnMapID;
    if (!g_GlobalDrawTile)
        return;
    // Drawing waits until both layers hold their new ids. A ground cell is drawn here just when it
    // already has a sprite.
    for (int cy = y; cy > y - height; --cy)
    {
        for (int cx = left; cx < left + width; ++cx)
        {
            c_Tile* tile = CellAt(m_Tiles, cx, cy);
            if (tile && tile->m_Sprite)
                g_GlobalDrawTile->DrawTile(this, cx, cy, &tile->m_Childs);
            if (c_Tile* upper = CellAt(m_Tiles2, cx, cy))
                g_GlobalDrawTile->DrawSecondLayer(this, cx, cy, &upper->m_Childs);
        }
    }
}

// The upper picture ("_oy") stands on the second layer at (x, y + offsetY),
// on a transparent cell made for it when there is none.
void c_Map::PlaceUpperPart(c_SpawnList* spawn, c_ObjectList* definition, int x, int y, int amount, int value)
{
    int upperY = y + definition->m_OffsetY;
    if (!CheckPosition(x, upperY))
        return;
    char name[50];
    int written = snprintf(name, sizeof(name), "%s_oy", definition->GetResource());
    // snprintf returns the full length it wanted, so 50 or more means the name was cut. Such an
    // object gets no upper part, rather than a wrong picture.
    if (written < 0 || static_cast<size_t>(written) >= sizeof(name))
        return;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(upperY) * static_cast<size_t>(m_SizeX);
    if (m_Tiles2.size() <= index)
        m_Tiles2.resize(static_cast<size_t>(m_SizeX) * static_cast<size_t>(m_SizeY), nullptr);
    // Taken after the resize, which may move the storage. Assigning through this reference stores
    // the new cell in the grid.
    c_Tile*& upper = m_Tiles2[index];
    if (!upper)
    {
        int tile = TileSize();
        int cellX = x + definition->m_OffsetX;
        upper = new c_Tile(-1);
        upper->m_Map = this;
        upper->m_PosX = static_cast<int16_t>(cellX);
        upper->m_PosY = static_cast<int16_t>(upperY);
        upper->m_Blocking = false;
        upper->m_IsLayer2 = true;
        c_Sprite* sprite = new c_Sprite();
        sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        sprite->setPosition(static_cast<float>(tile * cellX), static_cast<float>(tile * upperY));
        // Whole-number division keeps the pixel art at an integral scale: a side of 96 gives 3, a
        // side of 80 gives 2.
        sprite->setScale(static_cast<float>(tile / 32));
        sprite->m_AnimationDuration = k_UpperFramePeriod;
        sprite->SetImage("item_transparent", false, false);
        sprite->setGlobalZOrder(k_Layer2Z);
        upper->m_Sprite = sprite;
        if (m_Layer2Node)
        {
            m_Layer2Node->removeChild(sprite, false);
            m_Layer2Node->addChild(sprite);
        }
        sprite->setVisible(true);
        m_ShownTiles2.push_back(upper);
    }
    c_MapObject* object = new c_MapObject(spawn, definition, amount, value, name);
    object->setGlobalZOrder(k_UpperObjectZ);
    PutObject(upper, object);
}

// Makes an invisible object that stands on no cell, with amount 1 and value 0. The caller owns it
// until it hands it on.
c_MapObject* c_Map::CreateNewObject(c_SpawnList* spawn, c_ObjectList* definition, int)
{
    if (!definition)
        return nullptr;
    c_MapObject* object = new c_MapObject(spawn, definition, 1, 0, nullptr);
    object->SetOpacity(0.0f);
    return object;
}

// Takes ownership of the object: it is deleted at once when it has no definition, otherwise by
// UpdatePickUpAnimation. A life of exactly -1 asks for the default, 1.5 seconds, or 2 seconds over
// the player's head.
void c_Map::CreatePickUpAnimation(int x, int y, c_MapObject* object, int amount, bool heldUp, int offsetX,
                                  int offsetY, float life)
{
    if (!object)
        return;
    c_ObjectList* definition = object->m_Definition;
    if (!definition)
    {
        delete object;
        return;
    }
    m_PickUpAnimations.push_back(object);
    bool overHead = definition->m_Special || heldUp;
    const char* picture = definition->GetIconResource();
    // Declared outside the block because picture may point into it until SetImage has read it.
    char upper[100];
    if (overHead && definition->m_Type != k_CollectionType)
    {
        int written = snprintf(upper, sizeof(upper), "%s_oy", definition->GetResource());
        bool fits = written >= 0 && static_cast<size_t>(written) < sizeof(upper);
        if (fits && g_Resources && g_Resources->FindResourceByName(upper))
            picture = upper;
    }
    if (amount > 1 || definition->m_Type == 18 || definition->m_Type == 35 || definition->m_Type == 37)
        object->CreateLabel(amount);
    int tile = TileSize();
    object->setGlobalZOrder(k_AnimationZ);
    object->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    object->setScale(3.0f * g_GlobalScalingGame * g_TileSize / 96.0f);
    object->m_AnimationDuration = k_PickUpFramePeriod;
    object->SetImage(picture, false, false);
    object->SetOpacity(1.0f);
    object->m_Life = life == -1.0f ? k_PickUpLife : life;
    // Hidden until the first update has moved it and shows it.
    object->setVisible(false);
    object->m_PlacedInParent = false;
    // Half a cell above the cell's centre: with a side of 96, cell (2, 3) gives (192, 240) before
    // the offsets.
    object->setPosition(static_cast<float>(offsetX + tile * x), static_cast<float>(offsetY + tile * y - tile / 2));
    if (m_Layer2Node)
        m_Layer2Node->addChild(object);
    if (overHead)
    {
        int size = definition->m_Type == k_CollectionType ? 2 : 3;
        object->setScale(static_cast<float>(g_TileSize * size * g_GlobalScalingGame) / 96.0f);
        float px = g_Player ? g_Player->m_PixelX : 0.0f;
        float py = g_Player ? g_Player->m_PixelY : 0.0f;
        // With a tile size of 96 and a scaling of 1 this is 96 + 45 = 141 pixels, subtracted
        // because y grows downwards.
        float above = static_cast<float>(tile + g_GlobalScalingGame * (45 * g_TileSize / 96));
        object->setPosition(px + static_cast<float>(offsetX), py - above + static_cast<float>(offsetY));
        object->SetOpacity(1.0f);
        object->m_Life = life == -1.0f ? k_HeldUpLife : life;
        c_Map* current = g_Game ? g_Game->m_CurrentMap : nullptr;
        c_Tile* standing = current && g_Player ? current->GetTile(g_Player->m_PosX, g_Player->m_PosY) : nullptr;
        if (standing && !IsWater(standing))
            PlayerPose("Obtient_Devant");
    }
    if (heldUp)
    {
        // A held-up object does not rise, and its flag makes the update put the player back into
        // the resting pose at the end.
        object->m_Rise = 0;
        object->m_HeldUp = true;
    }
}

void c_Map::UpdatePickUpAnimation(float dt)
{
    for (auto it = m_PickUpAnimations.begin(); it != m_PickUpAnimations.end();)
    {
        c_MapObject* object = *it;
        object->m_Life -= dt;
        object->HideHand();
        object->setPosition(object->getPositionX(), object->getPositionY() - static_cast<float>(object->m_Rise));
        object->setVisible(true);
        if (object->m_Life <= 1.0f)
        {
            float opacity = object->GetOpacity() - k_FadePerFrame;
            // Clamped before the label's conversion, since turning a negative float into uint8_t
            // is undefined.
            opacity = opacity > 0.0f ? opacity : 0.0f;
            object->SetOpacity(opacity);
            if (object->m_Label)
                object->m_Label->setOpacity(static_cast<uint8_t>(opacity * 255.0f));
        }
        if (object->m_Life > 0.0f)
        {
            ++it;
            continue;
        }
        c_ObjectList* definition = object->m_Definition;
        if (object->m_HeldUp || (definition && definition->m_Special))
            PlayerPose("Arret_Devant");
        // The entry leaves the list before the object is deleted, and erase returns the next one,
        // so the loop does not advance here.
        it = m_PickUpAnimations.erase(it);
        // Deleting takes it off the second-layer node as well.
        delete object;
    }
}

// Shares the pick-up list and so gives up ownership too. The object keeps its picture, scale and
// m_Rise, and needs no definition.
void c_Map::CreateDisapearAnimation(int x, int y, c_MapObject* object)
{
    if (!object)
        return;
    int tile = TileSize();
    m_PickUpAnimations.push_back(object);
    object->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    object->m_PlacedInParent = false;
    object->setPosition(static_cast<float>(x * tile), static_cast<float>(y * tile));
    object->SetOpacity(k_DisappearOpacity);
    object->m_Life = k_DisappearLife;
    if (m_Layer2Node)
        m_Layer2Node->addChild(object);
    object->setGlobalZOrder(k_AnimationZ);
}

void c_Map::CreateExplosion(int x, int y, bool entrance)
{
    // A second explosion within the first one's time replaces it on the node.
    delete m_Explosion;
    int tile = TileSize();
    c_Sprite* explosion = new c_Sprite();
    explosion->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    explosion->setScale(static_cast<float>(g_GlobalScalingGame * g_TileSize) / 96.0f);
    explosion->m_AnimationDuration = 1.2f;
    explosion->m_Loop = false;
    explosion->SetImage(entrance ? "show_entrance" : "boom", false, false);
    explosion->setGlobalZOrder(k_ExplosionZ);
    if (m_TileNode)
        m_TileNode->addChild(explosion);
    // Raised by a fifth of a cell, cut to whole pixels: 19 for a side of 96.
    explosion->setPosition(static_cast<float>(x * tile), static_cast<float>(tile * y - static_cast<int>(tile * 0.2)));
    m_Explosion = explosion;
    // Set anew each time, so a replacing explosion gets the full 1.1 seconds.
    m_ExplosionTimer = k_ExplosionLife;
}
