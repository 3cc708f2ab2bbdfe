/*
 * Builds the avatar's sprites, moves and scales them together, and frees them; the shared
 * player_rules helpers answer questions about the map, the player's items and the facing. The
 * layer halves hang under two holder nodes, so placing or scaling a holder carries its halves
 * along. A tile position is turned into pixels first, and the layers are then placed from those
 * pixels, raised by a fixed part of a tile. The helpers read the game's globals and mostly answer
 * with a neutral value while these are null.
 */
#include "player/player.h"

#include <array>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/gl_program.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "app/sound.h"
#include "records/game_data.h"
#include "render/draw_tiles.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

c_Player* g_Player = nullptr;

namespace
{
const float k_BottomZ = 0.2f;
const float k_TopZ = 0.4f;
const float k_CatchZ = 0.6f;
const float k_ShadowZ = 1.2f;
const float k_LayerSide = 128.0f;
const float k_ToolDuration = 0.5f;
const float k_RiderRaise = 0.55f;
const int k_Net = 2835;

c_Sprite* NewSprite(float z, bool visible)
{
    c_Sprite* sprite = new c_Sprite();
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setGlobalZOrder(z);
    sprite->setVisible(visible);
    return sprite;
}

// One half of a layer: a child of its holder at the holder's depth.
c_Sprite* NewHalf(c_Sprite* holder, float z, bool sized)
{
    c_Sprite* half = NewSprite(z, true);
    if (sized)
        half->setContentSize(eng::Size(k_LayerSide, k_LayerSide));
    holder->addChild(half);
    return half;
}

// Takes the pointer by reference to clear it after the delete. A null sprite may be passed, which
// matters for the ones the constructor does not make, such as m_HitSprite and m_SleepSprite.
void Destroy(c_Sprite*& sprite)
{
    delete sprite;
    sprite = nullptr;
}

// Detached from its parent (the map's world node) before it goes.
void DestroyPlaced(c_Sprite*& sprite)
{
    if (sprite)
        sprite->removeFromParentAndCleanup(false);
    Destroy(sprite);
}

float TileSide() { return static_cast<float>(g_TileSize); }

float GameScale() { return static_cast<float>(g_GlobalScalingGame); }
}

namespace player_rules
{
int TilePixels() { return g_TileSize * g_GlobalScalingGame; }

c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

c_Tile* CellAt(int x, int y)
{
    c_Map* map = CurrentMap();
    if (!map || x < 0 || y < 0 || x >= map->m_SizeX || y >= map->m_SizeY)
        return nullptr;
    return map->GetTile(x, y);
}

// Both sides of the shared edge are asked, since either cell may close it. Stepping right (d = 1)
// from (4, 7) to (5, 7) tests side 1 of the own cell and side (1 + 2) % 4 = 3 of the target. A
// cell that does not exist closes nothing, so an open edge does not prove that there is a tile
// behind it.
bool EdgeOpen(int px, int py, int x, int y, int d)
{
    if ((x == px && y == py) || d < 0 || d > 3)
        return true;
    c_Tile* own = CellAt(px, py);
    c_Tile* target = CellAt(x, y);
    return !(own && own->m_CantCross[d]) && !(target && target->m_CantCross[(d + 2) % 4]);
}

// The base cell decides whether anything happens: without it the upper cell is not drawn either.
// The upper layer is drawn after the base one, and marking the block dirty does not depend on the
// tile having a sprite.
void RedrawCell(c_Map* map, int x, int y, bool markDirty)
{
    c_Tile* tile = map ? map->CellAt(map->m_Tiles, x, y) : nullptr;
    if (!tile)
        return;
    if (g_GlobalDrawTile && tile->m_Sprite)
        g_GlobalDrawTile->DrawTile(map, x, y, &tile->m_Childs);
    if (markDirty)
        map->SetMapDirty(x, y);
    c_Tile* upper = map->CellAt(map->m_Tiles2, x, y);
    if (g_GlobalDrawTile && upper)
        g_GlobalDrawTile->DrawSecondLayer(map, x, y, &upper->m_Childs);
}

void PlaySound(const char* name, int volume)
{
    if (g_Sound && name && name[0])
        g_Sound->playSound(name, volume);
}

bool RoomBesideLastNet(c_Chest& backpack, int item)
{
    // The last net lies alone in its slot, which using it up frees.
    return backpack.CanAddItem(item, 1) || backpack.GetItemAmountTotal(k_Net) == 1;
}

void SaveGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

bool IsWaterDecoration(int decorationID) { return decorationID == 100000344 || decorationID == 100000362; }

int BackpackCount(int itemID)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->GetItemAmountTotal(itemID) : 0;
}

int EquippedItem(int slot)
{
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    return equipment ? equipment->SlotItem(slot) : -1;
}

// Without a player record the avatar counts as being on the ground.
bool Flying() { return g_GamePlayerData && g_GamePlayerData->m_IsInBalloon; }

bool IsTreasure(int objectID)
{
    static const int k_Treasures[] = {4248, 4264, 4265, 4266, 4268, 4269, 4271};
    for (int id : k_Treasures)
        if (id == objectID)
            return true;
    return false;
}

bool DetectorWorks() { return EquippedItem(11) >= 0 && EquippedItem(12) >= 0; }

const char* StandingPicture(int direction)
{
    static const char* const k_Standing[4] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Gauche"};
    return k_Standing[direction >= 0 && direction < 4 ? direction : 2];
}

const char* AttackPicture(int direction)
{
    static const char* const k_Attacking[4] = {"Attack_Arriere", "Attack_Droit", "Attack_Devant", "Attack_Gauche"};
    return k_Attacking[direction >= 0 && direction < 4 ? direction : 2];
}

c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

// The format must take exactly two ints, as it goes straight to snprintf; a text longer than 99
// characters is cut.
void ReportCell(const char* name, const char* format, int x, int y)
{
    if (!g_Hollowmere)
        return;
    char text[100];
    snprintf(text, sizeof(text), format, x, y);
    g_Hollowmere->SendStat(name, text, nullptr);
}

bool IsPlainChicken(const c_MapMonster* monster)
{
    if (!monster || !monster->m_Spawn || !g_Game || monster->m_Spawn->m_Variant)
        return false;
    // A monster whose id is not in the table, or has a null entry there, counts as no chicken.
    auto found = g_Game->m_Monsters.find(monster->m_Spawn->GetMonsterID(false));
    return found != g_Game->m_Monsters.end() && found->second && found->second->m_Chicken;
}
}

// The two holders have to exist before CreateAnimations, which hangs the layer halves under them.
c_Player::c_Player()
{
    m_BottomNode = NewSprite(k_BottomZ, true);
    m_CaughtItemSprite = NewSprite(k_CatchZ, false);
    m_BalloonShadow = NewSprite(k_ShadowZ, false);
    // The shadow gets its scale here because SetAllScale and SetAllScaleX leave it out.
    m_BalloonShadow->setScale(GameScale());
    m_BalloonShadow->SetImage("balloon_shadow", false, false);
    m_TopNode = NewSprite(k_TopZ, true);
    m_VehicleSprite = NewSprite(k_BottomZ, false);
    CreateAnimations();
    m_IsForcedMoving = false;
    m_IsAttacking = false;
    m_WalkSoundID = -1;
    m_SailSoundDistance = 0.0f;
    m_InBossCombat = false;
    m_SaveRequested = false;
}

void c_Player::CreateAnimations()
{
    m_Direction = 2;
    m_FishingSprite = NewHalf(m_BottomNode, 0.0f, false);
    m_FishingSprite->setVisible(false);
    // The table holds the addresses of the member pointers so that the loop can fill them. Halves
    // under one holder share a depth, so the order of the rows is the order in which they are
    // stacked; moving a row changes which clothing covers which.
    c_Sprite** layers[][2] = {
        {&m_BodyTop, &m_BodyBottom},         {&m_PantsTop, &m_PantsBottom},   {&m_ShirtTop, &m_ShirtBottom},
        {&m_ArmorTop, &m_ArmorBottom},       {&m_HairTop, &m_HairBottom},     {&m_ArmplateTop, &m_ArmplateBottom},
        {&m_BracersTop, &m_BracersBottom},   {&m_GreavesTop, &m_GreavesBottom}, {&m_GlovesTop, &m_GlovesBottom},
        {&m_HelmTop, &m_HelmBottom},         {&m_BootsTop, &m_BootsBottom},   {&m_BeltTop, &m_BeltBottom},
    };
    for (auto& layer : layers)
    {
        *layer[0] = NewHalf(m_TopNode, k_TopZ, true);
        *layer[1] = NewHalf(m_BottomNode, k_BottomZ, true);
    }
    m_ToolBottom = NewHalf(m_BottomNode, k_BottomZ, false);
    m_ToolTop = NewHalf(m_TopNode, k_TopZ, false);
    // The tool halves stay hidden until a tool picture is shown, and carry their own animation
    // duration from the start.
    for (c_Sprite* tool : {m_ToolBottom, m_ToolTop})
    {
        tool->setVisible(false);
        tool->m_AnimationDuration = k_ToolDuration;
    }
}

c_Player::~c_Player()
{
    // The halves are detached before any sprite is deleted, because the avatar deletes each of
    // them itself and no holder may be left with a child that is gone.
    for (c_Sprite* holder : {m_BottomNode, m_TopNode})
        if (holder)
            holder->removeAllChildrenWithCleanup(false);
    removeAllChildrenWithCleanup(false);
    c_Sprite** owned[] = {&m_FishingSprite, &m_ToolTop,    &m_ToolBottom,    &m_HitSprite,   &m_SleepSprite,
                          &m_BodyTop,       &m_BodyBottom, &m_ShirtTop,      &m_ShirtBottom, &m_ArmorTop,
                          &m_ArmorBottom,   &m_PantsTop,   &m_PantsBottom,   &m_HairTop,     &m_HairBottom};
    for (c_Sprite** sprite : owned)
        Destroy(*sprite);
    for (c_Sprite** sprite : {&m_BottomNode, &m_TopNode, &m_VehicleSprite, &m_CaughtItemSprite, &m_BalloonShadow})
        DestroyPlaced(*sprite);
    // These pieces are deleted after their holders, which works only because the first loop has
    // already detached them.
    c_Sprite** pieces[] = {&m_HelmTop,     &m_HelmBottom,     &m_BeltTop,       &m_BeltBottom,  &m_BracersTop,
                           &m_BracersBottom, &m_BootsTop,     &m_BootsBottom,   &m_ArmplateTop, &m_ArmplateBottom,
                           &m_GlovesTop,   &m_GlovesBottom,   &m_GreavesTop,    &m_GreavesBottom};
    for (c_Sprite** sprite : pieces)
        Destroy(*sprite);
}

// Two holders, the vehicle, 24 layer halves, two tool halves and the fishing sprite make 30. The
// catch, the shadow, the hit and the sleep sprites are left out. A list shorter than the array's
// size would still compile and end in null pointers, which both callers skip.
std::array<c_Sprite*, 30> c_Player::Animated() const
{
    return {m_BottomNode,     m_TopNode,        m_VehicleSprite, m_BodyTop,      m_BodyBottom,  m_ShirtTop,
            m_ShirtBottom,    m_ArmorTop,       m_ArmorBottom,   m_PantsTop,     m_PantsBottom, m_HairTop,
            m_HairBottom,     m_ToolBottom,     m_ToolTop,       m_FishingSprite, m_HelmTop,    m_HelmBottom,
            m_BeltTop,        m_BeltBottom,     m_BracersTop,    m_BracersBottom, m_BootsTop,   m_BootsBottom,
            m_ArmplateTop,    m_ArmplateBottom, m_GlovesTop,     m_GlovesBottom, m_GreavesTop,  m_GreavesBottom};
}

void c_Player::SetAllAnimDuration(float seconds)
{
    for (c_Sprite* sprite : Animated())
        if (sprite)
            sprite->m_AnimationDuration = seconds;
}

void c_Player::SetAllAnimRepeat(bool loop)
{
    for (c_Sprite* sprite : Animated())
        if (sprite)
            sprite->m_Loop = loop;
}

void c_Player::SetAllPositionX(float x)
{
    for (c_Sprite* sprite : {m_TopNode, m_BottomNode, m_VehicleSprite, m_CaughtItemSprite, m_BalloonShadow})
        sprite->setPosition(x, sprite->getPositionY());
}

// The holders and the catch go to y itself, the shadow and the vehicle below it. With a tile size
// of 96 and a scale of 2 the shadow lies 64 × 2 = 128 pixels lower on the ground and 256 × 2 = 512
// in the balloon.
void c_Player::SetAllPositionY(float y)
{
    for (c_Sprite* sprite : {m_TopNode, m_BottomNode, m_CaughtItemSprite})
        sprite->setPosition(sprite->getPositionX(), y);
    int t = g_TileSize;
    int s = g_GlobalScalingGame;
    bool flying = player_rules::Flying();
    // During a forced walk in the balloon the shadow keeps its height while the avatar rises or
    // sinks away from it.
    if (!(flying && m_IsForcedMoving))
    {
        int lift = flying ? t * 256 / 96 : t * 64 / 96;
        m_BalloonShadow->setPosition(m_BalloonShadow->getPositionX(), y + static_cast<float>(lift * s));
    }
    // The division comes first and drops the remainder: a tile size of 40 at scale 2 gives 6 × 2 =
    // 12, not 13.
    m_VehicleSprite->setPosition(m_VehicleSprite->getPositionX(), y + static_cast<float>(t / 6 * s));
}

void c_Player::SetAllPosition(float x, float y)
{
    for (c_Sprite* sprite : {m_TopNode, m_BottomNode, m_CaughtItemSprite})
        sprite->setPosition(x, y);
    int t = g_TileSize;
    int s = g_GlobalScalingGame;
    bool flying = player_rules::Flying();
    if (!(flying && m_IsForcedMoving))
    {
        int lift = flying ? t * 256 / 96 : t * 64 / 96;
        m_BalloonShadow->setPosition(x, y + static_cast<float>(lift * s));
    }
    c_Map* map = player_rules::CurrentMap();
    // The water test reads the cell at m_PosX and m_PosY, not the one under x and y, so the tile
    // position has to be current before the call. The vehicle is lowered by a sixth of a tile on
    // water and sits at y elsewhere.
    c_Tile* own = map && map->m_TileNode ? player_rules::CellAt(m_PosX, m_PosY) : nullptr;
    bool water = own && IsWaterTileType(own->m_Kind);
    m_VehicleSprite->setPosition(x, water ? y + static_cast<float>(t / 6 * s) : y);
}

void c_Player::SetAllScaleX(float factor)
{
    float scale = GameScale() * factor * TileSide();
    m_TopNode->setScaleX(scale / 40.0f);
    m_BottomNode->setScaleX(scale / 40.0f);
    m_VehicleSprite->setScaleX(scale / 96.0f);
}

// The divisors make 40 units under a holder, or 96 units of the vehicle, span one tile on screen
// at factor 1. With a tile size of 96 and a scale of 2 the holders get 192 / 40 = 4.8 and the
// vehicle 192 / 96 = 2.
void c_Player::SetAllScale(float factor)
{
    float scale = GameScale() * factor * TileSide();
    m_TopNode->setScale(scale / 40.0f);
    m_BottomNode->setScale(scale / 40.0f);
    m_VehicleSprite->setScale(scale / 96.0f);
}

void c_Player::resetShaders(float)
{
    setGLProgram(eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
}

// The raise affects the sprites only; m_PixelY stays the position on the map. With tiles of 192
// pixels on screen the layers stand 105.6 pixels above it.
void c_Player::PlaceLayers()
{
    SetAllPositionX(m_PixelX);
    SetAllPositionY(m_PixelY - k_RiderRaise * TileSide() * GameScale());
}

// Column 5 with tiles of 192 pixels gives 960. Walking ends, but m_IsForcedMoving is left as it
// is, so a forced walk is not cancelled here.
void c_Player::SetPlayerPosX(int x)
{
    m_PosX = x;
    m_PixelX = static_cast<float>(x * player_rules::TilePixels());
    SetAllPositionX(m_PixelX);
    m_IsWalking = false;
}

// Changes the row alone: a move to another tile needs SetPlayerPosX as well, and between the two
// calls the avatar stands on a mix of the old and the new cell.
void c_Player::SetPlayerPosY(int y)
{
    m_PosY = y;
    m_PixelY = static_cast<float>(y * player_rules::TilePixels());
    SetAllPositionY(m_PixelY - k_RiderRaise * TileSide() * GameScale());
    m_IsWalking = false;
}

// The steps are indexed by m_Direction, with y growing downwards: from (4, 7), facing 3 gives (3,
// 7) and facing 0 gives (4, 6). A facing outside 0 to 3 answers the avatar's own cell.
void c_Player::GetFacedCell(int& x, int& y) const
{
    static const int k_Steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    x = m_PosX;
    y = m_PosY;
    if (m_Direction < 0 || m_Direction > 3)
        return;
    x += k_Steps[m_Direction][0];
    y += k_Steps[m_Direction][1];
}
