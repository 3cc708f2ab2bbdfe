// The quest list tab and the quest detail: which story quests are listed,
// the steps with the player's progress, the rewards of the following quest,
// and abandoning.
#include "app/display_scale.h"
#include "game/monster_list.h"
#include "screen_fixture.h"
#include "village/menu_quest.h"
#include "village/menu_quest_detail.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/village_screen.h"

// Story gives a villager a quest and its reward quest, List opens the list on an otherwise empty
// stack of menus, and Detail opens the page of one quest. List and Detail return what Screen
// finds, which is null once the menu has closed itself.
class QuestScreensTest : public VillageScreenTest
{
protected:
    // A villager with a story quest (id) and its reward quest (id + 1).
    c_Quest* Story(int villager, int id, bool started)
    {
        c_NPC* giver = Villager(villager, 0);
        giver->GenerateFace();
        c_Quest* story = Quest(id);
        // The two-text form of Init sets a name, without which a started quest is left out of the
        // list. The third value links the reward quest, and the detail reads its rewards from
        // there: 80 experience and 120 coins.
        story->Init("quest_2_0", "quest_name_1", id + 1, false, false);
        story->m_Started = started;
        c_Quest* reward = Quest(id + 1);
        reward->AddReward(80, 120, -1, 0);
        giver->AddQuest(id);
        giver->AddQuest(id + 1);
        return story;
    }
    c_MenuQuest* List()
    {
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        Open("menuquest", 0);
        return Screen<c_MenuQuest>("menuquest");
    }
    c_MenuQuestDetail* Detail(int quest)
    {
        Open("detailquest", quest);
        return Screen<c_MenuQuestDetail>("detailquest");
    }
};

TEST_F(QuestScreensTest, OnlyStartedNamedStoryQuestsAreListedGreenWhenReady)
{
    // Of the five quests, 20 is not started, 30 repeats and 40 has no name, so only 10 and 50
    // remain. Quest 10 asks for two of item 3000 while the backpack has none.
    Story(1, 10, true)->AddCondition(QuestCondition_OwnItem, 3000, 2, false, 0);
    Story(2, 20, false);
    Story(3, 30, true)->m_Repeat = true;
    c_Quest* plain = Quest(40);
    Villager(4, 0)->AddQuest(40);
    plain->m_Started = true;
    Story(5, 50, true);
    c_MenuQuest* list = List();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2, list->m_QuestCount);
    // The vector is indexed by row. Row 0 is empty and holds -1, so the first quest is in row 1,
    // matching menu_item1.
    EXPECT_EQ(std::vector<int>({-1, 10, 50}), list->m_RowQuests);
    EXPECT_EQ(village_screen::k_Brown, Label(list, "menu_item1")->getColor()) << "two branches are still missing";
    EXPECT_EQ(village_screen::k_Green, Label(list, "menu_item2")->getColor()) << "nothing asked: ready";
    EXPECT_TRUE(Visible(list, "QuestCompletedMark_tabs"));
    EXPECT_FALSE(Visible(list, "menumapitem1")) << "no position remembered yet";
    EXPECT_FALSE(Visible(list, "menutextitem3"));
    EXPECT_FALSE(Visible(list, "menutextitem0"));

    Backpack().AddItem(3000, 2, -1, -1, false);
    m_Game->m_NPCs[1]->m_OutsidePosX = 12;
    // The colours and the map button are worked out when the list is activated, so the new items
    // and the villager's position show only after this call.
    list->SetActive(true);
    EXPECT_EQ(village_screen::k_Green, Label(list, "menu_item1")->getColor());
    EXPECT_TRUE(Visible(list, "menumapitem1"));

    list->MenuItemClick(0);
    m_Input->m_Dragging[0] = true;
    list->MenuItemClick(1);
    // A frame is run so that a menu requested by either click would have been created and would
    // appear in the names.
    Frames(1);
    EXPECT_EQ(std::vector<std::string>({"menuquest"}), MenuNames()) << "row 0 and a drag open nothing";
    m_Input->m_Dragging[0] = false;
    list->MenuItemClick(2);
    // The request is readable in the scene manager at once, before an update creates the menu. Row
    // 2 leads to quest 50.
    EXPECT_STREQ("detailquest", m_SceneManager.m_MenuName);
    EXPECT_EQ(50, m_SceneManager.m_MenuValue);
    list->MenuItemInfo(1);
    EXPECT_STREQ("questmap", m_SceneManager.m_MenuName);
    EXPECT_EQ(10, m_SceneManager.m_MenuValue);
}

TEST_F(QuestScreensTest, StepsShowProgressIconsAndScales)
{
    c_Quest* story = Story(1, 10, true);
    // The last argument is stored progress. Kill steps show it, hence 2/5 below, while an item
    // step counts the backpack instead: 3 of 7, although its stored progress is 0.
    story->AddCondition(QuestCondition_OwnItem, 3000, 7, false, 0);
    story->AddCondition(QuestCondition_MonsterKilled, 1, 5, false, 2);
    story->AddCondition(QuestCondition_MonsterKilled, 3, 4, false, 0);
    story->AddCondition(QuestCondition_TalkTo, 2, 1, false, 0);
    story->AddCondition(QuestCondition_QuestCompleted, 99, 1, false, 0);
    Villager(2, 5)->GenerateFace();
    m_Game->m_Monsters[1]->m_Size = 64;
    // A size of -1 falls back to 32. Both expected monster scales equal 48 divided by the size: 48
    // / 64 = 0.75 and 48 / 32 = 1.5.
    m_Game->m_Monsters[3]->m_Size = -1;
    Backpack().AddItem(3000, 3, -1, -1, false);
    c_MenuQuestDetail* detail = Detail(10);
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ("3/7", TextOf(detail, "TextQuantity0"));
    EXPECT_EQ("icon_gather", ImageOf(detail, "IconStep0"));
    EXPECT_EQ("Gather", TextOf(detail, "TextStep0"));
    EXPECT_FLOAT_EQ(2.0f, Button(detail, "IconObject0")->getScale());
    EXPECT_EQ("2/5", TextOf(detail, "TextQuantity1"));
    EXPECT_EQ("icon_fight", ImageOf(detail, "IconStep1"));
    EXPECT_FLOAT_EQ(0.75f, Button(detail, "IconObject1")->getScale()) << "size 64";
    EXPECT_FLOAT_EQ(1.5f, Button(detail, "IconObject2")->getScale()) << "no size: 32";
    EXPECT_EQ("icon_talk", ImageOf(detail, "IconStep3"));
    EXPECT_EQ("Talk to them", TextOf(detail, "TextQuantity3"));
    EXPECT_FALSE(Visible(detail, "menuinfoitem3")) << "a talk has no info button";
    EXPECT_TRUE(Visible(detail, "IconObject3"));
    EXPECT_FALSE(Visible(detail, "IconStep4")) << "a quest-completed step shows nothing";
    EXPECT_FALSE(Visible(detail, "mapicon"));
    EXPECT_EQ("120", TextOf(detail, "reward_quantity_gold"));
    EXPECT_EQ("80", TextOf(detail, "reward_quantity_exp"));

    Backpack().AddItem(3000, 6, -1, -1, false);
    // The open page is popped and an update run before the quest is opened again, so the next page
    // is built with nine items in the backpack.
    m_SceneManager.PopMenu(1);
    m_SceneManager.update(0.0f);
    c_MenuQuestDetail* again = Detail(10);
    EXPECT_EQ("9/7", TextOf(again, "TextQuantity0")) << "the count is not capped";
    again->MenuItemInfo(1);
    EXPECT_STREQ("detailmonster", m_SceneManager.m_MenuName);
    EXPECT_EQ(1, m_SceneManager.m_MenuValue);
    again->MenuItemInfo(0);
    EXPECT_STREQ("detailitem", m_SceneManager.m_MenuName);
    EXPECT_EQ(3000, m_SceneManager.m_MenuValue);
    // The two valid calls above left a request behind. Clearing the flag makes sure that a pending
    // creation seen below can come only from the loop.
    m_SceneManager.m_CreatePending = false;
    for (int slot : {3, 4, 5, -1})
        again->MenuItemInfo(slot);
    EXPECT_FALSE(m_SceneManager.m_CreatePending) << "a talk, an empty step and slots outside do nothing";
}

TEST_F(QuestScreensTest, AnItemRewardShowsItsIconAndAmount)
{
    Story(1, 10, true);
    c_Quest* reward = FindQuestByID(11);
    // This item takes the place of the 120 coins given by Story, so the gold slot shows the amount
    // 15 and the item's own picture.
    reward->AddReward(0, 0, 9121, 15);
    c_MenuQuestDetail* detail = Detail(10);
    EXPECT_EQ("15", TextOf(detail, "reward_quantity_gold"));
    EXPECT_EQ("glow_crystal", ImageOf(detail, "reward_gold"));
}

TEST_F(QuestScreensTest, AbandoningCompletesTheQuestAndItsRewardClosesAllAndSaves)
{
    // The tables must exist before the quest is abandoned, as the last check reads the villagers
    // back from the database.
    SaveDatabase();
    Story(1, 10, true);
    // With the list open beneath the detail, the empty name list at the end proves that both menus
    // were closed, not just the top one.
    List();
    c_MenuQuestDetail* detail = Detail(10);
    ASSERT_NE(nullptr, detail);
    detail->DeleteQuest();
    Frames(1);
    EXPECT_TRUE(FindQuestByID(10)->m_Completed);
    EXPECT_TRUE(FindQuestByID(11)->m_Completed);
    EXPECT_TRUE(MenuNames().empty());
    EXPECT_NE(std::string::npos, StoredNPCs().find("<Quest id=\"11\"")) << "saved with the villagers";
}

TEST_F(QuestScreensTest, AQuestThatIsGoneClosesTheDetail)
{
    List();
    for (long value : {77L, 4294967296L + 10})
    {
        Detail(value);
        Frames(1);
        EXPECT_EQ(nullptr, Screen<c_MenuQuestDetail>("detailquest"));
    }
    // One report for each of the two openings.
    EXPECT_EQ(2, StatCount("CannotFindQuest"));
}

TEST_F(QuestScreensTest, TheListTakesTheDragAsItComes)
{
    ScreenSize(1920, 1080);
    ASSERT_EQ(2, g_GlobalScalingInterface);
    // Eight quests are one more than the seven rows can hold, so the list has something to scroll.
    for (int v = 1; v <= 8; ++v)
        Story(v, 10 * v, true);
    c_MenuQuest* list = List();
    float top = YOf(list, "menu_item2");
    list->InitiateScroll(-20);
    EXPECT_EQ(-20, list->m_ScrollOffset) << "not divided by the scale";
    // The offset counts unscaled units, while positions on screen are multiplied by the scale: -20
    // * 2 = -40.
    EXPECT_EQ(top - 40.0f, YOf(list, "menu_item2"));
    list->InitiateScroll(-30);
    EXPECT_EQ(0, list->m_FirstEntry);
    // The two drags add up to -50, which carries the list past one row. Quest 10 now fills row 0,
    // which is -1 in an unscrolled list, and quest 80 is still out of view.
    EXPECT_EQ(std::vector<int>({10, 20, 30, 40, 50, 60, 70}), list->m_RowQuests);
}
