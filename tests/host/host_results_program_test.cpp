// The host and its tools as their users meet them: their help, bad inputs
// that each end with their message and exit status and leave the files given
// as they were, a seeded run repeated, and paths taken from the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "program_run.h"
#include "save_reading.h"
#include "support/harness.h"
#include "support/loopback_web_server.h"
#include "support/save_fixture.h"

namespace
{
namespace fs = std::filesystem;

// Every file under the folder with its bytes.
std::map<std::string, std::string> Files(const std::string& folder)
{
    // Keyed by path with the whole contents as value, so comparing two of these maps shows a file
    // added, removed or changed. Folders are not recorded: a new empty one goes unnoticed.
    std::map<std::string, std::string> files;
    std::error_code error;
    // Given the error code, the iterator starts at its end when the folder cannot be opened, and
    // the map comes back empty instead of an exception ending the test.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    {
        if (entry.is_regular_file())
            files[entry.path().string()] = test_support::ReadFile(entry.path().string());
    }
    return files;
}

// Makes the parent folders first, as an output stream does not create them; a file already there
// is replaced.
void Write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a program is started on it. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The content pack without the file.
void CopyContentWithout(const std::string& to, const std::string& left)
{
    // The removals below join `to` and `left` as plain strings, so `to` must end with a slash.
    fs::copy(test_support::ContentPack(), to, fs::copy_options::recursive);
    fs::remove(to + left);
    // The same name with a "c" at its end goes as well, as in tiles.plist and tiles.plistc. remove
    // returns false for a file that is not there and does not throw, so a pack that holds just one
    // of the two is fine.
    fs::remove(to + left + "c");
}

// The lines of what the game did (its loading, the avatar's steps and deeds,
// its arrivals and saves), each with its frame.
std::string GameLines(const std::string& out)
{
    // The frame number is part of the match, so two runs compare equal only if the same things
    // happened in the same frames. Lines of other kinds are dropped, such as the summary, whose
    // frame times differ between runs of the same seed.
    std::regex line("frame [0-9]+: (game step|player|arrived|transit|saved game|tip|pickup|hurt|work) [^\n]*");
    std::string lines;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        lines += it->str() + "\n";
    return lines;
}

std::string SavedGame(const s_ProgramRun& run)
{
    std::smatch found;
    // Takes the first save in the output and gives an empty string if there is none. Two runs that
    // saved nothing would therefore compare equal, so a caller has to check for empty first.
    return std::regex_search(run.out, found, std::regex("saved game ([A-Za-z0-9]+)")) ? found[1].str() : "";
}
}

// The lines sought keep their leading spaces and what follows the option's placeholder, so they
// match the help's own entries and not a passing mention of the option in another text.
TEST(HostResults, EachProgramsHelpListsItsOptionsAndTheHostsItsScriptCommands)
{
    const struct
    {
        const char* program;
        std::vector<std::string> lines;
    } programs[] = {
        {"hollowmere",
         {"  --cloud-dir DIR ", "  --seed N ", "  --server-NAME VALUE ", "  new-game SIZE TYPE ", "  tap-in MENU NAME ",
          "  enter-interior TEMPLATE W H X Y LEVEL [ARTIFACT [HEART]]\n", "  clock HOUR ", "  weather rain|clear "}},
        {"gen_world", {"usage: gen_world", "  --door-size WxH ", "  --sweep-interiors N ", "  --planned T:NAME"}},
        {"render_window", {"usage: render_window --save DIR", "  --cells N ", "  --game ID "}},
    };
    for (const auto& program : programs)
    {
        // The second argument is the working folder, left empty here, and the third is the program
        // to run, which is the host itself when it is not given.
        s_ProgramRun run = RunHostProgram("--help", "", program.program);
        EXPECT_EQ(0, run.status) << program.program << "\n" << run.out;
        for (const std::string& line : program.lines)
            EXPECT_TRUE(run.Has(line)) << program.program << ": " << line << "\n" << run.out;
    }
}

// A table of cases played by one loop: a case prepares its input and gives the arguments, then the
// loop compares status, message and the input folder's files before and after. A new case needs
// only a new row.
TEST(HostResults, BadInputsEndWithTheirMessageAndStatusAndLeaveTheFilesGivenAsTheyWere)
{
    const std::string pack = test_support::ContentPack();
    // Each case writes what it gives the program into `in` (left as it was)
    // and returns the arguments; a save folder the game may fill is in `out`.
    const struct
    {
        const char* name;
        // A plain function pointer, which a lambda converts to only if it captures nothing; that
        // is why the folders and the pack are handed in as parameters.
        std::string (*given)(const std::string& in, const std::string& out, const std::string& pack);
        std::string message;  // after the case's `in` folder, where it begins with '/'
        // 2 where the options or the script are refused as they are read, 1 where the files given
        // are unfit or a script step fails while it is played.
        int status;
        const char* program;
    } cases[] = {
        {"a save folder that is a file",
         [](const std::string& in, const std::string&, const std::string& pack) {
             // An ordinary file stands where the save folder should be. The message names it with
             // a slash at its end, because the host treats the path as a folder.
             Write(in + "file", "not a folder");
             return "--data " + pack + " --save " + in + "file --frames 200";
         },
         "/file/ is not a folder and cannot be made", 1, "hollowmere"},
        {"a save.db of other bytes",
         [](const std::string& in, const std::string&, const std::string& pack) {
             // An SQLite file begins with a fixed header text, which 6000 equal bytes cannot
             // contain, so the database cannot be opened. The folder is inside `in`, so the loop
             // also finds out if the host replaced the file or put another one beside it.
             Write(in + "save/save.db", std::string(6000, '\xA5'));
             // The script is written into the save folder itself, before the loop takes its first
             // look at the files, so it counts as one of the files given.
             return "--data " + pack + " --save " + in + "save --script " + WriteScript(in + "save/", "new-game 0 0\n");
         },
         "/save/save.db is not a database; it is left as it is", 1, "hollowmere"},
        {"an empty content folder",
         [](const std::string& in, const std::string& out, const std::string&) {
             fs::create_directories(in + "data");
             return "--data " + in + "data --save " + out;
         },
         "/data/ has no kvol_scenes/text.data", 1, "hollowmere"},
        {"a content folder without its tiles",
         [](const std::string& in, const std::string& out, const std::string&) {
             CopyContentWithout(in + "data/", "kvol_scenes/tiles.data");
             // The script asks for a new game, yet the expected message is about the content
             // folder: the missing file has to be named in place of any failure of the script.
             return "--data " + in + "data --save " + out + " --script " + WriteScript(in, "new-game 0 0\n");
         },
         "/data/ has no kvol_scenes/tiles.data", 1, "hollowmere"},
        // Files read only once a game loads or a screen opens: refused before
        // the first frame all the same.
        {"a content folder without its monsters and no game played",
         [](const std::string& in, const std::string& out, const std::string&) {
             CopyContentWithout(in + "data/", "kvol_scenes/monsters.data");
             // No script is given, so nothing asks for a game; the "frame 0" in the message shows
             // that the check did not wait for one.
             return "--data " + in + "data --save " + out + " --frames 200";
         },
         "frame 0: content missing kvol_scenes/monsters.data", 1, "hollowmere"},
        {"a content folder without a popup's scene",
         [](const std::string& in, const std::string& out, const std::string&) {
             CopyContentWithout(in + "data/", "kvol_scenes/popupdied.data");
             return "--data " + in + "data --save " + out + " --frames 200";
         },
         "frame 0: content missing kvol_scenes/popupdied.data", 1, "hollowmere"},
        {"a content folder without the sheets of the sex not picked",
         [](const std::string& in, const std::string& out, const std::string&) {
             CopyContentWithout(in + "data/", "kvol_res/girl_work.plist");
             return "--data " + in + "data --save " + out + " --frames 200";
         },
         "frame 0: content missing kvol_res/girl_work.plist", 1, "hollowmere"},
        {"a tap under a popup",
         [](const std::string& in, const std::string& out, const std::string& pack) {
             return "--data " + pack + " --save " + out + " --script " +
                    WriteScript(in, "wait 160\ntap setting_background\nwait 2\ntap menuweatherquestionmark\nwait 2\n"
                                    "tap menusound\n");
         },
         "script line 6 failed: \"menusound\" is covered by the screen popuphelpweather", 1, "hollowmere"},
        {"the clock without a game",
         [](const std::string& in, const std::string& out, const std::string& pack) {
             // "clock 3" is a valid line, so the script is accepted and the step fails when it is
             // played, with status 1. In the next case the hour itself is out of range, so the
             // script is refused with status 2.
             return "--data " + pack + " --save " + out + " --script " + WriteScript(in, "wait 160\nclock 3\n");
         },
         "script line 2 failed: no game is running", 1, "hollowmere"},
        {"an hour past the day",
         [](const std::string& in, const std::string& out, const std::string& pack) {
             // 24 is the first hour refused, as hours run from 0 to 23.
             return "--data " + pack + " --save " + out + " --script " + WriteScript(in, "clock 24\n");
         },
         "script line 1: clock wants an hour from 0 to 23, got \"24\"", 2, "hollowmere"},
        {"snow asked for",
         [](const std::string& in, const std::string& out, const std::string& pack) {
             return "--data " + pack + " --save " + out + " --script " + WriteScript(in, "weather snow\n");
         },
         "script line 1: weather wants rain or clear", 2, "hollowmere"},
        {"a seed that is no number",
         [](const std::string&, const std::string& out, const std::string&) { return "--save " + out + " --seed x"; },
         "--seed wants a number from 0, got \"x\"", 2, "hollowmere"},
        {"an unknown option",
         [](const std::string&, const std::string&, const std::string&) { return std::string("--sead 3"); },
         "unknown option \"--sead\" (--help lists them)", 2, "hollowmere"},
        {"a world size out of range",
         [](const std::string& in, const std::string&, const std::string&) { return "--out " + in + "world --size 7"; },
         "--size takes a number from 0 to 2", 2, "gen_world"},
        {"a last option without its value",
         [](const std::string& in, const std::string&, const std::string&) { return "--out " + in + "world --seed"; },
         "an option without its value (--seed)", 2, "gen_world"},
        {"no save folder to draw",
         [](const std::string&, const std::string&, const std::string&) { return std::string("--cells 8"); },
         "--save DIR is needed", 2, "render_window"},
        {"a column without its row",
         [](const std::string& in, const std::string&, const std::string&) { return "--save " + in + " --x 3"; },
         "--x and --y come together", 2, "render_window"},
    };
    std::string folder = test_support::FreshWritableFolder("host-results-bad");
    int number = 0;
    for (const auto& c : cases)
    {
        // A case has its own pair of folders, 0-in/ and 0-out/ for the first, so what one run
        // leaves behind cannot change the next. The number is raised in the second line, after
        // both have used it.
        std::string in = folder + std::to_string(number) + "-in/";
        std::string out = folder + std::to_string(number++) + "-out/";
        // Made before `given` is called, since some cases write straight into it or copy the
        // content pack below it. The `out` folder is not made here.
        fs::create_directories(in);
        std::string arguments = c.given(in, out, pack);
        // Has to stand after `given`, which writes the input, and before the run; otherwise the
        // case's own files would look like changes made by the program.
        std::map<std::string, std::string> before = Files(in);
        s_ProgramRun run = RunHostProgram(arguments, "", c.program);
        EXPECT_EQ(c.status, run.status) << c.name << "\n" << run.out;
        // Both `in` and such a message have a slash where they meet, so the one of `in` is cut
        // off. For the second case ".../1-in/" and "/save/save.db is not a database" become
        // ".../1-in/save/save.db is not a database".
        std::string message = c.message[0] == '/' ? in.substr(0, in.size() - 1) + c.message : c.message;
        EXPECT_TRUE(run.Has(message)) << c.name << ": " << message << "\n" << run.out;
        EXPECT_TRUE(before == Files(in)) << c.name;
        // A host run that ends with 1 must also say so in its summary. Runs refused with 2 are not
        // asked for that line.
        if (c.status == 1 && std::string(c.program) == "hollowmere")
        {
            EXPECT_TRUE(run.Has("result=failed")) << c.name << "\n" << run.out;
        }
    }
}

TEST(HostResults, TheWarningThatSaveDbCannotBeWrittenShowsAndTheSummaryNamesWhy)
{
    std::string folder = test_support::FreshWritableFolder("host-results-garbage");
    // The bad file lies directly in the save folder, so the host finds it at start-up with no game
    // asked for. The 200 frames give the menu and the warning over it time to open.
    Write(folder + "save.db", std::string(6000, '\x5A'));
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --frames 200");
    EXPECT_EQ(1, run.status) << run.out;
    // Over the title menu, which opens first.
    EXPECT_LT(run.At("menu mainmenu opened"), run.At("menu popupwarningunabletosave opened")) << run.out;
    // The summary gives the reason with the full path, so someone who reads only the last lines of
    // a run still learns which file stopped it.
    EXPECT_TRUE(run.Has("result=failed why=" + folder + "save.db is not a database; it is left as it is")) << run.out;
}

TEST(HostResults, ASeededRunIsRepeatedLineForLineAndItsGameIsEnteredWhereItWasLeft)
{
    // new-game first thing: it waits for the start-up.
    const std::string script = "new-game 0 0\ntap movementpad\nwait 20\n" + HeldKey("right", 60) +
                               "clock 23\nweather rain\nwait 2\nsave\nquit\n";
    // Three save folders, so that no run finds a game another one has saved; only the seed can
    // then make the outputs agree or differ.
    std::string first = test_support::FreshWritableFolder("host-results-seed-a");
    std::string second = test_support::FreshWritableFolder("host-results-seed-b");
    std::string other = test_support::FreshWritableFolder("host-results-seed-c");
    s_ProgramRun a = PlayScript(first, "--seed 7", script);
    s_ProgramRun b = PlayScript(second, "--seed 7", script);
    s_ProgramRun c = PlayScript(other, "--seed 8", script);
    ASSERT_EQ(0, a.status) << a.out;
    ASSERT_EQ(0, b.status) << b.out;
    ASSERT_EQ(0, c.status) << c.out;
    // Shows that the log has game lines at all: the comparison below would also hold for two empty
    // texts.
    EXPECT_TRUE(a.Has("player worldmap ")) << a.out;
    EXPECT_EQ(GameLines(a.out), GameLines(b.out));
    ASSERT_FALSE(SavedGame(a).empty()) << a.out;
    EXPECT_EQ(SavedGame(a), SavedGame(b));
    // Only the name of the saved game is compared with the run of the other seed. It shows that
    // the seed takes effect, as a host that ignored it could pass the two checks above.
    EXPECT_NE(SavedGame(a), SavedGame(c));
    EXPECT_TRUE(a.Has("clock 23 night") && a.Has("weather rain")) << a.out;
    {
        // The game's clock ran on from 23:00 for the frames up to the save.
        SaveDatabase db(first);
        // Time is stored in seconds of the day: 23:00 is 82800, so a value from 82800 up to 83399
        // passes. The block around this ends the reader's life before the next run opens the same
        // save folder.
        int time = std::stoi(Attribute(db.Record("SELECT data FROM Games"), "Time"));
        EXPECT_TRUE(time >= 23 * 3600 && time < 23 * 3600 + 600) << time;
    }

    // The next run enters it and tells where the player stands.
    s_ProgramRun again = PlayScript(first, "", "enter-game " + SavedGame(a) + "\nwait 80\nexpect-scene game\nquit\n");
    ASSERT_EQ(0, again.status) << again.out;
    SaveDatabase db(first);
    std::string player = db.Record("SELECT data FROM Players");
    // The spot is taken from the stored player row and sought in the log, where it must occur
    // exactly once. The " hp " after it closes the number, so a stored 12 does not match an
    // arrival at 120.
    EXPECT_EQ(1, again.Count("arrived worldmap at " + Attribute(player, "PlayerPosX") + "," +
                             Attribute(player, "PlayerPosY") + " hp "))
        << player << "\n" << again.out;
}

// The program is started in `folder`, and save, cloud and script are given as bare names. They can
// only be found or made there if the host resolves them against that folder.
TEST(HostResults, RelativePathsAreTakenFromTheWorkingFolder)
{
    // Its address goes to the host as --server-web, so the web requests of the backup screens are
    // answered on this machine. It is declared first and so outlives the run.
    test_support::LoopbackWebServer server;
    std::string folder = test_support::FreshWritableFolder("host-results-relative");
    // Made here because the fixture save is written into it. The cloud folder is not made, so the
    // host has to do that itself.
    fs::create_directories(folder + "save");
    ASSERT_TRUE(test_support::WriteFixtureSave(folder + "save/"));
    Write(folder + "script.txt", "wait 200\ntap continue_background\nwait 5\ntap CloudButton\nwait 5\n"
                                 "tap menuitemyes\nwait 5\ntap menuitemyes\nexpect-menu popupbackup\n"
                                 "tap BackupButton\nwait 60\n");
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() +
                                          " --save save --cloud-dir cloud --script script.txt --server-web " + server.Base(),
                                      folder);
    EXPECT_EQ(0, run.status) << run.out;
    // The host prints the resolved paths, so a name joined to some other folder shows here even if
    // the backup worked.
    EXPECT_TRUE(run.Has(" save=" + folder + "save ") && run.Has(" cloud=" + folder + "cloud")) << run.out;
    EXPECT_FALSE(run.Has("FailedSaveCloud")) << run.out;
    EXPECT_TRUE(fs::exists(folder + "cloud/cloud-HollowmereSaveGameMetaData")) << run.out;
    // A backup has two parts, the list of games and the game itself; either one alone would not be
    // a finished backup.
    EXPECT_TRUE(fs::exists(folder + "cloud/cloud-HollowmereSaveGame0")) << run.out;
}

TEST(HostResults, TheWindowDrawerNamesEachPictureTheSheetsLack)
{
    std::string folder = test_support::FreshWritableFolder("host-results-window");
    // The world is made with the complete pack; only the drawing below gets the one without the
    // tile sheet's list. A failure there is then about pictures and not about a badly made world.
    s_ProgramRun world = RunHostProgram("--data " + test_support::ContentPack() + " --out " + folder + "world --size 0 --seed 3",
                                        "", "gen_world");
    ASSERT_EQ(0, world.status) << world.out;
    CopyContentWithout(folder + "data/", "kvol_res/tiles.plist");
    s_ProgramRun run = RunHostProgram("--data " + folder + "data --save " + folder + "world --cells 8 --out " + folder +
                                          "window.png",
                                      "", "render_window");
    // Missing pictures do not fail the drawing: the tool ends with 0 and reports them in its
    // output.
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(run.Has("stat NoTexture=")) << run.out;
    // The check above also passes when nothing follows the equals sign. This one refuses a report
    // line that ends right after NoTexture or after its "=", so a picture has to be named.
    EXPECT_FALSE(std::regex_search(run.out, std::regex("stat NoTexture(\n|=\n)"))) << run.out;
}
