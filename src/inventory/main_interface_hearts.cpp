// Hearts, hunger and regeneration ticks with starvation, the light and the
// detector battery, the story-quest mark and the reward flight.
#include <cmath>

#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "inventory/main_interface_state.h"
#include "player/player.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "ui/widget_name.h"
#include "village/npc.h"
#include "village/quest.h"

using namespace hud_state;

namespace
{
// Ages and draws the survival gauges of the interface: hearts, hunger, the equipped light and the
// detector battery, and also sets a quest mark and starts the reward icon. The timed methods take
// the elapsed time, count down, change g_GamePlayerData or an equipment slot on expiry, and then
// update widgets looked up by name. UpdateHungerBar leads to HungerTick and StarvationTick,
// SetCandle to BurnLight and BurnBattery. Those inner methods use g_GamePlayerData without testing
// it, so they must be entered through the outer two, which do.
const int k_Hearts = 20;
const int k_HeartHP = 60;
// Opacity change per call, not per unit of time: fading from 1 to 0.2 takes 40 calls of
// UpdateHeart.
const float k_PulseStep = 0.02f;
// The pulse turns at 0.2 and 1; the margin keeps float steps from overshooting.
const float k_PulseMargin = 1e-4f;
const int k_HungerBars = 39;
const int k_Candle = 4002;
const int k_Lamp = 4005;
const int k_LightSlot = 10;
const int k_DetectorSlot = 11;
const int k_BatterySlot = 12;
const int k_OilSlot = 13;
const int k_LightIcons = 14;
const double k_BatteryLife = 1800.0;

bool Sleeping() { return g_Player && g_Player->m_IsSleeping; }

void Push(const char* menu)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(menu, 0, true, false, nullptr);
}

void Tutorial(int trigger)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(trigger, 0, 0, nullptr);
}

// One item out of an equipment slot; an empty slot is reported and left alone.
void RemoveOne(int slot, int report)
{
    // A missing equipment chest counts as an empty slot. The report number tells the stat which
    // caller failed: 18 for the battery, 19 for the light, 21 for the oil.
    c_Chest* equipment = Equipment();
    int item = equipment ? equipment->SlotItem(slot) : -1;
    if (item == -1)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("removing_item_negatif", report, nullptr);
        return;
    }
    equipment->RemoveItem(item, 1, slot, false);
}

// The picture of heart i (60 HP each) for the health and maximum; null: no heart.
const char* HeartPicture(int i, int hp, int maxHP)
{
    // j is the health that lies below heart i, so heart 1 covers 61 to 120. With 100 of 120 HP it
    // misses 106 but passes 91, which gives three quarters.
    int j = k_HeartHP * i;
    if (maxHP <= j)
        return nullptr;
    // A whole heart goes in quarters of 15 HP: 1 to 15 above j shows a quarter, 16 to 30 a half,
    // 31 to 45 three quarters, and 46 or more a full heart.
    if (maxHP >= j + k_HeartHP)
    {
        if (hp >= j + 46)
            return "heart";
        if (hp <= j)
            return "heart_empty";
        if (hp >= j + 31)
            return "3_4heart";
        if (hp >= j + 16)
            return "halfheart";
        return "1_4heart";
    }
    // The maximum ends inside this heart, so it uses the half-heart pictures. With a maximum of
    // 90, heart 1 is full from 76, empty at 60 or less, and partly filled in between.
    if (hp >= maxHP - 14)
        return "halfheart_full";
    if (hp <= j)
        return "halfheart_empty";
    return "1_4heart_1_2";
}
}

// --- hearts ---

void c_MainInterface::UpdateHeart()
{
    if (!g_GamePlayerData)
        return;
    int hp = g_GamePlayerData->m_Hp;
    int maxHP = g_GamePlayerData->m_MaxHP;
    bool low = HealthPercent(hp, maxHP) <= 40;
    // The pulse advances only while health is low. After a recovery its opacity and direction stay
    // where they stopped and resume from there next time.
    if (low)
    {
        m_HeartPulseOpacity += m_HeartPulseStep;
        if (m_HeartPulseOpacity <= 0.2f + k_PulseMargin)
            m_HeartPulseStep = k_PulseStep;
        else if (m_HeartPulseOpacity >= 1.0f - k_PulseMargin)
            m_HeartPulseStep = -k_PulseStep;
    }
    // The width is compared in unscaled units: 1500 at a scaling of 2 counts as 750 and takes the
    // small pictures.
    bool small = GetVisibleWidth() / g_GlobalScalingInterface < 960;
    // Twenty hearts of 60 HP cover a maximum of 1200; anything above that adds no heart.
    for (int i = 0; i < k_Hearts; ++i)
    {
        c_InterfaceTouch* heart = FindButton(WidgetName("heart%d", i));
        if (!heart)
            continue;
        const char* picture = HeartPicture(i, hp, maxHP);
        if (!picture)
        {
            heart->setVisible(false);
            heart->SetOpacity(1.0f);
            continue;
        }
        char name[32];
        snprintf(name, sizeof(name), "%s%s", picture, small ? "_small" : "");
        Picture(heart->getName().c_str(), name);
        heart->setVisible(true);
        heart->SetOpacity(low ? m_HeartPulseOpacity : 1.0f);
    }
}

// --- hunger ---

// Hunger is held full, so its gauge never shows.
void c_MainInterface::UpdateHungerBarBackground()
{
    for (int i = 0; i < k_HungerBars; ++i)
        ShowButton(WidgetName("HungerBar%i", i), false);
    for (const char* name : {"HungerBarProgress", "HungerImage", "HungerBackground"})
        ShowButton(name, false);
}

void c_MainInterface::UpdateHungerBar(float dt)
{
    // These statics outlive the call and are shared by all instances. The first unpaused call with
    // player data seeds the previous hunger, so the bar does not slide up from zero.
    static bool s_Seen = false;
    static float s_PreviousHunger = 0.0f;
    if (!g_GamePlayerData || Paused())
        return;
    c_GamePlayerData& player = *g_GamePlayerData;
    if (!s_Seen)
    {
        s_PreviousHunger = static_cast<float>(player.m_Hunger);
        s_Seen = true;
    }
    // Sleep stops the countdown, but a timer that has already run out is still handled below.
    if (!Sleeping())
        m_HungerTimer -= dt;
    if (m_HungerTimer <= 0.0f)
    {
        // Taken before either branch changes hunger, because the bar slides from this value to the
        // new one.
        s_PreviousHunger = static_cast<float>(player.m_Hunger);
        bool fighting = g_Player && g_Player->IsInCombat();
        // Hunger is measured against maximum health. An awake, hurt player out of combat with at
        // least a quarter of it gets the short 0.14 interval in place of HungerTick's base of 5.
        if (!fighting && player.m_Hunger >= 0.25 * player.m_MaxHP && player.m_Hp < player.m_MaxHP && !Sleeping())
        {
            m_HungerTimer = 0.14f;
            m_HungerBarAnim = 0.07f;
            player.SetHunger(player.m_MaxHP);
        }
        else
        {
            HungerTick();
        }
    }
    m_HungerBarAnim = std::fmax(0.0f, m_HungerBarAnim - dt);
    float hunger = static_cast<float>(player.m_Hunger);
    // Blends from the old value to the new as the animation time falls from 0.1 to 0. With 80
    // before, 100 now and 0.05 left, the bar shows 90.
    float shown = hunger + (m_HungerBarAnim / 0.1f) * (s_PreviousHunger - hunger);
    // A full bar comes to 200 times the interface scale; a maximum of zero gives an empty bar
    // instead of a division by zero.
    float scale = player.m_MaxHP > 0 ? shown * 400.0f * Scale() / static_cast<float>(player.m_MaxHP) * 0.5f : 0.0f;
    if (c_InterfaceTouch* progress = FindButton("HungerBarProgress"))
        progress->setScaleX(scale);
    Tutorial(20);
}

// Sets the next interval first, so it is in place whichever way the tick ends. A lesson value of 4
// stretches the base of 5 to 6, and an active potion with a hunger help of 50 stretches that to 9.
void c_MainInterface::HungerTick()
{
    c_GamePlayerData& player = *g_GamePlayerData;
    float next = 5.0f * (1.0f + 0.05f * static_cast<float>(player.m_LessonHunger));
    c_ObjectList* potion = player.m_ActivePotion != -1 ? FindObjectDefinition(player.m_ActivePotion) : nullptr;
    if (potion && potion->m_HungerHelp != 0)
        next *= 1.0f + static_cast<float>(potion->m_HungerHelp) / 100.0f;
    m_HungerTimer = next;
    // Anything other than exactly zero is refilled and ends the tick, so starvation needs hunger
    // to be zero already.
    if (player.m_Hunger != 0.0)
    {
        player.SetHunger(player.m_MaxHP);
        m_HungerBarAnim = 0.1f;
        return;
    }
    // With health below 1 there is no further starvation hit.
    if (player.m_Hp >= 1)
        StarvationTick();
}

// The damage is five percent of maximum health with the fraction dropped: 90 gives 4, and a
// maximum under 20 gives 0.
void c_MainInterface::StarvationTick()
{
    // A starving death is the avatar's own: GetAttacked counts, saves and
    // offers the revive once.
    if (g_Player)
        g_Player->GetAttacked(static_cast<int>(g_GamePlayerData->m_MaxHP * 0.05), nullptr, true);
    if (g_Sound)
        g_Sound->playSound("sound_poison_cloud", 100);
}

// --- light and battery ---

void c_MainInterface::SetCandle(float dt)
{
    if (!g_GamePlayerData || Paused())
        return;
    // In transit no time passes, yet the calls below still run and refresh their widgets.
    if (g_Game->m_InTransit)
        dt = 0.0f;
    c_Map* map = CurrentMap();
    // A lit map leaves the light's remaining time untouched, while the battery drains on lit and
    // unlit maps alike.
    if (map && !map->m_Lit)
        BurnLight(dt);
    BurnBattery(dt);
}

// Works out the time left before storing it, so that a light which has just run out goes to
// RenewLight. The icon comes last and therefore shows the renewed time and amount.
void c_MainInterface::BurnLight(float dt)
{
    c_GamePlayerData& player = *g_GamePlayerData;
    double left = Seconds(player.GetCandleTimeLeft()) - dt;
    Tutorial(15);
    if (left > 0.0)
    {
        if (!g_Game->m_InTransit)
            player.SetCandleTimeLeft(static_cast<float>(left), -1);
    }
    else
    {
        RenewLight();
    }
    ShowLightIcon();
}

// The light ran out: oil for the lamp, else the next light of the stack, else
// the last one burns out in the dark.
void c_MainInterface::RenewLight()
{
    c_GamePlayerData& player = *g_GamePlayerData;
    // A lamp burns oil from its own slot and stays equipped; for other lights the stack in the
    // light slot is the supply.
    if (EquipmentItem(k_LightSlot) == k_Lamp && EquipmentAmount(k_OilSlot) >= 1)
    {
        RemoveOne(k_OilSlot, 21);
    }
    else if (EquipmentAmount(k_LightSlot) >= 2)
    {
        RemoveOne(k_LightSlot, 19);
    }
    else
    {
        RemoveOne(k_LightSlot, 19);
        if (g_Player)
            g_Player->m_DiedInDarkness = true;
        Push("popupdiewatchmovie");
    }
    // All three outcomes restart the clock, even the death, one short of a full life.
    player.SetCandleTimeLeft(static_cast<float>(player.GetCandleLife() - 1), -1);
}

void c_MainInterface::ShowLightIcon()
{
    int light = EquipmentItem(k_LightSlot);
    if (light == -1)
    {
        ShowButton("mapiconlight", false);
        ShowLabel("Candle_amount", false);
        return;
    }
    c_GamePlayerData& player = *g_GamePlayerData;
    double life = player.GetCandleLife();
    // A stored time beyond the light's life still shows a picture of the set.
    double share = std::ceil(Seconds(player.GetCandleTimeLeft()) / life * k_LightIcons);
    // Rounding up keeps a nearly spent light on picture 1. With 300 left of a life of 600, the
    // share is 7 of 14; the limits hold the number within 1 to 14.
    int step = static_cast<int>(std::fmax(1.0, std::fmin(share, k_LightIcons)));
    // Any light that is neither the lamp nor the candle uses the torch pictures.
    const char* kind = light == k_Lamp ? "lantern_%i" : light == k_Candle ? "candle_%i" : "torch_%i";
    float s = Scale();
    c_InterfaceTouch* icon = Picture("mapiconlight", WidgetName(kind, step));
    if (icon)
    {
        icon->setVisible(true);
        icon->setPosition(light == k_Lamp ? 135.0f * s : 154.0f * s, light == k_Lamp ? 55.0f * s : 70.0f * s);
        icon->setScale(light == k_Lamp ? 1.5f * s : s);
    }
    ShowLabel("Candle_amount", true);
    // The number is what remains to burn: oil for the lamp, otherwise the stack of lights.
    Text("Candle_amount", "%i", EquipmentAmount(light == k_Lamp ? k_OilSlot : k_LightSlot));
}

// Needs both the detector and a battery equipped; without either one nothing drains.
void c_MainInterface::BurnBattery(float dt)
{
    if (EquipmentItem(k_DetectorSlot) == -1 || EquipmentItem(k_BatterySlot) == -1)
    {
        SetMapButton5();
        return;
    }
    c_GamePlayerData& player = *g_GamePlayerData;
    double left = Seconds(player.m_BatteryTimeLeft) - dt;
    // A spent battery is removed and the next starts at 1799. The amount is read after the
    // removal, so the label already shows the reduced stack.
    if (left <= 0.0)
    {
        RemoveOne(k_BatterySlot, 18);
        left = k_BatteryLife - 1.0;
    }
    player.m_BatteryTimeLeft = left;
    Text("Battery_amount", "%i", EquipmentAmount(k_BatterySlot));
    ShowLabel("Battery_amount", true);
    for (const char* name : {"mapicondetector", "detectorbackground", "detectorhp"})
        ShowButton(name, true);
    // The gauge is 24 units wide at full charge before scaling, so 900 of 1800 gives 12.
    if (c_InterfaceTouch* gauge = FindButton("detectorhp"))
        gauge->setScaleX(static_cast<float>(left / k_BatteryLife * 24.0 * Scale()));
}

// --- quest mark and reward ---

void c_MainInterface::ShowQuestCompleted()
{
    if (!g_Game)
        return;
    // One qualifying villager is enough and ends the search. The mark is set either way, so it
    // also disappears once nobody qualifies.
    bool ready = false;
    for (auto it = g_Game->m_NPCs.begin(); it != g_Game->m_NPCs.end() && !ready; ++it)
    {
        c_NPC* villager = it->second;
        int story = villager ? villager->GetCurrentQuest() : -1;
        if (story == -1)
            continue;
        auto quest = g_Game->m_Quests.find(story);
        if (quest == g_Game->m_Quests.end() || !quest->second)
            continue;
        // The current quest counts only if it is unfinished, has a name key and is also the one
        // GetQuest returns for that villager.
        ready = !quest->second->m_Completed && quest->second->m_NameKey && villager->GetQuest() == story;
    }
    ShowButton("QuestCompletedMark", ready);
}

void c_MainInterface::ShowDiamondReward(int itemID)
{
    // The timer and item are set before the icon is tested, so they change even when there is no
    // icon to show.
    m_RewardTimer = 1.0f;
    m_RewardItem = itemID;
    if (!m_RewardIcon)
        return;
    c_ObjectList* item = FindObjectDefinition(itemID);
    // An unknown item keeps the icon's previous picture, but the icon is still centred and shown.
    if (item)
        m_RewardIcon->SetImage(item->GetIconResource(), false, false);
    m_RewardIcon->setPosition(static_cast<float>(GetVisibleWidth() / 2), static_cast<float>(GetVisibleHeight() / 2));
    m_RewardIcon->setVisible(true);
    m_RewardIcon->setScale(4.0f * Scale());
}
