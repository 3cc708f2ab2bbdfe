// Interiors from outside: the built host makes a new world, enters an
// interior of each generated Type and comes back by its way back, goes down
// the final chain by its stairs and up again, takes a real cave door, and a
// second run continues inside the interior the first one ended in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "program_run.h"
#include "save_reading.h"
#include "support/harness.h"

namespace
{
s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                          WriteScript(folder, script));
}

struct s_Visit
{
    const char* door;  // enter-interior's arguments
    const char* arrival;
};

// From the world and back, one of each Type the generators build.
const s_Visit k_Visits[] = {
    {"1 40 40 20 35 1", "at 20,35"},         // cave
    {"10 30 30 15 20 1", "at 15,20"},        // tipi
    {"11 30 30 15 24 2", "at 15,24"},        // house
    {"12 40 30 20 26 1", "at 20,26"},        // merchant house
    {"13 37 95 18 89 5", "at 18,89"},        // desert tower
    {"15 19 24 9 21 4", "at 9,21"},          // tower floor
    {"17 30 30 15 26 1", "at 15,26"},        // predefined
    {"18 18 71 3 65 3", "at 3,65"},          // castle basement
    {"22 19 24 9 20 8", "at 9,20"},          // final boss room
    {"23 60 30 30 26 2", "at 30,26"},        // castle
};

// The numbers that follow each `before` in the text.
std::vector<std::string> Numbers(const std::string& text, const std::string& before)
{
    std::vector<std::string> found;
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1))
    {
        size_t from = at + before.size();
        found.push_back(text.substr(from, text.find('"', from) - from));
    }
    return found;
}

// The next "arrived" line after `from` names a zone and ends with the arrival.
size_t Arrival(const s_ProgramRun& run, size_t from, const std::string& what)
{
    size_t at = run.out.find("arrived " + what, from);
    return at;
}
}

TEST(InteriorsProgram, EachTypeIsEnteredAndLeftAndTheFinalChainWalkedDownAndUp)
{
    std::string folder = test_support::FreshWritableFolder("interiors-program");
    std::string script = "wait 200\nnew-game 1 2\nexpect-scene game\n";
    for (const s_Visit& visit : k_Visits)
        script += std::string("enter-interior ") + visit.door + "\nwait 40\nenter-door 0\nwait 40\n";
    // Final desert, its stairs to the final labyrinth, and back up to the world.
    script += "enter-interior 150010 37 95 18 89 10 8008\nwait 40\nenter-door 1\nwait 40\n"
              "enter-door 0\nwait 40\nenter-door 0\nwait 40\n";
    // The inferno tower's lobby and its "Tower" twice, made anew each time.
    script += "enter-interior 300000 30 30 15 26 1\nwait 40\nenter-door 1\nwait 40\nenter-door 0\nwait 40\n"
              "enter-door 1\nwait 40\nenter-door 0\nwait 40\nenter-door 0\nwait 40\n";
    // A real door of the world: its first stored transition.
    script += "enter-door 0\nwait 40\nenter-door 0\nwait 40\n";
    // The final basement, down its stairs to the boss room and up again; the run ends in the basement.
    script += "enter-interior 150030 18 71 3 65 10 8008\nwait 40\nenter-door 1\nwait 40\nenter-door 0\nwait 40\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave")) << run.out;
    EXPECT_FALSE(run.Has("MapUnknownTileTemplate=-3")) << run.out;

    size_t at = 0;
    for (const s_Visit& visit : k_Visits)
    {
        size_t door = run.out.find(std::string("door Zone"), at);
        ASSERT_NE(std::string::npos, door) << visit.door << run.out;
        std::string zone = run.out.substr(door + 5, run.out.find(' ', door + 5) - door - 5);
        size_t in = Arrival(run, door, zone + " " + visit.arrival);
        ASSERT_NE(std::string::npos, in) << visit.door << run.out;
        EXPECT_NE(std::string::npos, run.out.find("save save.db", in)) << visit.door;
        size_t out = Arrival(run, in, "worldmap");
        ASSERT_NE(std::string::npos, out) << visit.door << run.out;
        at = out;
    }
    // Down the chain: the stairs lead on, the way back returns to the stairs.
    size_t labyrinth = run.out.find("door 1 ", at);
    ASSERT_NE(std::string::npos, labyrinth);
    EXPECT_NE(std::string::npos, run.out.find("template 150020 size 65x65", labyrinth));
    size_t boss = run.out.find("template 150040 size 19x24 arrival 9,14", labyrinth);
    ASSERT_NE(std::string::npos, boss) << run.out;
    EXPECT_NE(std::string::npos, Arrival(run, boss, "Zone"));

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT Data FROM Players");
    std::string current = Attribute(player, "CurrentMap");
    ASSERT_EQ(0u, current.find("Zone")) << player;
    // Each zone's rows: its map info one floor below the map it was entered from.
    std::string basement = db.MapRow(current + "_MainInfo");
    EXPECT_EQ("1", Attribute(basement, "FloorLevel")) << basement.substr(0, 300);
    int zones = db.Number("SELECT COUNT(*) FROM Maps WHERE MapName LIKE 'Zone%_MainInfo'");
    EXPECT_GE(zones, (int)(sizeof(k_Visits) / sizeof(k_Visits[0])) + 5);
    std::string levels = db.Text("SELECT GROUP_CONCAT(MapName) FROM Maps WHERE MapName LIKE 'Zone%_MainInfo'");
    int deeper = 0;
    for (size_t name = 0; (name = levels.find("Zone", name)) != std::string::npos; name++)
    {
        std::string row = levels.substr(name, levels.find(',', name) - name);
        if (Attribute(db.MapRow(row), "FloorLevel") == "2")
            deeper++;
    }
    // The final labyrinth and the boss room lie one floor down.
    EXPECT_GE(deeper, 2) << levels;

    // Two arrivals in the tower's level; each villager saved stands on a cell
    // of a stored map (the first level's villager left with it).
    EXPECT_EQ(2, run.Count("arrived Tower at 15,26")) << run.out;
    std::set<std::string> onCells;
    std::string names = db.Text("SELECT GROUP_CONCAT(MapName) FROM Maps WHERE MapName NOT LIKE '%_MainInfo'");
    for (size_t name = 0; name < names.size();)
    {
        size_t end = names.find(',', name);
        std::string row = db.MapRow(names.substr(name, end - name));
        for (const std::string& id : Numbers(row, "NPC=\""))
            onCells.insert(id);
        name = end == std::string::npos ? names.size() : end + 1;
    }
    std::vector<std::string> saved = Numbers(db.Packed("SELECT Data FROM NPCs"), "NPC id=\"");
    EXPECT_FALSE(saved.empty());
    for (const std::string& id : saved)
        EXPECT_TRUE(onCells.count(id)) << "villager " << id << " stands on no stored map";

    // The next run continues inside the basement and leaves it by its way back.
    std::string id = db.Text("SELECT id FROM Games");
    s_ProgramRun again =
        Play(folder, "wait 200\nenter-game " + id + "\nwait 80\nexpect-scene game\nenter-door 0\nwait 40\nquit\n");
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_TRUE(again.Has("door 0 worldmap")) << again.out;
    EXPECT_TRUE(again.Has("arrived worldmap")) << again.out;
}
