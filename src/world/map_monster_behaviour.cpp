// What a monster does every frame: fade in, glow, poison, leave at daybreak,
// attack, flee, chase, wander, and the pixels of its step from cell to cell.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/display_scale.h"
#include "app/sound.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_data.h"
#include "game/tile_template.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Runs a monster frame by frame: update first handles the fade-in, the poison and the reasons to
// leave the map, then either attacks, or lets a standing monster choose a step, or carries on the
// step under way. Flee, Chase and Wander choose a neighbour cell that CanMoveTo accepts and hand
// it to StartStep, which claims it; MoveStep then shifts the pixels each frame until Arrive gives
// up the old cell. During a step the monster therefore holds two cells, and whatever takes it off
// the map has to clear both. PostFrame ends the frame by playing out the shake and the lunge.
const int k_HighestColumn = 500;
const float k_FadePerSecond = 2.4f;
const float k_Cooldown = 1.0f;
const float k_LongestStep = 0.1f;
const float k_PoisonTick = 0.5f;
const int k_TowerType = 19;
// The index is also the direction number used for m_CantCross: 0 north, 1 east, 2 south, 3 west.
// Changing the order would break each d ^ 2 that looks up the opposite side.
const int k_NorthEastSouthWest[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool g_BeyondColumnReported = false;
bool g_BorderReported = false;
int g_NoRecordReports = 0;

c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

c_Tile* CellOf(int x, int y)
{
    c_Map* map = CurrentMap();
    return map ? map->GetTile(x, y) : nullptr;
}

int TemplateType()
{
    c_MapTemplate* map = CurrentMapTemplate();
    return map ? map->m_Type : -1;
}

int TemplateID()
{
    c_Map* map = CurrentMap();
    return map ? map->m_TemplateID : -1;
}

int WorldType() { return g_GameData ? g_GameData->GetWorldType() : 0; }
bool InBalloon() { return g_GamePlayerData && g_GamePlayerData->m_IsInBalloon; }
// Without a player the far-off -1000 puts the distance beyond any flee or chase range, so callers
// need no null check.
int PlayerX() { return g_Player ? g_Player->m_PosX : -1000; }
int PlayerY() { return g_Player ? g_Player->m_PosY : -1000; }
float Scale() { return static_cast<float>(g_GlobalScalingGame); }
float TileSize() { return static_cast<float>(g_TileSize * g_GlobalScalingGame); }
bool IsWater(const c_Tile* cell) { return IsWaterTileType(cell->m_Kind); }

c_MonsterList* DefinitionOf(const c_MapMonster* monster) { return monster ? monster->Definition() : nullptr; }

bool BlockingObject(const c_Tile* cell, bool specialToo)
{
    c_ObjectList* object = cell->m_Object ? cell->m_Object->m_Definition : nullptr;
    if (!object)
        return false;
    // specialToo also counts special objects that are not hidden, even when they do not block by
    // themselves.
    return object->m_Block || (specialToo && object->m_Special && !object->m_Hidden);
}

// A side cell of a wide mover: no villager, not blocking, no blocking object.
bool SideFree(int x, int y, bool specialToo)
{
    c_Tile* cell = CellOf(x, y);
    // A missing cell counts as free, so a wide monster may stand with its side over the map's
    // edge.
    return !cell || (!cell->m_NPC && !cell->m_Blocking && !BlockingObject(cell, specialToo));
}

bool IsLarge(const c_MonsterList* definition)
{
    // A null definition counts as small, which lets CanMoveTo ask about a neighbour whose id is
    // unknown.
    return definition && (definition->m_Big || definition->m_Bigger || definition->m_ExtraBig);
}

int Manhattan(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

void PlaySound(const char* name, int volume)
{
    if (g_Sound && name && *name)
        g_Sound->playSound(name, volume);
}

void AccountKill(int& counter)
{
    if (!g_GlobalStats)
        return;
    // The counter is a member of g_GlobalStats, so the caller must have checked that pointer
    // before it could name the counter at all.
    ++counter;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}
}

int MonsterChaseRange(int minLevel, int playerLevel, bool tower, bool hardcore)
{
    // One tier for every six levels, up to 10 at level 60. Level 30 gives 35 / 6 = 5: monsters of
    // MinLevel up to 2 then notice the player at 2 cells, 3 to 5 at 3, 6 at 4, 7 at 5 and higher
    // ones at 6.
    int tier = (std::min(playerLevel, 60) + 5) / 6;
    int range = 6;
    if (minLevel < 3 || minLevel <= tier - 3)
        range = 2;
    else if (minLevel <= tier)
        range = 3;
    else if (minLevel == tier + 1)
        range = 4;
    else if (minLevel == tier + 2)
        range = 5;
    // The tower replaces the range found above, while hardcore adds to whichever stands: 4 in a
    // hardcore tower, and 7 at the most, the limit Chase tests first.
    if (tower)
        range = 3;
    return hardcore ? range + 1 : range;
}

void c_MapMonster::update(float dt)
{
    if (m_PosX > k_HighestColumn)
    {
        if (!g_BeyondColumnReported)
            ReportStat("Monsterbug5", 0);
        g_BeyondColumnReported = true;
        return;
    }
    // Runs before the pause check, so a monster goes on fading in and glowing while the game is
    // paused or the screen fades.
    UpdateGlow(dt);
    if (!g_Game || g_Game->m_Paused || (g_Game->m_FadeSprite && g_Game->m_FadeSprite->isVisible()))
        return;
    m_AttackCooldown = std::max(0.0f, m_AttackCooldown - dt);
    UpdatePoisonTimer(dt);
    // Taken once for the whole frame: it allows the attack below and also keeps a monster beside
    // the player from chasing or wandering off.
    bool next = UpdateIsPlayerNextToMe();
    // Both ids 0 mean that no spawn point stands behind the monster, so it is taken off the map.
    if (m_DyingTimer == 0.0f && m_Spawn->m_MapSpawnID == 0 && m_Spawn->m_SpawnID == 0)
    {
        ReportStat("MonsterSpawn0MonsterUpdate2", 0);
        LeavePlay();
        return;
    }
    s_SpawnState* record = m_Spawn->Record();
    // A missing record is reported at most ten times a run, and the monster goes on living without
    // it.
    if (!record && g_NoRecordReports < 10)
    {
        ++g_NoRecordReports;
        char text[100];
        snprintf(text, sizeof(text), "MonsterID_%i_PosX_%i_PosY_%i_MapTemplate_%i_maptype_%i",
                 m_Spawn->GetMonsterID(true), m_PosX, m_PosY, TemplateID(), WorldType());
        ReportStat("GetSpawnMonsterNull", text);
    }
    c_Tile* own = CellOf(m_PosX, m_PosY);
    // A night monster leaves by day, but not in the middle of a boss fight. LeavePlay clears the
    // cells a second time, which does no harm, since ClearCells touches a cell only while it holds
    // this monster.
    if (record && record->m_Spawned && m_Spawn->m_Night && g_Game->IsDaytime() && own && own->m_Monster &&
        !(g_Player && g_Player->m_InBossCombat))
    {
        ClearCells();
        m_Spawn->HasBeenKilled(m_PosX, m_PosY, true);
        LeavePlay();
        return;
    }
    if (m_DyingTimer != 0.0f)
        return;
    c_MonsterList* definition = Definition();
    if (!definition)
        return;
    int px = PlayerX();
    int py = PlayerY();
    // No attack in mid-step: the lunge is measured from a standing place. Chickens do not attack
    // at all.
    if (m_AttackCooldown == 0.0f && next && !m_Moving && m_HP >= 1 && g_GamePlayerData && g_GamePlayerData->m_Hp >= 1 &&
        !definition->m_Chicken)
    {
        float turned = static_cast<float>(g_TileSize / 32) * Scale();
        if (px < m_PosX && definition->m_Swap)
            setScaleX(-turned);
        else if (px > m_PosX)
            setScaleX(turned);
        AttackPlayer();
        PostFrame(dt);
        return;
    }
    c_Map* map = CurrentMap();
    // A monster on the outermost cells takes no new decision, but a step already begun is still
    // carried on below.
    bool border = map && (m_PosX == 0 || m_PosY == 0 || m_PosX == map->m_SizeX - 1 || m_PosY == map->m_SizeY - 1);
    if (border)
    {
        if (!g_BorderReported)
        {
            char text[100];
            snprintf(text, sizeof(text), "PosX_%i_PosY_%i_MapTemplate_%i_maptype_%i", m_PosX, m_PosY, TemplateID(),
                     WorldType());
            ReportStat("MonsterAtBorder", text);
        }
        g_BorderReported = true;
    }
    else if (!m_Spawn->m_NoMove && !m_Moving)
    {
        int d = Manhattan(px, py, m_PosX, m_PosY);
        // Fleeing is tried first and even beside the player; chasing and wandering are left out
        // there. A step started here also makes its first pixels in this same frame.
        bool started = Flee(definition, d) || (!next && (Chase(definition, d) || Wander()));
        if (!started)
        {
            PostFrame(dt);
            return;
        }
    }
    if (m_Moving)
        MoveStep(definition, dt);
    PostFrame(dt);
}

bool c_MapMonster::Flee(c_MonsterList* definition, int d)
{
    if (!definition->m_Chicken || d > 5 || InBalloon() || IsDwellingType(TemplateType()))
        return false;
    // One step changes the distance by exactly one, so this accepts the cells that lead away. With
    // the player at (10, 10) and the chicken at (12, 10), d is 2: north, east and south give 3 and
    // pass, west gives 1 and is refused.
    return StepToOneOf(definition, [d](int tx, int ty) { return Manhattan(tx, ty, PlayerX(), PlayerY()) >= d; });
}

bool c_MapMonster::Chase(c_MonsterList* definition, int d)
{
    if (definition->m_Chicken || d > 7 || InBalloon() || !g_GamePlayerData)
        return false;
    bool hardcore = g_GameData && g_GameData->GetHardcore();
    if (d > MonsterChaseRange(definition->m_MinLevel, g_GamePlayerData->m_Level, TemplateType() == k_TowerType, hardcore))
        return false;
    int px = PlayerX();
    int py = PlayerY();
    int x = m_PosX;
    int y = m_PosY;
    int choices[2][2];
    // The longer way is shortened first, the other axis is the fallback, and a tie goes to the
    // column. From (5, 5) to a player at (9, 7) that is (6, 5), then (5, 6). If the player is in
    // the same row, the fallback is a sidestep to (5, 6); no further path is searched for.
    if (std::abs(x - px) > std::abs(y - py))
    {
        choices[0][0] = x < px ? x + 1 : x - 1;
        choices[0][1] = y;
        choices[1][0] = x;
        choices[1][1] = y <= py ? y + 1 : y - 1;
    }
    else
    {
        choices[0][0] = x;
        choices[0][1] = y <= py ? y + 1 : y - 1;
        choices[1][0] = x > px ? x - 1 : x + 1;
        choices[1][1] = y;
    }
    for (const auto& choice : choices)
    {
        if (CanMoveTo(CellOf(choice[0], choice[1])))
        {
            StartStep(definition, choice[0], choice[1]);
            return true;
        }
    }
    return false;
}

bool c_MapMonster::Wander()
{
    // One chance in a hundred each frame, so how often a monster wanders depends on the frame
    // rate.
    if (m_Moving || m_Spawn->m_NoWander || eng::Random::next() % 100 != 0)
        return false;
    return StepToOneOf(Definition(), [](int, int) { return true; });
}

bool c_MapMonster::StepToOneOf(c_MonsterList* definition, const std::function<bool(int, int)>& wanted)
{
    int candidates[4][2];
    int n = 0;
    for (const auto& step : k_NorthEastSouthWest)
    {
        int tx = m_PosX + step[0];
        int ty = m_PosY + step[1];
        if (!wanted(tx, ty) || !CanMoveTo(CellOf(tx, ty)))
            continue;
        candidates[n][0] = tx;
        candidates[n][1] = ty;
        ++n;
    }
    // Must come before the draw: with no candidate the remainder by n would divide by zero.
    if (n == 0 || !definition)
        return false;
    int pick = eng::Random::next() % n;
    StartStep(definition, candidates[pick][0], candidates[pick][1]);
    return true;
}

void c_MapMonster::StartStep(c_MonsterList* definition, int tx, int ty)
{
    m_TargetX = static_cast<int16_t>(tx);
    m_TargetY = static_cast<int16_t>(ty);
    // Claims the target at once, so that CanMoveTo refuses it to the others while this monster is
    // still on its way. Its old cell stays held until Arrive.
    if (c_Tile* target = CellOf(tx, ty))
        target->SetMonster(this, true, true);
    m_Moving = true;
    const char* moving = definition->GetResourceMoving();
    if (moving && (!m_ResourceName || strcmp(m_ResourceName, moving) != 0))
        SetMonsterImage(moving, static_cast<float>(definition->m_AnimationSpeedMove));
    int dx = tx - PlayerX();
    int dy = ty - PlayerY();
    if (std::abs(dx) > 8 || std::abs(dy) > 5)
        return;
    int distance = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // The volume falls with the distance from the player to the target cell: 3 columns and 4 rows
    // away gives 30 / 5 = 6. On the player's own cell the distance counts as 1.
    PlaySound(definition->m_MoveSound, 30 / std::max(distance, 1));
}

void c_MapMonster::MoveStep(c_MonsterList* definition, float dt)
{
    int fromX = m_PosX;
    int fromY = m_PosY;
    // m_Speed is in pixels for a sixtieth of a second on 96-pixel cells: speed 2 at scaling 1
    // moves 2 pixels then, or 1.33 on 64-pixel cells. A longer frame counts as 0.1 seconds, so
    // after a stall that monster moves 12 pixels at most.
    float h = std::min(dt, k_LongestStep) * definition->m_Speed * Scale() * 60.0f * static_cast<float>(g_TileSize) / 96.0f;
    // An integer factor, 3 for 96-pixel cells and 2 for 64; its sign mirrors the picture.
    float facing = static_cast<float>(g_TileSize / 32) * Scale();
    if (m_PosX < m_TargetX)
    {
        m_PixelX += h;
        setPositionX(getPositionX() + h);
        // Rounding down going right, and up going left, keeps the old column until the whole cell
        // is crossed. With 96-pixel cells, from column 5 to 6, pixel 570 still gives 5 and 577
        // gives 6; from 5 to 4, pixel 390 still gives 5 and 383 gives 4. The rows work the same
        // way.
        m_PosX = static_cast<int16_t>(std::floor(m_PixelX / TileSize()));
        setScaleX(definition->m_Swap ? facing : -facing);
    }
    if (m_PosX > m_TargetX)
    {
        m_PixelX -= h;
        setPositionX(getPositionX() - h);
        m_PosX = static_cast<int16_t>(std::ceil(m_PixelX / TileSize()));
        setScaleX(definition->m_Swap ? -facing : facing);
    }
    if (m_PosY < m_TargetY)
    {
        m_PixelY += h;
        setPosition(getPositionX(), getPositionY() + h);
        m_PosY = static_cast<int16_t>(std::floor(m_PixelY / TileSize()));
    }
    else if (m_PosY > m_TargetY)
    {
        m_PixelY -= h;
        setPosition(getPositionX(), getPositionY() - h);
        m_PosY = static_cast<int16_t>(std::ceil(m_PixelY / TileSize()));
    }
    if (m_PosX == m_TargetX && m_PosY == m_TargetY)
        Arrive(definition, fromX, fromY);
}

void c_MapMonster::Arrive(c_MonsterList* definition, int fromX, int fromY)
{
    // Puts the pixels exactly on the cell, so that what the last frame overshot does not add up
    // over many steps.
    SetPosX(m_PosX);
    SetPosY(m_PosY);
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (world && (m_PosX < 0 || m_PosX > world->m_SizeX))
        ReportStat("BeforeWrongSpawnX3", m_PosX);
    if (world && (m_PosY < 0 || m_PosY > world->m_SizeY))
        ReportStat("BeforeWrongSpawnY3", m_PosY);
    if (m_Spawn->m_MapSpawnID == 0 && m_Spawn->m_SpawnID == 0)
        ReportStat("MonsterSpawn0MonsterUpdate", 0);
    else if (s_SpawnState* record = m_Spawn->Record())
    {
        record->m_PosX = m_PosX;
        record->m_PosY = m_PosY;
    }
    // The spawn point and its saved record both follow the monster, so they name the cell where it
    // last arrived.
    m_Spawn->m_PosX = m_PosX;
    m_Spawn->m_PosY = m_PosY;
    // fromX and fromY were noted before the last shift of pixels; m_PosX and m_PosY already name
    // the new cell.
    if (c_Tile* left = CellOf(fromX, fromY))
        left->SetMonster(nullptr, true, true);
    m_Moving = false;
    const char* still = definition->GetResource();
    if (still && (!m_ResourceName || strcmp(m_ResourceName, still) != 0))
        SetMonsterImage(still, static_cast<float>(definition->m_AnimationSpeed));
}

void c_MapMonster::PostFrame(float dt)
{
    if (m_HitTimer > 0.0f)
        m_HitTimer = std::max(0.0f, m_HitTimer - dt);
    // From 9 the count falls to 8, 6, 4 and 2, where the offset changes sides (-a, a, -a, a), and
    // at 0 it is taken back. The old offset is subtracted before each new one, so a hit in
    // mid-shake does not leave the sprite displaced.
    if (m_ShakeCount != 0)
    {
        --m_ShakeCount;
        int a = (g_TileSize == 96 ? 4 : 3) * g_GlobalScalingGame;
        if (m_ShakeCount >= 1 && m_ShakeCount % 2 == 0)
        {
            setPositionX(getPositionX() - m_ShakeOffset);
            m_ShakeOffset = static_cast<int8_t>(m_ShakeOffset == -a ? a : -a);
            setPositionX(getPositionX() + m_ShakeOffset);
        }
        else if (m_ShakeCount == 0)
        {
            setPositionX(getPositionX() - m_ShakeOffset);
            m_ShakeOffset = 0;
        }
    }
    // Takes back the lunge of AttackPlayer on the fourth call; the first of these comes in the
    // frame of the attack itself.
    if (m_LungeCount != 0 && --m_LungeCount == 0)
        setPosition(getPositionX() - m_LungeX * Scale(), getPositionY() - m_LungeY * Scale());
}

void c_MapMonster::AttackPlayer()
{
    c_MonsterList* definition = Definition();
    if (!definition)
        return;
    if (g_Player)
        g_Player->GetAttacked(definition->GetDamage(), definition, false);
    PlaySound(definition->m_AttackSound, 50);
    m_AttackCooldown = k_Cooldown;
    m_LungeCount = 4;
    int px = PlayerX();
    int py = PlayerY();
    if (px < m_PosX)
        m_LungeX = -10, m_LungeY = 0;
    if (px > m_PosX)
        m_LungeX = 10, m_LungeY = 0;
    // The row is tested last and wins: a player standing diagonally to an extra big monster is
    // lunged at up or down.
    if (py < m_PosY)
        m_LungeX = 0, m_LungeY = -10;
    if (py > m_PosY)
        m_LungeX = 0, m_LungeY = 10;
    setPosition(getPositionX() + m_LungeX * Scale(), getPositionY() + m_LungeY * Scale());
}

// Side d of cell (cx, cy) and the opposite side of the cell beyond are open;
// a cell off the map counts as open.
bool c_MapMonster::SideOpen(int cx, int cy, int d, int sx, int sy)
{
    c_Tile* from = CellOf(cx, cy);
    c_Tile* beyond = CellOf(cx + sx, cy + sy);
    // d ^ 2 turns a side into its opposite: 0 and 2 (north, south) change places, and so do 1 and
    // 3 (east, west).
    return (!from || !from->m_CantCross[d]) && (!beyond || !beyond->m_CantCross[d ^ 2]);
}

bool c_MapMonster::UpdateIsPlayerNextToMe()
{
    // The method stores nothing; it works out its answer from the two positions on each call.
    if (InBalloon() || !g_Player)
        return false;
    int x = m_PosX;
    int y = m_PosY;
    int px = PlayerX();
    int py = PlayerY();
    int sx = 0, sy = 0, d = 0;
    if (x < px)
        sx = 1, d = 1;
    else if (x > px)
        sx = -1, d = 3;
    else if (y < py)
        sy = 1, d = 2;
    else
        sy = -1, d = 0;
    // The player's own cell counts as near too.
    if (Manhattan(x, y, px, py) <= 1)
        return SideOpen(x, y, d, sx, sy);
    c_MonsterList* definition = Definition();
    if (!definition || !definition->m_ExtraBig)
        return false;
    if (py == y && (px == x - 2 || px == x + 2))
    {
        // An extra big monster also fills the cells left and right of it, so the border that
        // matters is the one beyond its side. At (5, 5) with the player at (7, 5), that is the
        // border between columns 6 and 7.
        int side = px == x - 2 ? x - 1 : x + 1;
        return SideOpen(side, y, d, sx, sy);
    }
    if (std::abs(px - x) == 1 && std::abs(py - y) == 1)
        return SideOpen(px, py, d, sx, sy);
    return false;
}

bool c_MapMonster::CanMoveTo(c_Tile* cell)
{
    c_MonsterList* definition = Definition();
    // A cell held by this monster itself is no obstacle.
    if (!cell || !definition || (cell->m_Monster && cell->m_Monster != this) || cell->m_NoMonster)
        return false;
    if (BlockingObject(cell, true) || cell->m_NPC || cell->m_Blocking)
        return false;
    bool water = IsWater(cell);
    // Swimmers keep to the water, flyers may cross both, and the rest stay on land.
    if (water ? !(definition->m_Water || definition->m_Flying) : definition->m_Water)
        return false;
    bool tower = TemplateType() == k_TowerType;
    if (!tower && !definition->CanMoveTo(cell->m_TileID))
        return false;
    int tx = cell->m_PosX;
    int ty = cell->m_PosY;
    c_Map* map = CurrentMap();
    // Outside the tower, a monster with a tile list that may step on tile 99 is kept to places
    // where the target or one of its eight neighbours must have a beach tile. The loops stop at
    // the first one found.
    if (definition->CanMoveTo(99) && !definition->m_TilePossible.empty() && !definition->m_Chicken && !tower && map)
    {
        bool shore = false;
        for (int cx = tx - 1; cx <= tx + 1 && !shore; ++cx)
            for (int cy = ty - 1; cy <= ty + 1 && !shore; ++cy)
                shore = map->MustHaveBeachTile(cx, cy);
        if (!shore)
            return false;
    }
    int px = PlayerX();
    int py = PlayerY();
    if (tx == px && ty == py)
        return false;
    if (definition->m_ExtraBig)
    {
        // The sides of an extra big monster may not cover the player either.
        if (py == ty && (px == tx - 1 || px == tx + 1))
            return false;
        if (!SideFree(tx - 1, ty, false) || !SideFree(tx + 1, ty, false))
            return false;
    }
    if (definition->m_Bigger)
    {
        // Going sideways, the side ahead is enough, since the one behind is the cell it leaves:
        // from column 5 to 6 it looks at 7. Up or down, the target and both its sides are new
        // ground.
        bool free = tx > m_PosX ? SideFree(tx + 1, ty, true)
                                : tx < m_PosX ? SideFree(tx - 1, ty, true)
                                              : SideFree(tx, ty, true) && SideFree(tx + 1, ty, true) &&
                                                    SideFree(tx - 1, ty, true);
        if (!free)
            return false;
    }
    // Correct for a direct neighbour only, which is what Chase and StepToOneOf pass. The border
    // has to be open from both cells.
    int d = tx < m_PosX ? 3 : tx > m_PosX ? 1 : ty < m_PosY ? 0 : 2;
    c_Tile* own = CellOf(m_PosX, m_PosY);
    if ((own && own->m_CantCross[d]) || cell->m_CantCross[d ^ 2])
        return false;
    if (water)
    {
        // Water needs the exact tile id in the monster's list, for flyers and in the tower as
        // well, so an empty list keeps a monster off it.
        bool listed = false;
        for (const TileList& tile : definition->m_TilePossible)
            listed = listed || tile.m_ID == cell->m_TileID;
        if (!listed)
            return false;
    }
    // A large monster keeps the four cells around its target clear of others, and a small one does
    // not step beside a large one. A cell claimed for a step counts as well, as its m_Monster is
    // already set.
    bool large = IsLarge(definition);
    for (const auto& step : k_NorthEastSouthWest)
    {
        c_Tile* near = map ? map->CellAt(map->m_Tiles, tx + step[0], ty + step[1]) : nullptr;
        c_MapMonster* other = near ? near->m_Monster : nullptr;
        if (!other || other == this)
            continue;
        if (large || IsLarge(DefinitionOf(other)))
            return false;
    }
    return true;
}

void c_MapMonster::UpdateGlow(float dt)
{
    float opacity = GetOpacity();
    if (opacity < 1.0f && m_DyingTimer == 0.0f)
    {
        opacity += k_FadePerSecond * dt;
        // The upper half runs one frame's gain ahead: at 60 frames a second the body goes to 0.04
        // while the top shows 0.08. The fade from 0 takes about 0.42 seconds, and a dying monster
        // is left out of it.
        float top = opacity + k_FadePerSecond * dt;
        SetOpacity(std::min(opacity, 1.0f));
        if (m_TopSprite)
            m_TopSprite->SetOpacity(opacity > 1.0f ? 1.0f : std::min(top, 1.0f));
    }
    c_MonsterList* definition = Definition();
    if (!m_Spawn->m_Variant || !definition || definition->m_Chicken)
        return;
    if (!m_GlowSprite)
    {
        ReportStat("GlowNullForRare", 0);
        return;
    }
    // Only variants pulse, by 4 a frame whatever dt is. The clamp makes the value land exactly on
    // 170 and 255, where the direction turns: 22 frames down and 22 up.
    int c = std::clamp(m_GlowSprite->getColor().r + 4 * m_GlowStep, 170, 255);
    m_GlowSprite->setColor(eng::Color3B(static_cast<uint8_t>(c), static_cast<uint8_t>(c), static_cast<uint8_t>(c)));
    if (c == 255)
        m_GlowStep = -1;
    else if (c <= 170)
        m_GlowStep = 1;
}

void c_MapMonster::UpdatePoisonTimer(float dt)
{
    m_PoisonTime = std::max(0.0f, m_PoisonTime - dt);
    eng::Color3B tint = m_PoisonTime == 0.0f ? eng::Color3B(255, 255, 255) : eng::Color3B(150, 255, 150);
    // Set in each unpaused frame, so the green tint goes away by itself once the poison has run
    // out.
    setColor(tint);
    if (m_TopSprite)
        m_TopSprite->setColor(tint);
    if (m_PoisonTime == 0.0f)
        return;
    m_PoisonTick -= dt;
    // A monster already at 0 hit points takes no further tick, so the poison cannot kill it twice.
    if (m_PoisonTick > 0.0f || m_HP <= 0)
        return;
    m_PoisonTick = k_PoisonTick;
    m_HP -= m_PoisonDamage;
    // Comes after the subtraction, because the bar is drawn from the new m_HP.
    IsAttacked();
    PlaySound("sound_poison_cloud", 30);
    if (m_HP > 0)
        return;
    if (c_MonsterList* definition = Definition())
        PoisonKill(definition);
}

void c_MapMonster::PoisonKill(c_MonsterList* definition)
{
    // Gives the kill its consequences: the cells are freed, then the spawn point is told, the
    // animations start, and quest, experience and statistics are counted. g_Game is used without a
    // check, as update has already made one.
    int x = m_PosX;
    int y = m_PosY;
    bool tower = TemplateType() == k_TowerType;
    ClearCells();
    m_Spawn->HasBeenKilled(x, y, tower);
    c_Map* map = CurrentMap();
    c_ObjectList* experience = FindObjectDefinition(35);
    if (map && experience)
    {
        c_MapObject* picture = new c_MapObject(nullptr, experience, 1, 0, nullptr);
        // The picture itself is invisible; it only carries the experience number for the
        // animation.
        picture->SetOpacity(0.0f);
        int offsetX = static_cast<int>(Scale() * static_cast<float>(g_TileSize) * -40.0f / 64.0f);
        map->CreatePickUpAnimation(x, y, picture, definition->GetExp(), false, offsetX, 0, -1.0f);
    }
    if (map)
        map->CreateDeadAnimation(x, y, this);
    // Quests count the id from GetMonsterID(false), while the statistics below use the one the
    // definition is found by.
    g_Game->AddKillForQuest(m_Spawn->GetMonsterID(false));
    // In the tower the number is still shown, but no experience is added.
    if (!tower && g_GamePlayerData)
        g_GamePlayerData->SetExp(g_GamePlayerData->m_Exp + definition->GetExp());
    int killed = m_Spawn->GetMonsterID(true);
    if (g_Stats)
        g_Stats->AddMonsterKilled(killed);
    if (g_GlobalStats)
    {
        // One kill can raise several counters: a rare boss adds to the total, to the bosses and to
        // the rare ones.
        AccountKill(g_GlobalStats->m_NbMonsterKilled);
        if (definition->m_Boss)
            AccountKill(g_GlobalStats->m_NbBossMonsterKilled);
        if (definition->m_Rare)
            AccountKill(g_GlobalStats->m_NbRareMonsterKilled);
        if (killed == 30000)
            AccountKill(g_GlobalStats->m_NbFinalBossKilled);
    }
    if (g_Stats && definition->m_Boss)
        ++g_Stats->m_NbBossMonsterKilled;
    if (g_Stats && definition->m_Rare)
        ++g_Stats->m_NbRareMonsterKilled;
    if (definition->m_Boss && g_Player)
        g_Player->SetInBossCombat(false);
    if (map)
        map->FireMonsterCondition(x, y);
}

void c_MapMonster::ClearCells(c_Map* map)
{
    map = map ? map : CurrentMap();
    if (!map)
        return;
    // Only cells that hold this monster: another one's cells stay its own.
    c_Tile* own = map->GetTile(m_PosX, m_PosY);
    if (own && own->m_Monster == this)
        own->SetMonster(nullptr, false, true);
    // Standing after a step, the target is the monster's own cell and nothing is left to do. One
    // that has not moved yet still has the target (0, 0), and the check below leaves that cell
    // alone unless it holds this monster.
    if (m_TargetX == m_PosX && m_TargetY == m_PosY)
        return;
    c_Tile* target = map->GetTile(m_TargetX, m_TargetY);
    if (target && target->m_Monster == this)
        target->SetMonster(nullptr, false, true);
}

void c_MapMonster::LeavePlay()
{
    // The cells go first, so that none still points to a monster on the dying list. The spawn
    // point is not told here; a caller that wants this does it beforehand, as at daybreak.
    ClearCells();
    if (c_Map* map = CurrentMap())
        map->CreateDeadAnimation(m_PosX, m_PosY, this);
}
