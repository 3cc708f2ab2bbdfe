// The HUD's frame: the order of work, the widgets it drives directly, and the
// server-time request behind the free gift.
#include <cinttypes>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/http_client.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "inventory/main_interface_state.h"
#include "online/network.h"
#include "player/player.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"
#include "ui/widget_name.h"

using namespace hud_state;

namespace
{
// This value and the two reward ids below are compared with ids stored in game data: m_TemplateID
// of the current map, m_RewardItem in UpdateRewardFlight. Changing one here alone makes its test
// fail silently, with no error.
const int k_TowerLobby = 300000;
// Counted in update calls that reach RequestServerTime, not in seconds; at 60 frames per second
// 36000 of them last ten minutes.
const int k_ServerTimeFrames = 36000;
const uint64_t k_Day = 86400;
const size_t k_MaxServerTimeText = 32;
const int k_Balloon = 506;
const int k_Compass = 8002;
const int k_FullHealPotion = 10;
const int k_Coins = 30;
const int k_Diamond = 40;
// Both limits are seconds on the game clock: 14400 / 3600 is 04:00 and 79200 / 3600 is 22:00.
const double k_Dawn = 14400.0;
const double k_Dusk = 79200.0;

// Set on the first frame without a map or player data and not cleared again, so the statistic goes
// out at most once per run instead of once per frame.
bool s_ReportedNoMap = false;

// The server's reply: leading decimal digits of at most 32 bytes, nothing
// before them; a number beyond 64 bits reads as 0. False leaves the time alone.
bool ReadServerTime(const std::vector<char>& body, uint64_t& seconds)
{
    // The empty test has to come first, because the digit test reads body[0]. Text after the
    // digits is accepted, so a trailing line break does no harm.
    if (body.empty() || body.size() > k_MaxServerTimeText || body[0] < '0' || body[0] > '9')
        return false;
    uint64_t value = 0;
    for (char c : body)
    {
        if (c < '0' || c > '9')
            break;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // The limit is tested before multiplying, since unsigned overflow would wrap unnoticed.
        // With value 1844674407370955161 the digit 5 still fits and gives UINT64_MAX, while for
        // the digit 6 the right side drops to 1844674407370955160 and the number is refused.
        if (value > (UINT64_MAX - digit) / 10)
        {
            // An oversized number still counts as a reply: HTTPRespond stores the 0, and
            // UpdateFreeGift then hides the gift, as day 0 is later than no other day.
            seconds = 0;
            return true;
        }
        value = value * 10 + digit;
    }
    seconds = value;
    return true;
}

bool Has(int item) { return BackpackTotal(item) > 0; }
}

void c_MainInterface::update(float dt)
{
    if (!m_Active)
        return;
    // CurrentMap() is null without g_Game, so this one test covers all three pointers. The helpers
    // called below use g_Game, g_GamePlayerData and the map unchecked and must not run before it.
    if (!CurrentMap() || !g_GamePlayerData)
    {
        if (!s_ReportedNoMap && g_Hollowmere)
            g_Hollowmere->SendStat("MainInterfaceUpdateWithoutCurrentGame", 0, nullptr);
        s_ReportedNoMap = true;
        return;
    }
    // The percentage is cut to a whole number, so 81 of 200 health gives 40 and still counts as
    // low. A maximum of 0 reads as 0 percent and also takes this branch.
    if (HealthPercent(g_GamePlayerData->m_Hp, g_GamePlayerData->m_MaxHP) <= 40)
        UpdateHeart();
    if (g_GamePlayerData->m_Hunger == 0.0)
        UpdateHungerBarBackground();
    if (!g_Game->m_Paused)
        ShowItems();
    UpdateMaps();
    SetCandle(dt);
    ShowQuestCompleted();
    UpdateHungerBar(dt);
    // Advanced before UpdateTowerPanel, which waits for more than ten seconds of it before it
    // reports a missing connection.
    m_TimeSinceInit += dt;
    UpdateCounters();
    UpdateTowerPanel();
    UpdateTowerTimer();
    UpdateClock();
    UpdatePotion(dt);
    UpdateExclamation(dt);
    UpdateFoodCooldown(dt);
    UpdateNewMarks();
    UpdateRewardFlight(dt);
    UpdateMovementWidgets();
    UpdateBalloon();
    UpdatePosition();
    RequestServerTime();
    UpdateFreeGift();
    UpdateHotBarHighlight();
    c_Interface::update(dt);
}

void c_MainInterface::UpdateCounters()
{
    c_Chest* backpack = Backpack();
    Text("Gold_amount", "%i", backpack ? backpack->m_Coin : 0);
    Text("Diamond_amount", "%i", g_UserData ? g_UserData->m_Diamonds : 0);
    Text("Level", "%i", g_GamePlayerData->m_Level);
}

// Shows the tower widgets in the lobby and hides them on other maps, so leaving the lobby needs no
// clean-up elsewhere. The texts are written only in the lobby. The loop also switches "nointernet"
// on; the code at the end then decides on it, and has to stay after the loop.
void c_MainInterface::UpdateTowerPanel()
{
    static const char* const k_Labels[] = {"Score", "Rank", "ExtraAttack", "ExtraDefense", "TokenAmount"};
    static const char* const k_Buttons[] = {"nointernet", "tower_score_background", "tower_help", "Score_image",
                                            "Rank_image", "ExtraAttackIcon",  "ExtraAttackDefenseIcon", "TokenIcon"};
    bool lobby = CurrentMap()->m_TemplateID == k_TowerLobby;
    for (const char* name : k_Labels)
        ShowLabel(name, lobby);
    for (const char* name : k_Buttons)
        ShowButton(name, lobby);
    if (!lobby)
        return;
    c_GamePlayerData& player = *g_GamePlayerData;
    Text("ExtraAttack", "+%i%%", player.m_TowerExtraBonusAttack);
    Text("ExtraDefense", "+%i%%", player.m_TowerExtraBonusDefense);
    Text("TokenAmount", "%" PRIu64, player.m_InfernoToken);
    Text("Score", "%" PRIu64, static_cast<uint64_t>(player.GetInfernoScore()));
    // A rank of 0 means there is none to show. It then reads "---", just as it does while the
    // leaderboard is not ready.
    if (player.m_CurrentRank != 0 && g_LeaderboardNetwork && g_LeaderboardNetwork->IsReady())
    {
        Text("Rank", "%" PRIu64, player.m_CurrentRank);
        ShowButton("nointernet", false);
        return;
    }
    Text("Rank", "---");
    // The warning is held back for the first ten seconds, which gives the leaderboard time to
    // answer, and also while m_InfernoScores has exactly one entry.
    bool oneFloor = player.m_InfernoScores.size() == 1;
    ShowButton("nointernet", !oneFloor && m_TimeSinceInit > 10.0f);
}

void c_MainInterface::UpdateTowerTimer()
{
    bool floor = OnTowerFloor();
    ShowLabel("Timer", floor);
    ShowLabel("NbMonsterLeft", floor);
    for (const char* name : {"tower_timer", "tower_timer_icon", "tower_monster"})
        ShowButton(name, floor);
    if (!floor)
        return;
    ScaleButton("tower_timer_icon", 1.5f * Scale());
    int minutes = 0;
    int seconds = 0;
    // MinutesSeconds turns a negative or non-finite timer into 0, so the text cannot show a
    // negative time; 125 seconds give "2:05".
    MinutesSeconds(g_Game->m_TowerTimer, minutes, seconds);
    Text("Timer", "%i:%02d", minutes, seconds);
    Text("NbMonsterLeft", "%i", g_Game->m_TowerMonstersLeft);
}

void c_MainInterface::UpdateClock()
{
    double time = Seconds(g_Game->m_Clock);
    // The cap of 1e9 keeps the conversion to int defined for huge clocks. Minutes move in steps of
    // five: 50000 seconds are 13 hours and 3200 seconds, 3200 / 300 is 10, times 5 is 50, so the
    // text is "13:50".
    int hours = static_cast<int>(std::fmin(time, 1e9) / 3600.0);
    int minutes = static_cast<int>(std::fmin(time, 1e9)) % 3600 / 300 * 5;
    Text("clockhour", "%02d:%02d", hours, minutes);
    Text("sleepclockhour", "%02d:%02d", hours, minutes);
    // Night runs across midnight, hence "or" rather than "and". 22:00 sharp is already night,
    // 04:00 sharp is already day.
    bool night = time >= k_Dusk || time < k_Dawn;
    Picture("weather", night ? "moon" : "sun");
}

// Draws the time left first and subtracts the frame afterwards, so the text shows the value from
// before this frame. The potion ends when the time falls below zero; at exactly zero it lasts one
// more frame. A stored time that is negative or not finite is read as 0 and so ends on the first
// frame with a positive dt.
void c_MainInterface::UpdatePotion(float dt)
{
    c_GamePlayerData& player = *g_GamePlayerData;
    if (player.m_ActivePotion == -1)
    {
        ShowButton("mappotions", false);
        return;
    }
    double left = Seconds(player.m_ActivePotionTimer);
    int minutes = 0;
    int seconds = 0;
    MinutesSeconds(left, minutes, seconds);
    Text("potion_tooltip", "%02d:%02d", minutes, seconds);
    // A potion the content no longer defines shows no icon.
    c_ObjectList* potion = FindObjectDefinition(player.m_ActivePotion);
    Picture("mappotions", potion ? potion->GetIconResource() : nullptr);
    ShowButton("mappotions", true);
    left -= dt;
    player.m_ActivePotionTimer = left;
    if (left >= 0.0)
        return;
    // The timer is cleared before the potion is taken off, so no negative rest stays in the player
    // data.
    player.m_ActivePotionTimer = 0.0;
    player.SetActivePotion(-1);
    ShowButton("mappotions", false);
}

// Runs while the timer is above zero. The mark grows by a fixed amount per frame, not per second,
// so its final size depends on the frame rate; at the end it is hidden and set back to twice the
// interface scale for the next use. The timer runs out even if the scene has no such button.
void c_MainInterface::UpdateExclamation(float dt)
{
    if (m_ExclamationTimer <= 0.0f)
        return;
    float s = Scale();
    m_ExclamationTimer -= dt;
    c_InterfaceTouch* mark = FindButton("Exclamation");
    if (mark)
        mark->setScale(mark->getScale() + 0.1f * s);
    if (m_ExclamationTimer > 0.0f)
        return;
    m_ExclamationTimer = 0.0f;
    if (!mark)
        return;
    mark->setVisible(false);
    mark->setScale(2.0f * s);
}

void c_MainInterface::UpdateFoodCooldown(float dt)
{
    c_InterfaceTouch* greyed = FindButton("FoodGreyed");
    // Returning here during a pause skips the subtraction at the end, so the cooldown stands still
    // until play resumes.
    if (m_FoodCooldown <= 0.0f || g_Game->m_Paused)
    {
        if (greyed)
            greyed->setVisible(false);
        return;
    }
    float s = Scale();
    float cooldown = m_FoodCooldown;
    if (greyed && g_GamePlayerData->m_FoodItem != -1)
    {
        // Position and height follow the cooldown together. At 1.0 the cover has a vertical scale
        // of 0.25 and lies 196 scaled units below the visible height; at 0.5 the scale is 0.125
        // and the distance 184. Changing one factor without the other detaches the cover from its
        // edge.
        float top = static_cast<float>(GetVisibleHeight()) - 172.0f * s - 24.0f * s * cooldown;
        greyed->setPosition(greyed->getPositionX(), top);
        greyed->setScaleY(0.25f * cooldown * s);
        greyed->setVisible(true);
    }
    else if (greyed)
    {
        greyed->setVisible(false);
    }
    m_FoodCooldown = std::fmax(0.0f, m_FoodCooldown - dt);
}

void c_MainInterface::UpdateNewMarks()
{
    bool marked = g_Game->m_HasNewItem || g_Game->m_HasNewRecipe || g_Game->HasNewCollection() ||
                  g_Game->HasNewAchievement();
    ShowButton("menu_exclamation_items", marked);
}

// Moves the reward icon in a straight line from the middle of the screen to its counter. The timer
// is both the seconds left and the share of the way still to go: at 0.25 the icon has covered
// three quarters of the path and has a scale of 1. The target is looked up each frame, so it
// follows a counter that moves.
void c_MainInterface::UpdateRewardFlight(float dt)
{
    if (m_RewardTimer <= 0.0f || g_Game->m_Paused || !m_RewardIcon)
        return;
    float s = Scale();
    m_RewardTimer -= dt;
    // Used for rewards without a counter of their own, or when the counter's button is not in the
    // scene.
    float targetX = 50.0f * s;
    float targetY = 25.0f * s;
    const char* counter = m_RewardItem == k_FullHealPotion ? "FoodItem"
                          : m_RewardItem == k_Coins        ? "Gold"
                          : m_RewardItem == k_Diamond      ? "Diamond"
                                                           : nullptr;
    if (c_InterfaceTouch* target = counter ? FindButton(counter) : nullptr)
    {
        float shift = m_RewardItem == k_Coins ? 16.0f : m_RewardItem == k_Diamond ? 12.0f : 0.0f;
        targetX = target->getPositionX() + shift * s;
        targetY = target->getPositionY();
    }
    float u = m_RewardTimer;
    float midX = static_cast<float>(GetVisibleWidth()) / 2.0f;
    float midY = static_cast<float>(GetVisibleHeight()) / 2.0f;
    m_RewardIcon->setScale(4.0f * s * u);
    m_RewardIcon->setPosition(midX + (targetX - midX) * (1.0f - u), midY + (targetY - midY) * (1.0f - u));
    // The last step may leave the timer below zero and the scale negative; the icon is hidden in
    // the same call and the timer is set to 0.
    if (m_RewardTimer > 0.0f)
        return;
    m_RewardTimer = 0.0f;
    m_RewardIcon->setVisible(false);
}

// Free-angle steering moves a finger over the pad; otherwise the pad's picture shows the
// direction. The finger's visibility is set before the modes part, so switching free angle off
// also hides it. A keyboard hides the finger, but its position is still updated.
void c_MainInterface::UpdateMovementWidgets()
{
    bool steering = g_Player && g_Player->m_TouchMoving;
    bool freeAngle = g_UserData && g_UserData->m_Use360Movement;
    bool keyboard = g_Hollowmere && g_Hollowmere->m_HasKeyboard;
    c_InterfaceTouch* finger = FindButton("joystick_finger");
    if (finger)
        finger->setVisible(steering && freeAngle && !keyboard);
    if (freeAngle)
    {
        if (finger)
            finger->setPosition(m_JoystickCentreX + m_JoystickOffsetX, m_JoystickCentreY + m_JoystickOffsetY);
        return;
    }
    if (!steering)
    {
        Picture("joystick_background", "MovementPad");
        return;
    }
    // Horizontal offsets win over vertical ones, so a diagonal shows left or right. With no offset
    // at all the previous picture stays.
    const char* pad = m_JoystickOffsetX < 0.0f   ? "MovementPad_left"
                      : m_JoystickOffsetX > 0.0f ? "MovementPad_right"
                      : m_JoystickOffsetY > 0.0f ? "MovementPad_bottom"
                      : m_JoystickOffsetY < 0.0f ? "MovementPad_top"
                                                 : nullptr;
    if (pad)
        Picture("joystick_background", pad);
}

void c_MainInterface::UpdateBalloon()
{
    c_InterfaceTouch* balloon = FindButton("Balloon");
    if (!balloon)
        return;
    if (!Has(k_Balloon) || !OnOverworld())
    {
        balloon->setVisible(false);
        return;
    }
    Picture("Balloon", g_GamePlayerData->m_IsInBalloon ? "balloondown" : "balloonup");
    balloon->setVisible(true);
    // Where the balloon cannot be used it stays visible but faded and reddish, unlike the case
    // above, which hides it.
    bool usable = CurrentMap()->CanUseBalloon();
    balloon->SetOpacity(usable ? 1.0f : 0.3f);
    balloon->setColor(usable ? eng::Color3B(255, 255, 255) : eng::Color3B(255, 100, 100));
}

void c_MainInterface::UpdatePosition()
{
    if (!Has(k_Compass) || !OnOverworld() || !g_Player)
    {
        ShowLabel("Position", false);
        return;
    }
    ShowLabel("Position", true);
    bool flying = g_GamePlayerData->m_IsInBalloon;
    // The take-off and the landing keep the last read-out.
    if (flying && g_Player->m_IsForcedMoving)
        return;
    c_Map* map = CurrentMap();
    // Coordinates count from the middle of the map, with Y growing upwards although m_PosY grows
    // downwards. On a 200 by 200 map the cell 120, 70 reads X=20 Y=30, and Y=28 in the balloon.
    int x = g_Player->m_PosX - map->m_SizeX / 2;
    int y = map->m_SizeY / 2 - g_Player->m_PosY - (flying ? 2 : 0);
    Text("Position", "X=%i Y=%i", x, y);
}

void c_MainInterface::RequestServerTime()
{
    bool online = g_Hollowmere && g_Hollowmere->m_IsConnectedToInternet;
    // The first turn comes when the counter is a multiple of the interval. It also counts on while
    // offline, so a turn missed then is not made up before the next multiple.
    if (m_FrameCounter % k_ServerTimeFrames == 0 && online)
    {
        s_NetworkBinaryData request;
        request.m_Path = "gettime.php";
        g_Hollowmere->SendBinaryRequest(request, this, &c_MainInterface::HTTPRespond);
    }
    ++m_FrameCounter;
}

// A failed request or an unreadable body leaves the last known time in place. The release store
// pairs with the acquire load in UpdateFreeGift.
void c_MainInterface::HTTPRespond(eng::HttpClient*, eng::HttpResponse* response)
{
    if (!response || !response->isSucceed() || response->getResponseCode() != 200)
        return;
    uint64_t seconds = 0;
    if (ReadServerTime(*response->getResponseData(), seconds))
        m_ServerTime.store(seconds, std::memory_order_release);
}

void c_MainInterface::UpdateFreeGift()
{
    uint64_t now = m_ServerTime.load(std::memory_order_acquire);
    uint64_t lastGift = g_UserData ? static_cast<uint64_t>(g_UserData->m_LastFreeGift) : 0;
    // Compares day numbers, not elapsed hours: a gift at second 86399 makes the next one due at
    // 86400, while one taken at 86400 blocks the button until 172800.
    bool due = now / k_Day > lastGift / k_Day;
    ShowButton("FreeWatchVideo", due);
    ShowLabel("FreeGiftText", due);
}

// Pulses the slots between white and green. The value advances once per slot, eight times a frame,
// so neighbours differ slightly in shade and 0 to 128 takes about 40 frames at 0.4 a step. It
// advances for a missing slot too, which keeps the speed the same.
void c_MainInterface::UpdateHotBarHighlight()
{
    for (int i = 0; i < 8; ++i)
    {
        c_InterfaceTouch* slot = FindButton(WidgetName("HotBarBackground%i", i));
        if (!m_HotBarHighlight)
        {
            if (slot)
                slot->setColor(eng::Color3B(255, 255, 255));
            continue;
        }
        m_HighlightValue += m_HighlightStep;
        if (m_HighlightValue < 0.0f)
        {
            m_HighlightValue = 0.0f;
            m_HighlightStep = 0.4f;
        }
        else if (m_HighlightValue > 128.0f)
        {
            m_HighlightValue = 128.0f;
            m_HighlightStep = -0.4f;
        }
        // The value stays within 0 to 128, so red and blue stay within 127 to 255 and fit a byte.
        uint8_t c = static_cast<uint8_t>(static_cast<int>(255.0f - m_HighlightValue));
        if (slot)
            slot->setColor(eng::Color3B(c, 255, c));
    }
}
