// Each village screen drawn through the engine's render-to-texture and
// written as a PNG for a person to look at (the paths are printed).
#include <cstdio>
#include <string>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "screen_fixture.h"
#include "village/npc.h"
#include "village/quest.h"

// Builds one small village (a quest giver, a seller and a stocked player) and takes pictures of
// its screens. Each test opens menus through the scene manager, runs frames where a screen needs
// them, and calls Picture, which draws the open menus into a 1280 x 720 canvas and saves it. The
// one check on content is coarse: the centre must differ in colour from a corner, so how a screen
// looks is left to the person.
class ScreenPicturesTest : public VillageScreenTest
{
protected:
    void SetUp() override
    {
        VillageScreenTest::SetUp();
        for (auto& entry : m_Game->m_Objects)
            m_Player.m_ObjectsFound[entry.first] = true;
        Backpack().AddItem(9101, 2, -1, -1, false);
        Backpack().AddItem(3002, 5, -1, -1, false);
        Backpack().m_Coin = 140;
        m_User.m_Diamonds = 20;
        c_NPC* giver = Villager(1, 0);
        giver->GenerateFace();
        c_Quest* story = Quest(10);
        story->Init("quest_2_0", "quest_name_1", 11, false, false);
        story->m_Started = true;
        story->AddCondition(QuestCondition_OwnItem, 3000, 2, false, 0);
        story->AddCondition(QuestCondition_MonsterKilled, 1, 3, false, 1);
        story->CreateString("Could you bring me two branches and chase the slimes away?");
        Quest(11)->AddReward(10, 25, -1, 0);
        giver->AddQuest(10);
        giver->AddQuest(11);
        c_NPC* seller = Villager(2, 1);
        seller->GenerateFace();
        // A row is item, price and amount, and an amount of -1 is unlimited stock. The popup
        // picture uses the second row, 4000 at 25 with 12 left.
        seller->m_Shop = {{3000, 2, -1}, {4000, 25, 12}, {9121, 160, 3}, {8800, 10, 1}};
    }

    // The screens over a dark ground; the middle of the picture is drawn over.
    void Picture(const std::string& name)
    {
        eng::RenderTexture* canvas = eng::RenderTexture::create(1280, 720);
        ASSERT_NE(nullptr, canvas);
        // Held until the release at the end; the checks in between are EXPECTs, so a failed one
        // still reaches it.
        canvas->retain();
        canvas->beginWithClear(0.1f, 0.2f, 0.1f, 1.0f);
        m_SceneManager.visit();
        canvas->end();
        const eng::Image& image = canvas->getImage();
        eng::Color4B ground = image.getPixel(2, 2);
        eng::Color4B middle = image.getPixel(640, 360);
        EXPECT_FALSE(ground.r == middle.r && ground.g == middle.g && ground.b == middle.b) << name;
        std::string path = std::string(HM_BINARY_DIR) + "/village_" + name + ".png";
        EXPECT_TRUE(image.saveToFile(path));
        printf("village screen: %s\n", path.c_str());
        canvas->release();
    }
};

TEST_F(ScreenPicturesTest, TheCraftingPair)
{
    Open("menucreation", 22, "detailcreation");
    Picture("crafting");
}

TEST_F(ScreenPicturesTest, TheDialogue)
{
    Open("dialog", 10);
    // 400 frames of 1/32 s give the dialogue 12.5 s before the picture.
    Frames(400);
    Picture("dialog");
}

TEST_F(ScreenPicturesTest, TheShopAndItsPopup)
{
    Open("menunpcshop", 2);
    Picture("shop");
    Screen<c_Menu>("menunpcshop")->MenuItemClick(2);
    Frames(1);
    Picture("buyquantity");
}

TEST_F(ScreenPicturesTest, TheQuestListAndDetail)
{
    Open("menuquest", 0);
    Picture("questlist");
    Open("detailquest", 10);
    Picture("questdetail");
}
