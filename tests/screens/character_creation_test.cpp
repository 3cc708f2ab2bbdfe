/*
 * Drives the character editor and the movement choice the way a player would and checks what ends
 * up in g_UserData. A test pushes a screen, changes its members or labels or clicks its items,
 * then reads back members, sprite names and requested screens. The editor takes its starting look
 * from g_UserData when it opens, so stored values have to be set before Open(). Nothing goes back
 * to the record until Accept() passes the name check.
 */
#include <string>

#include "app/localization.h"
#include "engine/sprite_frame_cache.h"
#include "records/user_data.h"
#include "screens/character_creation.h"
#include "screens/movement_selection.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

// The base SetUp() runs first, then Boot(), then the scene manager's init(), and only after that
// is g_UserData touched. Language 0 is the one whose name limits most tests here rely on.
class CharacterCreationTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
        g_UserData->m_Language = 0;
    }

    c_CharacterCreation* Open() { return Push<c_CharacterCreation>("charactercreation"); }

    // Writes straight into the result label, which is where ValidateName() and Accept() take the
    // name from, so no keyboard input is needed.
    void Name(c_CharacterCreation* editor, const std::string& name)
    {
        editor->FindLabel("menu_NicknameResult")->setString(name);
    }
};

TEST_F(CharacterCreationTest, StepsWrapAndThePreviewTurnsAndMirrors)
{
    c_CharacterCreation* editor = Open();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(2, editor->m_Sex) << "no character yet: a man to start";
    EXPECT_EQ(2, editor->m_Direction);
    // Four of the rows step over an edge and so fix the counts: hair colour 9 + 1 gives 0 (ten
    // values), body 0 - 1 gives 4 (five), hair 7 + 1 gives 0 (eight), pants colour 0 - 1 gives 5
    // (six). The shirt colour row is a plain step from 2 to 3.
    struct s_Case
    {
        int kind;
        int start;
        int step;
        int result;
    } cases[] = {{2, 9, 1, 0}, {0, 0, -1, 4}, {1, 7, 1, 0}, {4, 2, 1, 3}, {6, 0, -1, 5}};
    for (const s_Case& c : cases)
    {
        // Any kind not named here falls through to the pants colour, so a new row with another
        // kind needs its own branch.
        int* member = c.kind == 0   ? &editor->m_Body
                      : c.kind == 1 ? &editor->m_Hair
                      : c.kind == 2 ? &editor->m_HairColor
                      : c.kind == 4 ? &editor->m_ShirtColor
                                    : &editor->m_PantsColor;
        *member = c.start;
        editor->ChangeCaracteristic(c.kind, c.step);
        EXPECT_EQ(c.result, *member) << c.kind;
    }
    // The sprite names carry the values the loop left behind: body 4 and pants colour 5.
    EXPECT_STREQ("m_body_4_Arret_Devant", editor->FindButton("ResultBody")->m_ResourceName);
    EXPECT_STREQ("pants_color_5", editor->FindButton("PantsColor")->m_ResourceName);
    g_UserData->m_Shirt = 0;
    // For kind 7 the second argument acts as the sex wanted rather than a step: 1 gives the woman
    // here, and 2 brings back the man in the sheets test.
    editor->ChangeCaracteristic(7, 1);
    EXPECT_EQ(1, editor->m_Sex);
    EXPECT_STREQ("radio_button_full", editor->FindButton("Woman_Check")->m_ResourceName);
    EXPECT_STREQ("f_hair_0_0_Arret_Devant", editor->FindButton("HairType2")->m_ResourceName);

    // There are four directions, so four turns come back to 2 and a fifth gives 3.
    for (int turn = 0; turn < 4; turn++)
        editor->MenuItemClick(1);
    EXPECT_EQ(2, editor->m_Direction);
    editor->MenuItemClick(1);
    EXPECT_EQ(3, editor->m_Direction);
    EXPECT_STREQ("f_body_4_Arret_Droit", editor->FindButton("ResultBody")->m_ResourceName);
    EXPECT_FLOAT_EQ(-2.4f, editor->FindButton("ResultShirt2")->getScaleX()) << "facing left is right mirrored";
    // Four clicks on the other turn item also make a full circle and leave direction 3 in place.
    editor->MenuItemClick(0);
    editor->MenuItemClick(0);
    editor->MenuItemClick(0);
    editor->MenuItemClick(0);
    EXPECT_EQ(3, editor->m_Direction);
}

// Each half of a layer is a whole figure's picture, so the two stand at one
// place; apart, the preview shows the figure cut in two.
TEST_F(CharacterCreationTest, BothHalvesOfEachPreviewLayerStandAtOnePlace)
{
    c_CharacterCreation* editor = Open();
    ASSERT_NE(nullptr, editor);
    for (std::string layer : {"ResultBody", "ResultHair", "ResultShirt", "ResultPants"})
    {
        c_InterfaceTouch* top = editor->FindButton(layer.c_str());
        c_InterfaceTouch* bottom = editor->FindButton((layer + "2").c_str());
        // Stops before the positions are read, since a misspelt or absent layer would otherwise be
        // a null dereference.
        ASSERT_TRUE(top && bottom) << layer;
        EXPECT_EQ(top->getPositionX(), bottom->getPositionX()) << layer;
        EXPECT_EQ(top->getPositionY(), bottom->getPositionY()) << layer;
    }
}

TEST_F(CharacterCreationTest, StoredLookValuesOutsideTheirCountsStartAtZero)
{
    // The values must be in place before Open(). Body 9 lies above the range 0..4 and hair colour
    // -3 below zero, so both fall back to 0, while 5 is the highest pants colour and is kept.
    g_UserData->m_Body = 9;
    g_UserData->m_HairColor = -3;
    g_UserData->m_PantsColor = 5;
    c_CharacterCreation* editor = Open();
    EXPECT_EQ(0, editor->m_Body);
    EXPECT_EQ(0, editor->m_HairColor);
    EXPECT_EQ(5, editor->m_PantsColor);
}

TEST_F(CharacterCreationTest, NamesAreCountedInBytes)
{
    // Both sides of each limit are tried: language 0 takes 3 to 20 bytes, and language 8 still
    // takes 25 but not 26. The same editor serves all rows, so the language has to be read at each
    // check.
    struct s_Case
    {
        int language;
        size_t bytes;
        bool valid;
    } cases[] = {{0, 2, false}, {0, 3, true}, {0, 20, true}, {0, 21, false}, {8, 25, true}, {8, 26, false}};
    c_CharacterCreation* editor = Open();
    for (const s_Case& c : cases)
    {
        g_UserData->m_Language = c.language;
        Name(editor, std::string(c.bytes, 'n'));
        EXPECT_EQ(c.valid, editor->ValidateName()) << c.language << " " << c.bytes;
    }
    g_UserData->m_Language = 0;
    // Two bytes are one too few, so Accept() must store nothing: m_Sexe keeps its 0, the mark of
    // no character yet, and the explanation label gives the reason.
    Name(editor, "no");
    editor->Accept();
    EXPECT_EQ(0, g_UserData->m_Sexe);
    EXPECT_EQ(LocalizedText("code_40"), editor->FindLabel("Explanation")->getString());
}

TEST_F(CharacterCreationTest, TheFirstCharacterLoadsItsSheetsAndOpensTheSavedGames)
{
    c_CharacterCreation* editor = Open();
    Name(editor, "Aline");
    editor->ChangeCaracteristic(7, 1);
    editor->m_Hair = 3;
    editor->Accept();
    EXPECT_EQ(1, g_UserData->m_Sexe);
    EXPECT_STREQ("Aline", g_UserData->m_UserName);
    EXPECT_EQ(3, g_UserData->m_Hair);
    EXPECT_EQ(6, SheetsLoaded("girl"));
    EXPECT_EQ(0, SheetsLoaded("boy"));
    // The request is read before Frame() runs, and the next Accept() has to find it empty again.
    EXPECT_EQ("menumygames", Requested());
    Frame();

    // Later edits only close the editor; a change of sex swaps the sheets, the same sex touches none.
    editor = Open();
    EXPECT_EQ("Aline", editor->FindLabel("menu_NicknameResult")->getString());
    editor->Accept();
    EXPECT_EQ("", Requested());
    EXPECT_EQ(6, SheetsLoaded("girl"));
    Frame();
    editor = Open();
    // Both counts are checked after the swap from 1 to 2, because the old sheets have to go as the
    // new ones come in.
    editor->ChangeCaracteristic(7, 2);
    editor->Accept();
    EXPECT_EQ(0, SheetsLoaded("girl"));
    EXPECT_EQ(6, SheetsLoaded("boy"));
}

TEST_F(CharacterCreationTest, TheMovementChoiceIsStoredAndTheFirstLaunchEnds)
{
    // Only value 1 turns the joystick on. The row with 0 follows it, so the flag has to be cleared
    // and not merely left alone.
    struct s_Case
    {
        int value;
        bool joystick;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    ASSERT_EQ(0, g_UserData->m_FirstLaunch);
    for (const s_Case& c : cases)
    {
        c_MovementSelection* choice = Push<c_MovementSelection>("movementselection");
        ASSERT_NE(nullptr, choice);
        EXPECT_FLOAT_EQ(0.5f, choice->FindButton("joystick")->getScaleX());
        choice->MenuItemClick(c.value);
        EXPECT_EQ(c.joystick, g_UserData->m_Use360Movement) << c.value;
        EXPECT_EQ(1, g_UserData->m_FirstLaunch);
        // The click only asks for the closing; the screen is gone from the manager after the next
        // frame.
        Frame();
        EXPECT_EQ(nullptr, m_SceneManager.Find("movementselection"));
    }
}
