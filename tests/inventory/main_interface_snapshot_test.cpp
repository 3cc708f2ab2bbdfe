#include <cstdio>
#include <string>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "hud_fixture.h"

// The HUD drawn through the engine's render-to-texture, written as a PNG for a
// person to look at: hearts at 150 of 240, a torch on a dark map, bread on the
// food button and a potion under way.
class HudSnapshotTest : public HudTest,
                        public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void Dress()
    {
        // As the game scene leaves it after making the HUD.
        Button("Exclamation").setVisible(false);
        Map().m_Lit = false;
        Equipment().AddItem(4001, 2, -1, 10, true);
        Player().m_TorchTimeLeft = 120.0;
        Backpack().AddItem(3020, 4, -1, -1, false);
        Player().m_FoodItem = 3020;
        Backpack().AddItem(3010, 1, -1, -1, false);
        Player().m_HotBarItems[1] = 3010;
        Player().m_ActivePotion = 6000;
        Player().m_ActivePotionTimer = 300.0;
        Player().m_Hp = 150;
        m_Hud->UpdateHeart();
        m_Hud->SetMapButton();
        Update();
    }
};

TEST_P(HudSnapshotTest, TheHudDrawsItsPicturesOverTheMap)
{
    int width = GetParam().first;
    int height = GetParam().second;
    Start(width, height);
    Dress();
    eng::RenderTexture* picture = eng::RenderTexture::create(width, height);
    ASSERT_NE(nullptr, picture);
    picture->retain();
    picture->beginWithClear(0.18f, 0.36f, 0.16f, 1.0f);
    m_Hud->visit();
    picture->end();
    const eng::Image& image = picture->getImage();

    // The centre of heart 1 (y down from the top) is red, unlike the grass.
    c_InterfaceTouch& heart = Button("heart1");
    eng::Rect box = heart.getBoundingBox();
    int x = static_cast<int>(box.getMidX());
    int yFromTop = height - static_cast<int>(box.getMidY());
    eng::Color4B inside = image.getPixel(x, yFromTop);
    eng::Color4B grass = image.getPixel(width / 2, height / 2);
    EXPECT_GT(inside.r, 150) << x << "," << yFromTop;
    EXPECT_NE(grass.r, inside.r);
    EXPECT_EQ("halfheart" + std::string(width < 960 ? "_small" : ""), PictureOf("heart2"));

    std::string path = std::string(HM_BINARY_DIR) + "/hud_snapshot_" + std::to_string(width) + "x" +
                       std::to_string(height) + ".png";
    EXPECT_TRUE(image.saveToFile(path));
    printf("HUD snapshot: %s\n", path.c_str());
    picture->release();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudSnapshotTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(900, 540)));
