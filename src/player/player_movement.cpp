// The avatar's movement: the joystick, the keys and forced walks, each
// through one step that turns, moves, collides and enters tiles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "generator/region_level.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Turns joystick, key and forced input into pixel steps and moves the avatar from cell to cell.
// Both input methods drop out in busy states, scale a direction by StepLength and hand it to
// DoPlayerMovement, which picks the picture, advances, collides and calls EnterTile when the
// rounded cell changes. A forced walk lives in a shared target and flags, set by ForceMovePlayer
// or WakeUp; steps called as forced carry it on until Advance lands exactly on the target.
const int k_Ship = 505;
const int k_Canoe = 504;
const int k_Portal = 103000895;
const char* const k_Bow[4] = {"Bow_Arriere", "Bow_Devant", "Bow_Gauche", "Bow_Droit"};
// The tool pictures that hold the joystick while their action's cooldown runs.
const char* const k_ToolPictures[] = {
    "Shovel_Arriere", "Shovel_Devant", "Shovel_Gauche", "Shovel_Droit",  "Axe_Arriere",     "Axe_Devant",
    "Axe_Gauche",     "Axe_Droit",     "Hammer_Arriere", "Hammer_Devant", "Hammer_Gauche",  "Hammer_Droit",
    "Pickaxe_Arriere", "Pickaxe_Devant", "Pickaxe_Gauche", "Pickaxe_Droit"};
// The tower floor's door and the cell the floor starts on.
const int k_TowerDoorX = 15;
const int k_TowerDoorY = 25;
const int k_TowerStartY = 24;
const int k_TowerDoorOpen = 602030;
const int k_TowerDoorTop = 602029;
const float k_KeyDiagonal = 1.41f;
const float k_Night = 72000.0f;
const float k_Morning = 21600.0f;

using player_rules::Hud;

// Rounds to the nearest cell, so the cell changes halfway: with 96 pixels to a cell, 47 gives 0
// and 48 gives 1.
int TileOf(float pixel) { return static_cast<int>(std::round(pixel / static_cast<float>(player_rules::TilePixels()))); }

// Without a sound system the id is -1, the same value the movement code uses for no walking sound.
int PlaySound(const char* name, int volume) { return g_Sound ? g_Sound->playSound(name, volume) : -1; }

bool CutsceneShown() { return g_Game && g_Game->m_CutsceneBarTop && g_Game->m_CutsceneBarTop->isVisible(); }

bool SeedSelectorOpen()
{
    c_MainInterface* hud = Hud();
    return hud && hud->SeedSelectorActif();
}

// Joystick snapping to the four-way pad: a touch on a diagonal goes vertical.
void SnapToPad(float& ex, float& ey)
{
    // Expects a unit vector, whose larger part is at least 0.7, so one axis passes the 0.5 test.
    // (0.8, -0.6) becomes (1, 0); an exact diagonal fails the strict test for x and becomes
    // vertical. The line for y reads the new x, so x has to be settled first.
    float x = ex > 0.5f && ex > std::fabs(ey) ? 1.0f : (std::fabs(ex) > std::fabs(ey) && ex < -0.5f ? -1.0f : 0.0f);
    float y = ey > 0.5f && std::fabs(x) < ey ? 1.0f : (std::fabs(x) < std::fabs(ey) && ey < -0.5f ? -1.0f : 0.0f);
    ex = x;
    ey = y;
}
}

// Gives the pixels to move in this frame, from the frame time, the game scale, the tile size and
// the player's speed bonus. With scale 1, tile size 96, no bonus and a sixtieth of a second, the
// step is 4.1 pixels.
float c_Player::StepLength(float dt, bool touch)
{
    int s = g_GlobalScalingGame;
    int t = g_TileSize;
    float v = static_cast<float>(s * 4.1);
    bool flying = player_rules::Flying();
    if (touch)
    {
        c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
        bool water = own && IsWaterTileType(own->m_Kind);
        // The faster rate needs a ship when on water, while a flight gets it over any ground. Keys
        // keep the base rate.
        if ((water || flying) && (player_rules::BackpackCount(k_Ship) > 0 || flying))
            v = static_cast<float>(s * 5);
    }
    int bonus = g_GamePlayerData ? g_GamePlayerData->GetSpeedIncrease() : 0;
    // The bonus is a percentage: 20 makes the factor 1.2.
    float f = 1.0f + static_cast<float>(bonus) / 100.0f;
    // Frame time counts up to 0.1, so a long stall does not turn into a leap.
    float step = std::min(dt, 0.1f) * (v * f * 60.0f) * static_cast<float>(t) / 96.0f;
    int p = t * s;
    // The step stays under half a cell, 47 pixels of 96, so rounding cannot carry the avatar past
    // a neighbouring cell in one step.
    if (step > static_cast<float>(p * 47 / 96))
        step = static_cast<float>(p * 47 / 96.0);
    return step;
}

// Pictures that must play out before the avatar may walk. The pickaxe holds it just for work kind
// 0 with the timer still running.
bool c_Player::BusyForKeys() const
{
    if (SameAnimationNoDir("Obtient") || SameAnimationNoDir("Work") || SameAnimationNoDir("Releve"))
        return true;
    if (SameAnimationNoDir("Pickaxe") && m_WorkKind == 0 && m_WorkingTimer != 0.0f)
        return true;
    for (const char* bow : k_Bow)
        if (SameAnimation(bow))
            return true;
    return false;
}

// Adds the tool pictures to what holds the keys, so a tool swing stops the joystick but not the
// keyboard.
bool c_Player::BusyForTouch() const
{
    if (BusyForKeys())
        return true;
    // The last 0.15 of the action timer already lets the joystick through.
    if (m_ActionTimer <= 0.15f)
        return false;
    for (const char* tool : k_ToolPictures)
        if (SameAnimation(tool))
            return true;
    return false;
}

void c_Player::CancelFishing()
{
    m_FishingTimer = 0.0f;
    m_FishCaught = false;
}

// Moves by the offset of the touch from the joystick's centre. A forced call passes through the
// same busy checks, so a forced walk waits while such a picture plays.
void c_Player::UpdatePlayerMovement(bool forced, float touchX, float touchY, float dt)
{
    if (m_IsForcedMoving && !forced)
    {
        m_SailSoundDistance = 0.0f;
        return;
    }
    if (BusyForTouch())
    {
        m_WalkSoundID = -1;
        m_SailSoundDistance = 0.0f;
        return;
    }
    if (SeedSelectorOpen())
        return;
    // The exact comparison works because Advance assigns the target itself on arrival. The walk
    // ends here without a step, so EnterTile will not choose the music and EndBalloonLanding is
    // told to.
    if (forced && m_PixelX == static_cast<float>(m_ForcedTargetX) && m_PixelY == static_cast<float>(m_ForcedTargetY))
    {
        m_IsForcedMoving = false;
        m_IsAttacking = false;
        m_ForcedMoveKeepsAnim = false;
        EndBalloonLanding(true);
        return;
    }
    float step = StepLength(dt, true);
    c_MainInterface* hud = Hud();
    float cx = hud ? hud->m_JoystickCentreX : 0.0f;
    float cy = hud ? hud->m_JoystickCentreY : 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    float magnitude = 1.0f;
    // A touch right on the centre leaves the step at zero and also keeps the division by dist
    // below from dividing by zero.
    if (touchX != cx || touchY != cy)
    {
        if (!forced)
            CancelFishing();
        float ux = touchX - cx;
        float uy = touchY - cy;
        float dist = std::sqrt(ux * ux + uy * uy);
        float ex = ux / dist;
        float ey = uy / dist;
        bool freeAngle = g_UserData && g_UserData->m_Use360Movement;
        if (!freeAngle)
            SnapToPad(ex, ey);
        // A HUD not laid out yet has no scale: full speed, no clamp.
        float scale = hud ? hud->m_JoystickScale : 0.0f;
        // The stored stick offset ends at 105 units times the scale, however far the finger goes.
        if (scale > 0.0f)
            dist = std::min(dist, 105.0f * scale);
        if (hud)
        {
            hud->m_JoystickOffsetX = ex * dist;
            hud->m_JoystickOffsetY = ey * dist;
        }
        // With free angles the speed grows with the distance up to 35 scaled units: at scale 1, a
        // distance of 14 gives 0.4. On the four-way pad the magnitude stays 1, so a small push
        // already walks at full speed.
        if (freeAngle && scale > 0.0f)
            magnitude = std::min(dist, 35.0f * scale) / (35.0f * scale);
        sx = step * ex * magnitude;
        sy = step * ey * magnitude;
    }
    if (sx != 0.0f || sy != 0.0f)
        m_IsWalking = true;
    DoPlayerMovement(sx, sy, step, magnitude, forced);
}

// The keyboard's counterpart, with extra stops for transit, pause and cutscenes. Fishing is
// cancelled before the key vector is looked at, so a zero vector cancels it too.
void c_Player::UpdatePlayerMovementFromKey(bool forced, float keyX, float keyY, float dt)
{
    if (m_IsForcedMoving && !forced)
    {
        m_SailSoundDistance = 0.0f;
        return;
    }
    if (g_Game && g_Game->m_InTransit)
        return;
    if (BusyForKeys())
    {
        m_WalkSoundID = -1;
        m_SailSoundDistance = 0.0f;
        return;
    }
    if (SeedSelectorOpen() || (g_Game && g_Game->m_Paused) || CutsceneShown())
        return;
    float step = StepLength(dt, false);
    if (!forced)
        CancelFishing();
    float sx = step * keyX;
    float sy = step * keyY;
    // Dividing both parts keeps a diagonal about as fast as a straight walk: a step of 10 becomes
    // 7.09 on each axis, about 10.03 in all.
    if (sx != 0.0f && sy != 0.0f)
    {
        sx /= k_KeyDiagonal;
        sy /= k_KeyDiagonal;
    }
    if (sx != 0.0f || sy != 0.0f)
        m_IsWalking = true;
    DoPlayerMovement(sx, sy, step, 1.0f, forced);
}

// Carries out one step for both kinds of input. The order matters: the waking check reads the
// sleep flag before HideSleep clears it, the picture sets the direction that the boss combat turn
// uses, and the cell is worked out after collision has settled the pixels.
void c_Player::DoPlayerMovement(float dx, float dy, float step, float magnitude, bool forced)
{
    if (g_Sound && g_Sound->m_Paused)
        g_Sound->Resume();
    if (!forced && m_IsSleeping && !WakeUp(dx, dy))
    {
        m_WalkSoundID = -1;
        return;
    }
    ChooseWalkPicture(dx, dy);
    HideSleep();
    // In boss combat the avatar turns on the spot; the position stays as it was.
    if (m_InBossCombat)
    {
        TurnInBossCombat();
        return;
    }
    float px0 = m_PixelX;
    float py0 = m_PixelY;
    Advance(px0, py0, dx, dy);
    bool flying = player_rules::Flying();
    c_Map* map = player_rules::CurrentMap();
    // Forced walks skip collision, so whoever sets their target answers for the path.
    if (!forced && !flying)
    {
        SlideCollision(px0, py0, dx, dy, step, magnitude);
    }
    else if (flying && !m_IsForcedMoving && map)
    {
        // The balloon flies over the square world map only, away from its rim.
        float p = static_cast<float>(player_rules::TilePixels());
        float w = static_cast<float>(map->m_SizeX);
        // For a map 100 cells wide, x is held between cells 3 and 96 and y between 3 and 94.
        m_PixelX = std::min(std::max(m_PixelX, 3.0f * p), (w - 4.0f) * p);
        m_PixelY = std::min(std::max(m_PixelY, 3.0f * p), (w - 6.0f) * p);
    }
    int x = TileOf(m_PixelX);
    int y = TileOf(m_PixelY);
    if (AcceptTile(x, y, forced))
    {
        // The weather receives the old position minus the new one, which is the movement left
        // after collision, reversed.
        if (g_Game)
            g_Game->UpdateWeatherPosition(px0 - m_PixelX, py0 - m_PixelY);
        // Compared before the position is overwritten; otherwise EnterTile would not run.
        bool changed = x != m_PosX || y != m_PosY;
        m_PosX = x;
        m_PosY = y;
        PlaceLayers();
        if (changed)
            EnterTile(x, y);
    }
    CheckBed();
    // Counts down the pixels to the next sailing sound, before PlayStepSound tests for zero.
    if (m_SailSoundDistance > 0.0f)
        m_SailSoundDistance = std::max(0.0f, m_SailSoundDistance - step);
    PlayStepSound(dx, dy);
}

// Turns the first push out of bed into a forced walk to the free neighbouring cell and returns
// false when the avatar stays asleep. A zero push falls into the horizontal branch and matches
// neither side, so it wakes nobody.
bool c_Player::WakeUp(float dx, float dy)
{
    int p = player_rules::TilePixels();
    int x = m_PosX;
    int y = m_PosY;
    int tx = x;
    int ty = y;
    if (std::fabs(dx) >= std::fabs(dy))
    {
        if (dx < 0.0f && CanMoveToDirection(x, y, -1, 0, 3))
            tx = x - 1;
        else if (dx > 0.0f && CanMoveToDirection(x, y, 1, 0, 1))
            tx = x + 1;
        else
            return false;
    }
    else
    {
        m_ForcedTargetX = x * p;
        // Never up: that is where the bed's head lies.
        if (!(dy > 0.0f && CanMoveToDirection(x, y, 0, 1, 2)))
            return false;
        ty = y + 1;
    }
    m_ForcedTargetX = tx * p;
    m_ForcedTargetY = ty * p;
    m_IsForcedMoving = true;
    return true;
}

void c_Player::ChooseWalkPicture(float dx, float dy)
{
    int dir = m_Direction;
    // This tentative direction serves the attack test below: an attack keeps its picture until the
    // avatar turns another way.
    if (std::fabs(dx) >= std::fabs(dy))
        dir = dx > 0.0f ? 1 : (dx < 0.0f ? 3 : dir);
    else
        dir = dy > 0.0f ? 2 : 0;
    bool walking = (!m_IsForcedMoving && !m_IsAttacking) || (m_IsForcedMoving && !m_ForcedMoveKeepsAnim) ||
                   (m_IsAttacking && dir != m_Direction);
    if (!walking)
        return;
    const char* name = nullptr;
    // Ties and zero steps go to the vertical branch, where a zero dy faces the front.
    if (std::fabs(dx) > std::fabs(dy))
    {
        m_Direction = dx > 0.0f ? 1 : 3;
        name = dx > 0.0f ? "Marche_Droit" : "Marche_Gauche";
    }
    else
    {
        m_Direction = dy >= 0.0f ? 2 : 0;
        name = dy >= 0.0f ? "Marche_Devant" : "Marche_Arriere";
    }
    // Skipping a picture that already plays avoids setting it anew at each step.
    if (!SameAnimation(name))
        SetAllImage(name, false, false);
}

void c_Player::HideSleep()
{
    if (m_SleepSprite)
        m_SleepSprite->setVisible(false);
    m_SleepTimer = 0.0f;
    m_IsSleeping = false;
    ShowSleepWidgets(false);
}

void c_Player::TurnInBossCombat()
{
    const char* standing = player_rules::StandingPicture(m_Direction);
    // A running attack picture is left to play; anything else, such as the walking picture just
    // chosen, becomes the standing one.
    if (!SameAnimation(player_rules::AttackPicture(m_Direction)) && !SameAnimation(standing))
        SetAllImage(standing, false, false);
    m_IsWalking = false;
    m_IsForcedMoving = false;
    m_WalkSoundID = -1;
    int x = 0;
    int y = 0;
    GetFacedCell(x, y);
    c_Tile* faced = player_rules::CellAt(x, y);
    if (!faced || !faced->m_Monster)
        ShowTip("code_11");
}

// Adds the step and, in a forced walk, stops each axis at its target: from 90 with a step of 10
// and a target of 96, the result is 96, not 100. An axis that starts on its target is not held
// there, so its step must be zero.
void c_Player::Advance(float px0, float py0, float dx, float dy)
{
    m_PixelX = px0 + dx;
    m_PixelY = py0 + dy;
    if (!m_IsForcedMoving)
        return;
    float tx = static_cast<float>(m_ForcedTargetX);
    float ty = static_cast<float>(m_ForcedTargetY);
    if ((px0 < tx && tx <= m_PixelX) || (px0 > tx && tx >= m_PixelX))
        m_PixelX = tx;
    if ((py0 < ty && ty <= m_PixelY) || (py0 > ty && ty >= m_PixelY))
        m_PixelY = ty;
    if (m_PixelX == tx && m_PixelY == ty)
        ArriveForced();
}

void c_Player::ArriveForced()
{
    m_IsForcedMoving = false;
    m_IsAttacking = false;
    m_ForcedMoveKeepsAnim = false;
    // No music is chosen here, as DoPlayerMovement still goes on to EnterTile when the cell
    // changes.
    EndBalloonLanding(false);
    c_Map* map = player_rules::CurrentMap();
    // Looked up from the pixels, because m_PosX and m_PosY are updated later in the step.
    c_Tile* arrival = player_rules::CellAt(TileOf(m_PixelX), TileOf(m_PixelY));
    if (!map || !arrival || arrival->m_Childs.m_DecorationID != k_Portal || map->m_TemplateID != 0)
        return;
    SetAllImage("Arret_Devant", true, false);
    if (g_SceneManager)
        g_SceneManager->PushMenu("portal", 0, true, false, nullptr);
}

void c_Player::EndBalloonLanding(bool chooseMusic)
{
    // Reached at the end of every forced walk, so it must do nothing on foot or while the balloon
    // is still rising.
    if (!player_rules::Flying() || m_BalloonRising)
        return;
    g_GamePlayerData->m_IsInBalloon = false;
    SetAllImage("Arret_Devant", true, false);
    if (chooseMusic && g_Hollowmere)
        g_Hollowmere->SetAmbient();
}

// Forced walks and flights may enter any position, even one without a cell; on foot, a blocking
// cell or one with an NPC is refused.
bool c_Player::AcceptTile(int x, int y, bool forced)
{
    if (forced || m_IsForcedMoving || player_rules::Flying())
        return true;
    c_Tile* cell = player_rules::CellAt(x, y);
    return cell && !cell->m_Blocking && !cell->m_NPC;
}

// Runs the effects of arriving on a new cell once the position is stored: counters, fog, pickup,
// tutorials, portal, tower door and ambience.
void c_Player::EnterTile(int x, int y)
{
    if (g_Stats)
        ++g_Stats->m_NbWalkedTile;
    if (g_GlobalStats)
    {
        ++g_GlobalStats->m_NbWalkedTile;
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    if (g_GamePlayerData)
        g_GamePlayerData->SetPos(x, y);
    UpdateFog();
    c_Map* map = player_rules::CurrentMap();
    if (map)
        map->ReloadTiles(false, false);
    bool flying = player_rules::Flying();
    if (!flying)
    {
        char message[2000] = {};
        // Walking takes what may be picked up automatically. The buffer starts empty, so a first
        // character means PickUpObject left a text key.
        PickUpObject(x, y, false, message);
        if (message[0])
            ShowTip(message);
    }
    if (map && map->m_TemplateID == 0 && g_Hollowmere)
        g_Hollowmere->CheckForTutorial(35, RegionLevel(map->m_SizeX, x, y), 0, nullptr);
    SetBeep();
    c_Tile* own = player_rules::CellAt(x, y);
    // Walks the avatar to the exact origin of the portal's cell; ArriveForced then opens the menu.
    if (!flying && own && own->m_Childs.m_DecorationID == k_Portal)
        ForceMovePlayer(x, y, true);
    if (!own)
        player_rules::ReportCell("BugAmbient", "PosX_%i_PosY_%i_9", x, y);
    c_MapTemplate* mapTemplate = CurrentMapTemplate();
    bool towerFloor = mapTemplate && mapTemplate->m_Type == MapTemplateType_InfernalTower;
    // The running timer keeps the door from being triggered again, since OpenTowerDoor starts it.
    if (towerFloor && x == k_TowerDoorX && y == k_TowerDoorY && g_Game && !g_Game->m_TowerTimerRunning)
        OpenTowerDoor();
    if (g_Game)
        g_Game->CheckIfDesertOrSnow();
    if (g_Hollowmere)
    {
        g_Hollowmere->SetAmbient();
        g_Hollowmere->CheckForTutorial(29, x, y, nullptr);
    }
}

// Sends the avatar back to the start cell, changes the door's lower and upper pictures and starts
// the timer.
void c_Player::OpenTowerDoor()
{
    c_Map* map = player_rules::CurrentMap();
    ForceMovePlayer(k_TowerDoorX, k_TowerStartY, false);
    c_Tile* door = player_rules::CellAt(k_TowerDoorX, k_TowerDoorY);
    if (door)
    {
        door->SetWallID(k_TowerDoorOpen);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawTile(map, k_TowerDoorX, k_TowerDoorY, &door->m_Childs);
    }
    // An upper cell that exists is reused; one is created if there is none.
    c_Tile* top = player_rules::CellAt(k_TowerDoorX, k_TowerStartY) ? map->GetTile2(k_TowerDoorX, k_TowerStartY) : nullptr;
    if (!top && player_rules::CellAt(k_TowerDoorX, k_TowerStartY))
        top = map->CreateTileLayer2(k_TowerDoorX, k_TowerStartY, k_TowerDoorTop);
    if (top)
    {
        top->SetWallID(k_TowerDoorTop);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawSecondLayer(map, k_TowerDoorX, k_TowerStartY, &top->m_Childs);
    }
    PlaySound("sound_push_button", 100);
    map->ReloadTiles(false, false);
    if (g_Game)
        g_Game->StartInfernoTimer();
}

void c_Player::CheckBed()
{
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    if (!own || !own->m_Sleep || !g_Game)
        return;
    int p = player_rules::TilePixels();
    // Sleep needs the avatar exactly on the cell's origin, so merely crossing a bed does not start
    // it.
    if (m_PixelX != static_cast<float>(m_PosX * p) || m_PixelY != static_cast<float>(m_PosY * p))
        return;
    // The night runs over the clock's wrap, hence two bounds joined by or.
    if (g_Game->m_Clock >= k_Night || g_Game->m_Clock <= k_Morning)
        Sleep();
}

void c_Player::PlayStepSound(float dx, float dy)
{
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    bool flying = player_rules::Flying();
    bool moving = dx != 0.0f || dy != 0.0f;
    // A missing cell counts as land; a flight sails like a ship.
    if ((own && IsWaterTileType(own->m_Kind)) || (flying && moving && m_SailSoundDistance == 0.0f))
    {
        PlaySailSound(moving, flying);
        return;
    }
    if (g_Sound && g_Sound->IsPlaying(m_WalkSoundID))
        return;
    m_WalkSoundID = PlaySound("sound_walk", 20);
}

// Plays one sound for each cell's length sailed: with 96 pixels to a cell and steps of 4.1, the
// next comes 24 steps later. The ship takes precedence over the canoe; with neither there is no
// sound.
void c_Player::PlaySailSound(bool moving, bool flying)
{
    if (m_SailSoundDistance != 0.0f || !moving)
        return;
    const char* sound = nullptr;
    if (flying || player_rules::BackpackCount(k_Ship) > 0)
        sound = "sound_sail_ship";
    else if (player_rules::BackpackCount(k_Canoe) > 0)
        sound = "sound_sail";
    if (!sound)
        return;
    m_WalkSoundID = PlaySound(sound, 20);
    m_SailSoundDistance = static_cast<float>(player_rules::TilePixels());
}

// Sets the target and flags without moving or checking the cell; the walk happens in later steps.
void c_Player::ForceMovePlayer(int x, int y, bool keepAnim)
{
    int p = player_rules::TilePixels();
    m_ForcedTargetX = x * p;
    m_ForcedTargetY = y * p;
    m_IsForcedMoving = true;
    m_ForcedMoveKeepsAnim = keepAnim;
}

namespace
{
char s_LastTip[64] = "";
int s_TipsShown = 0;
}

// Returns the shared buffer, which the next tip overwrites, and the number of tips shown so far.
const char* player_rules::LastTip(int& shown)
{
    shown = s_TipsShown;
    return s_LastTip;
}

void c_Player::ShowTip(const char* key)
{
    c_MainInterface* hud = Hud();
    if (!hud || !key)
        return;
    hud->SetExplanation(LocalizedText(key), 4.0f, false);
    // Keeps the untranslated key, cut to 63 characters. Without a HUD nothing is recorded.
    snprintf(s_LastTip, sizeof(s_LastTip), "%s", key);
    ++s_TipsShown;
}

void c_Player::ShowSleepWidgets(bool shown)
{
    c_MainInterface* hud = Hud();
    if (!hud)
        return;
    for (const char* name : {"sleepclockbackground", "sleepclock"})
        if (c_InterfaceTouch* button = hud->FindButton(name))
            button->setVisible(shown);
    if (c_InterfaceLabel* label = hud->FindLabel("sleepclockhour"))
        label->setVisible(shown);
}
