/*
 * Checks which screen method each touch word of the title menus calls, and how the touch ends. The
 * screens are replaced by subclasses whose handlers only record their name and arguments, so a
 * test opens one, sends a word through Hold or Release, and compares the returned ending with the
 * text in Calls(). Words sent by Hold also read the finger from g_Input, which must be set
 * beforehand. The record grows with each call, so loops clear it between cases.
 */
#include "online/pop_up_backup.h"
#include "online/pop_up_backup_restore.h"
#include "online/pop_up_restore_backup.h"
#include "screens/character_creation.h"
#include "screens/custom_game_menu.h"
#include "screens/menu_my_games.h"
#include "screens/new_game_menu.h"
#include "screens/pop_up_delete_game.h"
#include "words_fixture.h"

namespace
{
std::string Number(int value) { return std::to_string(value); }

// Steps are recorded with a colon and sliders with an @ and the finger's x, so the text tells
// which way a level was changed. The handlers don't reach the real menu, so its levels stay as
// they were.
class c_CustomWorld : public c_CustomGameMenu
{
public:
    using c_CustomGameMenu::c_CustomGameMenu;
    void Accept() override { Called("Accept"); }
    void AddMountains(int step) override { Called("AddMountains:" + Number(step)); }
    void AddForests(int step) override { Called("AddForests:" + Number(step)); }
    void AddMonsters(int step) override { Called("AddMonsters:" + Number(step)); }
    void AddRivers(int step) override { Called("AddRivers:" + Number(step)); }
    void AddIslands(int step) override { Called("AddIslands:" + Number(step)); }
    void ChangeMountainLevel(int x) override { Called("Mountains@" + Number(x)); }
    void ChangeForestLevel(int x) override { Called("Forests@" + Number(x)); }
    void ChangeMonsterLevel(int x) override { Called("Monsters@" + Number(x)); }
    void ChangeRiverLevel(int x) override { Called("Rivers@" + Number(x)); }
    void ChangeIslandLevel(int x) override { Called("Islands@" + Number(x)); }
    void SetHardcore() override { Called("Hardcore"); }
    void SetForceDino() override { Called("Dino"); }
    void SetForceSnow() override { Called("Snow"); }
    void SetForceDesert() override { Called("Desert"); }
    void SetForceRandom() override { Called("Random"); }
};

// Only Accept is replaced. The choices of size, type and difficulty run the real code, which the
// custom world's tests and the last test depend on.
class c_NewGame : public c_NewGameMenu
{
public:
    using c_NewGameMenu::c_NewGameMenu;
    void Accept() override { Called("CreateGame"); }
};

class c_Creation : public c_CharacterCreation
{
public:
    using c_CharacterCreation::c_CharacterCreation;
    void Accept() override { Called("AcceptCharacter"); }
    void Random() override { Called("RandomCharacter"); }
    // Both arguments are recorded, so swapped ones would show: 4 and -1 give "Look:4,-1".
    void ChangeCaracteristic(int which, int step) override { Called("Look:" + Number(which) + "," + Number(step)); }
};

class c_Games : public c_MenuMyGames
{
public:
    using c_MenuMyGames::c_MenuMyGames;
    void TryNewGame() override { Called("TryNewGame"); }
};

class c_Delete : public c_PopUpDeleteGame
{
public:
    using c_PopUpDeleteGame::c_PopUpDeleteGame;
    void DeleteGame() override { Called("DeleteGame"); }
};

// Recorded under the words' own names, to be told apart from the Backup and RestoreBackup of the
// two popups below.
class c_Chooser : public c_PopUpBackupRestore
{
public:
    using c_PopUpBackupRestore::c_PopUpBackupRestore;
    void TryToBackup() override { Called("TryToBackup"); }
    void TryRestoreBackup() override { Called("TryRestoreBackup"); }
};

class c_Saver : public c_PopUpBackup
{
public:
    using c_PopUpBackup::c_PopUpBackup;
    void Backup() override { Called("Backup"); }
};

class c_Restorer : public c_PopUpRestoreBackup
{
public:
    using c_PopUpRestoreBackup::c_PopUpRestoreBackup;
    void RestoreBackup() override { Called("RestoreBackup"); }
};
}

class TitleWordsTest : public WordsTest
{
protected:
    // A new-game menu of that world type under the custom world menu.
    c_CustomWorld* OpenCustomWorld(int worldType)
    {
        // The new-game menu has to be open first, since the custom menu takes the world type from
        // it. A negative type leaves it out, and then nothing is disabled.
        if (worldType >= 0)
            Open<c_NewGame>("menunewgame")->ChangeGameType(worldType);
        m_Custom = Open<c_CustomWorld>("menucustommap");
        return m_Custom;
    }

    // Sets the first finger only: where it went down, where it is now, and the x that a slider
    // passes on.
    void Finger(int startY, int y, int x)
    {
        g_Input->m_StartY[0] = startY;
        g_Input->m_TouchY[0] = y;
        g_Input->m_TouchX[0] = x;
    }

    // The menu opened last. The scene manager holds it, so the pointer is of no use once the menus
    // are removed.
    c_CustomWorld* m_Custom = nullptr;
};

TEST_F(TitleWordsTest, TheWorldTypeDisablesTheRiverOrTheIslandControls)
{
    struct s_Case
    {
        // Type 0 has no islands, type 1 no rivers and type 2 both; -1 stands for no new-game menu
        // at all.
        int worldType;
        bool rivers;
        bool islands;
    } cases[] = {{-1, true, true}, {0, true, false}, {1, false, true}, {2, true, true}};
    for (const s_Case& c : cases)
    {
        m_SceneManager.RemoveAllMenus();
        // A frame of no length lets the removal take effect before the next menus are opened.
        m_SceneManager.update(0.0f);
        Calls().clear();
        OpenCustomWorld(c.worldType);
        Finger(300, 300, 420);
        e_TouchEnding river = c.rivers ? e_TouchEnding::Reset : e_TouchEnding::Refused;
        e_TouchEnding island = c.islands ? e_TouchEnding::Reset : e_TouchEnding::Refused;
        e_TouchEnding riverStep = c.rivers ? e_TouchEnding::Click : e_TouchEnding::Refused;
        e_TouchEnding islandStep = c.islands ? e_TouchEnding::Click : e_TouchEnding::Refused;
        EXPECT_EQ(river, Hold("ChangeRiversLevel")) << c.worldType;
        EXPECT_EQ(island, Hold("ChangeIslandsLevel")) << c.worldType;
        EXPECT_EQ(riverStep, Release("AddRivers", 1)) << c.worldType;
        EXPECT_EQ(islandStep, Release("AddIslands", -1)) << c.worldType;
        EXPECT_EQ(riverStep, Release("ChangeForceDino")) << "the dinosaurs go with the rivers, type " << c.worldType;
        // Built in the order the words are sent above. A refused word adds nothing, so a handler
        // called in spite of the refusal would break the comparison.
        std::string expected = std::string(c.rivers ? "Rivers@420;" : "") + (c.islands ? "Islands@420;" : "") +
                               (c.rivers ? "AddRivers:1;" : "") + (c.islands ? "AddIslands:-1;" : "") +
                               (c.rivers ? "Dino;" : "");
        EXPECT_EQ(expected, Calls()) << c.worldType;
    }
}

TEST_F(TitleWordsTest, ATrackFollowsTheFingerOnlyNearItsLine)
{
    OpenCustomWorld(2);
    g_GlobalScalingInterface = 2;
    struct s_Case
    {
        // How far the finger has strayed up or down from where it started. At an interface scale
        // of 2 the slider follows up to 110 either way, the limit included.
        int drift;
        bool follows;
    } cases[] = {{0, true}, {110, true}, {-110, true}, {111, false}, {-111, false}};
    for (const s_Case& c : cases)
    {
        Calls().clear();
        Finger(400, 400 + c.drift, 500);
        EXPECT_EQ(c.follows ? e_TouchEnding::Reset : e_TouchEnding::Refused, Hold("ChangeMountainsLevel"))
            << c.drift;
        EXPECT_EQ(c.follows ? "Mountains@500;" : "", Calls()) << c.drift;
    }
}

TEST_F(TitleWordsTest, AMarkerHoldsTheTouchAndMovesOnlyWithSidewaysDragging)
{
    c_CustomWorld* menu = OpenCustomWorld(2);
    // The marker is added by hand, because the word compares the button holding the touch with a
    // real one of this name.
    menu->CreateButton(nullptr, "ScaleMarkerForest", "SetForestsLevel", "", 0, 0, 0, 3, 0, 0, nullptr, nullptr, 0,
                       false, false, false, false);
    c_InterfaceTouch* marker = menu->FindButton("ScaleMarkerForest");
    ASSERT_NE(nullptr, marker);
    Finger(300, 300, 640);
    // With no button holding the touch the marker can't claim it, so the word is refused whatever
    // the finger does.
    c_Interface::m_LastTouchItem = nullptr;
    EXPECT_EQ(e_TouchEnding::Refused, Hold("SetForestsLevel")) << "another button took the touch";
    c_Interface::m_LastTouchItem = marker;
    // The marker moves only when the finger is dragging and has a sideways change. A change of 5
    // without dragging merely keeps the touch. When it moves, it goes to the finger's x, 640, and
    // not by the change of -3.
    struct s_Case
    {
        bool dragging;
        int deltaX;
        e_TouchEnding ending;
        bool moves;
    } cases[] = {{false, 0, e_TouchEnding::Kept, false},
                 {false, 5, e_TouchEnding::Kept, false},
                 {true, 0, e_TouchEnding::Kept, false},
                 {true, -3, e_TouchEnding::Reset, true}};
    for (const s_Case& c : cases)
    {
        Calls().clear();
        g_Input->m_Dragging[0] = c.dragging;
        g_Input->m_DeltaX[0] = c.deltaX;
        EXPECT_EQ(c.ending, Hold("SetForestsLevel")) << c.dragging << " " << c.deltaX;
        EXPECT_EQ(c.moves ? "Forests@640;" : "", Calls()) << c.dragging << " " << c.deltaX;
    }
    // Both are shared by all the screens, and the marker goes away with its menu, so neither may
    // carry over into the next test.
    c_Interface::m_LastTouchItem = nullptr;
    g_Input->m_Dragging[0] = false;
}

TEST_F(TitleWordsTest, HardcoreRefusesTheMonsterStepperButNotItsSlider)
{
    OpenCustomWorld(2);
    m_Shell->SetHardcore(1);
    Finger(300, 300, 700);
    EXPECT_EQ(e_TouchEnding::Refused, Release("AddMonsters", 1));
    EXPECT_EQ(e_TouchEnding::Reset, Hold("ChangeMonstersLevel"));
    // Switched off with the same menu still open: the word reads the mode at each release, not
    // when the menu was made.
    m_Shell->SetHardcore(0);
    EXPECT_EQ(e_TouchEnding::Click, Release("AddMonsters", 1));
    // The refused step left no trace; only the slider and the later step are recorded.
    EXPECT_EQ("Monsters@700;AddMonsters:1;", Calls());
}

TEST_F(TitleWordsTest, ReleaseWordsCallTheirScreenAndSomeRefuseWhileDragged)
{
    struct s_Case
    {
        const char* word;
        int p1, p2;
        const char* call;
        // The three words that lead to an Accept end in Reset, the others here in Click.
        e_TouchEnding ending;
        // False means that the ending of a dragged release is not checked, not that it must
        // succeed.
        bool refusedWhileDragged;
    } cases[] = {
        {"CreateNewGame", 0, 0, "CreateGame", e_TouchEnding::Reset, false},
        {"AcceptAdvanceSettings", 0, 0, "Accept", e_TouchEnding::Reset, true},
        {"AddMountains", -1, 0, "AddMountains:-1", e_TouchEnding::Click, true},
        {"AddForests", 1, 0, "AddForests:1", e_TouchEnding::Click, true},
        {"ChangeHardcoreMode", 0, 0, "Hardcore", e_TouchEnding::Click, true},
        {"ChangeForceSnow", 0, 0, "Snow", e_TouchEnding::Click, true},
        {"ChangeForceDesert", 0, 0, "Desert", e_TouchEnding::Click, true},
        {"ChangeForceRandom", 0, 0, "Random", e_TouchEnding::Click, true},
        {"AcceptCharacter", 0, 0, "AcceptCharacter", e_TouchEnding::Reset, false},
        {"RandomCharacter", 0, 0, "RandomCharacter", e_TouchEnding::Click, false},
        {"ChangeCaracteristic", 4, -1, "Look:4,-1", e_TouchEnding::Click, false},
        {"TryNewGame", 0, 0, "TryNewGame", e_TouchEnding::Click, true},
        {"DeleteGame", 0, 0, "DeleteGame", e_TouchEnding::Click, false},
        {"TryToBackup", 0, 0, "TryToBackup", e_TouchEnding::Click, true},
        {"TryRestoreBackup", 0, 0, "TryRestoreBackup", e_TouchEnding::Click, true},
        {"Backup", 0, 0, "Backup", e_TouchEnding::Click, false},
        {"RestoreBackup", 0, 0, "RestoreBackup", e_TouchEnding::Click, false},
    };
    // Each word acts on the topmost screen of its class (the chooser by name).
    auto openFor = [this](const std::string& word) {
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        // Exact words come before the searches: "Backup" and "RestoreBackup" have popups of their
        // own, and only the two Try words may fall through to the chooser. "ChangeCaracteristic"
        // is spelled without an h, so the search for "Character" misses it and it is named
        // separately.
        if (word == "CreateNewGame")
            Open<c_NewGame>("menunewgame");
        else if (word.find("Character") != std::string::npos || word == "ChangeCaracteristic")
            Open<c_Creation>("charactercreation");
        else if (word == "TryNewGame")
            Open<c_Games>("menumygames");
        else if (word == "DeleteGame")
            Open<c_Delete>("popupwarningdeletegame");
        else if (word == "Backup")
            Open<c_Saver>("popupbackup");
        else if (word == "RestoreBackup")
            Open<c_Restorer>("popuprestorebackup");
        else if (word.find("Backup") != std::string::npos)
        {
            Open<c_Chooser>("popupbackuprestore");
            // Another popup lies on top, so the chooser's words must find it by name and not take
            // the topmost screen.
            Open<c_Saver>("popupbackup");
        }
        else
            OpenCustomWorld(-1);
    };
    for (const s_Case& c : cases)
    {
        openFor(c.word);
        Calls().clear();
        // The dragged release comes first, on the same screen, so a refusal must also leave the
        // word usable for the plain release after it.
        m_Touch.dragged = true;
        e_TouchEnding dragged = Release(c.word, c.p1, c.p2);
        m_Touch.dragged = false;
        if (c.refusedWhileDragged)
        {
            EXPECT_EQ(e_TouchEnding::Refused, dragged) << c.word;
            EXPECT_EQ("", Calls()) << c.word;
        }
        // Words that allow dragging may have recorded a call already, and exactly one is expected
        // below.
        Calls().clear();
        EXPECT_EQ(c.ending, Release(c.word, c.p1, c.p2)) << c.word;
        EXPECT_EQ(std::string(c.call) + ";", Calls()) << c.word;
    }
}

TEST_F(TitleWordsTest, TheNewGameChoicesAreKeptByTheMenu)
{
    c_NewGame* menu = Open<c_NewGame>("menunewgame");
    EXPECT_EQ(1, menu->m_WorldSize);
    EXPECT_EQ(2, menu->m_WorldType);
    // The values sent for size and type differ from the defaults checked above, 2 against 1 and 0
    // against 2, so a word that did nothing would be noticed.
    EXPECT_EQ(e_TouchEnding::Click, Release("ChangeGameSize", 2));
    EXPECT_EQ(e_TouchEnding::Click, Release("ChangeGameDifficulty", 1));
    EXPECT_EQ(e_TouchEnding::Click, Release("ChangeGameType", 0));
    EXPECT_EQ(2, menu->m_WorldSize);
    EXPECT_EQ(1, menu->m_Difficulty);
    EXPECT_EQ(0, menu->m_WorldType);
}
