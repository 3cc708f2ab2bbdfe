// The avatar's frame (input, timers, the fishing catch), going to bed and the
// treasure detector's beep.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Seconds left on the fishing timer when the catch appears; MoveCatch plays its whole animation
// within them.
const float k_CatchShown = 1.8f;
const float k_SleepTick = 0.3f;
const float k_DamageTick = 1.0f;
// The lunge is undone once less than this remains on the action timer.
const float k_LungeBack = 0.4f;
const int k_FishType = 14;
// Size including the terminating zero, so names of 49 characters still fit.
const int k_NameLimit = 50;
const int k_TreasureReach = 4;
// The respawn offsets beside a bed, in the order they are tried: down, right,
// left, up (never up while asleep).
const int k_BedSides[4][3] = {{0, 1, 2}, {1, 0, 1}, {-1, 0, 3}, {0, -1, 0}};
// The player record accepts respawn cells 1 to 479 on each axis.
const int k_FirstRespawnCell = 1;
const int k_LastRespawnCell = 479;

bool Contains(const char* text, const char* part) { return strstr(text, part) != nullptr; }

using player_rules::Hud;

bool CutsceneShown() { return g_Game && g_Game->m_CutsceneBarTop && g_Game->m_CutsceneBarTop->isVisible(); }

bool ActionHeld()
{
    if (!g_Input)
        return false;
    if (g_Input->ActionHeldWithoutTouch())
        return true;
    c_InterfaceTouch* button = c_Interface::m_LastTouchItem;
    // The last touched button stays remembered after the finger lifts, so it counts only while one
    // of the two touches is down.
    bool touching = g_Input->m_TouchDown[0] || g_Input->m_TouchDown[1];
    return touching && button && button->m_Action && strcmp(button->m_Action, "Action") == 0;
}

bool HoldsTreasure(const c_Tile* cell)
{
    return cell->m_Object && cell->m_Object->m_Definition &&
           player_rules::IsTreasure(cell->m_Object->m_Definition->m_ID);
}

void StopBeepSound()
{
    if (g_Sound)
        g_Sound->SetBeep(nullptr, 100);
}

void ReportOnce(const char* name, const char* text)
{
    // One flag serves every caller, whatever the name sent: after the first report the rest are
    // dropped. It is set only once g_Hollowmere exists, so an earlier call does not use it up.
    static bool s_Reported = false;
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat(name, text, nullptr);
}

bool RespawnCell(int x, int y)
{
    return x >= k_FirstRespawnCell && x <= k_LastRespawnCell && y >= k_FirstRespawnCell && y <= k_LastRespawnCell;
}
}

// The first four branches exclude each other: keys win over touch, and a requested save waits for
// a frame with neither movement input nor a walk to stop. A forced move and the timers run
// afterwards in any case.
void c_Player::update(float dt)
{
    if (IdleThisFrame())
        StopMoving();
    else if (m_KeyMoving)
        UpdatePlayerMovementFromKey(false, m_KeyMoveX, m_KeyMoveY, dt);
    else if (m_TouchMoving)
        UpdatePlayerMovement(false, m_TouchMoveX, m_TouchMoveY, dt);
    else if (m_SaveRequested)
        SaveRequestedGame();
    // Work lasts only while the action is held; letting go stops it and clears the working timer
    // through StopMoving.
    if (Contains(m_CurrentAnim, "Work") && !ActionHeld())
        StopMoving();
    if (m_IsForcedMoving)
    {
        c_MainInterface* hud = Hud();
        float cx = hud ? hud->m_JoystickCentreX : 0.0f;
        float cy = hud ? hud->m_JoystickCentreY : 0.0f;
        // The distance to the target is stretched by 100 and added to the joystick centre, which
        // gives a point of the same kind as a touch. A target 2 pixels to the right becomes the
        // centre plus 200.
        UpdatePlayerMovement(true, (static_cast<float>(m_ForcedTargetX) - m_PixelX) * 100.0f + cx,
                             (static_cast<float>(m_ForcedTargetY) - m_PixelY) * 100.0f + cy, dt);
    }
    if (m_HitTimer > 0.0f)
    {
        m_HitTimer -= dt;
        if (m_HitTimer <= 0.0f)
        {
            m_HitTimer = 0.0f;
            if (m_HitSprite)
                m_HitSprite->setVisible(false);
        }
    }
    if (m_CombatTimer > 0.0f)
        m_CombatTimer = std::max(0.0f, m_CombatTimer - dt);
    UpdateShake();
    UpdateSleepRegeneration(dt);
    UpdateDamageTile(dt);
    UpdateFishing(dt);
    UpdateActionTimer(dt);
}

// True when a walk has lost its input. StopMoving then clears m_IsWalking, so the next frame is no
// longer idle and can reach the save branch.
bool c_Player::IdleThisFrame() const
{
    if (m_TouchMoving || m_KeyMoving || !m_IsWalking || m_IsForcedMoving)
        return false;
    for (const char* busy : {"Obtient", "Work", "Releve", "Sleep"})
        if (Contains(m_CurrentAnim, busy))
            return false;
    return true;
}

void c_Player::SaveRequestedGame()
{
    // Cleared before saving, so one request leads to one attempt.
    m_SaveRequested = false;
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    if (g_UserData)
        g_UserData->SaveUserData();
}

// Counts frames down and swaps sides on every second one. Starting from 5 with no offset, the
// player goes to -amplitude at 5, to +amplitude at 3 and back in place at 1.
void c_Player::UpdateShake()
{
    int n = m_ShakeFrames;
    if (n == 0)
        return;
    m_ShakeFrames = n - 1;
    int amplitude = (g_TileSize == 96 ? 4 : 3) * g_GlobalScalingGame;
    if (n >= 2 && (n - 1) % 2 == 0)
    {
        // The previous offset is taken out before the new one goes in, so movement made during the
        // shake is kept.
        float x = m_BottomNode->getPositionX() - static_cast<float>(m_ShakeOffset);
        m_ShakeOffset = m_ShakeOffset == -amplitude ? amplitude : -amplitude;
        SetAllPositionX(x + static_cast<float>(m_ShakeOffset));
    }
    if (n - 1 != 0)
        return;
    SetAllPositionX(m_BottomNode->getPositionX() - static_cast<float>(m_ShakeOffset));
    m_ShakeOffset = 0;
}

void c_Player::UpdateSleepRegeneration(float dt)
{
    // Waking up or reaching full health zeroes the timer, so the next healing starts without a
    // delay.
    if (!m_IsSleeping || !g_GamePlayerData || g_GamePlayerData->m_Hp >= g_GamePlayerData->m_MaxHP)
    {
        m_SleepTimer = 0.0f;
        return;
    }
    m_SleepTimer -= dt;
    if (m_SleepTimer > 0.0f)
        return;
    // Each tick gives a twenty-fifth of the maximum: with 100 points, 4 every 0.3 seconds, or
    // about 7.5 seconds from empty to full.
    g_GamePlayerData->SetHp(g_GamePlayerData->m_Hp + g_GamePlayerData->m_MaxHP / 25);
    m_SleepTimer = k_SleepTick;
}

void c_Player::UpdateDamageTile(float dt)
{
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    if (!own || !own->m_DoT)
    {
        // Off a damaging tile the timer rests at zero, so stepping onto one hurts on the first
        // frame and then about once a second.
        m_DamageTileTimer = 0.0f;
        return;
    }
    // While a tick is held back the timer stays at or below zero, so the damage falls on the first
    // frame that allows it.
    m_DamageTileTimer -= dt;
    if (m_DamageTileTimer > 0.0f)
        return;
    // The tick waits for the end of a transit or a cut-scene.
    if (!g_GamePlayerData || g_GamePlayerData->m_Hp < 1 || (g_Game && g_Game->m_InTransit) || CutsceneShown())
        return;
    if (g_Sound)
        g_Sound->playSound("sound_poison_cloud", 100);
    own->ShowDotAnimation();
    GetAttacked(own->m_DoTDamage, nullptr, false);
    m_DamageTileTimer = k_DamageTick;
}

// The timer runs down through three stages: waiting above 1.8 seconds, the catch moving below
// that, and landing at zero. Landing is tested first, so a very long frame may skip the animation
// but still gives the catch.
void c_Player::UpdateFishing(float dt)
{
    if (m_FishingTimer == 0.0f)
        return;
    m_FishingTimer -= dt;
    if (m_FishingTimer <= 0.0f)
    {
        LandCatch();
        return;
    }
    if (m_FishCaught)
    {
        MoveCatch(m_FishingTimer);
        return;
    }
    if (m_FishingTimer > k_CatchShown)
        return;
    // The flag makes the following frames move the catch instead of waiting; LandCatch clears it.
    m_FishCaught = true;
    ShowStanding();
}

// Here t is the time left, so the stages below run from the largest value to the smallest.
void c_Player::MoveCatch(float t)
{
    if (t > k_CatchShown)
        return;
    int s = g_GlobalScalingGame;
    int tile = g_TileSize;
    float x = static_cast<float>(m_CaughtItemX);
    float y = static_cast<float>(m_CaughtItemY);
    // Multiplying before dividing keeps the precision until the end: at scaling 1 a tile of 64
    // gives 1664 / 96, cut to 17 whole pixels.
    float rise = static_cast<float>(26 * s * tile / 96);
    float nudge = static_cast<float>(2 * s * tile / 96);
    float height = 32.0f;
    if (t > 1.4f)
    {
        // At scaling 1 with a tile of 96, y is reduced by 9 when 1.8 seconds remain and by nearly
        // 35 towards 1.4. Over the same time the visible height grows from 0 to 32.
        y -= (static_cast<float>(35 * tile / 96) - 65.0f * (t - 1.4f)) * static_cast<float>(s * tile) / 96.0f;
        height = 32.0f - 80.0f * (t - 1.4f);
    }
    else if (t > 1.1f)
    {
        // The catch sways to one side for 0.3 seconds, then to the other, then returns to the
        // middle before its last position.
        x += nudge;
        y -= rise;
    }
    else if (t > 0.8f)
    {
        x -= nudge;
        y -= rise;
    }
    else if (t > 0.5f)
    {
        y -= rise;
    }
    else
    {
        y -= static_cast<float>(28 * s * tile / 96);
    }
    m_CaughtItemSprite->setPosition(x, y);
    if (!m_CaughtItemSprite->getTexture())
        return;
    eng::Rect rect = m_CaughtItemSprite->getTextureRect();
    // The origin stays fixed and only the height changes, so the picture is uncovered rather than
    // stretched.
    m_CaughtItemSprite->setTextureRect(eng::Rect(rect.origin, eng::Size(32.0f, height)));
}

void c_Player::LandCatch()
{
    // Timer and flag are reset first, so the next update no longer sees fishing under way.
    m_FishingTimer = 0.0f;
    m_FishCaught = false;
    // A stored fishing table may name a catch the game does not define: it
    // counts one and shows nothing.
    c_ObjectList* definition = FindObjectDefinition(m_CaughtItemID);
    // A catch of type 14 counts as three, in the statistics as well as in the object created.
    int amount = definition && definition->m_Type == k_FishType ? 3 : 1;
    if (g_Stats)
        g_Stats->m_NbFishCaptured += amount;
    if (g_GlobalStats)
    {
        g_GlobalStats->m_NbFishCaptured += amount;
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    c_Map* map = player_rules::CurrentMap();
    if (map)
        map->CreateNewObject(nullptr, definition, m_PosX, m_PosY, amount, 0, true);
    ShowStanding();
    // The catch was laid on the player's own cell just above, so it must exist before this call
    // collects it from there.
    PickUpObject(m_PosX, m_PosY, false, nullptr);
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    int worn = backpack ? backpack->GetUsedItemSlot(g_GamePlayerData->m_CurrentItem) : -1;
    // The held item goes back to full durability after a catch; a slot of -1 means there is no
    // such copy to restore.
    if (worn >= 0)
        backpack->SetMaxItemHP(worn);
}

void c_Player::UpdateActionTimer(float dt)
{
    m_ActionTimer -= dt;
    if (m_ActionTimer <= 0.0f)
    {
        m_ActionTimer = 0.0f;
        m_IsAttacking = false;
    }
    // The lunge is held until less than 0.4 seconds remain. Subtracting the stored offset and then
    // zeroing it makes the return happen once.
    if (m_ActionTimer >= k_LungeBack || (m_LungeX == 0 && m_LungeY == 0))
        return;
    SetAllPosition(m_BottomNode->getPositionX() - static_cast<float>(m_LungeX),
                   m_BottomNode->getPositionY() - static_cast<float>(m_LungeY));
    m_LungeX = 0;
    m_LungeY = 0;
}

void c_Player::Sleep()
{
    if (m_SleepSprite)
        m_SleepSprite->SetImage("sleep", false, false);
    SetAllImage("Arret_Devant", true, false);
    m_Direction = 2;
    // Zero lets the first healing tick come on the next update.
    m_SleepTimer = 0.0f;
    m_IsSleeping = true;
    if (m_SleepSprite)
        m_SleepSprite->setVisible(true);
    ShowSleepWidgets(true);
    if (g_GameData)
        g_GameData->SetFirstHousePlace();
    int ox = 0;
    int oy = 0;
    for (const auto& side : k_BedSides)
    {
        // The first side the player can step to wins. If all four are blocked, the offset stays 0,
        // 0 and the respawn is the player's own cell.
        if (!CanMoveToDirection(m_PosX, m_PosY, side[0], side[1], side[2]))
            continue;
        ox = side[0];
        oy = side[1];
        break;
    }
    c_Map* map = player_rules::CurrentMap();
    if (!map || !g_GamePlayerData)
        return;
    const std::string& name = map->getName();
    if (name.size() >= static_cast<size_t>(k_NameLimit))
    {
        // The record keeps 49 characters: a longer map name is never cut into
        // the name of another map.
        ReportOnce("SleepMapNameTooLong", name.c_str());
    }
    else
    {
        MoveRespawnBeside(name.c_str(), m_PosX + ox, m_PosY + oy, *map);
    }
    // Saving comes last so that the file holds the new respawn point. With a name too long, the
    // game is still saved, with the earlier point unchanged.
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

void c_Player::MoveRespawnBeside(const char* mapName, int x, int y, const c_Map& map)
{
    c_GamePlayerData& record = *g_GamePlayerData;
    // Compared before the record is overwritten, so the tip shows only when the respawn point
    // really changes, not on each night in the same bed.
    if (strcmp(record.m_RespawnMap, mapName) != 0 || record.m_RespawnPositionX != x || record.m_RespawnPositionY != y)
        ShowTip("code_68");
    snprintf(record.m_RespawnMap, sizeof(record.m_RespawnMap), "%s", mapName);
    record.m_RespawnPositionX = x;
    record.m_RespawnPositionY = y;
    // A map without a light respawn point (the world map's is 0, 0) sends a
    // death in the dark to the bed's side.
    bool lightPoint = RespawnCell(map.m_LightRespawnX, map.m_LightRespawnY);
    record.m_RespawnOutsidePositionX = lightPoint ? map.m_LightRespawnX : x;
    record.m_RespawnOutsidePositionY = lightPoint ? map.m_LightRespawnY : y;
}

// Switches the sleeping state and its visuals only; unlike Sleep, it neither moves the respawn
// point nor saves.
void c_Player::SetSleep(bool sleeping)
{
    m_SleepTimer = 0.0f;
    m_IsSleeping = sleeping;
    if (m_SleepSprite)
        m_SleepSprite->setVisible(sleeping);
    ShowSleepWidgets(sleeping);
}

void c_Player::SetBeep()
{
    // One more than the reach stands for nothing found; it also remains when the detector does not
    // work and the scan is skipped.
    int nearest = k_TreasureReach + 1;
    bool detecting = player_rules::DetectorWorks();
    for (int dx = -k_TreasureReach; detecting && dx <= k_TreasureReach; ++dx)
    {
        for (int dy = -k_TreasureReach; dy <= k_TreasureReach; ++dy)
        {
            c_Tile* cell = player_rules::CellAt(m_PosX + dx, m_PosY + dy);
            if (!cell || !(HoldsTreasure(cell) || cell->HasTreasureChest()))
                continue;
            // Distance is the larger of the two axis gaps, so diagonals count as one step: 3
            // across and 1 down gives 3.
            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
        }
    }
    c_MainInterface* hud = Hud();
    bool active = g_Game && g_Game->m_Active;
    // Flight is tested before distance, so treasure passed over from the air stays silent.
    if (player_rules::Flying())
    {
        if (hud)
            hud->SetBeep(0.0f);
        StopBeepSound();
    }
    else if (nearest <= k_TreasureReach)
    {
        // Indexed by distance 0 to 4; the branch condition keeps the not-found value of 5 out of
        // the table.
        static const float k_Intervals[] = {0.1f, 0.5f, 1.0f, 2.0f, 2.0f};
        if (hud)
            hud->SetBeep(k_Intervals[nearest]);
        // The sound plays only on the treasure's own cell; farther away the HUD alone shows the
        // rhythm.
        if (active && nearest == 0 && g_Sound)
            g_Sound->SetBeep("sound_Beep_0_1", 40);
        else if (active)
            StopBeepSound();
    }
    else
    {
        if (hud)
            hud->SetBeep(0.0f);
        StopBeepSound();
    }
    // Checked last because the branches above may just have started the sound, and a paused game
    // must stay quiet.
    if (g_Game && g_Game->m_Paused)
        StopBeepSound();
}
