// The villager dialogue: its pages along a quest chain and through the talk
// texts, its box by line count, the accept and complete buttons, and the one
// payment of a follow-up quest.
#include "app/display_scale.h"
#include "app/localization.h"
#include "app/tutorial_list.h"
#include "records/game_player_data.h"
#include "screen_fixture.h"
#include "village/dialog.h"
#include "village/npc.h"
#include "village/quest.h"

namespace
{
// Accepting 10 starts 11, completing 11 turns the window to 12, and 13 stands outside that chain.
const int k_Offer = 10;
const int k_Named = 11;
const int k_FollowUp = 12;
const int k_SmallTalk = 13;
}

// Gives the tests one villager with the four quests above. A test opens the window with Talk, lets
// frames run, then reads the buttons, the coins and the completed count. After frames have run the
// window is often looked up again by name, since it can close in between.
class DialogTest : public VillageScreenTest
{
protected:
    void SetUp() override
    {
        VillageScreenTest::SetUp();
        m_Giver = Villager(1, 0);
        m_Giver->GenerateFace();
        c_Quest* offer = Quest(k_Offer);
        offer->m_GivingQuest = true;
        offer->CreateString("Will you bring me two branches?");
        c_Quest* named = Quest(k_Named);
        named->Init("quest_2_0", "quest_name_1", k_FollowUp, false, false);
        named->AddCondition(QuestCondition_OwnItem, 3000, 2, false, 0);
        named->CreateString("Two branches, as promised?");
        c_Quest* follow = Quest(k_FollowUp);
        // 10 experience and 25 coins, with -1 for no item. The reward sits on the follow-up, and
        // opening that quest by itself is enough to pay it.
        follow->AddReward(10, 25, -1, 0);
        follow->CreateString("Thank you! Here is your reward.");
        c_Quest* talk = Quest(k_SmallTalk);
        talk->Init("quest_4_0", -1, true, false);
        talk->CreateString("Nice weather.");
        for (int id : {k_Offer, k_Named, k_FollowUp, k_SmallTalk})
            m_Giver->AddQuest(id);
        m_Map->m_LightRespawnX = 40;
        m_Map->m_LightRespawnY = 52;
    }

    // Closes whatever is open first; the update with zero time lets the removal go through before
    // the new window is made. A pointer from an earlier Talk must not be used afterwards.
    c_Dialog* Talk(long value)
    {
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        Open("dialog", value);
        return Screen<c_Dialog>("dialog");
    }
    // Frames until the page's buttons show (at most 30 s of typing).
    void TypeAll()
    {
        // 960 frames for 30 s is 32 frames a second. When the limit runs out the helper returns
        // without a failure, so the test's own checks have to notice it.
        for (int i = 0; i < 960; ++i)
        {
            c_Dialog* dialog = Screen<c_Dialog>("dialog");
            if (!dialog || dialog->FindButton("menuclose")->isVisible() || dialog->FindButton("arrownext")->isVisible())
                return;
            Frames(1);
        }
    }
    int Coins() { return Backpack().m_Coin; }

    c_NPC* m_Giver = nullptr;
};

TEST_F(DialogTest, TheOfferStartsTheNamedQuestAndRemembersWhereItWasGiven)
{
    c_Dialog* dialog = Talk(k_Offer);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("", TextOf(dialog, "DialogText")) << "the typing starts from nothing";
    EXPECT_EQ("menu_background_8", ImageOf(dialog, "menubackground_small")) << "an offer takes the largest box";
    TypeAll();
    EXPECT_EQ("Will you bring me two branches?", TextOf(dialog, "DialogText"));
    EXPECT_TRUE(Visible(dialog, "menuAccept"));
    EXPECT_TRUE(Visible(dialog, "QuestRequirement1")) << "one condition shows in the middle";
    EXPECT_FALSE(Visible(dialog, "QuestRequirement0"));
    // SetUp gives the offer no condition or reward of its own: the amount comes from quest 11, the
    // coins and experience from quest 12, so the page has to look two quests ahead.
    EXPECT_EQ("X2", TextOf(dialog, "QuestRequirementAmount1"));
    EXPECT_EQ("25", TextOf(dialog, "reward_quantity_gold"));
    EXPECT_EQ("10", TextOf(dialog, "reward_quantity_exp"));
    dialog->MenuItemClick(0);
    EXPECT_TRUE(FindQuestByID(k_Named)->m_Started);
    EXPECT_TRUE(FindQuestByID(k_Offer)->m_Completed);
    EXPECT_EQ(40, m_Giver->m_OutsidePosX);
    EXPECT_EQ(52, m_Giver->m_OutsidePosY);
    EXPECT_TRUE(m_Game->m_NPCsChanged);
    Frames(1);
    EXPECT_EQ(nullptr, Screen<c_Dialog>("dialog")) << "the offer closes the window";
}

TEST_F(DialogTest, TheFollowUpPaysOnceWhateverIsTapped)
{
    SaveDatabase();
    Backpack().AddItem(3000, 2, -1, -1, false);
    // Sets the state an accepted offer leaves behind, so that GetQuest picks 11.
    FindQuestByID(k_Offer)->m_Completed = true;
    FindQuestByID(k_Named)->m_Started = true;
    ASSERT_EQ(k_Named, m_Giver->GetQuest());
    c_Dialog* dialog = Talk(k_Named);
    TypeAll();
    EXPECT_EQ("Complete", TextOf(dialog, "Accept"));
    int coins = Coins();
    int exp = m_Player.m_Exp;
    dialog->MenuItemClick(0);
    EXPECT_EQ(k_FollowUp, dialog->m_QuestID) << "the complete button turns to the follow-up";
    // Taps on what is shown: the text (skip) while typing, then the arrow.
    for (int tap = 0; tap < 10; ++tap)
    {
        c_Dialog* open = Screen<c_Dialog>("dialog");
        ASSERT_NE(nullptr, open);
        if (open->FindButton("arrownext")->isVisible())
            m_SceneManager.NextPage();
        else
            open->SkipText();
        // Five taps come one frame apart and five more 20 frames apart, 105 frames together.
        // Whichever of them ends the page, the sums below must show one payment.
        Frames(tap < 5 ? 1 : 20);
    }
    c_Dialog* open = Screen<c_Dialog>("dialog");
    ASSERT_NE(nullptr, open);
    EXPECT_TRUE(Visible(open, "menuclose")) << "the chain ends here";
    EXPECT_FALSE(Visible(open, "arrownext"));
    EXPECT_EQ(coins + 25, Coins());
    EXPECT_EQ(exp + 10, m_Player.m_Exp);
    EXPECT_EQ(1, m_Stats.m_NbQuestCompleted);
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(3000));
    EXPECT_TRUE(FindQuestByID(k_FollowUp)->m_Completed);
    EXPECT_TRUE(FindQuestByID(k_Named)->m_Completed);
    EXPECT_EQ(1, PlayCount("sound_got_special_item"));
    ASSERT_EQ(3u, m_Map->m_Pictures.size()) << "the box, the experience, the coins";
    EXPECT_EQ(4020, m_Map->m_Pictures[0].object);
    EXPECT_EQ(35, m_Map->m_Pictures[1].object);
    EXPECT_EQ(10, m_Map->m_Pictures[1].amount);
    EXPECT_EQ(-140 * g_GlobalScalingGame * g_TileSize / 64, m_Map->m_Pictures[1].offsetX);
    EXPECT_EQ(30, m_Map->m_Pictures[2].object);
    EXPECT_EQ(25, m_Map->m_Pictures[2].amount);
    EXPECT_EQ(g_Player->m_PosY - 1, m_Map->m_Pictures[2].y);

    // Saved, read back, talked to again: nothing more.
    ASSERT_TRUE(m_World.SaveGameData(k_GameID, false));
    c_GamePlayerData reloaded;
    reloaded.Init();
    reloaded.LoadGameData(k_GameID);
    EXPECT_EQ(Coins(), reloaded.GetBackpack()->m_Coin);
    EXPECT_EQ(m_Player.m_Exp, reloaded.m_Exp);
    EXPECT_EQ(0, reloaded.GetBackpack()->GetItemAmountTotal(3000));
    // A second game reads the saved villagers. g_Game has to point to it while it loads and is
    // searched, and must go back to the fixture's game before the next Talk, because the loaded
    // one is deleted.
    c_Game* loaded = new c_Game("game");
    g_Game = loaded;
    loaded->InitObjects();
    loaded->InitNPCs();
    ASSERT_NE(nullptr, FindQuestByID(k_FollowUp));
    EXPECT_TRUE(FindQuestByID(k_FollowUp)->m_Completed);
    delete loaded;
    g_Game = m_Game;
    Talk(k_FollowUp);
    Frames(200);
    EXPECT_EQ(coins + 25, Coins());
    EXPECT_EQ(1, m_Stats.m_NbQuestCompleted);
}

// Quest 12 names itself as the next one, so NextPage leads back to the same quest. Five paid
// rounds would give 125 coins; the expected sum is 25.
TEST_F(DialogTest, AChainThatLoopsBackPaysOnce)
{
    FindQuestByID(k_FollowUp)->m_Next = k_FollowUp;
    int coins = Coins();
    Talk(k_FollowUp);
    for (int page = 0; page < 5; ++page)
    {
        TypeAll();
        Frames(2);
        m_SceneManager.NextPage();
    }
    EXPECT_EQ(coins + 25, Coins());
    EXPECT_EQ(1, m_Stats.m_NbQuestCompleted);
}

// The reward becomes one piece of item 8075 and the bag is filled, so there is no place for it.
// The payment is then refused as a whole: the quest stays open, the branches are kept and nothing
// is counted, which lets a later talk pay.
TEST_F(DialogTest, AFullBackpackKeepsAnItemRewardForTheNextTalk)
{
    c_Quest* follow = FindQuestByID(k_FollowUp);
    follow->m_Coin = 0;
    follow->AddReward(0, 0, 8075, 1);
    Backpack().AddItem(3000, 2, -1, -1, false);
    for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
        Backpack().AddItem(4200, 1, -1, slot, true);
    c_Dialog* dialog = Talk(k_FollowUp);
    TypeAll();
    Frames(2);
    EXPECT_EQ("Not enough room.", m_Hud->m_ExplanationText);
    EXPECT_FALSE(follow->m_Completed);
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(3000)) << "the task's items stay";
    EXPECT_EQ(0, m_Stats.m_NbQuestCompleted);
    EXPECT_TRUE(dialog->IsCompleted()) << "the tip is shown once a page";

    // Taking away five of the filler item makes the room. A new window is needed because the old
    // page has already made its attempt.
    Backpack().RemoveItem(4200, 5, -1, false);
    Talk(k_FollowUp);
    TypeAll();
    Frames(2);
    EXPECT_TRUE(follow->m_Completed);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(8075));
    EXPECT_EQ(1, m_Stats.m_NbQuestCompleted);
}

TEST_F(DialogTest, ATalkOnlyVillagerSpeaksSevenPagesThenTheWindowCloses)
{
    c_NPC* talker = Villager(1, 5);
    talker->GenerateFace();
    // A negative value stands for a villager instead of a quest: ~1 is -2, the complement of
    // villager id 1, and the window turns it into quest id -1.
    c_Dialog* dialog = Talk(~1L);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->m_TalkOnly);
    EXPECT_EQ(-1, dialog->m_QuestID) << "villager 1 is quest -1, typed like any other";
    TypeAll();
    EXPECT_EQ(TextOf(dialog, "DialogText"), std::string(LocalizedText("quest_8_0")));
    EXPECT_TRUE(Visible(dialog, "arrownext"));
    // Seven texts, quest_8_0 to quest_8_6, need six steps between them; the seventh NextPage
    // closes the window.
    for (int page = 1; page <= 6; ++page)
    {
        m_SceneManager.NextPage();
        TypeAll();
    }
    EXPECT_EQ(TextOf(dialog, "DialogText"), std::string(LocalizedText("quest_8_6")));
    EXPECT_FALSE(Visible(dialog, "arrownext"));
    EXPECT_TRUE(Visible(dialog, "menuclose"));
    m_SceneManager.NextPage();
    Frames(1);
    EXPECT_EQ(nullptr, Screen<c_Dialog>("dialog"));
}

TEST_F(DialogTest, LanguageTwelveShowsTheWholeTextAtOnce)
{
    m_User.m_Language = 12;
    c_Dialog* dialog = Talk(k_SmallTalk);
    EXPECT_EQ("Nice weather.", TextOf(dialog, "DialogText"));
    Frames(1);
    EXPECT_TRUE(dialog->IsCompleted());
}

TEST_F(DialogTest, TheBoxGrowsWithTheLines)
{
    m_User.m_Language = 12;
    // Expected tops for 1 to 10 lines of text. Up to 3 lines share 125 and from 8 on they share
    // 24, matching the picture number, which is held between 3 and 8.
    const int k_Tops[] = {125, 125, 125, 110, 95, 80, 54, 24, 24, 24};
    float half = static_cast<float>(GetVisibleHeight() / 2);
    for (int lines = 1; lines <= 10; ++lines)
    {
        SCOPED_TRACE(lines);
        // 60 letters fill one line, so 300 make five: picture 5, top 95, and cadre_perso at 95 +
        // half - 25. The text itself stays at 150 + half.
        FindQuestByID(k_SmallTalk)->CreateString(std::string(60 * lines, 'w').c_str());
        c_Dialog* dialog = Talk(k_SmallTalk);
        int n = std::min(std::max(lines, 3), 8);
        EXPECT_EQ("menu_background_" + std::to_string(n), ImageOf(dialog, "menubackground_small"));
        EXPECT_EQ(k_Tops[lines - 1] + half - 25.0f, YOf(dialog, "cadre_perso"));
        EXPECT_EQ(k_Tops[lines - 1] + half - 20.0f, YOf(dialog, "arrownext"));
        EXPECT_EQ(150.0f + half, YOf(dialog, "DialogText"));
    }
}

// At height 1200 and scale 2 the text sits at 300 + 600 - 100 = 800. At height 1400 it sits at 300
// + 700 = 1000, without the raise.
TEST_F(DialogTest, AShortScreenMovesTheLayoutUpAHundredPixels)
{
    ScreenSize(1920, 1200);
    ASSERT_EQ(2, g_GlobalScalingInterface);
    c_Dialog* dialog = Talk(k_SmallTalk);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(2 * 150 + 600 - 100.0f, YOf(dialog, "DialogText"));
    EXPECT_EQ(2 * 125 + 600 - 100 - 2 * 25.0f, YOf(dialog, "cadre_perso"));
    // Read before the screen changes, because the next Talk replaces the window. The button then
    // moves by 200: 100 for half the extra height and 100 for the raise that falls away.
    float shortAccept = YOf(dialog, "menuAccept");
    ScreenSize(1920, 1400);
    c_Dialog* tall = Talk(k_SmallTalk);
    EXPECT_EQ(2 * 150 + 700.0f, YOf(tall, "DialogText"));
    EXPECT_EQ(100.0f + 100.0f, YOf(tall, "menuAccept") - shortAccept) << "half the height more, and not raised";
}

// Closing reports two tutorials, but the scene manager keeps one pending value. Finding 1 there,
// the id of the talk tutorial, shows that it was asked after the one with id 0.
TEST_F(DialogTest, ClosingReportsTheQuestCompletedTutorialThenTheTalkOne)
{
    c_TutorialList* completed = new c_TutorialList();
    completed->init(0, -1, 0, false, false, "tuto_quest_completed", "questcompleted", 0, 0, nullptr);
    c_TutorialList* talk = new c_TutorialList();
    talk->init(1, -1, 0, false, false, "tuto_first_talk", "talk", k_SmallTalk, 0, nullptr);
    m_Shell.m_TutorialList.push_back(completed);
    m_Shell.m_TutorialList.push_back(talk);
    Talk(k_SmallTalk);
    m_SceneManager.RemoveAllMenus();
    m_SceneManager.update(0.0f);
    eng::AutoreleasePool::drain();
    EXPECT_TRUE(m_SceneManager.m_CreatePending);
    EXPECT_STREQ("tutorial", m_SceneManager.m_MenuName);
    EXPECT_EQ(1, m_SceneManager.m_MenuValue) << "the talk tutorial is asked last";
}

TEST_F(DialogTest, AQuestThatIsGoneClosesTheWindowAndPaysNothing)
{
    // There is no quest 999 here. The second value is 2^32 + 12: cut to 32 bits it would be 12,
    // the follow-up, and would pay, so the full value has to be checked.
    for (long value : {999L, 4294967296L + k_FollowUp})
    {
        SCOPED_TRACE(value);
        Talk(value);
        Frames(2);
        EXPECT_EQ(nullptr, Screen<c_Dialog>("dialog"));
    }
    FindQuestByID(k_Named)->m_Next = 77;
    Talk(k_Named);
    m_SceneManager.NextPage();
    Frames(1);
    EXPECT_EQ(nullptr, Screen<c_Dialog>("dialog")) << "a next quest that is gone";
    EXPECT_EQ(0, m_Stats.m_NbQuestCompleted);
}
