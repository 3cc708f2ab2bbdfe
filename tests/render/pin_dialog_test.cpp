/*
 * Drives the map pin dialog through its own handlers and compares the result with the pins held in
 * g_GamePlayerData. The dialog is opened with one number: 0 means the cell the player stands on,
 * anything else is x * 10000 + y. MenuItemClick(0) confirms and MenuItemInfo(0) deletes. Both only
 * request the closing of the screen, so a test that opens a second dialog first runs a Frame.
 */
#include "engine/edit_box.h"
#include "engine/utf8.h"
#include "game/game.h"
#include "map_screens_fixture.h"
#include "records/game_player_data.h"
#include "render/full_map.h"
#include "render/pop_up_add_pin.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "world/map.h"

using test_support::c_FixtureMap;

class PinDialogTest : public MapScreensTest
{
protected:
    void SetUp() override
    {
        MapScreensTest::SetUp();
        // The player stands on (40, 50), which is the cell that value 0 resolves to in the tests
        // below.
        LoadWorld(c_FixtureMap("worldmap", 168, 168, 0), 40, 50);
    }

    c_PopUpAddPin* OpenDialog(long value) { return Open<c_PopUpAddPin>("popupaddpin", value, true); }

    static std::string Label(c_PopUpAddPin* dialog) { return dialog->FindLabel("menu_PinTextResult")->getString(); }

    static float X(c_PopUpAddPin* dialog, const char* button) { return dialog->FindButton(button)->getPositionX(); }

    // Erases the box, types into it and confirms, as the player does.
    static void Type(c_PopUpAddPin* dialog, const std::string& text)
    {
        eng::EditBox* box = dialog->FindButton("WritePinBackground")->m_EditBox;
        box->setText("");
        box->openKeyboard();
        box->insertText(text);
        box->pressReturn();
    }

    static size_t Pins() { return g_GamePlayerData->m_MiniMapPins.size(); }
};

TEST_F(PinDialogTest, ANewPinGoesOnThePlayersCellWithTheChosenColour)
{
    g_Game->m_FullMapZoomLevel = 1;
    // The full map is opened first and stays under the dialog, so the test can see the confirmed
    // pin reach a map that is already open.
    c_FullMap* map = Open<c_FullMap>("fullmap");
    ASSERT_NE(nullptr, map);
    ASSERT_TRUE(map->m_PinSprites.empty());
    c_PopUpAddPin* dialog = OpenDialog(0);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(40, dialog->m_PinX);
    EXPECT_EQ(50, dialog->m_PinY);
    EXPECT_EQ("Tap to write a label", Label(dialog));
    EXPECT_EQ("New pin", dialog->FindLabel("Title")->getString());
    EXPECT_EQ(200, dialog->FindButton("WritePinBackground")->m_EditBox->getMaxLength());
    for (const char* name : {"menubackground", "pincolor4", "pinselected", "menuok", "Title", "text_cancel"})
        EXPECT_FLOAT_EQ(4.0f, dialog->FindElement(name)->getGlobalZOrder()) << name;
    // The marker shows the chosen colour by standing at the same x as its button; a new pin starts
    // on colour 0.
    EXPECT_FLOAT_EQ(X(dialog, "pincolor0"), X(dialog, "pinselected"));

    // The counter is read just before the confirmation, so only the saves made from here on count.
    unsigned saves = Saves();
    dialog->SetPinSelected(3);
    EXPECT_FLOAT_EQ(X(dialog, "pincolor3"), X(dialog, "pinselected"));
    // OK without typing: no label.
    dialog->MenuItemClick(0);
    ASSERT_EQ(1u, Pins());
    const s_MiniMapPin& pin = *g_GamePlayerData->m_MiniMapPins[0];
    EXPECT_EQ(40, pin.PosX);
    EXPECT_EQ(50, pin.PosY);
    EXPECT_EQ(3, pin.Color);
    // The prompt "Tap to write a label" is display text only and must not end up in the stored
    // pin.
    EXPECT_EQ("", pin.Text);
    EXPECT_EQ(saves + 1, Saves()) << "adding a pin saves the game";
    // The click asks for the screen to close but does not remove it yet.
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    EXPECT_EQ(1u, map->m_PinSprites.size()) << "the world view shows it at once";
    EXPECT_TRUE(map->m_PinLabels.empty());
}

TEST_F(PinDialogTest, AnExistingPinOpensWithItsColourAndLabel)
{
    AddPin(5, 0, 2, "corner");
    AddPin(7, 7, 9, "");
    // 50000 is 5 * 10000 + 0, the cell (5, 0) of the first pin; a y of 0 must survive the
    // decoding.
    c_PopUpAddPin* dialog = OpenDialog(50000);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(5, dialog->m_PinX);
    EXPECT_EQ(0, dialog->m_PinY);
    EXPECT_EQ(2, dialog->m_Color);
    EXPECT_EQ("Change this pin", dialog->FindLabel("Title")->getString());
    EXPECT_EQ("corner", Label(dialog));
    EXPECT_EQ("corner", dialog->FindButton("WritePinBackground")->m_EditBox->getText());
    EXPECT_FLOAT_EQ(X(dialog, "pincolor2"), X(dialog, "pinselected"));

    // A stored colour outside 0..4 selects the first colour's button.
    m_SceneManager.PopMenu(1);
    Frame();
    dialog = OpenDialog(70007);
    ASSERT_NE(nullptr, dialog);
    // The stored 9 is kept as it is; only the marker falls back to the first button.
    EXPECT_EQ(9, dialog->m_Color);
    EXPECT_FLOAT_EQ(X(dialog, "pincolor0"), X(dialog, "pinselected"));
    EXPECT_EQ("Tap to write a label", Label(dialog));
}

TEST_F(PinDialogTest, EditingKeepsOnePinOnTheCellAndDeleteRemovesIt)
{
    AddPin(40, 50, 1, "old");
    c_PopUpAddPin* dialog = OpenDialog(400050);
    ASSERT_NE(nullptr, dialog);
    dialog->SetPinSelected(4);
    // The two bytes C3 A9 form one accented letter. Angle brackets, ampersand and quotes must come
    // through unchanged, both on screen and in the record.
    Type(dialog, "Gu\xC3\xA9 <b>&\"x\"");
    EXPECT_EQ("Gu\xC3\xA9 <b>&\"x\"", Label(dialog));
    dialog->MenuItemClick(0);
    // Confirming on an occupied cell updates that cell's pin: the count stays 1 while colour and
    // text change.
    ASSERT_EQ(1u, Pins());
    EXPECT_EQ(4, g_GamePlayerData->m_MiniMapPins[0]->Color);
    EXPECT_EQ("Gu\xC3\xA9 <b>&\"x\"", g_GamePlayerData->m_MiniMapPins[0]->Text);

    // The player's cell holds that pin: a dialog opened as new deletes it.
    m_SceneManager.PopMenu(1);
    Frame();
    dialog = OpenDialog(0);
    dialog->MenuItemInfo(0);
    EXPECT_EQ(0u, Pins());
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    // Nothing left to delete: nothing changes.
    m_SceneManager.PopMenu(1);
    Frame();
    // The neighbour at x = 41 checks that deleting matches the exact cell and not the nearest pin.
    AddPin(41, 50, 1, "beside");
    dialog = OpenDialog(0);
    dialog->MenuItemInfo(0);
    EXPECT_EQ(1u, Pins());
}

TEST_F(PinDialogTest, AValueOffTheMapOnlyClosesTheDialog)
{
    // 214749 * 10000 + 5 is 2147490005, the second value below, which is above the largest 32-bit
    // int. A pin really is stored there, so a delete that skipped the check against the map would
    // remove it.
    AddPin(214749, 5, 1, "stored far off");
    // The map's cells run from 0 to 167, so 1680000 is the first column past the edge and 1690000
    // the one after it.
    for (long value : {-5L, 2147490005L, 1690000L, 1680000L})
    {
        SCOPED_TRACE(value);
        c_PopUpAddPin* dialog = OpenDialog(value);
        ASSERT_NE(nullptr, dialog);
        unsigned before = Saves();
        dialog->MenuItemClick(0);
        dialog->MenuItemInfo(0);
        EXPECT_EQ(1u, Pins());
        EXPECT_EQ(214749, g_GamePlayerData->m_MiniMapPins[0]->PosX);
        EXPECT_EQ(before, Saves()) << "nothing saved";
        EXPECT_TRUE(m_SceneManager.m_PopPending);
        // Lets the pending close happen before the next value opens its own dialog.
        Frame();
    }
}

TEST_F(PinDialogTest, TheLabelTakesAtMost200Letters)
{
    std::string typed;
    for (int i = 0; i < 250; ++i)
        typed += "\xC3\xA9";
    c_PopUpAddPin* dialog = OpenDialog(0);
    Type(dialog, typed);
    dialog->MenuItemClick(0);
    ASSERT_EQ(1u, Pins());
    const std::string& stored = g_GamePlayerData->m_MiniMapPins[0]->Text;
    EXPECT_EQ(200u, eng::CountUtf8Characters(stored));
    // 250 letters of two bytes are typed and 200 kept, hence 400 bytes. A limit counted in bytes
    // would have stored only 100 letters.
    EXPECT_EQ(400u, stored.size()) << "whole letters only";
}
