// A played game whose world or records were damaged in a way that reads as
// "nothing stored": a missing or renamed world header, an explored bitmap that
// does not unpack, an emptied record. Each is damage, not a new game: the game
// is refused with the warning and not one of its rows is written. A world block
// cut short is kept as it is while the map plays on; a door's template id at
// the bottom of the integers reads as absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/blob_packing.h"
#include "reliability_fixture.h"
#include "save_damage.h"
#include "support/harness.h"
#include "support/host_run.h"
#include "support/save_fixture.h"
#include "support/world_test.h"
#include "world/map.h"

namespace
{
using namespace reliability;

std::string Copy(const std::string& name)
{
    static const std::string original = MakeSaveWithGame("world-damage-original");
    std::string folder = test_support::FreshWritableFolder(name);
    std::filesystem::copy_file(original + "save.db", folder + "save.db",
                               std::filesystem::copy_options::overwrite_existing);
    return folder;
}

std::string Where(const char* map) { return std::string(" WHERE MapName = '") + map + "'"; }

// The packed document of a Maps row, and the row's Data written from a changed one.
std::string MapDocument(const std::string& folder, const char* map)
{
    std::string bytes = CellBytes(folder, "SELECT Data FROM Maps" + Where(map));
    int length = 0;
    char* text = BlobPacking::Unpack(bytes.data(), static_cast<int>(bytes.size()), length);
    std::string document = text ? std::string(text, length) : std::string();
    delete[] text;
    return document;
}

bool WriteMapDocument(const std::string& folder, const char* map, const std::string& document)
{
    int length = 0;
    char* blob = BlobPacking::Pack(document.data(), static_cast<int>(document.size()), length);
    bool written = blob && WriteCell(folder, "UPDATE Maps SET Data = ?" + Where(map), std::string(blob, length), false);
    delete[] blob;
    return written;
}
}

TEST(DamagedWorld, ADamageThatReadsAsNothingStoredRefusesTheGameAndWritesNothing)
{
    const struct
    {
        const char* name;
        const char* sql;
        const char* bytes;  // bound as a blob; null binds nothing
    } k_Cases[] = {
        {"the world header deleted", "DELETE FROM Maps WHERE MapName = 'worldmap_MainInfo'", nullptr},
        {"the world header renamed",
         "UPDATE Maps SET MapName = 'worldmap_MainInfx' WHERE MapName = 'worldmap_MainInfo'", nullptr},
        {"its explored bitmap not unpacking", "UPDATE Maps SET Discovered = ? WHERE MapName = 'worldmap_MainInfo'",
         "\xff\xff\xff\x7f damaged"},
        {"Games.data emptied", "UPDATE Games SET data = ?", ""},
        {"Players.data emptied", "UPDATE Players SET data = ?", ""},
        {"Players.data set to NULL", "UPDATE Players SET data = NULL", nullptr},
    };
    for (const auto& damage : k_Cases)
    {
        SCOPED_TRACE(damage.name);
        std::string folder = Copy("world-damage");
        ASSERT_TRUE(WriteCell(folder, damage.sql, damage.bytes ? damage.bytes : "", !damage.bytes));
        s_Opening opening = OpenDamagedCopy(folder);
        EXPECT_TRUE(opening.m_Refused) << opening.m_Why;
        EXPECT_FALSE(opening.m_RefusedGameChanged);
        EXPECT_TRUE(opening.m_RowsLost.empty()) << opening.m_RowsLost.front();
        EXPECT_FALSE(opening.m_SanitizerReport) << "see " << folder << "host.log";
    }
}

using CutWorldBlock = WorldTest;

TEST_F(CutWorldBlock, IsReportedAndNeverWrittenOverBySavesOfItsCells)
{
    test_support::c_FixtureMap zone("Zone1", 100, 60, 98);
    Store(zone);
    std::string block = zone.BlockText(1);
    std::string cut = block.substr(0, block.size() / 2);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(m_Shell.SaveData("Maps", k_Game, "Zone1_1", "Data", cut.data(), static_cast<int>(cut.size())));
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    int reports = Stats("MapBlockUnreadable");
    c_Map* map = Load("Zone1");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(reports + 1, Stats("MapBlockUnreadable"));
    // A cell of the cut block and one of a whole block change.
    map->SetMapDirty(45, 30);
    map->SetMapDirty(5, 5);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_TRUE(cut == Stored("Zone1_1")) << "the blank cells of the cut block were saved over it";
    EXPECT_EQ(1600u, Elements(Stored("Zone1_0"), "tile").size()) << "the whole block saves as before";
}

TEST(DamagedWorld, ADoorTemplateAtTheBottomOfTheIntegersReadsAsAbsent)
{
    std::string folder = Copy("world-door-template");
    std::string header = MapDocument(folder, "worldmap_MainInfo");
    size_t transitions = header.find("<transitions");
    ASSERT_NE(std::string::npos, transitions);
    size_t inside = header.find('>', transitions) + 1;
    header.insert(inside, "<transition x=\"12\" y=\"12\" name=\"Zone9\" leadToX=\"3\" leadToY=\"3\" SizeX=\"40\" "
                          "SizeY=\"40\" TemplateID=\"-2147483648\" TemplateID1=\"-2147483648\" name1=\"Zone10\"/>");
    ASSERT_TRUE(WriteMapDocument(folder, "worldmap_MainInfo", header));
    s_Opening opening = OpenDamagedCopy(folder);
    EXPECT_TRUE(opening.m_Loaded) << opening.m_Why;
    EXPECT_NE(std::string::npos, opening.m_Output.find("stat WrongStoredTemplateID=-2147483648"));
    EXPECT_FALSE(opening.m_SanitizerReport) << "see " << folder << "host.log";
}
