// A villager's two sprite sets on its cell and its portrait, with pictures
// written for a person to look at.
#include <cstdio>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "engine/file_utils.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "village_fixture.h"
#include "world/map.h"
#include "world/tile.h"

class NPCVisualTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/npc.plist");
        m_Map = SmallMap("Zone1", 3, 3, true);
        m_Cell = m_Map->GetTile(1, 1);
        m_NPC = Villager(1, 0);
        m_NPC->m_Sexe = 2;
        m_NPC->m_Body = 3;
        m_NPC->m_ShirtColor = 4;
        m_NPC->m_PantsColor = 5;
        m_NPC->m_Hair = 7;
        m_NPC->m_HairColor = 9;
        m_NPC->m_Tile = m_Cell;
    }
    c_Sprite* Layer2() { return m_Map->CreateTileLayer2(1, 1, -1)->m_Sprite; }
    c_Map* m_Map = nullptr;
    c_Tile* m_Cell = nullptr;
    c_NPC* m_NPC = nullptr;
};

TEST_F(NPCVisualTest, EachFacingShowsItsStandingHalves)
{
    struct
    {
        int facing;
        const char* animation;
        float scaleX;
    } cases[] = {{0, "Arret_Arriere", 0.5f}, {1, "Arret_Droit", 0.5f}, {2, "Arret_Devant", 0.5f},
                 {3, "Arret_Droit", -0.5f}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.facing);
        m_NPC->m_Direction = (int16_t)c.facing;
        m_NPC->GenerateVisual();
        std::string a = c.animation;
        EXPECT_EQ("npc_m_body_3_" + a + "_bottom.png", m_NPC->m_LowerBody->getSpriteFrameName());
        EXPECT_EQ("npc_m_body_3_" + a + "_top.png", m_NPC->m_UpperBody->getSpriteFrameName());
        EXPECT_EQ("npc_m_shirt_0_4_" + a + "_top.png", m_NPC->m_UpperShirt->getSpriteFrameName());
        EXPECT_EQ("npc_m_pants_0_5_" + a + "_bottom.png", m_NPC->m_LowerPants->getSpriteFrameName());
        EXPECT_EQ("npc_m_hair_7_9_" + a + "_top.png", m_NPC->m_UpperHair->getSpriteFrameName());
        for (c_Sprite* s : {m_NPC->m_UpperBody, m_NPC->m_LowerBody, m_NPC->m_UpperShirt, m_NPC->m_LowerShirt,
                            m_NPC->m_UpperPants, m_NPC->m_LowerPants, m_NPC->m_UpperHair, m_NPC->m_LowerHair})
        {
            EXPECT_EQ(c.scaleX, s->getScaleX());
            EXPECT_EQ(0.5f, s->getScaleY());
            EXPECT_NE(nullptr, s->getSpriteFrame()) << "every look has its halves in the sheet";
        }
    }
    // A female villager takes the "f" art.
    m_NPC->m_Sexe = 1;
    m_NPC->GenerateVisual();
    EXPECT_EQ("npc_f_body_3_Arret_Droit_bottom.png", m_NPC->m_LowerBody->getSpriteFrameName());
}

TEST_F(NPCVisualTest, TheUpperHalvesStandOnTheSecondLayerAndTheLowerOnTheCell)
{
    for (int round = 0; round < 2; ++round)
    {
        m_NPC->GenerateVisual();
        m_NPC->AddChild(m_Cell);
    }
    // Built twice: exactly eight sprites, four on each node.
    c_Sprite* layer2 = Layer2();
    ASSERT_EQ(4u, layer2->getChildren().size());
    ASSERT_EQ(4u, m_Cell->m_Sprite->getChildren().size());
    EXPECT_EQ(m_NPC->m_UpperBody, layer2->getChildren()[0]);
    EXPECT_EQ(m_NPC->m_UpperHair, layer2->getChildren()[3]);
    EXPECT_EQ(m_NPC->m_LowerBody, m_Cell->m_Sprite->getChildren()[0]);
    EXPECT_EQ(m_NPC->m_LowerHair, m_Cell->m_Sprite->getChildren()[3]);
    EXPECT_EQ(0.2f, m_NPC->m_UpperShirt->getGlobalZOrder());
    EXPECT_EQ(0.0f, m_NPC->m_LowerShirt->getGlobalZOrder());
    EXPECT_EQ(m_Cell, m_NPC->m_Tile);
    // Lower halves at (16, 12) from the cell's top, upper at (0, -28) of the layer node.
    EXPECT_EQ(16.0f, m_NPC->m_LowerPants->getPosition().x);
    EXPECT_EQ(32.0f - 12.0f, m_NPC->m_LowerPants->getPosition().y);
    EXPECT_EQ(0.0f, m_NPC->m_UpperPants->getPosition().x);
    EXPECT_EQ(layer2->getContentSize().height + 28.0f, m_NPC->m_UpperPants->getPosition().y);
    EXPECT_EQ(eng::Vec2(0.5f, 0.5f), m_NPC->m_UpperPants->getAnchorPoint());
    // Streamed out and in again: the lower set follows the new base sprite.
    delete m_Cell->m_Sprite;
    m_Cell->m_Sprite = new c_Sprite();
    m_Cell->m_Sprite->setContentSize(eng::Size(32, 32));
    m_NPC->AddChild(m_Cell);
    EXPECT_EQ(4u, m_Cell->m_Sprite->getChildren().size());
    EXPECT_EQ(20.0f, m_NPC->m_LowerBody->getPosition().y);
}

TEST_F(NPCVisualTest, AVillagerOfAMapBeingLoadedDressesItsOwnMap)
{
    c_Map* house = SmallMap("Zone2", 3, 3, false);
    c_NPC* npc = Villager(2, 1);
    npc->m_Tile = house->GetTile(2, 0);
    npc->GenerateVisual();
    ASSERT_EQ(9u, house->m_Tiles2.size());
    EXPECT_NE(nullptr, house->m_Tiles2[2]);
    EXPECT_EQ(4u, house->m_Tiles2[2]->m_Sprite->getChildren().size());
    EXPECT_TRUE(m_Map->m_Tiles2.empty()) << "the current map got no second-layer cell";
    // The map goes first (a transit): the villager still owns its sprites.
    m_Maps.clear();
    delete house;
    npc->m_Tile = nullptr;
    EXPECT_EQ(nullptr, npc->m_UpperBody->getParent());
    npc->GenerateVisual();
    EXPECT_EQ(nullptr, npc->m_UpperBody->getParent());
}

namespace
{
int OpaqueIn(const eng::Image& image, int x0, int y0, int w, int h)
{
    int opaque = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            opaque += image.getPixel(x, y).a > 0;
    return opaque;
}
}

TEST_F(NPCVisualTest, PicturesOfTheFourFacingsAndThePortrait)
{
    std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    for (int facing = 0; facing < 4; ++facing)
    {
        m_NPC->m_Direction = (int16_t)facing;
        m_NPC->GenerateVisual();
        m_NPC->AddChild(m_Cell);
        eng::RenderTexture* picture = eng::RenderTexture::create(64, 96);
        // The cell at the bottom, 2x; its second-layer node where the upper
        // halves (28 units above the node) stand right on the lower ones.
        m_Cell->m_Sprite->setAnchorPoint(eng::Vec2(0, 0));
        m_Cell->m_Sprite->setScale(2.0f);
        m_Cell->m_Sprite->eng::Node::setPosition(eng::Vec2(0, 0));
        c_Sprite* layer2 = Layer2();
        layer2->setScale(2.0f);
        layer2->eng::Node::setPosition(eng::Vec2(32, 16));
        picture->begin();
        m_Cell->m_Sprite->visit();
        layer2->visit();
        picture->end();
        eng::Image* image = picture->newImage();
        char name[64];
        snprintf(name, sizeof(name), "villager_facing_%d.png", facing);
        ASSERT_TRUE(image->saveToFile(folder + name));
        printf("villager picture: %s%s\n", folder.c_str(), name);
        // Lower halves drawn over rows 40..71 from the top, upper halves over 8..39.
        EXPECT_GT(OpaqueIn(*image, 0, 40, 64, 32), 0) << name;
        EXPECT_GT(OpaqueIn(*image, 0, 8, 64, 32), 0) << name;
        EXPECT_EQ(0, image->getPixel(4, 90).a);
        image->release();
    }
    m_NPC->GenerateFace();
    ASSERT_NE(nullptr, m_NPC->m_FaceImage);
    ASSERT_NE(nullptr, m_NPC->m_FaceTexture);
    EXPECT_EQ(64, m_NPC->m_FaceImage->getWidth());
    EXPECT_EQ(32, m_NPC->m_FaceImage->getHeight());
    EXPECT_FALSE(m_NPC->m_FaceTexture->isAntiAliased());
    ASSERT_TRUE(m_NPC->m_FaceImage->saveToFile(folder + "villager_portrait.png"));
    printf("villager portrait: %svillager_portrait.png\n", folder.c_str());
    // The halves stand at y -24 from the picture's bottom: their top rows
    // show in the bottom eight rows of the left half, nothing on the right.
    EXPECT_GT(OpaqueIn(*m_NPC->m_FaceImage, 0, 24, 32, 8), 0);
    EXPECT_EQ(0, OpaqueIn(*m_NPC->m_FaceImage, 32, 0, 32, 32));
    // Drawn again: the old portrait goes, one reference is kept on the new one.
    m_NPC->GenerateFace();
    EXPECT_EQ(1u, m_NPC->m_FaceTexture->getReferenceCount());
}
