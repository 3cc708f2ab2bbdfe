// The monsters of a map: their making on a cell, the window of them shown
// around the player, the fade of the killed, the night monsters' daybreak,
// and the lever an emptied area fires.
#include <algorithm>
#include <cmath>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

namespace
{
const float k_DyingTime = 0.8f;
// Taken off once per call of UpdateDisapearMonster and not scaled by the frame time. From 1.0 the
// opacity reaches 0 on the 34th call, while the moment of deletion depends on k_DyingTime alone.
const float k_FadePerFrame = 0.03f;

// The calls of ReloadMonsters without all, over the whole run: its bucket.
unsigned g_ReloadCounter = 0;
// Set at the first missing definition and never cleared, so one pair of reports goes out per run,
// whichever map meets it.
bool g_MissingDefinitionReported = false;

// In C++ the remainder keeps the sign of the dividend, so a negative ID would index before the
// first bucket. With 10 buckets, -3 gives -3 and is moved to 7. Filing and RemoveMonstersOf must
// both use this function, or a monster would be sought in the wrong bucket.
int Bucket(int spawnID)
{
    int bucket = spawnID % c_Map::k_NbMonsterBuckets;
    return bucket < 0 ? bucket + c_Map::k_NbMonsterBuckets : bucket;
}

// Cells from -10 to 600, both ends included. The result only decides whether a report is sent. It
// reads the monster, so it has to run before the delete.
bool SanePosition(const c_MapMonster* monster)
{
    return monster->m_PosX >= -10 && monster->m_PosX <= 600 && monster->m_PosY >= -10 && monster->m_PosY <= 600;
}

float TileSize() { return static_cast<float>(g_TileSize * g_GlobalScalingGame); }

// One axis of the window: the player's cell and the half width in cells,
// pushed inside the map at its ends.
bool InsideAxis(int player, int visible, int size, int at)
{
    // With 800 visible and cells of 64, 12.5 rounds up to 13 cells, and half is 6 + 3 = 9. The
    // extra three cells also cover the half cell lost by the shift. A player at 2 gives -7 to 11,
    // and the overhang of 7 moves the upper end to 18. At 95 on a map of 100, 86 to 104 has its
    // lower end moved to 82.
    int cells = static_cast<int>(std::ceil(static_cast<float>(visible) / TileSize()));
    int half = (cells >> 1) + 3;
    int lo = player - half;
    int hi = player + half;
    if (lo < 0)
        hi += -lo;
    if (hi >= size)
        lo -= hi - size;
    return lo <= at && at <= hi;
}

// The top sprite is switched separately, so both must change together or a part of the monster
// would stay on screen.
void ShowMonster(c_MapMonster* monster, bool shown)
{
    monster->setVisible(shown);
    if (monster->m_TopSprite)
        monster->m_TopSprite->setVisible(shown);
}

void FullOpacity(c_MapMonster* monster)
{
    monster->SetOpacity(1.0f);
    if (monster->m_TopSprite)
        monster->m_TopSprite->SetOpacity(1.0f);
}
}

// Without a player no cell is inside, so ReloadMonsters then detaches and hides the monsters it
// visits.
bool c_Map::InVisibleWindow(int x, int y) const
{
    if (!g_Player)
        return false;
    return InsideAxis(g_Player->m_PosX, GetVisibleWidth(), m_SizeX, x) &&
           InsideAxis(g_Player->m_PosY, GetVisibleHeight(), m_SizeY, y);
}

// Returns true only when a monster was made. Each check comes before the allocation, so a refusal
// leaves the tile and the buckets untouched.
bool c_Map::CreateNewMonster(c_SpawnMonster* spawn, int x, int y)
{
    if (!spawn || !g_Game)
        return false;
    auto found = g_Game->m_Monsters.find(spawn->GetMonsterID(true));
    if (found == g_Game->m_Monsters.end())
    {
        // A stored point naming no monster makes none; the point stays.
        if (!g_MissingDefinitionReported)
        {
            ReportStat("SetMonsterImageNull", spawn->GetMonsterID(true));
            ReportStat("SetMonsterImageNull", m_TemplateID);
        }
        g_MissingDefinitionReported = true;
        return false;
    }
    c_MonsterList* definition = found->second;
    c_Tile* tile = GetTile(x, y);
    if (!tile || tile->m_Monster)
        return false;
    // An extra big monster also needs its left and right neighbours free of monsters and of the
    // player: at x = 5, cells 4 and 6. A neighbour without a tile does not block it.
    if (definition->m_ExtraBig)
    {
        for (int side : {x - 1, x + 1})
        {
            c_Tile* cell = GetTile(side, y);
            if (cell && cell->m_Monster)
                return false;
            if (g_Player && g_Player->m_PosX == side && g_Player->m_PosY == y)
                return false;
        }
    }
    c_MapMonster* monster = new c_MapMonster(spawn);
    // From here the bucket holds the monster whether or not it is on screen, and the removing
    // methods below find it there to delete it. The spawn's ID must stay the same meanwhile, since
    // RemoveMonstersOf looks in that one bucket.
    m_Monsters[Bucket(spawn->m_SpawnID)].push_back(monster);
    monster->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    monster->SetPosX(x);
    monster->SetPosY(y);
    monster->m_TargetX = static_cast<int16_t>(x);
    monster->m_TargetY = static_cast<int16_t>(y);
    // Rounded down to a whole factor: a cell of 80 gives 2.5, so the scale is 2.
    monster->setScale(std::floor(TileSize() / 32.0f));
    monster->SetOpacity(0.0f);
    if (monster->m_TopSprite)
        monster->m_TopSprite->SetOpacity(0.0f);
    tile->SetMonster(monster, false, true);
    // Outside the window the monster exists only in its bucket and on its tile, until
    // ReloadMonsters finds it inside and attaches it.
    if (m_ObjectNode && InVisibleWindow(x, y))
    {
        m_ObjectNode->addChild(monster);
        ShowMonster(monster, true);
    }
    return true;
}

// Without all, each call handles one bucket in turn, so a monster entering the window may wait up
// to k_NbMonsterBuckets calls to appear. With all, images are set again and each bucket is handled
// at once, without moving the turn on.
void c_Map::ReloadMonsters(bool all)
{
    if (!m_ObjectNode)
        return;
    if (all)
    {
        for (std::vector<c_MapMonster*>& bucket : m_Monsters)
            for (c_MapMonster* monster : bucket)
            {
                // A std::string must not be built from a null pointer. The copy also stays valid
                // should SetMonsterImage replace m_ResourceName.
                std::string name = monster->m_ResourceName ? monster->m_ResourceName : "";
                monster->SetMonsterImage(name.c_str(), monster->m_AnimationDuration);
                FullOpacity(monster);
            }
    }
    int first = all ? 0 : static_cast<int>(g_ReloadCounter % k_NbMonsterBuckets);
    int last = all ? k_NbMonsterBuckets - 1 : first;
    if (!all)
        ++g_ReloadCounter;
    for (int b = first; b <= last; ++b)
    {
        for (c_MapMonster* monster : m_Monsters[b])
        {
            bool attached = monster->isChildOf(m_ObjectNode);
            if (!InVisibleWindow(monster->m_PosX, monster->m_PosY))
            {
                if (attached)
                    m_ObjectNode->removeChild(monster, false);
                ShowMonster(monster, false);
                continue;
            }
            // Detached first, because the addChild below serves attached and unattached monsters
            // alike.
            if (attached)
            {
                ShowMonster(monster, false);
                m_ObjectNode->removeChild(monster, false);
            }
            m_ObjectNode->addChild(monster);
            ShowMonster(monster, true);
            if (all)
                FullOpacity(monster);
        }
    }
}

// Reaches monsters outside the window and dying ones too, as both stay in their buckets. The fade
// itself runs on, being driven by calls of UpdateDisapearMonster.
void c_Map::PauseMonsters()
{
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
        for (c_MapMonster* monster : bucket)
        {
            monster->pause();
            if (monster->m_TopSprite)
                monster->m_TopSprite->pause();
        }
}

void c_Map::ResumeMonsters()
{
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
        for (c_MapMonster* monster : bucket)
        {
            monster->resume();
            if (monster->m_TopSprite)
                monster->m_TopSprite->resume();
        }
}

void c_Map::ResetMonsterHP()
{
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
        for (c_MapMonster* monster : bucket)
        {
            monster->m_HP = monster->m_MaxHP;
            if (!monster->m_HealthBar)
                continue;
            // Detached before the delete, then set to null so that a second reset skips it.
            monster->removeChild(monster->m_HealthBar, true);
            delete monster->m_HealthBar;
            monster->m_HealthBar = nullptr;
        }
}

// Compares pointers through all buckets, so it works without the spawn's ID. It does not delete:
// the caller still has to.
bool c_Map::RemoveFromBucket(c_MapMonster* monster)
{
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
    {
        auto found = std::find(bucket.begin(), bucket.end(), monster);
        if (found == bucket.end())
            continue;
        bucket.erase(found);
        return true;
    }
    return false;
}

void c_Map::CleanNightMonsters()
{
    if (!g_Game)
        return;
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
    {
        for (size_t i = 0; i < bucket.size();)
        {
            c_MapMonster* monster = bucket[i];
            c_SpawnMonster* spawn = monster->m_Spawn;
            // With both IDs 0 the monster goes at any hour, and its spawn is not told of a kill.
            // Otherwise a missing record keeps it, and removal needs a spawned record, a night
            // spawn and daytime.
            bool corrupt = spawn->m_MapSpawnID == 0 && spawn->m_SpawnID == 0;
            const char* dyingReport = "RemovedAMonsterFromDisapearList";
            const char* insaneReport = "Monsterbug2";
            if (corrupt)
                ReportStat("MonsterSpawn0Cleannightmonster", spawn->GetMonsterID(true));
            else
            {
                s_SpawnState* record = spawn->Record();
                if (!record)
                {
                    ReportStat("cleannightmonstergetspawnnull", spawn->GetMonsterID(true));
                    ++i;
                    continue;
                }
                if (!record->m_Spawned || !spawn->m_Night || !g_Game->IsDaytime())
                {
                    ++i;
                    continue;
                }
                dyingReport = "RemovedAMonsterFromDisapearList2";
                insaneReport = "Monsterbug3";
            }
            monster->ClearCells();
            if (!corrupt)
                spawn->HasBeenKilled(monster->m_PosX, monster->m_PosY, true);
            if (m_ObjectNode)
                m_ObjectNode->removeChild(monster, true);
            // Left in this list, the monster would be used and deleted again by
            // UpdateDisapearMonster.
            auto dying = std::find(m_DyingMonsters.begin(), m_DyingMonsters.end(), monster);
            if (dying != m_DyingMonsters.end())
            {
                m_DyingMonsters.erase(dying);
                ReportStat(dyingReport, 0);
            }
            // The next monster slides into index i, so i is not advanced after a removal.
            bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
            // Reported, but gone all the same: nothing may point at it any more.
            if (!SanePosition(monster))
                ReportStat(insaneReport, 0);
            delete monster;
        }
    }
}

// A repeated call restarts the timer but adds no second entry, which would lead to a double
// delete. The monster stays in its bucket until the fade ends.
void c_Map::CreateDeadAnimation(int, int, c_MapMonster* monster)
{
    if (!monster)
        return;
    monster->m_DyingTimer = k_DyingTime;
    if (std::find(m_DyingMonsters.begin(), m_DyingMonsters.end(), monster) == m_DyingMonsters.end())
        m_DyingMonsters.push_back(monster);
}

void c_Map::UpdateDisapearMonster(float dt)
{
    for (auto it = m_DyingMonsters.begin(); it != m_DyingMonsters.end();)
    {
        c_MapMonster* monster = *it;
        monster->m_DyingTimer -= dt;
        monster->SetOpacity(std::max(0.0f, monster->GetOpacity() - k_FadePerFrame));
        if (monster->m_TopSprite)
            monster->m_TopSprite->SetOpacity(std::max(0.0f, monster->m_TopSprite->GetOpacity() - k_FadePerFrame));
        // Time decides the end, not opacity: at 0.02 seconds a call the timer takes about 40
        // calls, the last few with the monster already transparent.
        if (monster->m_DyingTimer > 0.0f)
        {
            ++it;
            continue;
        }
        if (m_ObjectNode)
            m_ObjectNode->removeChild(monster, true);
        it = m_DyingMonsters.erase(it);
        // Without this the next ReloadMonsters would reach a deleted monster through its bucket.
        RemoveFromBucket(monster);
        if (!SanePosition(monster))
            ReportStat("Monsterbug1", 0);
        delete monster;
    }
}

// Only action types 0 to 2 fire a lever. One already activated fires again only if it repeats, and
// without a player nothing happens.
void c_Map::FireMonsterCondition(int x, int y)
{
    c_MonstersCondition* condition = IsMonsterConditionFilled(x, y);
    if (!condition || condition->m_ActionType < 0 || condition->m_ActionType > 2)
        return;
    c_Levers* lever = GetLever(condition->m_ActionID);
    if (!lever || (lever->m_Activated && !lever->m_Repeat) || !g_Player)
        return;
    g_Player->ActivateLever(condition, lever);
}

// The spawn must not be null. Call it while the spawn still exists, since its ID picks the bucket
// and CleanNightMonsters reads the spawn of each monster left.
void c_Map::RemoveMonstersOf(c_SpawnMonster* spawn)
{
    std::vector<c_MapMonster*>& bucket = m_Monsters[Bucket(spawn->m_SpawnID)];
    for (size_t i = 0; i < bucket.size();)
    {
        c_MapMonster* monster = bucket[i];
        if (monster->m_Spawn != spawn)
        {
            ++i;
            continue;
        }
        monster->ClearCells(this);
        if (m_ObjectNode)
            m_ObjectNode->removeChild(monster, true);
        // Does nothing when the monster is not dying, so no search is needed first.
        m_DyingMonsters.remove(monster);
        bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
        delete monster;
    }
}
