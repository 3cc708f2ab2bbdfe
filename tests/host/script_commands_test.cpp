/*
 * Checks the script commands first as table and parser alone, then as run on a headless game at
 * its title screen. RunScript parses a text and runs it on the harness's one session, so in the
 * second test a script finds the menus that earlier ones left open. What a command reports is
 * looked up among the harness's told lines, and a refusal is judged by its error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image.h"
#include "host/host_script.h"
#include "host/script_player.h"
#include "support/harness.h"

namespace
{
using Kind = host::s_ScriptCommand::Kind;

// Runs the script's lines on the harness's session; false at the first failure.
bool RunScript(test_support::Headless& engine, const std::string& script, std::string& error)
{
    std::vector<host::s_ScriptCommand> commands;
    // The whole script is parsed before its first command runs, so a line the parser refuses
    // leaves the session untouched.
    if (!host::ParseScript(script, commands, error))
        return false;
    for (const host::s_ScriptCommand& command : commands)
    {
        bool quit = false;
        if (!host::RunCommand(engine.session(), command, quit, error))
            return false;
    }
    return true;
}

// Gives the first told line that begins with the text, or an empty string when none does. A check
// for part of such a line then fails by itself, since nothing is found in an empty string.
std::string Told(const test_support::Headless& engine, const std::string& start)
{
    for (const std::string& line : engine.told())
    {
        if (line.find(start) == 0)
            return line;
    }
    return "";
}

test_support::s_HeadlessOptions Game()
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    return options;
}
}

TEST(ScriptCommands, EveryWordHasOneRowAndTheMenuCommandsReadTheirArguments)
{
    // From kind to row to word and back to a row: comparing pointers, not contents, means both
    // lookups must land on the same row.
    for (Kind kind : {Kind::Wait, Kind::Tap, Kind::TapIn, Kind::HoldIn, Kind::ShowMenu, Kind::OpenMenu, Kind::Snapshot, Kind::Quit})
    {
        const host::s_CommandSpec* spec = host::FindCommand(kind);
        ASSERT_NE(nullptr, spec);
        EXPECT_EQ(spec, host::FindCommand(spec->word));
    }
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::ParseScript("open-menu releasenotes 1\nopen-menu menubook -1 menuachievement\n"
                                  "show-menu mainmenu\nsnapshot out/title.png\n",
                                  commands, error))
        << error;
    EXPECT_EQ(1, commands[0].value);
    // The third argument may be left out and then reads as empty.
    EXPECT_EQ("", commands[0].second);
    EXPECT_EQ(-1, commands[1].value);
    EXPECT_EQ("menuachievement", commands[1].second);
    EXPECT_EQ("mainmenu", commands[2].text);
    EXPECT_EQ("out/title.png", commands[3].text);

    const char* bad[][2] = {
        {"open-menu credits\n", "open-menu takes a name, a value"},
        {"open-menu credits x\n", "open-menu wants a whole number value, got \"x\""},
        {"open-menu a 1 b c\n", "open-menu takes a name, a value"},
        {"show-menu\n", "show-menu takes 1 argument"},
        {"snapshot a b\n", "snapshot takes 1 argument"},
    };
    for (const auto& c : bad)
    {
        commands.clear();
        EXPECT_FALSE(host::ParseScript(c[0], commands, error)) << c[0];
        EXPECT_NE(std::string::npos, error.find(c[1])) << error;
    }
}

TEST(ScriptCommands, OpenMenuShowMenuAndSnapshotOnTheTitleScreen)
{
    test_support::Headless engine("script-commands", Game());
    ASSERT_TRUE(engine.booted());
    std::string error;
    ASSERT_TRUE(RunScript(engine, "wait 160\nexpect-menu mainmenu\n", error)) << error;

    // Only open menus can be shown; only registered names can be opened.
    EXPECT_FALSE(RunScript(engine, "show-menu credits\n", error));
    EXPECT_NE(std::string::npos, error.find("open menus: mainmenu")) << error;
    EXPECT_FALSE(RunScript(engine, "open-menu nosuchmenu 0\n", error));
    EXPECT_NE(std::string::npos, error.find("no menu is called \"nosuchmenu\"")) << error;

    ASSERT_TRUE(RunScript(engine, "show-menu mainmenu\n", error)) << error;
    // show-menu tells a line for the menu and lines for its elements, indented by two spaces. Told
    // matches from the start of a line, so those spaces belong to the searched text.
    EXPECT_NE("", Told(engine, "menu mainmenu: "));
    // Hidden elements and present pictures show as the menu stands.
    EXPECT_NE(std::string::npos, Told(engine, "  button continue_background ").find(" hidden frame=button_continue"));
    EXPECT_NE(std::string::npos, Told(engine, "  label game_version ").find("text=\"Version: "));

    ASSERT_TRUE(RunScript(engine, "open-menu popupwarningunabletosave 0\nexpect-menu popupwarningunabletosave\n", error))
        << error;
    std::string folder = test_support::FreshWritableFolder("script-snapshot");
    ASSERT_TRUE(RunScript(engine, "snapshot " + folder + "popup.png\n", error)) << error;
    EXPECT_EQ("snapshot " + folder + "popup.png 1280x720", Told(engine, "snapshot "));
    eng::Image picture;
    // Reading the file back checks the picture itself; the told line is only what the command says
    // of it.
    ASSERT_TRUE(picture.initWithImageFile(folder + "popup.png"));
    EXPECT_EQ(1280, picture.getWidth());
    EXPECT_EQ(720, picture.getHeight());
    EXPECT_FALSE(RunScript(engine, "snapshot /nonexistent-folder/x.png\n", error));
    EXPECT_NE(std::string::npos, error.find("cannot write")) << error;
}
