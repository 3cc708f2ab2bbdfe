/*
 * Holds what stands on one map cell and keeps it consistent when the cell changes. The setters for
 * decoration, visual object and wall store the new id, free the sprite of an emptied slot and
 * detach an object that no longer belongs; a changed wall also kills the monster there. The
 * per-frame update retires night objects, grows the seed into its plant, runs the pour timer and
 * then updates the object and the slot sprites. Rarely needed extras sit in a separately allocated
 * dressing, which stays null until first asked for.
 */
#include "world/tile.h"

#include <cstdio>

#include "engine/image.h"
#include "engine/node_pool.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "ui/owned_text.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"

namespace
{
// An id of -1 means an empty slot, so callers must expect null for it as well as before the game
// exists.
c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

// The picture of that template grows an object back (a spawn point stands on the cell).
bool SpawnsObject(int id)
{
    c_TileTemplate* tileTemplate = TemplateOf(id);
    return tileTemplate && tileTemplate->m_Extra && tileTemplate->m_Extra->m_SpawnObject != -1;
}

// Empties a slot: its sprite leaves the base sprite (when it hangs there) and goes.
void ClearSlot(c_Sprite*& slot)
{
    if (!slot)
        return;
    delete slot;
    slot = nullptr;
}
}

c_Tile::c_Tile(int templateId)
    : m_TileID(templateId), m_BoundingBox(DefaultBoundingBox()), m_MarginsFromTemplate(false), m_DoT(false),
      m_TowardUpperLevel(false)
{
    c_TileTemplate* tileTemplate = TemplateOf(templateId);
    m_Kind = tileTemplate ? tileTemplate->m_Type : static_cast<uint8_t>(TileType_None);
}

const s_TileDressing s_TileDressing::k_None;

s_TileDressing::~s_TileDressing()
{
    delete m_HandSprite;
    delete m_DialogBubble;
    delete m_PourSprite;
    delete m_DoTSprite;
    delete m_CaveElement;
    delete m_CaveElementImage;
    delete[] m_DoTImage;
    for (c_Sprite* sprite : m_CaveElementSprites)
        delete sprite;
}

c_Tile::~c_Tile()
{
    // The object and the slot sprites can hang on the base sprite but are deleted one by one
    // below, so they are unhooked before it goes. The monster is not deleted here: the tile only
    // points at it.
    if (m_Sprite)
        m_Sprite->removeAllChildren();
    delete m_Sprite;
    delete m_Object;
    delete[] m_TransitionName;
    delete m_Seed;
    delete m_Dressing;
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
        delete *m_Childs.Slot(slot);
    delete m_SubsequentEntrances;
}

void* c_Tile::operator new(size_t size) { return eng::NodePool::New(size); }

// The size goes back to the pool along with the block, so it must be the one the block was
// requested with.
void c_Tile::operator delete(void* block, size_t size) { eng::NodePool::Delete(block, size); }

// Allocates on first use, so code that only reads should test m_Dressing for null, as update does,
// rather than call this.
s_TileDressing& c_Tile::OwnDressing()
{
    if (!m_Dressing)
        m_Dressing = new s_TileDressing();
    return *m_Dressing;
}

// An edge outside 0 to 3 is ignored.
void c_Tile::SetCantCross(int edge, bool cantCross)
{
    if (edge >= 0 && edge < 4)
        m_CantCross[edge] = cantCross;
}

void c_Tile::SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel,
                           int sizeX, int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest)
{
    m_IsTransition = true;
    // The map's list is keyed by position, so the tile needs its map and coordinates before this
    // call. Second-layer tiles are not listed.
    if (m_Map && !m_IsLayer2)
        m_Map->NoteTransitionCell(m_PosX, m_PosY);
    ReplaceText(m_TransitionName, name);
    // Coordinates, sizes and level are stored in 16 bits and must lie within -32768 to 32767.
    m_LeadToX = static_cast<int16_t>(leadToX);
    m_LeadToY = static_cast<int16_t>(leadToY);
    m_TowardCave = towardCave;
    m_TowardUpperLevel = towardUpperLevel;
    m_TransitionSizeX = static_cast<int16_t>(sizeX);
    m_TransitionSizeY = static_cast<int16_t>(sizeY);
    m_TransitionTemplateID = templateId;
    m_TransitionMapLevel = static_cast<int16_t>(mapLevel);
    m_TransitionArtifact = artifact;
    m_MustSpawnHeartChest = mustSpawnHeartChest;
}

void c_Tile::AddSubsequentEntrance(int templateId, const char* name)
{
    if (!m_SubsequentEntrances)
        m_SubsequentEntrances = new std::vector<s_SubsequentEntrance>();
    s_SubsequentEntrance entrance;
    entrance.m_TemplateID = templateId;
    // A name longer than the array is cut to fit, and null becomes an empty name.
    snprintf(entrance.m_Name, sizeof(entrance.m_Name), "%s", name ? name : "");
    m_SubsequentEntrances->push_back(entrance);
}

void c_Tile::SetDecorationID(int id)
{
    int old = m_Childs.m_DecorationID;
    m_Childs.m_DecorationID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_Decoration);
    // Setting the same id again leaves the object alone.
    if (id != old && m_Object)
        DetachObject(true);
}

void c_Tile::SetVisualObjectID(int id)
{
    int old = m_Childs.m_VisualObjectID;
    m_Childs.m_VisualObjectID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_VisualObject);
    if (id != old && m_Object)
        DetachObject(true);
    // Asks about the old picture, because the spawn point belongs to that one.
    if (SpawnsObject(old) && g_Game)
        g_Game->RemoveSpawnObject(m_PosX, m_PosY);
}

void c_Tile::SetWallID(int id)
{
    int old = m_Childs.m_WallID;
    if (SpawnsObject(old) && g_Game)
        g_Game->RemoveSpawnObject(m_PosX, m_PosY);
    m_Childs.m_WallID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_Wall);
    // Everything below is for a real change only; removing a wall counts as one, just like placing
    // it.
    if (id == old)
        return;
    if (m_Object)
    {
        // Taken before the detach, after which the object is no longer looked at.
        c_SpawnList* spawn = m_Object->m_Spawn;
        DetachObject(true);
        // A fixed point's object would only come back under the new wall.
        if (spawn && !spawn->m_PosRandom && g_Game)
            g_Game->RemoveSpawnObject(m_PosX, m_PosY);
    }
    if (m_Monster)
        CrushMonster();
}

// The caller must have checked that a monster is here. Without an owning map nothing happens and
// the monster stays.
void c_Tile::CrushMonster()
{
    // Kept in a local because clearing the cells can reset m_Monster, while the steps below still
    // need the monster.
    c_MapMonster* monster = m_Monster;
    c_Map* map = OwnerMap();
    if (!map)
        return;
    monster->ClearCells(map);
    // A wide neighbour's cell is cleared through the monster's own cell; make
    // sure nothing here still points at it.
    if (m_Monster == monster)
        m_Monster = nullptr;
    c_MonsterList* definition = monster->Definition();
    monster->m_Spawn->HasBeenKilled(m_PosX, m_PosY, true);
    map->CreateDeadAnimation(m_PosX, m_PosY, monster);
    // A boss killed this way must also end the player's boss fight.
    if (definition && definition->m_Boss && g_Player)
        g_Player->SetInBossCombat(false);
    map->FireMonsterCondition(m_PosX, m_PosY);
}

// Only unlinks the object and does not delete it. Whoever calls this must already hold the pointer
// and takes over the object; GiveUpObject is the way to get rid of it instead.
void c_Tile::RemoveObject()
{
    if (m_Sprite && m_Object)
        m_Sprite->removeChild(m_Object, false);
    m_Object = nullptr;
}

void c_Tile::GiveUpObject()
{
    if (m_Object)
        DetachObject(true);
}

// Goes by the type of the wall's template, so a filled wall slot of another type gives false.
bool c_Tile::HasMountainWall()
{
    c_TileTemplate* wall = TemplateOf(m_Childs.m_WallID);
    return wall && wall->m_Type == TileType_Wall;
}

bool c_Tile::HasTreasureChest()
{
    c_Map* map = OwnerMap();
    // Chests are looked up by position alone, which is meaningful only on the map with template 0.
    if (!map || map->m_TemplateID != 0 || !g_GamePlayerData)
        return false;
    return g_GamePlayerData->HasTreasureChest(m_PosX, m_PosY);
}

void c_Tile::update(float dt)
{
    UpdateNightObject();
    UpdateSeed();
    // A timer of exactly 0 means idle. With 0.1 left and a dt of 0.25 it would end at -0.15, so it
    // is set back to 0 and the sprite hidden once.
    if (m_Dressing && m_Dressing->m_PourTimer != 0.0f)
    {
        s_TileDressing& dressing = *m_Dressing;
        dressing.m_PourTimer -= dt;
        if (dressing.m_PourTimer <= 0.0f)
        {
            dressing.m_PourTimer = 0.0f;
            if (dressing.m_PourSprite)
                dressing.m_PourSprite->setVisible(false);
        }
    }
    // Tested only now, since the night check may have detached the object and the seed may have
    // placed one.
    if (m_Object)
        m_Object->update(dt);
    c_Sprite* sprites[] = {m_Childs.m_Wall, m_Childs.m_Decoration, m_Childs.m_VisualObject};
    for (c_Sprite* sprite : sprites)
        if (sprite)
            sprite->update(dt);
}

// A night-only object still standing when day comes fades away; its point
// finds its record as it left it.
void c_Tile::UpdateNightObject()
{
    c_SpawnList* spawn = m_Object ? m_Object->m_Spawn : nullptr;
    // Objects that did not come from a spawn point have no record and are not subject to the night
    // rule.
    if (!spawn || !g_Game)
        return;
    s_SpawnState* record = g_Game->m_SpawnData.GetData(spawn->m_MapSpawnID, spawn->m_SpawnID);
    // Without a record the object is reported and left standing.
    if (!record)
    {
        char text[1000];
        snprintf(text, sizeof(text), "MapID_%i_ObjectID_%i", spawn->m_MapSpawnID, spawn->m_SpawnID);
        ReportStat("UpdatingUnknownItem", text);
        return;
    }
    if (record->m_Spawned && spawn->m_Night && g_Game->IsDaytime())
        DetachObject(false);
}

// The seed shows its stage; once grown, its plant stands on the cell.
void c_Tile::UpdateSeed()
{
    c_SeedList* seed = m_Seed;
    if (!seed)
        return;
    // The plant was already taken, so both pictures are cleared and nothing grows here again.
    if (seed->m_ObjectTaken)
    {
        seed->SetImage(nullptr, this);
        // The upper part of the plant is drawn on the second layer of the cell above, hence the
        // row minus one.
        seed->SetSecondLayer(nullptr, m_PosX, m_PosY - 1);
        return;
    }
    int stage = seed->GetTile();
    char name[20];
    // Plant 3004 at stage 2 gives "seed_3004_2", and "seed_3004_2_oy" for the upper part. A name
    // that does not fit the 20 bytes is skipped and the previous picture stays.
    int written = snprintf(name, sizeof(name), "seed_%i_%i", seed->m_Plant, stage);
    if (written > 0 && static_cast<size_t>(written) < sizeof(name))
        seed->SetImage(name, this);
    written = snprintf(name, sizeof(name), "seed_%i_%i_oy", seed->m_Plant, stage);
    if (written > 0 && static_cast<size_t>(written) < sizeof(name))
        seed->SetSecondLayer(name, m_PosX, m_PosY - 1);
    // The plant appears when the remaining time is exactly 0 and no object occupies the cell. The
    // second test also prevents another plant on every frame while the first one stands here.
    if (seed->m_CurrentTime != 0.0f || m_Object)
        return;
    seed->SetImage(nullptr, this);
    seed->SetSecondLayer(nullptr, m_PosX, m_PosY - 1);
    c_Map* map = OwnerMap();
    if (!map)
        return;
    map->RemoveTile2(m_PosX, m_PosY - 1, false);
    int plant = seed->m_Plant;
    int amount = plant == 3004 || plant == 3014 || plant == 3018 ? 2 : 1;
    map->CreateNewObject(nullptr, FindObjectDefinition(plant), m_PosX, m_PosY, amount, 0, true);
    // Only a request: the map is walking its list of drawn tiles while this runs, and a reload
    // adds to and removes from that list. The map reloads at the end of its own update.
    map->m_MustReloadTiles = true;
}

// With 64-bit pointers a cell packs into 240 bytes; the scans read its first line.
static_assert(sizeof(void*) != 8 || sizeof(c_Tile) == 240, "c_Tile's fields were laid out for 240 bytes");
