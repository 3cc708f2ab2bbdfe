// The player's pet: its making on a map (and its twin on the overworld while
// the player is inside), its pictures, and its frame: follow, wander, snap.
#include "world/map_pet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/display_scale.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "ui/resources.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Moves the pet once a frame from update, which either jumps it to the player, starts a move to a
// neighbouring cell or advances the move in progress. Follow and WanderNearPlayer choose the
// target, StartMoving raises m_Moving, and Step shifts the pixels and lowers the flag on arrival.
// m_PixelX and m_PixelY hold the position without the definition's drawing offset, and during a
// move the cell numbers are derived from them. CreateNewPet and DeletePet handle the pet of an
// inner map together with its overworld twin.
const float k_PetZ = 0.07f;
const float k_FadePerSecond = 2.4f;
const float k_FarAway = 5.0f;
const int k_SwimItem = 505;

// The pet's pictures share one report flag: one a run.
bool g_PetImageReported = false;

void ReportMissingPicture(const char* name)
{
    if (!g_Resources || g_Resources->IsImageExist(name) || g_PetImageReported)
        return;
    g_PetImageReported = true;
    ReportStat("ImageCorrupted", 11);
}

float Scale() { return static_cast<float>(g_GlobalScalingGame); }
float TileSize() { return static_cast<float>(g_TileSize * g_GlobalScalingGame); }
// Cells are read from the current map, whichever map the pet itself belongs to.
c_Tile* CellOf(int x, int y)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    return map ? map->GetTile(x, y) : nullptr;
}
bool WaterAt(int x, int y)
{
    c_Tile* cell = CellOf(x, y);
    return cell && IsWaterTileType(cell->m_Kind);
}
float Distance(int x1, int y1, int x2, int y2)
{
    float dx = static_cast<float>(x1 - x2);
    float dy = static_cast<float>(y1 - y2);
    return std::sqrt(dx * dx + dy * dy);
}
// A null name asks for no change, while a sprite without a picture name differs from any real one.
bool DifferentPicture(const c_Sprite* sprite, const char* name)
{
    return name && (!sprite->m_ResourceName || strcmp(sprite->m_ResourceName, name) != 0);
}
}

c_MonsterList* c_MapPet::Definition()
{
    if (!g_Game || !g_GamePlayerData)
        return nullptr;
    auto found = g_Game->m_Monsters.find(g_GamePlayerData->m_Pet);
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}

c_MapPet::c_MapPet()
{
    setPosition(0.0f, 0.0f);
    c_MonsterList* definition = Definition();
    if (definition)
        SetMonsterImage(definition->GetResource(), static_cast<float>(definition->m_AnimationSpeed));
    setGlobalZOrder(k_PetZ);
    m_GlowSprite = new c_Sprite("pet_glow", 0.5f, true);
    m_GlowSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_GlowSprite->setGlobalZOrder(0.0f);
    // Read after SetMonsterImage, because the content size comes from the picture and the glow is
    // centred on it, 3 units lower.
    const eng::Size& size = getContentSize();
    m_GlowSprite->setPosition(size.width * 0.5f, size.height * 0.5f + 3.0f);
    m_GlowSprite->SetOpacity(0.5f);
    m_GlowSprite->setVisible(true);
    addChild(m_GlowSprite);
}

c_MapPet::~c_MapPet()
{
    // The glow is detached before it is deleted by hand, so the child list does not keep a dead
    // pointer.
    removeAllChildrenWithCleanup(true);
    delete m_GlowSprite;
}

void c_MapPet::SetMonsterImage(const char* name, float period)
{
    m_AnimationDuration = period;
    ReportMissingPicture(name ? name : "");
    SetImage(name ? name : "", false, false);
}

void c_MapPet::SetPosX(int x)
{
    c_MonsterList* definition = Definition();
    m_PosX = static_cast<int16_t>(x);
    m_PixelX = static_cast<float>(x) * TileSize();
    // The offset goes into the drawn position alone. With a side of 96, cell 4 and an m_OffsetX of
    // 1 draw at 480 while m_PixelX stays 384; otherwise Step would derive the wrong cell from it.
    float offset = definition ? static_cast<float>(definition->m_OffsetX) * static_cast<float>(g_TileSize) * Scale() : 0;
    setPositionX(m_PixelX + offset);
}

void c_MapPet::SetPosY(int y)
{
    c_MonsterList* definition = Definition();
    m_PosY = static_cast<int16_t>(y);
    m_PixelY = static_cast<float>(y) * TileSize();
    float offset = definition ? static_cast<float>(definition->m_OffsetY) * static_cast<float>(g_TileSize) * Scale() : 0;
    setPosition(getPositionX(), m_PixelY + offset);
}

// Monsters are not tested here: WanderNearPlayer avoids them itself, while Follow may lead the pet
// through them. A null cell, as for a place off the map, is refused.
bool c_MapPet::CanMoveTo(c_Tile* cell)
{
    c_MonsterList* definition = Definition();
    if (!cell || !definition)
        return false;
    c_ObjectList* object = cell->m_Object ? cell->m_Object->m_Definition : nullptr;
    // A special object stops the pet just while it is not hidden; a blocking one stops it either
    // way.
    if (object && (object->m_Block || (object->m_Special && !object->m_Hidden)))
        return false;
    if (cell->m_NPC || cell->m_Blocking)
        return false;
    if (IsWaterTileType(cell->m_Kind) && !definition->m_Water && !definition->m_Flying)
        return false;
    if (cell->m_IsTransition)
        return false;
    int tx = cell->m_PosX;
    int ty = cell->m_PosY;
    // Directions are 0 up, 1 right, 2 down, 3 left. The horizontal part wins, so a diagonal step
    // is tested against the left or right edges alone.
    int d = tx < m_PosX ? 3 : tx > m_PosX ? 1 : ty < m_PosY ? 0 : 2;
    c_Tile* own = CellOf(m_PosX, m_PosY);
    // The shared edge must be open from both cells; d ^ 2 is the opposite side, turning 0 into 2
    // and 1 into 3.
    return !(own && own->m_CantCross[d]) && !cell->m_CantCross[d ^ 2];
}

void c_MapPet::Snap()
{
    if (!g_Player)
        return;
    SetPosX(g_Player->m_PosX);
    SetPosY(g_Player->m_PosY);
    // With the target on the pet's own cell, a move still flagged ends in the next Step: no axis
    // advances, the flag drops and the still picture returns.
    m_TargetX = static_cast<int16_t>(g_Player->m_PosX);
    m_TargetY = static_cast<int16_t>(g_Player->m_PosY);
}

void c_MapPet::update(float dt)
{
    float opacity = GetOpacity();
    // Stands before the pause test, so the fade-in goes on while the game is paused. From 0 it
    // takes about 0.42 seconds.
    if (opacity < 1.0f)
        SetOpacity(std::min(1.0f, opacity + k_FadePerSecond * dt));
    if (!g_Game || !g_Player || g_Game->m_Paused || (g_Game->m_FadeSprite && g_Game->m_FadeSprite->isVisible()))
        return;
    c_MonsterList* definition = Definition();
    if (!definition)
        return;
    setVisible(true);
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    bool balloon = g_GamePlayerData && g_GamePlayerData->m_IsInBalloon;
    // The pet waits unseen on the player's cell and so reappears beside them on landing. A balloon
    // hides flying pets as well.
    if (balloon || (WaterAt(px, py) && !definition->m_Flying))
    {
        Snap();
        setVisible(false);
        return;
    }
    // The player is on dry ground once this point is reached with a pet that cannot fly, so the
    // jump takes it out of the water.
    if (WaterAt(m_PosX, m_PosY) && !definition->m_Flying)
    {
        Snap();
        return;
    }
    float dist = Distance(m_PosX, m_PosY, px, py);
    // A diagonal neighbour at 1.41 is close enough in both cases. Two cells away in a straight
    // line starts a follow while the player walks, but not while they stand.
    float g = g_Player->m_IsWalking ? 1.5f : 2.0f;
    if (dist > k_FarAway)
        Snap();
    else if (dist > g && !m_Moving)
        Follow(definition);
    else if (!m_Moving)
        WanderNearPlayer(definition);
    // Tested separately so that a move begun above takes its first step in this same frame.
    if (m_Moving)
        Step(definition, dt, g);
}

bool c_MapPet::TryTarget(int tx, int ty)
{
    if (!CanMoveTo(CellOf(tx, ty)))
        return false;
    m_TargetX = static_cast<int16_t>(tx);
    m_TargetY = static_cast<int16_t>(ty);
    return true;
}

void c_MapPet::Follow(c_MonsterList* definition)
{
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    int x = m_PosX;
    int y = m_PosY;
    m_TargetX = m_PosX;
    m_TargetY = m_PosY;
    bool found = false;
    // When the player is off in both axes the direct diagonal is tried before the table.
    if (px != x && py != y)
        found = TryTarget(px < x ? x - 1 : x + 1, py < y ? y - 1 : y + 1);
    struct s_Choice
    {
        bool m_Applies;
        int m_X;
        int m_Y;
    };
    const s_Choice k_Choices[] = {
        {px < x, x - 1, y},     {px > x, x + 1, y},     {py > y, x, y + 1},     {py < y, x, y - 1},
        {px < x, x - 1, y - 1}, {px < x, x - 1, y + 1}, {px > x, x + 1, y + 1}, {px > x, x + 1, y - 1},
        {py > y, x + 1, y + 1}, {py > y, x - 1, y + 1}, {py < y, x - 1, y - 1}, {py < y, x + 1, y - 1}};
    // The first entry that fits wins, and the short circuit keeps later ones from overwriting the
    // target. With the pet at (4, 5), the player at (7, 5) and (5, 5) blocked, the choice is (5,
    // 6).
    for (const s_Choice& choice : k_Choices)
        found = found || (choice.m_Applies && TryTarget(choice.m_X, choice.m_Y));
    if (!found)
    {
        SetPosX(px);
        SetPosY(py);
        m_TargetX = static_cast<int16_t>(px);
        m_TargetY = static_cast<int16_t>(py);
        return;
    }
    StartMoving(definition, m_TargetX, m_TargetY);
}

void c_MapPet::WanderNearPlayer(c_MonsterList* definition)
{
    // An idle pet starts about once in 100 frames, but tries at once to leave a cell it shares
    // with a monster.
    bool roll = eng::Random::next() % 100 == 0;
    c_Tile* own = CellOf(m_PosX, m_PosY);
    if (!roll && !(own && own->m_Monster))
        return;
    static const int k_Steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int candidates[4][2];
    int n = 0;
    for (const auto& step : k_Steps)
    {
        int tx = m_PosX + step[0];
        int ty = m_PosY + step[1];
        float near = Distance(tx, ty, g_Player->m_PosX, g_Player->m_PosY);
        c_Tile* cell = CellOf(tx, ty);
        // Keeps the pet off the player's cell and within a diagonal of it. CanMoveTo refuses null,
        // so it has to come before the look at cell->m_Monster.
        if (near == 0.0f || near >= 2.0f || !CanMoveTo(cell) || cell->m_Monster)
            continue;
        candidates[n][0] = tx;
        candidates[n][1] = ty;
        ++n;
    }
    if (n == 0)
        return;
    int pick = eng::Random::next() % n;
    StartMoving(definition, candidates[pick][0], candidates[pick][1]);
}

void c_MapPet::StartMoving(c_MonsterList* definition, int tx, int ty)
{
    m_TargetX = static_cast<int16_t>(tx);
    m_TargetY = static_cast<int16_t>(ty);
    m_Moving = true;
    const char* moving = definition->GetResourceMoving();
    // A kind without a moving picture keeps its still one while it walks.
    if (moving && *moving && DifferentPicture(this, moving))
        SetMonsterImage(moving, static_cast<float>(definition->m_AnimationSpeedMove));
}

void c_MapPet::Step(c_MonsterList* definition, float dt, float g)
{
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    float h = definition->m_Speed * Scale();
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (WaterAt(px, py) && backpack && backpack->GetItemAmountTotal(k_SwimItem) >= 1)
        h = 5.0f * Scale();
    float dist = Distance(m_PosX, m_PosY, px, py);
    if (dist >= g)
    {
        float increase = g_GamePlayerData ? static_cast<float>(g_GamePlayerData->GetSpeedIncrease()) : 0.0f;
        // Falling behind replaces both speeds above with one that grows with the gap: at distance
        // 4 with g = 2, no increase and a scale of 1 it is 1.2 * 4.1 = 4.92.
        h = ((dist - g) / 10.0f + 1.0f) * ((increase / 100.0f + 1.0f) * Scale() * 4.1f);
    }
    if (m_PosX != px && m_PosY != py)
        h /= 1.45f;
    // h is pixels per frame at 60 frames a second on 96-pixel tiles. Capping dt at 0.1 limits a
    // long frame to six such steps, 24.6 pixels for h = 4.1.
    float m = std::min(dt, 0.1f) * h * 60.0f * static_cast<float>(g_TileSize) / 96.0f;
    float facing = Scale() * static_cast<float>(g_TileSize / 32);
    if (m_PosX < m_TargetX)
    {
        m_PixelX += m;
        setPositionX(getPositionX() + m);
        // Rounding against the direction of travel holds the old cell until the new one is
        // reached: with a side of 96, going from 4 to 5 gives 4 at pixel 470 and 5 at 481. Moves
        // to the left and upwards use ceil for the same reason.
        m_PosX = static_cast<int16_t>(std::floor(m_PixelX / TileSize()));
        // The pictures look left unless m_Swap is set, and a negative scale mirrors them. Vertical
        // moves keep the last facing.
        setScaleX(definition->m_Swap ? facing : -facing);
    }
    if (m_PosX > m_TargetX)
    {
        m_PixelX -= m;
        setPositionX(getPositionX() - m);
        m_PosX = static_cast<int16_t>(std::ceil(m_PixelX / TileSize()));
        setScaleX(definition->m_Swap ? -facing : facing);
    }
    if (m_PosY < m_TargetY)
    {
        m_PixelY += m;
        setPosition(getPositionX(), getPositionY() + m);
        m_PosY = static_cast<int16_t>(std::floor(m_PixelY / TileSize()));
    }
    if (m_PosY > m_TargetY)
    {
        m_PixelY -= m;
        setPosition(getPositionX(), getPositionY() - m);
        m_PosY = static_cast<int16_t>(std::ceil(m_PixelY / TileSize()));
    }
    if (m_PosX != m_TargetX || m_PosY != m_TargetY)
        return;
    // Puts the pixels back on the cell exactly, dropping what the last step overshot.
    SetPosX(m_PosX);
    SetPosY(m_PosY);
    c_Map* world = g_Game->m_WorldMap;
    if (world && (m_PosX < 0 || m_PosX > world->m_SizeX))
        ReportStat("BeforeWrongSpawnX3", m_PosX);
    if (world && (m_PosY < 0 || m_PosY > world->m_SizeY))
        ReportStat("BeforeWrongSpawnY3", m_PosY);
    m_Moving = false;
    const char* still = definition->GetResource();
    if (DifferentPicture(this, still))
        SetMonsterImage(still, static_cast<float>(definition->m_AnimationSpeed));
}

// --- the map's pet ---

bool c_Map::CreateNewPet()
{
    if (m_Pet || !c_MapPet::Definition() || !g_Player || !g_GamePlayerData)
        return false;
    int x = g_Player->m_PosX;
    int y = g_Player->m_PosY;
    // The overworld's pet takes its place from the player record, since the player's own cell may
    // belong to an inner map. Another map first asks the overworld for a twin; that call ends in
    // this branch, or at once if a pet is already there.
    if (m_TemplateID == 0)
    {
        x = g_GamePlayerData->m_RespawnOutsidePositionX;
        y = g_GamePlayerData->m_RespawnOutsidePositionY;
    }
    else if (g_Game && g_Game->m_WorldMap && g_Game->m_WorldMap != this)
        g_Game->m_WorldMap->CreateNewPet();
    m_Pet = new c_MapPet();
    m_Pet->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_Pet->SetPosX(x);
    m_Pet->SetPosY(y);
    m_Pet->m_TargetX = static_cast<int16_t>(g_Player->m_PosX);
    m_Pet->m_TargetY = static_cast<int16_t>(g_Player->m_PosY);
    m_Pet->setScale(std::floor(TileSize() / 32.0f));
    if (m_ObjectNode)
        m_ObjectNode->addChild(m_Pet);
    return true;
}

// Works from this map to the overworld and stops at the first map without a pet, so a twin is
// removed just when this map had one too.
void c_Map::DeletePet()
{
    c_Map* map = this;
    while (map && map->m_Pet)
    {
        // Taken off the node before the delete, so the node is not left holding a dead child.
        if (map->m_ObjectNode)
            map->m_ObjectNode->removeChild(map->m_Pet, true);
        delete map->m_Pet;
        map->m_Pet = nullptr;
        if (map->m_TemplateID == 0)
            return;
        map = g_Game ? g_Game->m_WorldMap : nullptr;
        if (map == this)
            return;
    }
}
