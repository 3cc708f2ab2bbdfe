// gen_world's interior mode: the door fields on its command line, one
// interior drawn as text and as a picture by the real program, and the short
// form of the interior sweep (the long one is gen_world --sweep-interiors).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "gen_world_arguments.h"
#include "interior_map_checks.h"
#include "interior_sweep.h"
#include "support/generator_canvas.h"
#include "support/harness.h"
#include "world_session.h"

namespace
{
bool Read(std::vector<std::string> words, s_Arguments& arguments, std::string& error)
{
    words.insert(words.begin(), "gen_world");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    return ReadArguments((int)argv.size(), argv.data(), arguments, error);
}

TEST(GenWorldArguments, DoorFieldsAreReadIntoTheDoor)
{
    s_Arguments a;
    std::string error;
    ASSERT_TRUE(Read({"--door", "150000", "--door-size", "80x65", "--arrival", "20,60", "--level", "10", "--artifact",
                      "8008", "--heart", "1", "--planned", "150010:Zone7,150020:Zone8,150030:Zone9", "--planned-made",
                      "1", "--from", "4015", "--floor", "3", "--toward-cave", "1", "--seed", "4"},
                     a, error))
        << error;
    const s_InteriorDoor& d = a.door;
    EXPECT_EQ(150000, d.templateID);
    EXPECT_EQ(80, d.sizeX);
    EXPECT_EQ(65, d.sizeY);
    EXPECT_EQ(20, d.arrivalX);
    EXPECT_EQ(60, d.arrivalY);
    EXPECT_EQ(10, d.mapLevel);
    EXPECT_EQ(8008, d.artifact);
    EXPECT_EQ(1, d.heart);
    EXPECT_EQ(1, d.plannedMade);
    EXPECT_EQ(1, d.towardCave);
    EXPECT_EQ(0, d.towardUpper);
    ASSERT_EQ(3u, d.planned.size());
    EXPECT_EQ(150020, d.planned[1].first);
    EXPECT_EQ("Zone8", d.planned[1].second);
    EXPECT_EQ(4015, d.fromTemplate);
    EXPECT_EQ(3, d.fromFloor);
    EXPECT_EQ(4u, a.world.seed);

    s_Arguments sweep;
    ASSERT_TRUE(Read({"--sweep-interiors", "5", "--door-type", "13"}, sweep, error)) << error;
    EXPECT_EQ(5, sweep.interiorSweep);
    EXPECT_EQ(13, sweep.doorType);
    EXPECT_EQ(-1, sweep.door.templateID);
}

TEST(GenWorldArguments, MalformedOrMixedOptionsAreRefusedWithTheReason)
{
    struct
    {
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {{"--door", "15", "--door-size", "0x10"}, "--door-size"},
        {{"--door", "15", "--door-size", "361x10"}, "--door-size"},
        {{"--door", "15", "--door-size", "20"}, "--door-size"},
        {{"--door", "15", "--arrival", "3"}, "--arrival"},
        {{"--door", "15", "--arrival", "-1,4"}, "--arrival"},
        {{"--door", "15", "--door-size", "10x10", "--arrival", "10,2"}, "outside"},
        {{"--door", "15", "--level", "11"}, "--level"},
        {{"--door", "15", "--artifact", "-2"}, "--artifact"},
        {{"--door", "15", "--heart", "2"}, "--heart"},
        {{"--door", "15", "--planned", "150010"}, "--planned"},
        {{"--door", "15", "--planned", "150010:Zone7,"}, "--planned"},
        {{"--door", "15", "--planned", "x:Zone7"}, "--planned"},
        {{"--door", "15", "--floor", "2"}, "floor 0"},
        {{"--door", "15", "--sweep", "3"}, "--door makes one interior"},
        {{"--door", "15", "--last-step", "3"}, "--door makes one interior"},
        {{"--level", "3"}, "need --door"},
        {{"--door-type", "3"}, "--door-type"},
        {{"--sweep", "2", "--sweep-interiors", "2"}, "two runs"},
        {{"--door", "15", "--seed"}, "without its value"},
        {{"--door", "15", "--colour", "2"}, "unknown option"},
        {{"--door", "99999999999"}, "--door"},
    };
    for (const auto& c : cases)
    {
        s_Arguments a;
        std::string error;
        EXPECT_FALSE(Read(c.words, a, error)) << c.words[2];
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.words[2] << ": " << error;
    }
}

std::string RunGenWorld(const std::string& options, const std::string& folder, int& status)
{
    std::string command = std::string(HM_BINARY_DIR) + "/gen_world --data " + test_support::ContentPack() +
                          " --out " + folder + " " + options + " > " + folder + ".out 2>/dev/null";
    status = std::system(command.c_str());
    std::ifstream in(folder + ".out");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GenWorldInterior, OneInteriorIsPrintedAndWrittenAsTextAndPicture)
{
    // The final basement behind its content door, from the floor above:
    // 18 x 71, levers, and stairs down to the boss room.
    std::string folder = test_support::FreshWritableFolder("gen-world-interior") + "basement";
    int status = 0;
    std::string out = RunGenWorld("--door 150030 --from 150020 --floor 2 --seed 3 --scale 2", folder, status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("template 150030 type 16 size 18x71 arrival 3,65")) << out;
    EXPECT_NE(std::string::npos, out.find("from template 150020 floor 2: stored in")) << out;
    EXPECT_NE(std::string::npos, out.find(": template 150040 size")) << out;
    std::ifstream in(folder + "/interior.txt");
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);)
        rows.push_back(row);
    ASSERT_EQ(71u, rows.size());
    std::string all;
    for (const std::string& row : rows)
    {
        EXPECT_EQ(18u, row.size());
        all += row;
    }
    EXPECT_EQ('E', rows[65][3]);
    for (char mark : {'D', 'L', '#', '.'})
        EXPECT_NE(std::string::npos, all.find(mark)) << mark;
    eng::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(folder + "/interior.png"));
    EXPECT_EQ(36, picture.getWidth());
    EXPECT_EQ(142, picture.getHeight());
}

TEST(GenWorldInterior, ARefusedDoorSaysSoAndWritesNoPicture)
{
    // A cave narrower than 7 cells: its draws would divide by zero.
    std::string folder = test_support::FreshWritableFolder("gen-world-refused") + "cave";
    int status = 0;
    std::string out = RunGenWorld("--door 1 --door-size 6x30", folder, status);
    EXPECT_NE(0, status);
    EXPECT_NE(std::string::npos, out.find("refused")) << out;
    EXPECT_FALSE(std::ifstream(folder + "/interior.png").good());
}
}

namespace
{
s_InteriorSweepOptions ShortSweep(const std::string& folder, std::vector<int> sizes)
{
    s_InteriorSweepOptions options;
    options.data = test_support::ContentPack();
    options.out = test_support::FreshWritableFolder(folder);
    options.seeds = 1;  // eng::Random::seed(1) before each door
    options.sizes = std::move(sizes);
    return options;
}

std::string Listed(const s_InteriorSweepTotals& totals)
{
    std::string text;
    for (const auto& fault : totals.faults)
        text += fault.first + " x" + std::to_string(fault.second.size()) + " (" + fault.second[0] + ")\n";
    for (const auto& hit : totals.boundHits)
        text += "bound hit " + hit.first + " x" + std::to_string(hit.second) + "\n";
    return text;
}

// The short form of gen_world --sweep-interiors: every door kind of every
// interior Type at the content's size (from the world and from a floor above,
// towers from floors 0 to 9, houses and castles at levels 0 to 2).
TEST(InteriorSweep, ContentDoorsOfEveryTypeAreStoredAndPassEveryCheck)
{
    s_InteriorSweepOptions options = ShortSweep("interior-sweep-content", {DoorSize_Content});
    s_InteriorSweepTotals totals;
    ASSERT_TRUE(SweepInteriors(options, totals));
    EXPECT_GT(totals.interiors, 40);
    EXPECT_EQ(totals.interiors, totals.stored);
    EXPECT_TRUE(totals.faults.empty()) << Listed(totals);
    EXPECT_TRUE(totals.boundHits.empty()) << Listed(totals);
    // At the content's sizes no feature runs out of room for want of content
    // (decoration rules, layouts). The temple layout's own attempt bound fires
    // on crypt and basement floors whatever the content holds.
    for (const auto& feature : totals.protections)
        for (const auto& by : feature.second)
            if (feature.first != "GenerateTemple")
                ADD_FAILURE() << "ProtectionCounter " << feature.first << " x" << by.second << " in " << by.first;
}

// The smallest doors the generators accept and 360 x 360 ones end, each made;
// the smallest are stored, the largest refused by the whole-game save alone.
TEST(InteriorSweep, SmallestAndLargestDoorsOfEveryTypeAreMade)
{
    s_InteriorSweepOptions options = ShortSweep("interior-sweep-edges", {DoorSize_Smallest, DoorSize_Largest});
    options.firstDoorOnly = true;
    s_InteriorSweepTotals totals;
    ASSERT_TRUE(SweepInteriors(options, totals));
    const int types = (int)options.types.size();
    EXPECT_EQ(2 * types, totals.interiors);
    EXPECT_EQ(types, totals.stored) << Listed(totals);
    EXPECT_EQ(types, totals.madeNotStored) << Listed(totals);
    EXPECT_EQ(0u, totals.faults.count("the door was refused")) << Listed(totals);
    // Each generator keeps its layout on the map at the smallest door it takes.
    EXPECT_TRUE(totals.faults.empty()) << Listed(totals);
}
}

namespace
{
// One interior of the content behind a door, made and checked as the sweep
// makes it, in a session of its own.
struct s_MadeInterior
{
    bool stored = false;
    std::vector<std::string> faults;
    s_KeptInterior kept;
    std::map<std::string, int> stats;
};

s_MadeInterior MakeInterior(const std::string& folder, const test_support::s_DoorFields& door, int fromTemplate,
                            int floor, unsigned int seed)
{
    s_MadeInterior made;
    c_WorldSession session;
    if (!session.Begin(test_support::ContentPack(), test_support::FreshWritableFolder(folder), s_WorldOptions()))
        return made;
    test_support::MakeCurrentMap(floor == 0 ? "worldmap" : "FloorAbove", fromTemplate, floor);
    auto fault = [&made](const std::string& text) { made.faults.push_back(text); };
    c_PopulationChecks population(fault);
    c_CheckedInterior gen(population, fault);
    eng::Random::seed(seed);
    made.stored = gen.Generate(door.name.c_str(), test_support::MakeDoor(5, 5, door));
    eng::AutoreleasePool::drain();
    made.kept = gen.m_Kept;
    made.stats = gen.m_StatsSent;
    return made;
}

std::string Joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

const s_GenerateMonster* FixedMonster(const s_KeptInterior& kept)
{
    for (const s_GenerateMonster& m : kept.monsters)
        if (!m.posRandom)
            return &m;
    return nullptr;
}

// The first dungeon's door asks for a heart chest: its boss carries it, and
// stands where the player walks to it.
TEST(ContentInteriors, TheFirstDungeonsBossCarriesItsHeartChest)
{
    for (unsigned int seed = 1; seed <= 3; seed++)
    {
        test_support::s_DoorFields door;
        door.templateID = 4001;
        door.sizeX = door.sizeY = 80;
        door.leadToX = 20;
        door.leadToY = 74;
        door.mustSpawnHeartChest = true;
        s_MadeInterior made = MakeInterior("first-dungeon", door, 0, 0, seed);
        ASSERT_TRUE(made.stored) << "seed " << seed;
        EXPECT_TRUE(made.faults.empty()) << "seed " << seed << "\n" << Joined(made.faults);
        const s_GenerateMonster* boss = FixedMonster(made.kept);
        ASSERT_NE(nullptr, boss) << "seed " << seed;
        EXPECT_EQ(1, boss->HeartChestDrop) << "seed " << seed;
    }
}

// Every level of the inferno tower, entered from its lobby and from the level
// below: the hall the player arrives in, its crowd of one kind and its boss
// on the chamber's cell, the gate and the way up that the fights open, and
// the way down; every piece with its tile template.
TEST(ContentInteriors, EveryInfernoTowerLevelIsAHallWithItsCrowdBossAndWays)
{
    std::set<int> gates;
    std::set<int> floors;
    for (int level = 1; level <= 10; level++)
    {
        int templ = 300000 + 100 * level;
        test_support::s_DoorFields door;
        door.name = "Tower";
        door.templateID = templ;
        door.sizeX = door.sizeY = 30;
        door.leadToX = 15;
        door.leadToY = 26;
        door.mapLevel = level;
        bool fromLobby = level == 1;
        s_MadeInterior made =
            MakeInterior("inferno-level", door, fromLobby ? 300000 : templ - 100, fromLobby ? 0 : level, 7);
        std::string label = "template " + std::to_string(templ);
        ASSERT_TRUE(made.stored) << label;
        EXPECT_TRUE(made.faults.empty()) << label << "\n" << Joined(made.faults);
        EXPECT_EQ(0u, made.stats.count("GeneratorInfernalTowerWithoutMonsters")) << label;
        ASSERT_EQ(21u, made.kept.monsters.size()) << label;
        const s_GenerateMonster* boss = FixedMonster(made.kept);
        ASSERT_NE(nullptr, boss) << label;
        EXPECT_EQ(15, boss->posX) << label;
        EXPECT_EQ(5, boss->posY) << label;
        ASSERT_EQ(2u, made.kept.levers.size()) << label;
        EXPECT_EQ(1, made.kept.levers[1].HasEntrance) << label;
        EXPECT_EQ(level == 10 ? 300100 : templ + 100, made.kept.levers[1].DungeonTemplateID) << label;
        for (int y : {7, 8})
            gates.insert(made.kept.wall[(size_t)(15 + 30 * y)]);
        for (const s_GenerateLeverTile& floor : made.kept.levers[0].TilesOn)
            floors.insert(floor.TemplateID);
    }
    // The gate is rock that stops the player until the fights lay the level's
    // floor over it, which unblocks the cell as it is drawn.
    c_WorldSession session;
    ASSERT_TRUE(session.Begin(test_support::ContentPack(), test_support::FreshWritableFolder("inferno-gate"),
                              s_WorldOptions()));
    for (int gate : gates)
    {
        const c_TileTemplate* piece = gate == -1 ? nullptr : g_Game->GetTileTemplate(gate);
        EXPECT_TRUE(piece && piece->m_Block) << "gate " << gate;
    }
    for (int floor : floors)
    {
        const c_TileTemplate* piece = g_Game->GetTileTemplate(floor);
        ASSERT_TRUE(piece) << floor;
        EXPECT_FALSE(piece->m_Block || piece->m_Type == TileType_Wall || piece->m_Type == TileType_Decoration) << floor;
    }
}
}
