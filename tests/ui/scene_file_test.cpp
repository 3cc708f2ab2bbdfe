/*
 * Builds the same scene file at several screen sizes and interface scales and checks the buttons,
 * texts and clipping windows that come out. Build boots the engine at the wanted size, hangs a new
 * screen under the shell and runs init, which reads the file. The tests then look elements up by
 * name and compare positions worked out by hand. A test that builds more than once has to remove
 * its screen and tear the shell down between rounds.
 */
#include <string>
#include <vector>

#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_file.h"
#include "ui_fixture.h"

namespace
{
// Returns the matches in list order. It is needed for tiled rows, whose copies share one name:
// FindButton gives back just the first.
std::vector<c_InterfaceTouch*> Named(const c_Interface& screen, const std::string& name)
{
    std::vector<c_InterfaceTouch*> found;
    for (c_InterfaceTouch* button : screen.m_ButtonList)
        if (button->getName() == name)
            found.push_back(button);
    return found;
}
}

class SceneFileTest : public UiTest
{
protected:
    c_Interface* Build(float width, float height, int scale)
    {
        Boot(width, height, scale);
        c_Interface* screen = new c_Interface("richscene");
        m_Shell->addChild(screen);
        // The shell took its own reference in addChild, so the creator's is dropped here and the
        // shell becomes the sole owner. Releasing before addChild would destroy the screen.
        screen->release();
        EXPECT_TRUE(screen->init(0, true));
        return screen;
    }
};

TEST_F(SceneFileTest, ButtonsArePlacedFromEachEdgeAtTheInterfaceScale)
{
    c_Interface* screen = Build(1920, 1080, 2);
    struct s_Case
    {
        const char* name;
        float x;
        float yDown;
        float anchorX;
        float anchorY;
    } cases[] = {
        {"left_top", 20, 40, 0, 1},
        {"right_bottom", 1900, 1040, 0, 1},
        {"centre", 980, 500, 0.5f, 0.5f},
        {"large", 960, 200, 0.5f, 1},
    };
    for (const s_Case& c : cases)
    {
        c_InterfaceTouch* button = screen->FindButton(c.name);
        ASSERT_NE(nullptr, button) << c.name;
        EXPECT_FLOAT_EQ(c.x, button->getPositionX()) << c.name;
        EXPECT_FLOAT_EQ(c.yDown, button->getPositionY()) << c.name;
        // getPositionY counts down from the top while getPosition().y counts up from the bottom:
        // 40 down is 1040 up on a 1080 screen.
        EXPECT_FLOAT_EQ(1080 - c.yDown, button->getPosition().y) << c.name;
        EXPECT_EQ(c.anchorX, button->getAnchorPoint().x) << c.name;
        EXPECT_EQ(c.anchorY, button->getAnchorPoint().y) << c.name;
        EXPECT_EQ(2.0f, button->getScaleY()) << c.name;
        EXPECT_EQ(3.0f, button->getGlobalZOrder()) << c.name;
    }
    c_InterfaceTouch* leftTop = screen->FindButton("left_top");
    EXPECT_STREQ("LoadMenu", leftTop->m_Action);
    EXPECT_EQ(3, leftTop->m_Parameter1);
    EXPECT_EQ(1, leftTop->m_Parameter2);
    EXPECT_STREQ("menubook", leftTop->m_ParameterString);
    // The left edge equals the x position because the anchor's x is 0.
    EXPECT_EQ(20.0f, leftTop->getBoundingBox().getMinX()) << "left edge 10 units in at scale 2";
    // Opacity is stored as a byte: 0.5 * 255 = 127.5 is cut to 127, which reads back as 0.498. The
    // half step added here makes up for the cut.
    EXPECT_FLOAT_EQ(0.5f, screen->FindButton("centre")->GetOpacity() + 0.5f / 255.0f);
    EXPECT_EQ(1.0f, leftTop->GetOpacity());
}

TEST_F(SceneFileTest, FlagsAreReadByPresenceExceptScrolling)
{
    c_Interface* screen = Build(1920, 1080, 2);
    // "fullwidthtiled" with the value "false" still tiles; "fullheight" of "no" still stretches.
    EXPECT_EQ(1920u / 32 + 1, Named(*screen, "strip").size());
    c_InterfaceTouch* banner = screen->FindButton("banner");
    // Stretching sets the scale to screen size over picture size; for this 100 by 40 picture that
    // is 19.2 across and 27 down.
    EXPECT_FLOAT_EQ(1920.0f / 100.0f, banner->getScaleX());
    EXPECT_FLOAT_EQ(1080.0f / 40.0f, banner->getScaleY());
    EXPECT_FALSE(screen->FindButton("drag_yes")->m_AllowScroll);
    EXPECT_TRUE(screen->FindButton("drag_true")->m_AllowScroll);
    EXPECT_EQ(nullptr, screen->FindButton("no_position")) << "an element without its position codes is skipped";
    EXPECT_EQ(nullptr, screen->FindButton("second_block")) << "only the first buttons element counts";
    EXPECT_EQ(nullptr, screen->FindButton("ignored"));
}

TEST_F(SceneFileTest, TiledRowsCoverTheVisibleWidth)
{
    struct s_Case
    {
        int scale;
        size_t copies;
        float step;
    } cases[] = {{1, 21, 64}, {2, 41, 32}};
    for (const s_Case& c : cases)
    {
        c_Interface* screen = Build(1280, 720, c.scale);
        std::vector<c_InterfaceTouch*> row = Named(*screen, "strip");
        ASSERT_EQ(c.copies, row.size()) << "scale " << c.scale;
        for (size_t k = 0; k < row.size(); ++k)
            EXPECT_FLOAT_EQ(c.step * k, row[k]->getPositionX()) << k;
        EXPECT_FLOAT_EQ(1280.0f, row.back()->getPositionX());
        EXPECT_EQ(row.front(), screen->FindButton("strip")) << "the copies share the first's name";
        // This drops the last reference to the screen, so the pointers in row are dead from here
        // on.
        screen->removeFromParent();
        // Called by hand so that the next round can boot afresh. The test framework calls it once
        // more after the test body, so it has to stand running twice in a row.
        TearDown();
    }
}

TEST_F(SceneFileTest, TextsTakeTheirColourAlignmentAndOrder)
{
    c_Interface* screen = Build(1280, 720, 2);
    c_InterfaceLabel* left = screen->FindLabel("text_left");
    ASSERT_NE(nullptr, left);
    EXPECT_EQ(eng::TextHAlignment::LEFT, left->getHorizontalAlignment());
    EXPECT_EQ(255, left->getColor().r);
    EXPECT_EQ(10, left->getColor().g);
    EXPECT_EQ(255, left->getOpacity());
    EXPECT_EQ("kvol_fonts/font_small.fnt", left->getBMFontFilePath());
    EXPECT_STRNE("", left->getString().c_str());
    c_InterfaceLabel* right = screen->FindLabel("text_right");
    EXPECT_EQ(eng::TextHAlignment::RIGHT, right->getHorizontalAlignment());
    EXPECT_EQ(128, right->getOpacity());
    EXPECT_FLOAT_EQ(1260.0f, right->getPositionX()) << "x code 1, x 10, 1280 wide at scale 2";
    EXPECT_FLOAT_EQ(200.0f, right->getDimensions().width);
    EXPECT_FLOAT_EQ(710.0f, right->getPositionY());
    c_InterfaceLabel* centre = screen->FindLabel("text_centre");
    EXPECT_EQ(eng::TextHAlignment::CENTER, centre->getHorizontalAlignment());
    EXPECT_EQ(0.5f, centre->getAnchorPoint().x);
    // Half of the 720 height, so this text sits at the middle of the screen.
    EXPECT_FLOAT_EQ(360.0f, centre->getPositionY());
    c_InterfaceLabel* other = screen->FindLabel("text_other");
    EXPECT_EQ(eng::TextHAlignment::LEFT, other->getHorizontalAlignment()) << "an unknown align is left";
    EXPECT_EQ(0, other->getOpacity()) << "a text without colorA is invisible";
    EXPECT_EQ(" ", screen->FindLabel("name_label")->getString()) << "a key without text shows a blank";
    EXPECT_FALSE(screen->FindLabel("tooltip_info")->isVisible()) << "tooltips start hidden, whatever the value";
    EXPECT_TRUE(screen->FindLabel("tooltip_info")->m_IsTooltip);
    EXPECT_FALSE(screen->FindLabel("Explanation")->isVisible());
    EXPECT_FALSE(screen->FindButton("Explanation_background")->isVisible());
    // A second label of a name is built but not registered; "texts" come after all of "buttons".
    EXPECT_EQ(left, screen->FindLabel("text_left"));
    ASSERT_FALSE(screen->m_LabelList.empty());
    EXPECT_EQ("late_text", screen->m_LabelList.back()->getName());
    EXPECT_EQ("text_left", screen->m_LabelList[screen->m_LabelList.size() - 2]->getName());
}

TEST_F(SceneFileTest, ClippersTakeTheStencilOfTheScreenSize)
{
    struct s_Case
    {
        float width;
        float height;
        int scale;
        const char* achievement;
        const char* backpack;
        const char* menucreation;
        const char* craft;
    } cases[] = {
        {960, 540, 1, "achievement_clipper_medium", "backpack_clipper", "menucreation_clipper", "craft_bottom_clipper"},
        {640, 360, 1, "achievement_clipper", "backpack_clipper_small", "menucreation_clipper_small",
         "craft_bottom_clipper_small"},
        {1920, 1080, 2, "achievement_clipper_medium", "backpack_clipper", "menucreation_clipper",
         "craft_bottom_clipper"},
        {1280, 720, 2, "achievement_clipper", "backpack_clipper_small", "menucreation_clipper_small",
         "craft_bottom_clipper_small"},
    };
    for (const s_Case& c : cases)
    {
        c_Interface* screen = Build(c.width, c.height, c.scale);
        const char* expected[] = {c.achievement, c.backpack, c.menucreation, c.craft};
        const char* names[] = {"achievement_clipper", "backpack_clipper", "menucreation_clipper",
                               "craft_bottom_clipper"};
        for (int i = 0; i < 4; ++i)
        {
            c_ClippingNode* window = screen->FindClipping(names[i]);
            ASSERT_NE(nullptr, window) << names[i];
            // getStencil hands back a plain node; the cast holds because the scene file's stencils
            // are built as c_Sprite, whose resource name is needed here.
            auto* stencil = static_cast<c_Sprite*>(window->getStencil());
            EXPECT_STREQ(expected[i], stencil->m_ResourceName) << c.width << "x" << c.height << " " << names[i];
            // The window's width is kept in screen pixels, so the unscaled picture width is
            // multiplied by the scale.
            EXPECT_FLOAT_EQ(stencil->getContentSize().width * c.scale, window->m_Width);
        }
        EXPECT_EQ(4u, screen->m_ClipperList.size());
        screen->removeFromParent();
        TearDown();
    }
    // The name rule of one window comes before the resource rule of the next.
    EXPECT_STREQ("menucreation_clipper",
                 scene_file::StencilPicture("backpack_clipper", "menucreation_clipper", 640, 360));
    // The name matches no window, so the resource decides. 900 by 700 still gets the small picture
    // although it is taller than the 540 that earned the full one, because it is narrower than
    // 960.
    EXPECT_STREQ("craft_bottom_clipper_small",
                 scene_file::StencilPicture("any", "craft_bottom_clipper", 900, 700));
}

TEST_F(SceneFileTest, WindowsPlaceTheirElementsUnscaledInsideThem)
{
    c_Interface* screen = Build(1920, 1080, 2);
    c_ClippingNode* window = screen->FindClipping("backpack_clipper");
    // Centre codes: x = S posx + W/2, y-down = S posy + H/2.
    EXPECT_FLOAT_EQ(760.0f, window->getPositionX());
    EXPECT_FLOAT_EQ(640.0f, window->getPositionY());
    EXPECT_EQ(2.0f, window->getScale());
    c_InterfaceTouch* inside = screen->FindButton("in_window");
    EXPECT_EQ(window, inside->getParent());
    // The window already carries the scale of 2 and passes it to its children; a child scaled as
    // well would be drawn four times its size.
    EXPECT_EQ(1.0f, inside->getScale());
    // The offsets repeat the window's origin in screen pixels, with y counted up from the bottom:
    // 1080 - 640 = 440.
    EXPECT_EQ(760, inside->m_ClipOffsetX);
    EXPECT_EQ(1080 - 640, inside->m_ClipOffsetY);
    c_InterfaceLabel* text = screen->FindLabel("in_window_text");
    EXPECT_EQ(window, text->getParent());
    EXPECT_FLOAT_EQ(-60.0f, text->getPosition().y) << "y runs down from the window's origin";
}

TEST_F(SceneFileTest, ResourcesAreRegisteredAndAMissingFileBuildsNothing)
{
    c_Interface* screen = Build(1920, 1080, 1);
    c_Resource* click = g_Resources->FindResourceByName("sound_menu_click");
    ASSERT_NE(nullptr, click);
    // Type 2 marks a sound and type 1 an image sheet.
    EXPECT_EQ(2u, click->m_Type);
    ASSERT_NE(nullptr, g_Resources->FindResourceByName("ui0"));
    EXPECT_EQ(1u, g_Resources->FindResourceByName("main0")->m_Type);
    EXPECT_EQ(eng::Size(1920, 1080), screen->getContentSize());

    // This screen lives on the stack and is not added to a parent, since a node that took and
    // dropped a reference could try to delete it.
    c_Interface missing("no_such_screen");
    // init reports success even without a file, so a caller can't tell a missing scene from its
    // result; the empty button list shows it.
    EXPECT_TRUE(missing.init(0, false));
    EXPECT_EQ(nullptr, missing.FindButton("left_top"));
    EXPECT_TRUE(missing.m_ButtonList.empty());
    std::string overlong(300, 'n');
    c_Interface refused(overlong.c_str());
    EXPECT_TRUE(refused.init(0, false)) << "a name too long for the path reads no file";
}
