// Sliding collision with the eight cells around the avatar, and the rules of
// one step from a cell to its neighbour.
#include <cmath>
#include <cstdlib>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_Ship = 505;
const int k_Canoe = 504;
const int k_Lamp = 4005;
const int k_WeaponSlot = 0;
const int k_LightSlot = 10;
const int k_OilSlot = 13;
// The tower floor's gate: its two sides close while a monster holds the middle.
const int k_GateX = 15;
const int k_GateY = 5;
const float k_KeyDiagonal = 1.41f;

// Axis 0 reads x and axis 1 reads y, so one piece of collision code serves both directions.
struct s_Box
{
    float minX, minY, maxX, maxY;
    float Min(int axis) const { return axis == 0 ? minX : minY; }
    float Max(int axis) const { return axis == 0 ? maxX : maxY; }
};

// The avatar's square: from -h to -h + w around its position on both axes.
struct s_Body
{
    float h, w;
    float Low(float at) const { return at - h; }
    float High(float at) const { return at - h + w; }
};

s_Body BodySize()
{
    // Both sizes are cut to whole numbers before scaling. With a tile of 64 and a scale of 1, h is
    // 26 and w is 53, so the body reaches 26 to the low side and 27 to the high side.
    int t = g_TileSize;
    float s = static_cast<float>(g_GlobalScalingGame);
    return {s * static_cast<float>(static_cast<int>(0.42 * t)), s * static_cast<float>(static_cast<int>(0.84 * t))};
}

// A neighbour's box in map pixels; a cell off the map is closed whole.
s_Box NeighbourBox(int x, int y, int direction)
{
    // A cell's position in pixels is its middle, so the closed box of a missing cell starts half a
    // tile before it. An existing cell gives a box relative to that middle, which is shifted into
    // map pixels.
    int p = player_rules::TilePixels();
    float cx = static_cast<float>(x * p);
    float cy = static_cast<float>(y * p);
    c_Tile* cell = player_rules::CellAt(x, y);
    if (!cell)
    {
        float half = static_cast<float>(g_TileSize / 2 * g_GlobalScalingGame);
        return {cx - half, cy - half, cx - half + static_cast<float>(p), cy - half + static_cast<float>(p)};
    }
    eng::Rect box = cell->GetBoundingBox(direction);
    return {cx + box.getMinX(), cy + box.getMinY(), cx + box.getMaxX(), cy + box.getMaxY()};
}

bool HoldsObject(int x, int y)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    return cell && cell->m_Object;
}

// The vertical part is looked at first, so callers pass a step along one axis only; a zero step
// would give 3.
int DirectionOf(int dx, int dy)
{
    if (dy < 0)
        return 0;
    if (dx > 0)
        return 1;
    if (dy > 0)
        return 2;
    return 3;
}

float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
}

// The state of one step's collision: before, after and the corrections, by
// axis (0 x, 1 y).
struct s_Slide
{
    // The avatar's real position is changed through separate pointers, while adjusted only
    // proposes a correction. The proposal is written back at the end if its axis is still marked.
    float start[2];
    float moved[2];
    float adjusted[2];
    bool marked[2];
    float delta[2];
    float push;
    float step;
    s_Body body;

    // Strictly greater, so an exact diagonal is mainly along neither axis and does not slide round
    // corners.
    bool MainlyAlong(int axis) const { return std::fabs(delta[axis]) > std::fabs(delta[1 - axis]); }
};

namespace
{
// One orthogonal neighbour on axis a, sign -1 (left, up) or +1 (right, down).
void SideCheck(c_Player& player, s_Slide& slide, int axis, int sign, float* stored[2])
{
    int other = 1 - axis;
    // Only moving away skips the side. With no movement on this axis both sides are still checked.
    if (slide.delta[axis] * static_cast<float>(sign) < 0.0f)
        return;
    int offset[2] = {0, 0};
    offset[axis] = sign;
    int x = player.m_PosX + offset[0];
    int y = player.m_PosY + offset[1];
    // The neighbour's side that faces the avatar: 1 for the left neighbour, 3 for the right, 2 for
    // the upper and 0 for the lower.
    static const int k_Facing[2][2] = {{1, 3}, {2, 0}};
    s_Box box = NeighbourBox(x, y, k_Facing[axis][sign > 0 ? 1 : 0]);
    const s_Body& body = slide.body;
    float edge = sign < 0 ? box.Max(axis) : box.Min(axis);
    bool passes = sign < 0 ? edge > body.Low(slide.moved[axis]) : edge < body.High(slide.moved[axis]);
    if (!passes || player.CanMoveTo(offset[0], offset[1]))
        return;
    bool wasClear = sign < 0 ? body.Low(slide.start[axis]) >= edge : body.High(slide.start[axis]) <= edge;
    // Puts the body exactly against the edge. With h 26, w 53 and the edge at 100, the position
    // becomes 126 beside a left neighbour and 73 beside a right one.
    float snapped = sign < 0 ? edge + body.h : edge - body.w + body.h;
    float centre = *stored[other];
    bool free = !HoldsObject(x, y);
    int pushSign = 0;
    for (int side : {1, -1})
    {
        // A corner may be rounded only if the body was clear of the edge before the step, its
        // centre lies past the end of the blocking box, no object lies there and the diagonal cell
        // can be entered. The positive side is tried first.
        bool beyond = side > 0 ? centre > box.Max(other) : centre < box.Min(other);
        int diagonal[2];
        diagonal[axis] = sign;
        diagonal[other] = side;
        if (pushSign == 0 && wasClear && beyond && free && player.CanMoveTo(diagonal[0], diagonal[1]))
            pushSign = side;
    }
    slide.adjusted[axis] = snapped;
    // Rounding writes the other axis at once and clears its mark, so the final write-back keeps
    // it. Otherwise, with a keyboard and a diagonal press, about 0.29 of the blocked movement goes
    // to the free axis: 10 blocked pixels add about 2.9.
    if (pushSign != 0 && slide.MainlyAlong(axis))
    {
        // Round the corner: one full step across towards the open side.
        *stored[other] = slide.start[other] + static_cast<float>(pushSign) * slide.push;
        slide.marked[other] = false;
    }
    else if (pushSign == 0 && g_Hollowmere && g_Hollowmere->m_HasKeyboard && slide.delta[other] != 0.0f)
    {
        *stored[other] += std::fabs(slide.delta[axis]) * (1.0f - 1.0f / k_KeyDiagonal) * Sign(slide.delta[other]);
    }
    slide.marked[axis] = true;
}

bool Overlaps(const s_Body& body, const s_Box& box, int axis, float at)
{
    // The comparisons are strict, so a body that was snapped against an edge does not overlap it.
    return body.High(at) > box.Min(axis) && body.Low(at) < box.Max(axis);
}

// A diagonal cell: the avatar is held on the axis it came in from and slides
// away on the other.
void CornerCheck(c_Player& player, s_Slide& slide, int ox, int oy, float* stored[2])
{
    s_Box box = NeighbourBox(player.m_PosX + ox, player.m_PosY + oy, -1);
    const s_Body& body = slide.body;
    // Tests the adjusted position, so the four side checks must come first; what they have already
    // corrected may no longer touch the corner.
    bool overlapsNow = Overlaps(body, box, 0, slide.adjusted[0]) && Overlaps(body, box, 1, slide.adjusted[1]);
    if (!overlapsNow || player.CanMoveTo(ox, oy))
        return;
    int away[2] = {-ox, -oy};
    for (int axis : {0, 1})
    {
        // The axis that did not overlap at the start is the one the avatar came in on. It is tried
        // for x first and only one axis is corrected. A body already overlapping on both is left
        // alone.
        if (Overlaps(body, box, axis, slide.start[axis]))
            continue;
        int other = 1 - axis;
        bool fromLow = body.High(slide.start[axis]) <= box.Min(axis);
        slide.adjusted[axis] = fromLow ? box.Min(axis) - body.w + body.h : box.Max(axis) + body.h;
        slide.marked[axis] = true;
        if (slide.MainlyAlong(axis))
        {
            *stored[other] = slide.start[other] + static_cast<float>(away[other]) * slide.push;
            slide.marked[other] = false;
        }
        return;
    }
}
}

void c_Player::SlideCollision(float px0, float py0, float dx, float dy, float step, float magnitude)
{
    // The push is the step times the magnitude, while the limit on corrections below uses the bare
    // step.
    s_Slide slide = {{px0, py0}, {m_PixelX, m_PixelY}, {m_PixelX, m_PixelY}, {false, false}, {dx, dy},
                     step * magnitude, step, BodySize()};
    float* stored[2] = {&m_PixelX, &m_PixelY};
    SideCheck(*this, slide, 0, -1, stored);
    SideCheck(*this, slide, 0, 1, stored);
    SideCheck(*this, slide, 1, -1, stored);
    SideCheck(*this, slide, 1, 1, stored);
    static const int k_Corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : k_Corners)
        CornerCheck(*this, slide, corner[0], corner[1], stored);
    for (int axis : {0, 1})
    {
        float& position = *stored[axis];
        float adjusted = slide.adjusted[axis];
        // With a step of 4, a start of 100 and a position of 104, a correction to 90 is 14 away,
        // more than 4.4, so 96 is used instead. Forced movement takes the full correction.
        if (!slide.marked[axis] || adjusted == position)
            continue;
        // A correction never throws the avatar further than one step.
        if (std::fabs(adjusted - position) > 1.1f * step && !m_IsForcedMoving)
            adjusted = adjusted < position ? slide.start[axis] - step : slide.start[axis] + step;
        position = adjusted;
    }
}

bool c_Player::CanMoveTo(int dx, int dy)
{
    int x = m_PosX;
    int y = m_PosY;
    if (std::abs(dx) + std::abs(dy) == 1)
        return CanMoveToDirection(x, y, dx, dy, DirectionOf(dx, dy));
    // Staying in place, or an offset that is not a neighbour, counts as free and is not tested.
    if (std::abs(dx) != 1 || std::abs(dy) != 1)
        return true;
    int across = DirectionOf(dx, 0);
    int along = DirectionOf(0, dy);
    // A diagonal needs one complete way round, sideways then vertical or the reverse, with both
    // steps open. The second step is tested from the cell in between, so that cell must be
    // enterable too.
    return (CanMoveToDirection(x, y, dx, 0, across) && CanMoveToDirection(x + dx, y, 0, dy, along)) ||
           (CanMoveToDirection(x, y, 0, dy, along) && CanMoveToDirection(x, y + dy, dx, 0, across));
}

bool c_Player::CanMoveToDirection(int x, int y, int dx, int dy, int d)
{
    int tx = x + dx;
    int ty = y + dy;
    c_Tile* target = player_rules::CellAt(tx, ty);
    if (!target || d < 0 || d > 3)
        return false;
    if (target->m_Monster && !player_rules::IsPlainChicken(target->m_Monster))
        return false;
    c_MapTemplate* mapTemplate = CurrentMapTemplate();
    bool towerFloor = mapTemplate && mapTemplate->m_Type == MapTemplateType_InfernalTower;
    if (towerFloor && ty == k_GateY && (tx == k_GateX - 1 || tx == k_GateX + 1))
    {
        // A monster at (15,5) closes (14,5) and (16,5); when it is gone both follow the ordinary
        // rules.
        c_Tile* gate = player_rules::CellAt(k_GateX, k_GateY);
        if (gate && gate->m_Monster)
            return false;
    }
    // These animations hold the avatar in place whatever the target is. The pickaxe does so only
    // for work kind 0 while its timer runs.
    if (SameAnimationNoDir("Obtient") || SameAnimationNoDir("Work") || SameAnimationNoDir("Releve") ||
        (SameAnimationNoDir("Pickaxe") && m_WorkKind == 0 && m_WorkingTimer != 0.0f))
        return false;
    if (dy == -1 && m_SleepSprite && m_SleepSprite->isVisible())
        return false;
    c_Tile* source = player_rules::CellAt(x, y);
    // An edge closes from either side: leaving to the right tests side 1 of the source and side 3
    // of the target.
    if (target->m_NPC || target->m_Blocking || (source && source->m_CantCross[d]) ||
        target->m_CantCross[(d + 2) % 4])
        return false;
    int kind = target->m_Kind;
    bool ship = player_rules::BackpackCount(k_Ship) > 0;
    bool canoe = player_rules::BackpackCount(k_Canoe) > 0;
    // Water1 under a water decoration can be walked on without a vessel. Otherwise a ship or a
    // canoe opens Water1 and Water2, only the ship opens Water3, and nothing opens Water4.
    bool shallowOpen = kind == TileType_Water1 && player_rules::IsWaterDecoration(target->m_Childs.m_DecorationID);
    if ((kind == TileType_Water1 || kind == TileType_Water2) && !shallowOpen && !ship && !canoe)
        return false;
    if ((kind == TileType_Water3 && !ship) || kind == TileType_Water4)
        return false;
    if (target->m_Object && target->m_Object->m_Definition && target->m_Object->m_Definition->m_Block)
        return false;
    int light = player_rules::EquippedItem(k_LightSlot);
    // A negative slot is empty. The lamp counts as a light only with something in the oil slot;
    // other lights need no oil. Asking about a step can thus show a tip, but only after the
    // blocking tests above have passed.
    if (target->m_TowardCave && (light < 0 || (light == k_Lamp && player_rules::EquippedItem(k_OilSlot) < 0)))
    {
        ShowTip("code_13");
        if (g_Hollowmere)
            g_Hollowmere->CheckForTutorial(23, 0, 0, nullptr);
        return false;
    }
    c_MapTemplate* beyond = target->m_IsTransition && g_Game ? g_Game->GetMapTemplate(target->m_TransitionTemplateID)
                                                             : nullptr;
    // Only a transition leading to a dungeon asks for a weapon; the step is then refused with its
    // own tip.
    if (beyond && beyond->m_Dungeon && player_rules::EquippedItem(k_WeaponSlot) < 0)
    {
        ShowTip("code_26");
        return false;
    }
    return !m_InBossCombat;
}
