/*
 * Checks the parts of the HUD that run down or depend on health: hearts, hunger, the light, the
 * detector's battery, and the mark for a finished quest. Most tests set a timer just above zero,
 * so that one Update carries it past its end, and then read the player's fields, the equipment and
 * the menu asked for. Equipment slots work in pairs here: 10 holds the light and 13 the oil of the
 * lamp, 11 the detector and 12 its batteries. Time on a light passes only on an unlit map and
 * outside a transit.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hud_fixture.h"
#include "village/npc.h"
#include "village/quest.h"

class HudHeartsTest : public HudTest
{
protected:
    // Calls UpdateHeart directly instead of running a frame, so hunger and lights do not move. The
    // result has 20 entries, with "-" for a hidden heart. At low health each call also moves the
    // pulse by one step.
    std::vector<std::string> Hearts(int hp, int maxHP)
    {
        Player().m_Hp = hp;
        Player().m_MaxHP = maxHP;
        m_Hud->UpdateHeart();
        std::vector<std::string> pictures;
        for (int i = 0; i < 20; ++i)
        {
            std::string name = "heart" + std::to_string(i);
            pictures.push_back(Shown(name) ? PictureOf(name) : "-");
        }
        return pictures;
    }

    // The light: its item and count in slot 10, the time left of its kind.
    void Equip(int light, int count, double timeLeft)
    {
        Equipment().AddItem(light, count, -1, 10, true);
        // The light's id decides which time is set: a torch (4001) uses m_TorchTimeLeft and the
        // lamp (4005) m_OilTimeLeft.
        Player().SetCandleTimeLeft(static_cast<float>(timeLeft), light);
    }

    // Needed before any test of burning, because the light's time stands still on a lit map.
    void Unlit() { Map().m_Lit = false; }
};

TEST_F(HudHeartsTest, SixtyHealthMakeAHeartInQuarters)
{
    struct s_Case
    {
        int hp, maxHP;
        std::vector<std::string> first;
        int shown;
    };
    // What is left for the last heart is rounded up to quarters of 15. 150 is two hearts and 30,
    // so a half one. A maximum of 270 ends in a half container of 30: 260 leaves 20, which rounds
    // up to a full half, 250 leaves 10, a quarter, and 240 leaves nothing. A maximum of 0 shows no
    // heart.
    const s_Case cases[] = {
        {150, 240, {"heart", "heart", "halfheart", "heart_empty"}, 4},
        {260, 270, {"heart", "heart", "heart", "heart", "halfheart_full"}, 5},
        {250, 270, {"heart", "heart", "heart", "heart", "1_4heart_1_2"}, 5},
        {240, 270, {"heart", "heart", "heart", "heart", "halfheart_empty"}, 5},
        {45, 120, {"3_4heart", "heart_empty"}, 2},
        {10, 60, {"1_4heart"}, 1},
        {10, 0, {}, 0},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHP));
        std::vector<std::string> hearts = Hearts(c.hp, c.maxHP);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(c.first[i], hearts[i]) << "heart " << i;
        for (int i = c.shown; i < 20; ++i)
            EXPECT_EQ("-", hearts[i]) << "heart " << i;
    }
}

TEST_F(HudHeartsTest, NarrowScreensUseTheSmallHearts)
{
    Start(900, 540);
    EXPECT_EQ("halfheart_small", Hearts(150, 240)[2]);
    EXPECT_EQ("halfheart_full_small", Hearts(260, 270)[4]);
}

TEST_F(HudHeartsTest, LowHealthPulsesBetweenAFifthAndFullOpacity)
{
    // 96 of 240 is exactly 40 %, the highest value that still pulses.
    Hearts(96, 240);
    float lowest = 1.0f;
    float highest = 0.0f;
    // From 1 down to 0.2 takes 0.8 / 0.02 = 40 frames, so 200 frames pass both turning points more
    // than once.
    for (int frame = 0; frame < 200; ++frame)
    {
        float before = m_Hud->m_HeartPulseOpacity;
        m_Hud->UpdateHeart();
        float now = m_Hud->m_HeartPulseOpacity;
        // The step keeps its full size at the turning points too; only its sign changes.
        EXPECT_NEAR(0.02f, std::fabs(now - before), 1e-4f);
        lowest = std::fmin(lowest, now);
        highest = std::fmax(highest, now);
        EXPECT_NEAR(now, Button("heart0").GetOpacity(), 1.0f / 255.0f);
    }
    EXPECT_NEAR(0.2f, lowest, 1e-3f);
    EXPECT_NEAR(1.0f, highest, 1e-3f);
    Hearts(99, 240);
    EXPECT_FLOAT_EQ(1.0f, Button("heart0").GetOpacity()) << "41 % shows opaque hearts";
}

TEST_F(HudHeartsTest, HungerIsRefilledAtEachTickSoonerWhileHurtAndAwake)
{
    Update();
    EXPECT_FALSE(Shown("HungerBackground"));
    // Awake, out of combat and hurt: regeneration ticks every 0.14 s.
    Player().m_Hp = 100;
    Player().m_Hunger = 120;
    // 0.01 s is less than one frame, so the tick falls into the next Update. The timer then starts
    // afresh at the full interval, without the part of the frame that went past zero.
    m_Hud->m_HungerTimer = 0.01f;
    Update();
    EXPECT_FLOAT_EQ(0.14f, m_Hud->m_HungerTimer);
    EXPECT_EQ(240.0, Player().m_Hunger);
    // Full health: a hunger tick after 5 s, longer with lessons and a potion.
    Player().m_Hp = 240;
    Player().m_LessonHunger = 2;
    Player().m_ActivePotion = 6000;
    Player().m_ActivePotionTimer = 100.0;
    // The two bonuses multiply: 5 * 1.1 * 1.2 = 6.6 s.
    m_Hud->m_HungerTimer = 0.01f;
    Update();
    EXPECT_FLOAT_EQ(5.0f * 1.1f * 1.2f, m_Hud->m_HungerTimer);
    // Asleep the timer stands still; paused nothing runs.
    g_Player->m_IsSleeping = true;
    Update(10);
    EXPECT_FLOAT_EQ(5.0f * 1.1f * 1.2f, m_Hud->m_HungerTimer);
}

TEST_F(HudHeartsTest, StarvingCostsFivePercentAtLeastFifteenAndCanKill)
{
    struct s_Case
    {
        int templateID;
        bool deathTutorialRead;
        float reviveWait;
        const char* menu;
    };
    // A hunger of 0 at a tick with 12 of 240 HP: 15 damage (at least 15) kills.
    // The death is the avatar's (counted once); on a tower floor the hit is
    // divided by the armour there, which the avatar's tests cover.
    const s_Case cases[] = {{0, true, 0.0f, "popupdiewatchmovie"},
                            {0, true, 20.0f, "popupdied"},
                            {0, false, 0.0f, ""}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.templateID) + (c.deathTutorialRead ? " read" : " unread"));
        // A new game for each case, since the death of the case before would stop the hunger and
        // raise the death count.
        RestartGame();
        m_SceneManager.m_CreatePending = false;
        UseTemplate(c.templateID);
        g_UserData->m_TutorialsRead[2] = c.deathTutorialRead;
        // With no pause left the death offers the film; with 20 s to wait it shows the plain death
        // screen. An unread death tutorial leads to neither.
        g_Game->m_ReviveOfferPause = c.reviveWait;
        Player().m_Hp = 12;
        Player().m_Hunger = 0;
        m_Hud->m_HungerTimer = 0.01f;
        // The call log is compared by its growth, because starting the game may have played sounds
        // already.
        int audioBefore = static_cast<int>(eng::AudioEngine::calls().size());
        Update();
        EXPECT_EQ(-3, Player().m_Hp);
        EXPECT_EQ(1, g_Game->m_DeathCount);
        EXPECT_FALSE(g_Player->m_DiedInDarkness);
        if (*c.menu)
        {
            EXPECT_EQ(c.menu, Requested());
        }
        else
        {
            EXPECT_NE("popupdied", Requested());
            EXPECT_NE("popupdiewatchmovie", Requested());
            EXPECT_EQ(1, g_Game->m_TransitKind) << "the death respawn runs at once";
        }
        EXPECT_GT(static_cast<int>(eng::AudioEngine::calls().size()), audioBefore) << "the poison sound";
    }
    // A dead player does not starve any further.
    m_Hud->m_HungerTimer = 0.01f;
    Update();
    EXPECT_EQ(-3, Player().m_Hp);
    EXPECT_EQ(1, g_Game->m_DeathCount);
}

TEST_F(HudHeartsTest, StarvingOnATowerFloorShowsTheDeathScreenWithoutTheReviveOffer)
{
    // 5 % of 2000 is 100, divided by the armour there: 1 of the last 1 HP.
    m_SceneManager.m_CreatePending = false;
    UseTemplate(300001);
    // On the overworld this unread tutorial would suppress the death screen, and the pause of 0
    // would bring up the film offer. A tower floor ignores both.
    g_UserData->m_TutorialsRead[2] = false;
    g_Game->m_ReviveOfferPause = 0.0f;
    Player().m_MaxHP = 2000;
    Player().m_Hp = 1;
    Player().m_Hunger = 0;
    m_Hud->m_HungerTimer = 0.01f;
    Update();
    EXPECT_EQ(0, Player().m_Hp);
    EXPECT_EQ(1, g_Game->m_DeathCount);
    EXPECT_EQ("popupdied", Requested());
}

TEST_F(HudHeartsTest, TwoTorchesLastTheirTimeThenTheLastBurnsOut)
{
    Unlit();
    Equip(4001, 2, 1.0);
    Update(1, 0.5f);
    EXPECT_NEAR(0.5, Player().m_TorchTimeLeft, 1e-4);
    EXPECT_EQ("torch_1", PictureOf("mapiconlight")) << "ceil(0.5 / 180 * 14)";
    EXPECT_EQ("2", TextOf("Candle_amount"));
    // 0.5 - 0.6 runs out, so one torch is used up and the next starts at 179 s. The overrun of 0.1
    // s is not charged to it.
    Update(1, 0.6f);
    EXPECT_EQ(1, Equipment().m_Nb[10]);
    EXPECT_NEAR(179.0, Player().m_TorchTimeLeft, 1e-4);
    EXPECT_EQ("torch_14", PictureOf("mapiconlight"));
    EXPECT_EQ("", Requested());

    // This is the last torch, so running out empties the slot and kills the player in the dark.
    Player().m_TorchTimeLeft = 0.1;
    Update(1, 0.2f);
    EXPECT_EQ(-1, Equipment().m_ItemID[10]);
    EXPECT_TRUE(g_Player->m_DiedInDarkness);
    EXPECT_EQ("popupdiewatchmovie", Requested());
    EXPECT_FALSE(Shown("mapiconlight"));
    EXPECT_FALSE(Label("Candle_amount").isVisible());
}

TEST_F(HudHeartsTest, TheLampBurnsOilAndTheLightWaitsOnLitMapsAndInTransit)
{
    Unlit();
    Equip(4005, 1, 0.5);
    Equipment().AddItem(5012, 3, -1, 13, true);
    // The lamp had 0.5 s left. Running out costs one oil from slot 13 and leaves the lamp itself
    // in slot 10.
    Update(1, 1.0f);
    EXPECT_EQ(2, Equipment().m_Nb[13]) << "one oil for 479 s";
    EXPECT_EQ(4005, Equipment().m_ItemID[10]);
    EXPECT_NEAR(479.0, Player().m_OilTimeLeft, 1e-4);
    EXPECT_EQ("lantern_14", PictureOf("mapiconlight"));
    EXPECT_EQ("2", TextOf("Candle_amount")) << "the lamp counts its oil";
    EXPECT_FLOAT_EQ(1.5f, Button("mapiconlight").getScale());

    // Five seconds pass in transit and five more on a lit map; neither may take anything off the
    // 479 s.
    g_Game->m_InTransit = true;
    Update(5, 1.0f);
    EXPECT_NEAR(479.0, Player().m_OilTimeLeft, 1e-4);
    g_Game->m_InTransit = false;
    Map().m_Lit = true;
    Update(5, 1.0f);
    EXPECT_NEAR(479.0, Player().m_OilTimeLeft, 1e-4);
}

TEST_F(HudHeartsTest, TheDetectorBatteryIsRenewedJustUnderFull)
{
    Update();
    EXPECT_FALSE(Shown("mapicondetector"));
    Equipment().AddItem(2829, 1, -1, 11, true);
    Equipment().AddItem(5014, 2, -1, 12, true);
    Player().m_BatteryTimeLeft = 0.5;
    Update(1, 1.0f);
    EXPECT_EQ(1, Equipment().m_Nb[12]);
    EXPECT_NEAR(1799.0, Player().m_BatteryTimeLeft, 1e-6);
    EXPECT_TRUE(Shown("mapicondetector"));
    EXPECT_EQ("1", TextOf("Battery_amount"));
    // The bar is 24 wide at the full 1800 s and shrinks in proportion.
    EXPECT_NEAR(1799.0 / 1800.0 * 24.0, Button("detectorhp").getScaleX(), 1e-4);
}

TEST_F(HudHeartsTest, TimesThatAreNoNumberCountAsRunOut)
{
    // A damaged save may hold any double: they count as 0 and renew at once.
    Unlit();
    Equip(4001, 3, 0.0);
    // Any comparison with NaN is false, so a plain test for zero or less would miss it, and an
    // infinite time would never run down.
    Player().m_TorchTimeLeft = std::nan("");
    Equipment().AddItem(2829, 1, -1, 11, true);
    Equipment().AddItem(5014, 2, -1, 12, true);
    Player().m_BatteryTimeLeft = std::numeric_limits<double>::infinity();
    Update();
    EXPECT_EQ(2, Equipment().m_Nb[10]);
    EXPECT_NEAR(179.0, Player().m_TorchTimeLeft, 1e-4);
    EXPECT_EQ(1, Equipment().m_Nb[12]);
    EXPECT_NEAR(1799.0, Player().m_BatteryTimeLeft, 1e-6);
    // A time beyond the light's life still shows a picture of the set.
    Player().m_TorchTimeLeft = 1e12;
    // Worked out like the others, 1e12 s would ask for a picture far beyond number 14, so the
    // number has to be limited.
    Update();
    EXPECT_EQ("torch_14", PictureOf("mapiconlight"));
}

TEST_F(HudHeartsTest, AnEquipmentOfFewerSlotsReadsAsEmpty)
{
    // An old save with a 10-slot equipment: no light, no detector, no reads past it.
    delete Player().m_Equipment;
    Player().m_Equipment = new c_Chest(0, 10);
    Player().m_Equipment->m_Type = 3;
    Unlit();
    // Slots 10 to 13 lie outside this chest. Both SetMapButton and the frame look at them, so both
    // are run.
    m_Hud->SetMapButton();
    Update();
    EXPECT_FALSE(Shown("mapiconlight"));
    EXPECT_FALSE(Shown("mapicondetector"));
    EXPECT_EQ(-1, Player().m_Equipment->SlotItem(12));
    EXPECT_EQ(0, Player().m_Equipment->SlotAmount(13));
}

TEST_F(HudHeartsTest, TheQuestMarkShowsAReadyStoryQuest)
{
    auto* quest = new c_Quest(5);
    quest->Init("quest_1_1", "quest_name_1", -1, false, false);
    g_Game->m_Quests[5] = quest;
    g_Game->m_Quests[6] = new c_Quest(6);
    auto* villager = new c_NPC(1);
    // The order matters: the first quest of the list that is not completed is the villager's ready
    // one. With 6 completed that is 5, a story quest, and the mark shows.
    villager->m_QuestIDs = {6, 5};
    g_Game->m_NPCs[1] = villager;
    g_Game->m_Quests[6]->m_Completed = true;
    Update();
    EXPECT_TRUE(Shown("QuestCompletedMark"));
    quest->m_Completed = true;
    Update();
    EXPECT_FALSE(Shown("QuestCompletedMark"));
    // A story quest that is not the villager's ready one does not count.
    quest->m_Completed = false;
    g_Game->m_Quests[6]->m_Completed = false;
    // Quest 6 is open again and stands before 5, so 5 has to wait and the mark stays hidden.
    Update();
    EXPECT_FALSE(Shown("QuestCompletedMark"));
}
