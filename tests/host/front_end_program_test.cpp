// The front end driven from outside: the built host on a fresh save folder,
// taps and waits only, then the save database read back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/blob_packing.h"
#include "engine/image.h"
#include "program_run.h"
#include "save_reading.h"
#include "support/harness.h"

namespace
{
// The first test expects each of these tables to exist once a game is made, and to be empty once
// that game is deleted.
const char* const k_GameTables[] = {"Games", "Players", "Objects", "Monsters", "Maps", "NPCs", "Seeds"};

// Runs given the same folder continue from each other's save, which the tests use to see what
// lasts. No cloud folder or web server is passed here.
s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                          WriteScript(folder, script));
}

// The printed line of the element in a show-menu or show-scene listing, or "".
std::string ElementLine(const std::string& out, const std::string& kind, const std::string& name)
{
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
    {
        // The space after the name keeps Name1 from matching Name10, and the kind in front keeps a
        // button apart from a label of the same name. The first matching line wins, so a caller
        // with several listings in one output has to cut out the one it means.
        if (line.find(": " + std::string("  ") + kind + " " + name + " ") != std::string::npos)
            return line;
    }
    return "";
}

const char* const k_TitleWait = "wait 200\n";
}

// Two runs on one folder: the first makes a game through the menus and enters it, the second lists
// it, plays it and deletes it. The database is read after each run, so the checks cover what was
// stored as well as what was shown.
TEST(FrontEndProgram, AGameIsMadeEnteredAndDeletedByTaps)
{
    std::string folder = test_support::FreshWritableFolder("front-end-play");
    // A new account's first game opens the movement choice where its loading ends.
    s_ProgramRun made = Play(folder, std::string(k_TitleWait) +
                                         "tap play_background\nwait 2\ntap AcceptButton\nwait 2\n"
                                         "tap NewGameButton\nwait 2\ntap Small_Check\ntap CustomButton\nwait 2\n"
                                         "tap PlusMontains\ntap AcceptButton\nwait 2\nexpect-menu intro\n"
                                         "wait 2100\nexpect-scene game\nwait 60\nexpect-menu movementselection\n"
                                         "tap joystick\nwait 30\nkey back\nwait 60\nexpect-scene introscreen\n");
    ASSERT_EQ(0, made.status) << made.out;
    // The world is generated in its 22 steps and loaded in 16; the game itself
    // opens the movement choice once the loading is over.
    EXPECT_EQ(22, made.Count(" of 22 code_31")) << made.out;
    EXPECT_EQ(16, made.Count(" of 16 code_30"));
    // Steps are numbered from 0, so step 15 is the last of the 16. The movement choice must open
    // after it, and the generating steps must come before the loading ones.
    size_t loaded = made.At("game step 15 of 16 code_30");
    ASSERT_NE(std::string::npos, loaded);
    EXPECT_LT(made.At("of 22 code_31"), made.At("of 16 code_30"));
    EXPECT_LT(loaded, made.At("menu movementselection opened"));
    {
        // The block ends the life of this database object before the second run works on the same
        // folder.
        SaveDatabase db(folder);
        for (const char* table : k_GameTables)
            EXPECT_EQ(1, db.Number(std::string("SELECT count(*) FROM sqlite_master WHERE name='") + table + "'"))
                << table;
        ASSERT_EQ(1, db.Number("SELECT count(*) FROM Games"));
        std::string id = db.Text("SELECT id FROM Games");
        EXPECT_EQ(31u, id.size());
        // Small_Check gives the MapSize 0. The script taps no map type and no difficulty, so 2 and
        // 0 are the values the menu starts with, and a new game stands at level 1.
        EXPECT_EQ("Game 1|0|2|0|1", db.Text("SELECT name||'|'||MapSize||'|'||MapType||'|'||Difficulty||'|'||Level "
                                            "FROM Games"));
        EXPECT_EQ(1, db.Number("SELECT count(*) FROM Players WHERE GameID='" + id + "'"));
        // The value after a single tap on PlusMontains, which shows that the custom map's settings
        // reach the stored game.
        EXPECT_EQ("4", Attribute(db.Record("SELECT data FROM Games"), "MountainLevel"));
        std::string account = db.Record("SELECT data FROM UserData");
        EXPECT_EQ("2", Attribute(account, "Sexe"));
        EXPECT_EQ("Desktop Player", Attribute(account, "UserName"));
        EXPECT_EQ("1", Attribute(account, "FirstLaunch"));
        EXPECT_EQ("true", Attribute(account, "IntroCompleted"));
        // Follows from the tap on joystick in the movement choice.
        EXPECT_EQ("true", Attribute(account, "Use360Movement"));
    }

    s_ProgramRun deleted = Play(folder, std::string(k_TitleWait) +
                                            "tap continue_background\nwait 2\nshow-menu menumygames\n"
                                            "tap ButtonPlay1\nwait 90\nexpect-scene game\nkey back\nwait 60\n"
                                            "tap continue_background\nwait 2\ntap TrashCan1\nwait 2\n"
                                            "tap menuitemyes\nwait 2\nexpect-menu menumygames\nshow-menu menumygames\n");
    ASSERT_EQ(0, deleted.status) << deleted.out;
    EXPECT_EQ(16, deleted.Count(" of 16 code_30")) << "a stored game is only loaded";
    EXPECT_EQ(0, deleted.Count("code_31"));
    size_t listed = deleted.At("script line 4: show-menu menumygames");
    std::string before = deleted.out.substr(listed, deleted.At("script line 5:") - listed);
    EXPECT_NE("", ElementLine(before, "label", "Name1")) << before;
    EXPECT_NE(std::string::npos, ElementLine(before, "label", "Name1").find("text=\"Game 1\""));
    EXPECT_NE(std::string::npos, ElementLine(before, "label", "PlayTimeResult1").find("text=\"00:00\""));
    EXPECT_NE(std::string::npos, ElementLine(before, "label", "Level1").find("text=\"1\""));
    EXPECT_NE(std::string::npos, ElementLine(before, "button", "Size1").find("frame=mapsize0"));
    EXPECT_NE(std::string::npos, ElementLine(before, "button", "Screenshot1").find("frame=screenshot_mixed"));
    EXPECT_NE(std::string::npos, ElementLine(before, "button", "Difficulty1").find("frame=difficulty1"));
    // The same menu is listed twice in this run, and searching from the end picks the listing made
    // after the deletion.
    std::string after = deleted.out.substr(deleted.out.rfind("show-menu menumygames"));
    std::string empty = ElementLine(after, "label", "empty");
    // The line must exist before it is tested for " hidden": a missing element gives an empty
    // string, which would pass that test too.
    EXPECT_NE("", empty);
    EXPECT_EQ(std::string::npos, empty.find(" hidden")) << empty;
    SaveDatabase db(folder);
    // Deleting a game has to clear its rows from all seven tables, not only the one in Games.
    for (const char* table : k_GameTables)
        EXPECT_EQ(0, db.Number(std::string("SELECT count(*) FROM ") + table)) << table;
}

// The first run changes the settings and the language. The second touches none of them, so what it
// shows can only come from the save folder.
TEST(FrontEndProgram, SettingsAndTheLanguageLastFromOneRunToTheNext)
{
    std::string folder = test_support::FreshWritableFolder("front-end-settings");
    s_ProgramRun first = Play(folder, std::string(k_TitleWait) +
                                          "tap setting_background\nwait 2\ntap menusound\ntap menumusic\n"
                                          "tap menucaveinfo\ntap swapcontrol\ntap menuweather\nwait 2\n"
                                          "tap menu_language\nwait 2\ntap menutextitem2\ntap AcceptButton\nwait 3\n"
                                          "expect-menu mainmenu\nshow-menu mainmenu\n");
    ASSERT_EQ(0, first.status) << first.out;
    // The title picture has already changed in the run that picked the language, with no restart
    // needed.
    EXPECT_NE(std::string::npos, ElementLine(first.out, "button", "Title").find("frame=title_french"));

    s_ProgramRun second = Play(folder, std::string(k_TitleWait) +
                                           "show-menu mainmenu\ntap setting_background\nwait 2\n"
                                           "show-menu mainsettings\n");
    ASSERT_EQ(0, second.status) << second.out;
    EXPECT_NE(std::string::npos, ElementLine(second.out, "button", "Title").find("frame=title_french"));
    // Each toggle was tapped once in the first run, so these are the flipped states: sound, music
    // and weather went off, cave info and swapped controls went on.
    const char* toggles[][2] = {{"menusound", "toggle_off"}, {"menumusic", "toggle_off"},
                                {"menucaveinfo", "toggle_on"}, {"swapcontrol", "toggle_on"},
                                {"menuweather", "toggle_off"}};
    for (const auto& toggle : toggles)
        EXPECT_NE(std::string::npos, ElementLine(second.out, "button", toggle[0]).find(std::string("frame=") + toggle[1]))
            << toggle[0];
    // The stored values have to agree with the buttons above, for example ShowCaveElements "true"
    // with toggle_on for menucaveinfo. Language "2" matches the tap on menutextitem2.
    std::string account = SaveDatabase(folder).Record("SELECT data FROM UserData");
    EXPECT_EQ("2", Attribute(account, "Language"));
    EXPECT_EQ("false", Attribute(account, "SoundOn"));
    EXPECT_EQ("false", Attribute(account, "MusicOn"));
    EXPECT_EQ("true", Attribute(account, "ShowCaveElements"));
    EXPECT_EQ("true", Attribute(account, "ControlSwapped"));
    EXPECT_EQ("false", Attribute(account, "HasWeather"));
}

namespace
{
// Each screen and the elements its own code reads, which its scene file must have.
const std::map<std::string, std::vector<std::string>>& ScreenElements()
{
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid. Two tests walk this map, and a screen added here is both checked for its elements and
    // pictured. Numbered elements are represented by a few of their numbers, such as Name0 and
    // Name6.
    static const std::map<std::string, std::vector<std::string>> screens = {
        {"menunewgame",
         {"background_left", "background_right", "Small_Check", "Medium_Check", "Large_Check", "Mountain_Check",
          "Island_Check", "Mix_Check", "Normal_Check", "Hard_Check", "Challenge_Check", "WriteNameBackground",
          "menu_GameNameResult", "menu_Custom", "CustomButton", "CreateButton"}},
        {"menucustommap",
         {"PlusMontains", "MinusMontains", "ScaleMontains", "ScaleMarkerMontains", "text_mountain", "PlusForest",
          "MinusForest", "ScaleForest", "ScaleMarkerForest", "text_Forest", "PlusMonsters", "MinusMonsters",
          "ScaleMonsters", "ScaleMarkerMonsters", "text_Monsters", "PlusRivers", "MinusRivers", "ScaleRivers",
          "ScaleMarkerRivers", "text_Rivers", "PlusIslands", "MinusIslands", "ScaleIslands", "ScaleMarkerIslands",
          "text_Islands", "Hardcore", "DinoImage", "DinoImageCheckBox", "text_Dino", "DesertImage",
          "DesertImageCheckBox", "text_Desert", "SnowImage", "SnowImageCheckBox", "text_Snow",
          "RandomImageCheckBox", "text_Random", "Help Hardcore", "Help force", "seperationline", "text_Hardcore",
          "text_Force", "background_left", "background_right", "AcceptButton"}},
        {"charactercreation",
         {"ResultBody", "ResultBody2", "ResultHair", "ResultHair2", "ResultShirt", "ResultShirt2", "ResultPants",
          "ResultPants2", "HairType", "HairType2", "SkinColor", "ShirtColor", "PantsColor", "HairColor",
          "Woman_Check", "Male_Check", "WriteNameBackground", "menu_NicknameResult", "AcceptButton"}},
        {"movementselection", {"joystick", "movementpad"}},
        {"menumygames",
         {"Name0", "PlayTimeResult0", "Level0", "Box0", "ButtonPlay0", "Difficulty0", "Size0", "Screenshot0",
          "TrashCan0", "Clock0", "Seal0", "Name6", "PlayTimeResult6", "Level6", "Box6", "ButtonPlay6",
          "Difficulty6", "Size6", "Screenshot6", "TrashCan6", "Clock6", "Seal6", "empty", "Tip", "background_left",
          "background_right", "NewGameButton"}},
        {"popupwarningdeletegame", {"game_name", "menuitemyes", "menuitemno"}},
        {"languageselection",
         {"menutextitem0", "language_item0", "menutextitem6", "language_item6", "AcceptButton", "Up", "Down"}},
        {"mainsettings",
         {"menu_language", "menu_language_text", "menusound", "menu_sound_text", "menumusic", "menu_sound_music",
          "menucaveinfo", "menucaveinfoquestionmark", "menu_cave_info_text", "swapcontrol", "Swap_control_text",
          "menuweather", "menuweatherquestionmark", "Weather_text", "menucredit", "menu_credit", "menuprivacy",
          "menu_privacy", "menureleasenote", "menu_releasnotestext", "menu_character", "menu_character_text",
          "menuchangemovement", "menu_changemovement"}},
        {"gamesettings",
         {"menusound", "menuresetlocation", "reset_location", "QuestCompletedMark_tabs",
          "menu_exclamation_items_tabs", "menu_exclamation_craft_tabs", "menu_exclamation_treasure_tabs",
          "menu_exclamation_book_tabs"}},
        {"credits", {"menu_Credits", "menu_Game1", "menu_Game4", "menu_Title2", "menu_Title10", "menu_Text2",
                     "menu_Text58", "menuback"}},
        {"menufaq", {"menutextitem0", "menu_item0", "menutextitem6", "menu_item6"}},
        {"menufaqdetail", {"menu_Title", "Desciption"}},
        {"releasenotes", {"backgroundclipper"}},
        {"intro", {"image1", "image6", "intro_text1", "intro_text6"}},
        {"finalcutscene", {"finalcutscene1", "finalcutscene5"}},
        {"popupdiewatchmovie", {"menu_question1", "menu_question2", "number_diamond", "menuitem1", "menuitem2",
                                "menuitemno"}},
        {"popupdeleteitem", {"itemimage"}},
        {"popupconfirmteleport", {"menu_questionteleport", "teleporthome"}},
    };
    return screens;
}

// The popups of the generic classes that are only their scene file.
const char* const k_PlainPopups[] = {
    "popuphelpbackup", "popuphelphardcore", "popuphelpforce", "popuphelpbook", "popuphelpcreateonlinegame",
    "popupdeletelootchest", "helplocatetreasuremap", "popupwarningdatacorrupted", "popupwarningunabletosave",
    "popuplowdiskspace", "smarttransferexplanation", "popuprategame", "popupcontinuegame",
    "popupwarningdeletequest", "popupwarningremovehouse", "popuphelpcavedetail", "popuphelpweather",
    "popuphelpnoconnectionserver", "popuphelpinfernoscore", "popupchoosecavedetail"};
}

// One run prints all the scenes, and the output is then searched screen by screen. A missing
// element is reported with its screen's name and does not stop the search for the others.
TEST(FrontEndProgram, EveryScreensFileHoldsTheElementsItsCodeReads)
{
    std::string script;
    for (const auto& screen : ScreenElements())
        script += "show-scene " + screen.first + "\n";
    for (const char* popup : k_PlainPopups)
        script += "show-scene " + std::string(popup) + "\n";
    s_ProgramRun run = Play(test_support::FreshWritableFolder("front-end-scenes"), script);
    ASSERT_EQ(0, run.status) << run.out;
    for (const auto& screen : ScreenElements())
    {
        // The colon after the name matters: "scene menufaq: " cannot match the listing of
        // menufaqdetail.
        size_t start = run.At("scene " + screen.first + ": ");
        // A missing scene has to stop the test here, because substr throws when its start is npos.
        ASSERT_NE(std::string::npos, start) << screen.first;
        // The listing reaches to the echo of the next script line, so an element of a later screen
        // cannot stand in for one missing here.
        std::string listing = run.out.substr(start, run.out.find("script line", start) - start);
        for (const std::string& element : screen.second)
        {
            // The kind is not fixed by the table, so a button, a label or a window will do. The
            // spaces around the name demand the whole name, and names that contain a space, such
            // as "Help Hardcore", still work.
            bool found = listing.find("  button " + element + " ") != std::string::npos ||
                         listing.find("  label " + element + " ") != std::string::npos ||
                         listing.find("  window " + element + " ") != std::string::npos;
            EXPECT_TRUE(found) << screen.first << ": " << element;
        }
    }
    for (const char* popup : k_PlainPopups)
    {
        size_t start = run.At("scene " + std::string(popup) + ": ");
        ASSERT_NE(std::string::npos, start) << popup;
        EXPECT_EQ(std::string::npos, run.out.substr(start, 40).find(": 0 buttons")) << popup;
    }
}

// Opens the screens one after another in a single run, and for each prints its elements and writes
// a picture. The printed boxes then tell where in the picture to look for text.
TEST(FrontEndProgram, EveryScreenIsPicturedWithItsTexts)
{
    std::string folder = test_support::FreshWritableFolder("front-end-pictures");
    // The main menu comes first because it is already open after the title wait. It is also the
    // one screen the script does not open itself.
    std::vector<std::string> screens = {"mainmenu"};
    for (const auto& screen : ScreenElements())
    {
        // The item deletion closes at once without a picked item.
        if (screen.first != "popupdeleteitem")
            screens.push_back(screen.first);
    }
    screens.insert(screens.end(), std::begin(k_PlainPopups), std::end(k_PlainPopups));
    std::string script = k_TitleWait;
    for (const std::string& screen : screens)
    {
        if (screen != "mainmenu")
            script += "open-menu " + screen + " 0\n";
        // The cut-scenes' texts fade in first.
        if (screen == "intro" || screen == "finalcutscene")
            script += "wait 120\n";
        // The listing and the picture are taken in successive script lines with no wait between
        // them, so the printed boxes fit the pixels.
        script += "show-menu " + screen + "\nsnapshot " + folder + screen + ".png\n";
    }
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    for (const std::string& screen : screens)
    {
        std::string path = folder + screen + ".png";
        ASSERT_TRUE(run.Has("snapshot " + path + " 1280x720")) << screen;
        std::cout << "picture of " << screen << ": " << path << "\n";
        eng::Image picture;
        // The file is decoded again, so a picture that was announced in the trace but cannot be
        // read fails here.
        ASSERT_TRUE(picture.initWithImageFile(path)) << path;
        ASSERT_EQ(1280, picture.getWidth());
        ASSERT_EQ(720, picture.getHeight());
        // Some shown label with a text has ink in its box: pixels unlike the box's first one.
        size_t start = run.At("script line");
        // "menu " with the name and a colon finds the listing itself. The echoed command
        // "show-menu" has no colon after the name, and "menu menufaq: " does not match
        // menufaqdetail.
        start = run.out.find("menu " + screen + ": ", start);
        std::string listing = run.out.substr(start, run.out.find("snapshot " + path, start) - start);
        std::istringstream lines(listing);
        std::string line;
        bool inked = false;
        // Stops at the first label with ink, since one readable text is enough for a screen.
        while (!inked && std::getline(lines, line))
        {
            int x = 0, y = 0, w = 0, h = 0;
            // Labels that are hidden, empty, a single space or fully transparent draw nothing, so
            // they say nothing about whether text is rendered.
            size_t label = line.find("  label ");
            if (label == std::string::npos || line.find(" hidden") != std::string::npos ||
                line.find("text=\"\"") != std::string::npos || line.find("text=\" \"") != std::string::npos ||
                line.find("opacity=0.00") != std::string::npos)
                continue;
            size_t box = line.find(" x=");
            // A box that reaches outside the picture is skipped, so the pixel reads below stay
            // within it. For example, x=1200 with w=100 ends at 1300, beyond 1280.
            if (sscanf(line.c_str() + box, " x=%d y=%d w=%d h=%d", &x, &y, &w, &h) != 4 || x < 0 || y < 0 ||
                x + w > 1280 || y + h > 720 || w <= 0 || h <= 0)
                continue;
            // The listing counts y upwards from the bottom, the picture counts rows downwards from
            // the top: y=0 is row 719 and y=719 is row 0. The box's lower left pixel serves as the
            // background colour.
            eng::Color4B ground = picture.getPixel(x, 719 - y);
            // Any pixel unlike that first one counts as ink. A box of one even colour leaves inked
            // false, and the next label is tried.
            for (int py = y; py < y + h && !inked; py++)
                for (int px = x; px < x + w && !inked; px++)
                    inked = picture.getPixel(px, 719 - py) != ground;
        }
        EXPECT_TRUE(inked) << screen << " shows no text";
    }
}
