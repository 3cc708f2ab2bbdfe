// The avatar's layered picture: which picture each layer, the vehicle, the
// fishing line and the catch show for an animation name.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/gl_program.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Part of the array type in the helpers below, so a buffer of another length does not compile.
// DressVehicle spells the same 100 in its signature, and the two must change together.
const size_t k_NameSize = 100;
const int k_Ship = 505;
const int k_Canoe = 504;
// The same item number as in player_combat.cpp; both must agree, or the weapon would be drawn
// while a chicken is being caught.
const int k_CatchingItem = 2835;

// Case counts: "Pickaxe" does not contain "Axe", so the tests for the two tools do not overlap.
// Null text contains nothing.
bool Contains(const char* text, const char* part) { return text && strstr(text, part) != nullptr; }

// A picture name that does not fit its 100 bytes is refused, reported once a run.
void ReportLongName(const char* name)
{
    static bool s_Reported = false;
    // Leaves before the flag is set while g_Hollowmere is null, so the single report is not used
    // up by a call that cannot send it.
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat("PlayerPictureNameTooLong", name ? name : "", nullptr);
}

// The attribute lets the compiler check the arguments against a literal format.
bool FormatName(char (&name)[k_NameSize], const char* format, ...) __attribute__((format(printf, 2, 3)));

bool FormatName(char (&name)[k_NameSize], const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(name, sizeof(name), format, arguments);
    va_end(arguments);
    // vsnprintf gives the length the whole text needs, so 99 characters fit with the terminator
    // and 100 are refused.
    if (written >= 0 && static_cast<size_t>(written) < sizeof(name))
        return true;
    // Reports before the buffer is emptied, so the report carries the start of the refused name.
    // Callers then see an empty string and false.
    ReportLongName(name);
    name[0] = '\0';
    return false;
}

const char* SexLetter() { return g_UserData && g_UserData->m_Sexe == 1 ? "f" : "m"; }

// The tool words become the body's action: "Pickaxe_Gauche" stands for
// "Attack_Droit" once the facing is made right.
void Substitute(char (&body)[k_NameSize], const char* word, const char* action, size_t skip)
{
    const char* found = strstr(body, word);
    if (!found)
        return;
    // skip counts from the start of the word and covers its "_" too: "Shovel_Devant" with skip 7
    // leaves "Devant" and becomes "Work_Devant". Anything before the word is dropped.
    size_t at = static_cast<size_t>(found - body) + skip;
    const char* tail = at < strlen(body) ? body + at : "";
    // A second buffer is needed because tail points into body, which cannot be read and
    // overwritten at once.
    char result[k_NameSize];
    FormatName(result, "%s%s", action, tail);
    memcpy(body, result, sizeof(result));
}

// Left-facing names borrow the right-facing pictures: "Marche_Gauche" becomes "Marche_Droit", and
// SetAllImage mirrors the nodes. The animation name itself stays as it was, since later steps
// still look for the side and the tool in it.
void BodyName(const char* animation, char (&body)[k_NameSize])
{
    const char* left = strstr(animation, "Gauche");
    if (left)
        FormatName(body, "%.*sDroit%s", static_cast<int>(left - animation), animation, left + strlen("Gauche"));
    else
        FormatName(body, "%s", animation);
    Substitute(body, "Hammer", "Attack_", 7);
    Substitute(body, "Pickaxe", "Attack_", 8);
    Substitute(body, "Axe", "Attack_", 4);
    Substitute(body, "Shovel", "Work_", 7);
}

// "Arret" and the body name from its first "_" on: the rider stands still.
void RiderStands(char (&body)[k_NameSize])
{
    // "Marche_Droit" becomes "Arret_Droit"; a name without "_" becomes plain "Arret".
    const char* underscore = strchr(body, '_');
    char standing[k_NameSize];
    FormatName(standing, "Arret%s", underscore ? underscore : "");
    memcpy(body, standing, sizeof(standing));
}

// A layer's two halves: the lower half first, then the upper.
void ShowHalves(c_Sprite* top, c_Sprite* bottom, const char* name)
{
    bottom->SetImage(name, false, false);
    top->SetImage(name, true, false);
    top->setVisible(true);
    bottom->setVisible(true);
}

void HideHalves(c_Sprite* top, c_Sprite* bottom)
{
    top->setVisible(false);
    bottom->setVisible(false);
}

// An empty helm slot is negative and matches none of these, so the hair stays.
bool HidesHair(int helm)
{
    static const int k_HairHiding[] = {151, 153, 155, 156, 157, 158, 159, 160, 161};
    for (int id : k_HairHiding)
        if (helm == id)
            return true;
    return false;
}

// The current map's cell under the avatar, once the map has built its tiles.
c_Tile* BuiltCell(int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    return map && map->m_TileNode ? player_rules::CellAt(x, y) : nullptr;
}

// Judges by the cell alone. SameAnimation compares it with m_BoatShown, so moving between land and
// water can call for a new picture under an unchanged name.
bool BoatExpected(int x, int y)
{
    c_Tile* own = BuiltCell(x, y);
    return own && IsWaterTileType(own->m_Kind) && !player_rules::IsWaterDecoration(own->m_Childs.m_DecorationID);
}
}

void c_Player::SetAllImage(const char* animation, bool faceDown, bool loopWork)
{
    // Refused before anything is changed, so the previous animation stays whole. The check also
    // guarantees that the copy into m_CurrentAnim fits with its terminator.
    if (!animation || strlen(animation) >= sizeof(m_CurrentAnim))
    {
        ReportLongName(animation);
        return;
    }
    eng::GLProgram* stock = eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::POSITION_TEXTURE_COLOR);
    for (c_Sprite* layer : Animated())
        if (layer != m_BottomNode && layer != m_TopNode && layer != m_VehicleSprite && layer != m_FishingSprite)
            layer->setGLProgram(stock);
    memcpy(m_CurrentAnim, animation, strlen(animation) + 1);
    // Has to precede DressTool, which looks at the cell in front through m_Direction.
    if (faceDown)
        m_Direction = 2;

    // A negative X scale flips the picture. In flight nothing is flipped, whatever the name says.
    bool mirrored = Contains(animation, "Gauche") && !player_rules::Flying();
    float side = static_cast<float>(g_GlobalScalingGame * g_TileSize);
    // A drawn cell of 96 scales the two body nodes by 2.4 and the vehicle by 1.
    m_TopNode->setScaleX(mirrored ? -side / 40.0f : side / 40.0f);
    m_BottomNode->setScaleX(mirrored ? -side / 40.0f : side / 40.0f);
    m_VehicleSprite->setScaleX(mirrored ? -side / 96.0f : side / 96.0f);

    char body[k_NameSize];
    BodyName(animation, body);
    // Both flags and the fishing sprites start from off; DressFishing and DressVehicle turn them
    // on again only where they apply.
    m_FishingShown = false;
    m_BoatShown = false;
    m_FishingSprite->setVisible(false);
    m_FishingSprite->setGlobalZOrder(0.0f);
    m_CaughtItemSprite->setVisible(false);
    // The order matters. The fishing line needs the body name before DressVehicle may turn it into
    // a standing one, the layers need it afterwards, and DressTool reads the m_BoatShown that
    // DressVehicle sets.
    DressFishing(animation, body, loopWork);
    DressVehicle(body);
    const char* letter = SexLetter();
    DressLayers(letter, body);
    DressTool(animation, letter, body);
}

void c_Player::DressFishing(const char* animation, const char* body, bool loopWork)
{
    // A timer other than zero means that fishing is going on, either waiting or with a catch to
    // show.
    float waiting = m_FishingTimer;
    if (waiting != 0.0f && !m_FishCaught && Contains(animation, "Marche"))
    {
        // Walking away ends the wait for a bite.
        m_FishingTimer = 0.0f;
        return;
    }
    if (waiting != 0.0f)
    {
        SetAllAnimDuration(m_FishCaught ? 2.0f : 1.5f);
        m_FishingShown = true;
        // The line's picture is chosen only during the wait; with a catch the sprite keeps the one
        // it has.
        if (!m_FishCaught)
        {
            char line[k_NameSize];
            if (FormatName(line, "%s_Fishing", body))
                m_FishingSprite->SetImage(line, false, false);
        }
        m_FishingSprite->setVisible(true);
        if (Contains(animation, "Devant"))
            m_FishingSprite->setGlobalZOrder(0.5f);
        if (m_FishCaught)
            ShowCatch(animation);
        return;
    }
    bool tool = Contains(animation, "Attack") || Contains(animation, "Pickaxe") || Contains(animation, "Axe") ||
                Contains(animation, "Shovel");
    // A single stroke plays once in half a second. "Hammer" is not among these words, so it loops
    // below even without loopWork.
    if (tool && !loopWork)
    {
        SetAllAnimRepeat(false);
        if (m_BottomNode->m_AnimationDuration != 0.5f)
            SetAllAnimDuration(0.5f);
        return;
    }
    if (Contains(animation, "Pickaxe") && loopWork)
    {
        if (m_BottomNode->m_AnimationDuration != 0.5f)
            SetAllAnimDuration(0.5f);
        if (!m_BottomNode->m_Loop)
            SetAllAnimRepeat(true);
        return;
    }
    // What is left loops: walking, standing, the hammer, and the axe or shovel under loopWork. The
    // hammer takes 0.5, the others 0.6. The bottom node's values stand for those of all layers.
    float duration = Contains(animation, "Hammer") ? 0.5f : 0.6f;
    if (m_BottomNode->m_AnimationDuration != duration)
        SetAllAnimDuration(duration);
    if (!m_BottomNode->m_Loop)
        SetAllAnimRepeat(true);
}

void c_Player::ShowCatch(const char* animation)
{
    c_ObjectList* catchDefinition = FindObjectDefinition(m_CaughtItemID);
    // A catch without a definition (a stored fishing table) shows nothing.
    if (!catchDefinition || !catchDefinition->GetResource())
        return;
    int k = g_GlobalScalingGame * g_TileSize;
    m_CaughtItemSprite->SetImage(catchDefinition->GetResource(), false, false);
    m_CaughtItemSprite->setScale(2.0f * static_cast<float>(k) / 96.0f);
    float x = m_BottomNode->getPositionX();
    float y = m_BottomNode->getPositionY();
    // Tests the animation name because the body name has lost its left side. The offsets are whole
    // numbers: a cell of 96 gives 42 and 146, a cell of 64 gives 28 and 97.
    if (Contains(animation, "Devant"))
        m_CaughtItemSprite->setPosition(x - static_cast<float>(42 * k / 96), y + static_cast<float>(146 * k / 96));
    else if (Contains(animation, "Droit"))
        m_CaughtItemSprite->setPosition(x + static_cast<float>(95 * k / 96), y + static_cast<float>(80 * k / 96));
    else if (Contains(animation, "Gauche"))
        m_CaughtItemSprite->setPosition(x - static_cast<float>(95 * k / 96), y + static_cast<float>(80 * k / 96));
    else
        m_CaughtItemSprite->setPosition(x + static_cast<float>(45 * k / 96), y - static_cast<float>(14 * k / 96));
    m_CaughtItemSprite->setVisible(true);
    m_CaughtItemY = static_cast<int>(m_CaughtItemSprite->getPositionY());
    m_CaughtItemX = static_cast<int>(m_CaughtItemSprite->getPositionX());
    if (m_CaughtItemSprite->getTexture())
    {
        eng::Rect rect = m_CaughtItemSprite->getTextureRect();
        // With a height of 0 nothing of the catch is drawn yet, although the sprite is visible; it
        // appears once the rectangle is given a height.
        m_CaughtItemSprite->setTextureRect(eng::Rect(rect.origin, eng::Size(32.0f, 0.0f)));
    }
}

void c_Player::DressVehicle(char (&body)[100])
{
    // An earlier call may have hidden both nodes for a ship or the balloon, so they are shown
    // again first.
    m_TopNode->setVisible(true);
    m_BottomNode->setVisible(true);
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    c_MapTemplate* mapTemplate = CurrentMapTemplate();
    // A water cell calls for no boat if its wall is the map template's empty tile or if it has a
    // water decoration.
    bool water = own && IsWaterTileType(own->m_Kind) &&
                 !(mapTemplate && own->m_Childs.m_WallID == mapTemplate->m_TileEmpty) &&
                 !player_rules::IsWaterDecoration(own->m_Childs.m_DecorationID);
    bool ship = player_rules::BackpackCount(k_Ship) > 0;
    bool canoe = player_rules::BackpackCount(k_Canoe) > 0;
    m_VehicleSprite->setVisible(false);
    if (water && (ship || canoe))
    {
        m_BoatShown = true;
        char picture[k_NameSize];
        // With both in the backpack the ship wins. The boat's picture uses the body name before
        // RiderStands changes it, so the boat can move while the rider stands.
        if (FormatName(picture, ship ? "%s_Ship" : "%s_Canoe", body))
            m_VehicleSprite->SetImage(picture, false, false);
        m_VehicleSprite->setGlobalZOrder(ship ? 0.2f : 0.3f);
        // The ship's picture carries the rider.
        if (ship)
        {
            m_TopNode->setVisible(false);
            m_BottomNode->setVisible(false);
        }
        m_VehicleSprite->setVisible(true);
        RiderStands(body);
    }
    if (!player_rules::Flying())
    {
        m_BalloonShadow->setVisible(false);
        return;
    }
    char picture[k_NameSize];
    // Comes after the boat, so over water the balloon's picture replaces the boat's in the same
    // sprite.
    if (FormatName(picture, "%s_Balloon", body))
        m_VehicleSprite->SetImage(picture, false, false);
    m_VehicleSprite->setGlobalZOrder(1.2f);
    m_VehicleSprite->setVisible(true);
    m_TopNode->setVisible(false);
    m_BottomNode->setVisible(false);
    m_BalloonShadow->setVisible(true);
    RiderStands(body);
}

void c_Player::DressLayers(const char* letter, const char* body)
{
    char name[k_NameSize];
    // Without user data each look number stays 0.
    int look[7] = {};
    if (g_UserData)
    {
        // The order is fixed by the indices below: body 0, shirt 1 and 2, pants 3 and 4, hair 5
        // and 6.
        int values[7] = {g_UserData->m_Body,       g_UserData->m_Shirt, g_UserData->m_ShirtColor, g_UserData->m_Pants,
                         g_UserData->m_PantsColor, g_UserData->m_Hair,  g_UserData->m_HairColor};
        memcpy(look, values, sizeof(look));
    }
    // Gives names such as "m_body_2_Arret_Devant". If a name does not fit, the layer is neither
    // changed nor hidden.
    if (FormatName(name, "%s_body_%i_%s", letter, look[0], body))
        ShowHalves(m_BodyTop, m_BodyBottom, name);
    if (FormatName(name, "%s_shirt_%i_%i_%s", letter, look[1], look[2], body))
        ShowHalves(m_ShirtTop, m_ShirtBottom, name);
    if (FormatName(name, "%s_pants_%i_%i_%s", letter, look[3], look[4], body))
        ShowHalves(m_PantsTop, m_PantsBottom, name);
    if (FormatName(name, "%s_hair_%i_%i_%s", letter, look[5], look[6], body))
        ShowHalves(m_HairTop, m_HairBottom, name);
    // Each format takes the letter, the item and the body name in that order, because a single
    // call below serves all the pieces.
    struct s_Piece
    {
        const char* format;
        int slot;
        c_Sprite* top;
        c_Sprite* bottom;
    } pieces[] = {
        {"%s_armor_%i_%s", 1, m_ArmorTop, m_ArmorBottom},         {"%s_helm_%i_%s", 2, m_HelmTop, m_HelmBottom},
        {"%s_belt_%i_%s", 5, m_BeltTop, m_BeltBottom},            {"%s_bracers_%i_%s", 4, m_BracersTop, m_BracersBottom},
        {"%s_gloves_%i_%s", 7, m_GlovesTop, m_GlovesBottom},      {"%s_greaves_%i_%s", 6, m_GreavesTop, m_GreavesBottom},
        {"%s_armplate_%i_%s", 3, m_ArmplateTop, m_ArmplateBottom}, {"%s_boots_%i_%s", 8, m_BootsTop, m_BootsBottom},
    };
    for (const s_Piece& piece : pieces)
    {
        int item = player_rules::EquippedItem(piece.slot);
        if (item < 0)
            HideHalves(piece.top, piece.bottom);
        else if (FormatName(name, piece.format, letter, item, body))
            ShowHalves(piece.top, piece.bottom, name);
        if (piece.slot != 2)
            continue;
        // Must follow the hair's ShowHalves above, which makes both halves visible and would undo
        // the hiding.
        bool hairShown = !HidesHair(item);
        m_HairTop->setVisible(hairShown);
        m_HairBottom->setVisible(hairShown);
    }
}

void c_Player::DressTool(const char* animation, const char* letter, const char* body)
{
    const char* underscore = strchr(body, '_');
    const char* direction = underscore ? underscore + 1 : "";
    char name[k_NameSize];
    bool shown = false;
    if (Contains(body, "Attack"))
    {
        static const int k_Steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        // Any facing outside 0 to 3 is read as 2, which keeps the index inside k_Steps.
        int d = m_Direction >= 0 && m_Direction < 4 ? m_Direction : 2;
        c_Tile* ahead = player_rules::CellAt(m_PosX + k_Steps[d][0], m_PosY + k_Steps[d][1]);
        int weapon = player_rules::EquippedItem(0);
        bool catching = g_GamePlayerData && g_GamePlayerData->m_CurrentItem == k_CatchingItem && ahead &&
                        player_rules::IsPlainChicken(ahead->m_Monster);
        // A monster in front brings out the weapon even if the animation names a tool, except when
        // a chicken is being caught. Otherwise the tool is found in the animation name, as the
        // body name only says "Attack_".
        if (weapon >= 0 && ahead && ahead->m_Monster && !catching)
            shown = FormatName(name, "%s_weapon_%i_%s", letter, weapon, body);
        else if (!m_BoatShown && Contains(animation, "Hammer"))
            shown = FormatName(name, "%s_hammer_%s", letter, direction);
        else if (!m_BoatShown && Contains(animation, "Pickaxe"))
            shown = FormatName(name, "%s_pickaxe_%s", letter, direction);
        else if (!m_BoatShown && Contains(animation, "Axe"))
            shown = FormatName(name, "%s_axe_%s", letter, direction);
    }
    else if (Contains(animation, "Shovel") && !m_BoatShown)
    {
        // The body says "Work_" here, or "Arret_" for a rider, so only the animation name still
        // tells of the shovel.
        shown = FormatName(name, "%s_shovel_%s", letter, direction);
    }
    if (shown)
        ShowHalves(m_ToolTop, m_ToolBottom, name);
    else
        HideHalves(m_ToolTop, m_ToolBottom);
}

bool c_Player::SameAnimation(const char* animation) const
{
    // The name alone is not enough: boarding a boat or starting to fish changes the picture under
    // the same name, and the two flags reveal that.
    return animation && strcmp(m_CurrentAnim, animation) == 0 && m_BoatShown == BoatExpected(m_PosX, m_PosY) &&
           m_FishingShown == (m_FishingTimer != 0.0f);
}

bool c_Player::SameAnimationNoDir(const char* text) const
{
    // Matches part of the name, so "Marche" fits both "Marche_Droit" and "Marche_Gauche".
    return text && strstr(m_CurrentAnim, text) && m_BoatShown == BoatExpected(m_PosX, m_PosY) &&
           m_FishingShown == (m_FishingTimer != 0.0f);
}

// Passing true also turns m_Direction to 2, in step with "Devant".
void c_Player::ResetPlayerAnim() { SetAllImage("Arret_Devant", true, false); }

void c_Player::ShowStanding()
{
    // Unlike ResetPlayerAnim, this keeps the facing and picks the picture to suit it.
    SetAllImage(player_rules::StandingPicture(m_Direction), false, false);
}
