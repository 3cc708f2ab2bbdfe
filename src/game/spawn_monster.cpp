/*
 * Puts monsters on the current map from their spawn points and decides whether a monster may be
 * dropped onto a neighbouring tile. Init restores position and variant from the point's record
 * when its monster already stands; update then calls Spawn for points of the current map whose
 * record is in use with nothing standing. Spawn checks timer, hour and tile, may search for a
 * place, rolls the variant, and writes the record only after the map has created the monster, so
 * most early returns simply leave the point to try again. Where the point can't go on, Spawn sets
 * m_Remove instead of deleting anything.
 */
#include "game/spawn_monster.h"

#include <cstdio>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/spawn_data.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
bool IsBoss(int monsterID)
{
    if (!g_Game)
        return false;
    // An id that is not in the list counts as no boss.
    auto found = g_Game->m_Monsters.find(monsterID);
    return found != g_Game->m_Monsters.end() && found->second->m_Boss;
}
}

c_SpawnMonster::c_SpawnMonster(int spawnID) : m_SpawnID(spawnID) {}

s_SpawnState* c_SpawnMonster::Record() const
{
    return g_Game ? g_Game->m_SpawnMonsterData.GetData(m_MapSpawnID, m_SpawnID) : nullptr;
}

void c_SpawnMonster::Init(int mapSpawnID, unsigned monsterID, int posX, int posY, int time, bool posRandom,
                          bool noMove, bool noWander, bool night, bool heartChestDrop)
{
    m_HeartChestDrop = heartChestDrop;
    m_MonsterID = static_cast<uint16_t>(monsterID);
    // Cleared first, so a point whose monster is not standing starts without a variant.
    m_Variant = 0;
    m_MapSpawnID = mapSpawnID;
    // Map 0 with spawn id 0 names no record, since world ids start at 100000. Record() below then
    // gives null and the arguments set the position.
    if (m_MapSpawnID == 0 && m_SpawnID == 0)
        ReportStat("MonsterSpawn0InitMonster", m_MonsterID);
    s_SpawnState* record = Record();
    // Both flags are needed: a record marked as spawned but no longer in use does not override the
    // arguments.
    if (record && record->m_Spawned && record->m_Used)
    {
        m_PosX = record->m_PosX;
        m_PosY = record->m_PosY;
        m_Variant = record->m_Variant;
    }
    else
    {
        m_PosX = static_cast<int16_t>(posX);
        m_PosY = static_cast<int16_t>(posY);
    }
    m_Time = static_cast<int16_t>(time);
    m_PosRandom = posRandom;
    m_NoMove = noMove;
    // Comes after the assignment above, so a boss stays put whatever noMove says.
    if (IsBoss(m_MonsterID))
        m_NoMove = 1;
    m_NoWander = noWander;
    m_Night = night;
}

void c_SpawnMonster::InitCorner(int topLeftX, int topLeftY, int bottomRightX, int bottomRightY)
{
    m_TopLeftX = static_cast<int16_t>(topLeftX);
    m_TopLeftY = static_cast<int16_t>(topLeftY);
    m_BottomRightX = static_cast<int16_t>(bottomRightX);
    m_BottomRightY = static_cast<int16_t>(bottomRightY);
    m_HasCorner = 1;
}

int c_SpawnMonster::GetMonsterID(bool withVariant) const
{
    // Variants are listed 10000 above their base: monster 127 has its variant at 10127. Where the
    // list has no such entry the base id is returned, even with m_Variant set.
    const int variant = m_MonsterID + 10000;
    if (withVariant && m_Variant && g_Game && g_Game->m_Monsters.count(variant) != 0)
        return variant;
    return m_MonsterID;
}

namespace
{
c_MonsterList* DefinitionOf(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Monsters.find(id);
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}

bool IsWaterKind(int kind) { return kind >= 2 && kind <= 5; }

// The monster may not roll the variant: a boss, a chicken, a kind without one,
// the first cave's template and the inferno tower.
bool VariantAllowed(int monsterID)
{
    // The caller must have made sure of g_Game and its current map, which are used below without a
    // null test. A map without a template type does not prevent the variant.
    c_MonsterList* base = DefinitionOf(monsterID);
    if (g_Game->m_Monsters.empty() || !base || base->m_Boss || !DefinitionOf(monsterID + 10000) || base->m_Chicken)
        return false;
    c_Map* map = g_Game->m_CurrentMap;
    if (map->m_TemplateID == 1)
        return false;
    c_MapTemplate* type = CurrentMapTemplate();
    return !type || type->m_Type != 19;
}

// The neighbour's side facing the source, as the cells number them.
int DropDirection(int dx, int dy)
{
    // dx is looked at first, so it decides for a diagonal step. Opposite sides differ by 2 (0 and
    // 2, 1 and 3), which lets CanDropTo get the other side with d ^ 2.
    if (dx == -1)
        return 3;
    if (dx == 1)
        return 1;
    return dy == -1 ? 0 : 2;
}
}

void c_SpawnMonster::update()
{
    if (!g_Game || !g_Game->m_CurrentMap || g_Game->m_CurrentMap->m_SpawnID != m_MapSpawnID)
        return;
    // A point without a valid record can only go (Spawn reports it).
    if (m_MapSpawnID == 0 && m_SpawnID == 0)
    {
        Spawn();
        return;
    }
    s_SpawnState* record = Record();
    // Spawn does not test m_Used itself, so a record out of use is held back here.
    if (record && !record->m_Spawned && record->m_Used)
        Spawn();
}

void c_SpawnMonster::Spawn()
{
    // Tested before Record(), which would send a report of its own for this pair.
    if (m_MapSpawnID == 0 && m_SpawnID == 0)
    {
        ReportStat("MonsterSpawn0", m_MonsterID);
        m_Remove = 1;
        return;
    }
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    s_SpawnState* record = Record();
    if (!map || !record || record->m_Timer != 0.0f)
        return;
    if (m_Night && g_Game->IsDaytime())
        return;
    // May be null: the water test is then skipped and a random search gets an empty tile list.
    c_MonsterList* definition = DefinitionOf(m_MonsterID);
    int x = m_PosX;
    int y = m_PosY;
    if (c_Tile* tile = map->GetTile(x, y))
    {
        bool wall = tile->m_Childs.m_WallID != -1;
        // Three cases: a wall together with an NPC or a blocking tile, a wall on a transition
        // tile, or a water monster on a tile whose kind is outside 2 to 5. They end the point only
        // when its monster is recorded as standing.
        bool gone = (wall && (tile->m_NPC || tile->m_Blocking)) || (wall && tile->m_IsTransition) ||
                    (!IsWaterKind(tile->m_Kind) && definition && definition->m_Water);
        if (gone && record->m_Spawned)
        {
            m_Remove = 1;
            return;
        }
    }
    else if (record->m_Spawned)
    {
        m_Remove = 1;
        return;
    }
    if (m_PosRandom)
    {
        // A standing monster returns to its saved tile; only a new one is searched for.
        if (record->m_Spawned)
        {
            x = record->m_PosX;
            y = record->m_PosY;
        }
        else
        {
            static const std::vector<TileList> k_Anywhere;
            if (!map->FindRandomTile(definition ? definition->m_TilePossible : k_Anywhere, x, y, m_HasCorner != 0,
                                     m_TopLeftX, m_TopLeftY, m_BottomRightX, m_BottomRightY, true, m_MonsterID))
            {
                // A failed search ends the point at once, with no wait and second try.
                m_Remove = 1;
                return;
            }
            ReportOnMountain(x, y);
        }
    }
    // The player's tile is refused unless the monster is a chicken. The record is untouched, so
    // the point tries again on a later pass.
    if (g_Player && x == g_Player->m_PosX && y == g_Player->m_PosY)
    {
        c_MonsterList* shown = DefinitionOf(GetMonsterID(true));
        if (!shown || !shown->m_Chicken)
            return;
    }
    // Rolled only for a new monster, so a standing one keeps its variant. Remainders 0 to 3 pass,
    // 4 out of 100 for a number that is not negative, and only then is VariantAllowed asked. The
    // roll has to precede CreateNewMonster, which is handed this point.
    if (!record->m_Spawned)
        m_Variant = eng::Random::next() % 100 <= 3 && VariantAllowed(m_MonsterID);
    // Here the size itself is outside: on a map 50 wide, 49 passes and 50 is reported and refused.
    if (x < 0 || x >= map->m_SizeX || y < 0 || y >= map->m_SizeY)
    {
        char text[1000];
        snprintf(text, sizeof(text), "monster_%i_mposx_%i,mposy_%i_PosX_%i_PosY_%i", m_MonsterID, m_PosX, m_PosY, x, y);
        ReportStat("SpawnWrongMonster", text);
        return;
    }
    // On failure the record still says nothing stands, so update will call again.
    if (!map->CreateNewMonster(this, x, y))
        return;
    record->m_Spawned = 1;
    // Stored with the position so that Init can bring back the same monster on the same tile.
    record->m_Variant = m_Variant;
    c_Map* world = g_Game->m_WorldMap;
    // These two tests only report; the position is stored either way.
    if (world && (x < 0 || x > world->m_SizeX))
        ReportStat("BeforeWrongSpawnX1", x);
    if (world && (y < 0 || y > world->m_SizeY))
        ReportStat("BeforeWrongSpawnY1", y);
    record->m_PosX = static_cast<int16_t>(x);
    record->m_PosY = static_cast<int16_t>(y);
    m_PosX = static_cast<int16_t>(x);
    m_PosY = static_cast<int16_t>(y);
}

void c_SpawnMonster::ReportOnMountain(int x, int y)
{
    // Only these three ids are reported, and only when the world map has a wall at the chosen tile
    // and the current map's template is 0. The spawn goes ahead regardless.
    if (m_MonsterID != 127 && m_MonsterID != 187 && m_MonsterID != 270)
        return;
    c_Map* world = g_Game->m_WorldMap;
    c_Tile* tile = world ? world->CellAt(world->m_Tiles, x, y) : nullptr;
    if (!tile || tile->m_Childs.m_WallID == -1 || g_Game->m_CurrentMap->m_TemplateID != 0)
        return;
    char text[1000];
    snprintf(text, sizeof(text),
             "monsterid_%i_m_posX_%i_m_posY_%i_posX_%i_posY_%i_TopLeftX_%i_TopLeftY_%i_BottomRightX_%i_BottomRightY_%i_"
             "MapID_%i_CurrentMap_%i",
             m_MonsterID, m_PosX, m_PosY, x, y, m_TopLeftX, m_TopLeftY, m_BottomRightX, m_BottomRightY, m_MapSpawnID, 0);
    ReportStat("MonsterTopMountain", text);
}

bool c_SpawnMonster::CanDropTo(int x, int y, int dx, int dy, bool allowPlayerTile)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map)
        return false;
    c_Tile* target = map->GetTile(x + dx, y + dy);
    c_Tile* source = map->GetTile(x, y);
    if (!target || target->m_Monster || target->m_NPC || target->m_Blocking)
        return false;
    int d = DropDirection(dx, dy);
    // Both sides of the shared edge must be open: for dx 1 the source is tested at index 1 and the
    // target at index 3. A missing source tile skips its half of the test.
    if ((source && source->m_CantCross[d]) || target->m_CantCross[d ^ 2])
        return false;
    if ((source && source->m_Kind != target->m_Kind) || target->m_Object || target->m_TowardCave)
        return false;
    if (target->m_Childs.m_VisualObjectID != -1 || target->m_ObjectOnMapID != -1)
        return false;
    // The player's own tile is refused unless the caller allows it.
    return allowPlayerTile || !g_Player || g_Player->m_PosX != x + dx || g_Player->m_PosY != y + dy;
}

void c_SpawnMonster::StopSpawning()
{
    m_Time = -1;
    if (m_MapSpawnID == 0 && m_SpawnID == 0)
    {
        ReportStat("MonsterSpawn0StopSpawning", m_MonsterID);
        return;
    }
    if (s_SpawnState* record = Record())
    {
        // update will still call Spawn for a record in use, since m_Spawned is cleared, but the
        // timer of -1 turns it back there.
        record->m_Timer = -1.0f;
        record->m_Spawned = 0;
    }
}
