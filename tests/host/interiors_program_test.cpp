// Interiors from outside: the built host makes a new world, enters an
// interior of each generated Type and comes back by its way back, goes down
// a desert tower's stairs into its labyrinth and on, and the final chain from
// its first floor by the stairs and up again, takes a real cave door, and a
// second run continues inside the interior the first one ended in.
#include <gtest/gtest.h>

#include <cctype>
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
    {"4015 50 60 25 54 5", "at 25,54"},      // temple
    {"5003 50 60 25 54 5", "at 25,54"},      // crypt
    {"3050 55 62 27 56 5", "at 27,56"},      // lava cave
    {"14 35 62 17 56 5", "at 17,56"},        // basement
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

// The map the door line at `at` leads to ("door [N] NAME template ...").
std::string DoorTarget(const std::string& out, size_t at)
{
    size_t from = at + 5;
    if (isdigit((unsigned char)out[from]))
        from = out.find(' ', from) + 1;
    return out.substr(from, out.find(' ', from) - from);
}

// Down the stairs (door 1) once for each line part expected of them, from
// `at` on: each leads where it says and the arrival there is saved. The
// zones gone through, `at` past the last arrival.
std::vector<std::string> Downstairs(const s_ProgramRun& run, size_t& at, const std::vector<std::string>& doors)
{
    std::vector<std::string> zones;
    for (const std::string& expected : doors)
    {
        size_t door = run.out.find("door 1 ", at);
        EXPECT_NE(std::string::npos, door) << expected << run.out;
        if (door == std::string::npos)
            return zones;
        std::string line = run.out.substr(door, run.out.find('\n', door) - door);
        EXPECT_NE(std::string::npos, line.find(expected)) << line;
        zones.push_back(DoorTarget(run.out, door));
        size_t in = Arrival(run, door, zones.back() + " ");
        EXPECT_NE(std::string::npos, in) << line << run.out;
        if (in == std::string::npos)
            return zones;
        EXPECT_NE(std::string::npos, run.out.find("save save.db", in)) << line;
        at = in;
    }
    return zones;
}

// Back up by each way back (door 0), to each of `maps` in turn.
void Upstairs(const s_ProgramRun& run, size_t& at, const std::vector<std::string>& maps)
{
    for (const std::string& map : maps)
    {
        size_t door = run.out.find("door 0 " + map + " ", at);
        ASSERT_NE(std::string::npos, door) << "way back to " << map << run.out;
        size_t in = Arrival(run, door, map + " ");
        ASSERT_NE(std::string::npos, in) << map << run.out;
        at = in;
    }
}
}

TEST(InteriorsProgram, EachTypeIsEnteredAndLeftAndTheFinalChainWalkedDownAndUp)
{
    std::string folder = test_support::FreshWritableFolder("interiors-program");
    std::string script = "wait 200\nnew-game 1 2\nexpect-scene game\n";
    for (const s_Visit& visit : k_Visits)
        script += std::string("enter-interior ") + visit.door + "\nwait 40\nenter-door 0\nwait 40\n";
    // A desert tower behind an artifact door: its stairs to a desert
    // labyrinth, the labyrinth's to a desert tower, and back to the world.
    script += "enter-interior 13 37 95 18 89 5 8001\nwait 40\n";
    script += "enter-door 1\nwait 40\nenter-door 1\nwait 40\nenter-door 0\nwait 40\nenter-door 0\nwait 40\n"
              "enter-door 0\nwait 40\n";
    // The inferno tower's lobby and its "Tower" twice, made anew each time.
    script += "enter-interior 300000 30 30 15 26 1\nwait 40\nenter-door 1\nwait 40\nenter-door 0\nwait 40\n"
              "enter-door 1\nwait 40\nenter-door 0\nwait 40\nenter-door 0\nwait 40\n";
    // A real door of the world: its first stored transition.
    script += "enter-door 0\nwait 40\nenter-door 0\nwait 40\n";
    // The final castle's door: down the chain to the boss room by the stairs
    // and up again to its first floor, where the run ends.
    script += "enter-interior 150000 80 80 20 74 10\nwait 40\n";
    for (int floor = 0; floor < 4; floor++)
        script += "enter-door 1\nwait 40\n";
    for (int floor = 0; floor < 4; floor++)
        script += "enter-door 0\nwait 40\n";
    script += "quit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave")) << run.out;
    EXPECT_FALSE(run.Has("MapUnknownTileTemplate=-3")) << run.out;
    EXPECT_FALSE(run.Has("MapUnknownTileTemplate=-2")) << run.out;
    EXPECT_FALSE(run.Has("FindMapTemplate")) << run.out;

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
    SaveDatabase db(folder);
    auto floorLevel = [&db](const std::string& zone) {
        return Attribute(db.MapRow(zone + "_MainInfo"), "FloorLevel");
    };
    // Each floor one below the map it was entered from, each way back to it.
    size_t tower = run.out.find("template 13 size 37x95", at);
    ASSERT_NE(std::string::npos, tower) << run.out;
    tower = run.out.rfind("door Zone", tower);
    std::string desert = DoorTarget(run.out, tower);
    at = tower;
    std::vector<std::string> below = Downstairs(run, at, {"template 16051 size ", "template 6105 size 37x95 arrival 18,89"});
    ASSERT_EQ(2u, below.size());
    EXPECT_EQ("1", floorLevel(desert));
    EXPECT_EQ("2", floorLevel(below[0]));
    EXPECT_EQ("3", floorLevel(below[1]));
    Upstairs(run, at, {below[0], desert, "worldmap"});

    size_t castle = run.out.find("template 150000 size 80x80", at);
    ASSERT_NE(std::string::npos, castle) << run.out;
    castle = run.out.rfind("door Zone", castle);
    std::string first = DoorTarget(run.out, castle);
    at = castle;
    std::vector<std::string> chain =
        Downstairs(run, at,
                   {"template 150010 size 37x95 arrival 18,89", "template 150020 size 65x65",
                    "template 150030 size 18x71 arrival 3,65", "template 150040 size 19x24 arrival 9,14"});
    ASSERT_EQ(4u, chain.size());
    EXPECT_EQ("1", floorLevel(first));
    for (size_t k = 0; k < chain.size(); k++)
        EXPECT_EQ(std::to_string(k + 2), floorLevel(chain[k])) << chain[k];
    Upstairs(run, at, {chain[2], chain[1], chain[0], first});

    std::string player = db.Record("SELECT Data FROM Players");
    EXPECT_EQ(first, Attribute(player, "CurrentMap")) << player;
    int zones = db.Number("SELECT COUNT(*) FROM Maps WHERE MapName LIKE 'Zone%_MainInfo'");
    EXPECT_GE(zones, (int)(sizeof(k_Visits) / sizeof(k_Visits[0])) + 9);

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

    // The next run continues on the final chain's first floor and leaves it by its way back.
    std::string id = db.Text("SELECT id FROM Games");
    s_ProgramRun again =
        Play(folder, "wait 200\nenter-game " + id + "\nwait 80\nexpect-scene game\nenter-door 0\nwait 40\nquit\n");
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_TRUE(again.Has("door 0 worldmap")) << again.out;
    EXPECT_TRUE(again.Has("arrived worldmap")) << again.out;
}

// The rock of an inferno-tower level and of a hand-made map (a ship's hold)
// stops the avatar where it is drawn: walked left from the arrival, or from
// the hold's middle, it halts at the last floor cell, as it does at the
// inferno gate until the hall is cleared.
TEST(InteriorsProgram, TheRockOfAnInfernoLevelAndAShipsHoldStopsThePlayer)
{
    const struct
    {
        const char* name;
        const char* walk;
        const char* last;
        const char* beyond;
    } cases[] = {
        {"inferno-rock",
         "enter-interior 300100 30 30 15 26 1\nwait 60\nkey back\nwait 35\ntap menuclose\nwait 5\n",
         "player Tower 12 26 ", "player Tower 11 26 "},
        {"ship-rock", "enter-interior 8006 15 24 7 19 6\nwait 60\nkeydown up\nwait 60\nkeyup up\n",
         " 2 16 3\n", " 1 16 3\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string folder = test_support::FreshWritableFolder(c.name);
        s_ProgramRun run = Play(folder, std::string("wait 200\nnew-game 0 2\ntap movementpad\nwait 30\n") + c.walk +
                                            "keydown left\nwait 240\nkeyup left\nquit\n");
        ASSERT_EQ(0, run.status) << run.out;
        ASSERT_TRUE(run.Has(c.last)) << run.out;
        EXPECT_FALSE(run.Has(c.beyond)) << run.out;
    }
}
