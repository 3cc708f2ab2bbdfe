/*
 * Checks which rows of the Maps table a save writes, what makes it refuse, and when the dirty
 * marks go. Changes are marked by SetMapDirty or m_MainInfoDirty, SaveMap writes the marked rows
 * inside an open transaction, and ValidMapData judges the doors. SaveMap leaves the marks
 * standing; they are cleared once SaveGameData has committed its own transaction, so a failed save
 * can be repeated in full. On the reading side, GenerateMapRequired must tell an absent row from
 * one it cannot read.
 */
#include <sqlite3.h>


#include "engine/director.h"
#include "engine/file_utils.h"
#include "game/game.h"
#include "records/game_data.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
using MapSaving = WorldTest;

// 100 x 60 cells make three columns and two rows of blocks 40 cells wide, numbered row by row from
// 0 to 5. The decoration at (45, 30) falls in block 1, where it is cell 5 * 40 + 30, because a
// block is written column by column.
c_FixtureMap Interior()
{
    c_FixtureMap map("Zone1", 100, 60, 98);
    map.m_TemplateID = 1;
    map.Cell(45, 30).deco = 100000341;
    return map;
}

}

TEST_F(MapSaving, OnlyMarkedRowsAreWrittenAndTheMarksWaitForTheCommit)
{
    Store(Interior());
    c_Map* map = Load("Zone1");
    // With the data emptied, a row that is not NULL afterwards was written by the save under test.
    ASSERT_TRUE(Exec("UPDATE Maps SET Data = NULL"));
    const std::string written = "SELECT COUNT(*) FROM Maps WHERE Data IS NOT NULL";

    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(map->SaveMap()) << "nothing marked";
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(0, QueryInt(written));

    At(map, 45, 30)->SetDecorationID(-1);
    map->SetMapDirty(45, 30);
    // (46, 31) lies in the same block as (45, 30), so two marks give one written row.
    map->SetMapDirty(46, 31);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(1, QueryInt(written));
    EXPECT_EQ("", ValueOf(Elements(Stored("Zone1_1"), "tile").at(5 * 40 + 30), "deco"));
    EXPECT_EQ(1, map->m_BlockDirty[1]) << "cleared only after a committed whole-game save";

    // A map of no size writes at most its MainInfo row.
    c_Map empty("Zone5");
    empty.m_MainInfoDirty = true;
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(empty.SaveMap()) << "a row that does not exist is no failure";
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_TRUE(empty.ValidMapData());
}

TEST_F(MapSaving, AFailedWriteStopsNoOtherAndKeepsEveryMark)
{
    Store(Interior());
    c_Map* map = Load("Zone1");
    ASSERT_TRUE(Exec("UPDATE Maps SET Data = NULL"));
    // ABORT undoes the one refused UPDATE and leaves the transaction open, so the block rows can
    // still be written and committed.
    ASSERT_TRUE(Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Maps WHEN NEW.MapName = 'Zone1_MainInfo' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    map->m_MainInfoDirty = true;
    map->SetMapDirty(0, 0);
    map->SetMapDirty(99, 59);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_FALSE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(2, QueryInt("SELECT COUNT(*) FROM Maps WHERE Data IS NOT NULL AND MapName IN ('Zone1_0', 'Zone1_5')"));
    EXPECT_TRUE(map->m_MainInfoDirty);
    EXPECT_TRUE(map->m_BlockDirty[0] && map->m_BlockDirty[5]);
}

TEST_F(MapSaving, TheSaveGuardChecksEachTransitionField)
{
    // The accepted ranges, tried at their edges: names of 2 to 50 characters, a target column from
    // 0 to 1000, a height up to 200, and no negative template or next object number. In the long
    // names each digit is the last digit of its own position, so they end at 50 and 51.
    struct
    {
        const char* name;
        int leadToX, sizeY, templateId, nextObject;
        const char* stat;  // null: passes
    } cases[] = {
        {"Zone1", 0, 0, 0, 0, nullptr},
        {"Z", 0, 0, 0, 0, "WrongtransitionName"},
        {"Zo", 0, 0, 0, 0, nullptr},
        {"Zone5678901234567890123456789012345678901234567890", 0, 0, 0, 0, nullptr},
        {"Zone56789012345678901234567890123456789012345678901", 0, 0, 0, 0, "WrongtransitionName"},
        {"Zone1", -1, 0, 0, 0, "WrongTransitionPosX"},
        {"Zone1", 1000, 0, 0, 0, nullptr},
        {"Zone1", 1001, 0, 0, 0, "WrongTransitionPosX"},
        {"Zone1", 0, 200, 0, 0, nullptr},
        {"Zone1", 0, 201, 0, 0, "WrongTransitionSizeY"},
        {"Zone1", 0, 0, -1, 0, "WrongTransitionSizeTargetID"},
        {"Zone1", 0, 0, 0, -1, "WrongNextObjectID"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.leadToX) + " " + std::to_string(c.sizeY));
        c_Map map("Zone2");
        map.m_SizeX = 2;
        map.m_SizeY = 1;
        map.m_Tiles = {new c_Tile(0), new c_Tile(0)};
        // The tile gets its map and position before SetTransition, because the guard goes through
        // the doors that the map itself has listed.
        map.m_Tiles[1]->m_Map = &map;
        map.m_Tiles[1]->m_PosX = 1;
        map.m_NextObjectOnMapID = c.nextObject;
        map.m_Tiles[1]->SetTransition(c.name, c.leadToX, 0, false, false, 0, c.sizeY, c.templateId, 0, 0, false);
        // The counters run on from case to case, so the test compares their growth.
        int before = c.stat ? Stats(c.stat) : 0;
        EXPECT_EQ(c.stat == nullptr, map.ValidMapData());
        if (c.stat)
        {
            EXPECT_EQ(before + 1, Stats(c.stat));
        }
    }
}

// The guard looks only at the doors the map knows, stored or made since,
// and reports the first bad one in cell order, whatever order they came in.
TEST_F(MapSaving, TheSaveGuardFindsTheFirstBadDoorInCellOrderStoredOrMadeSince)
{
    c_FixtureMap zone = Interior();
    // Counted row by row, (20, 50) is cell 5020 and (60, 10) is cell 1060, so the stored order is
    // not the cell order. The door added later at (5, 5) is cell 505 and comes before both.
    zone.m_Transitions = "<transition name=\"Zone7\" x=\"20\" y=\"50\" TemplateID=\"1\"/>"
                         "<transition name=\"Zone8\" x=\"60\" y=\"10\" SizeY=\"201\" TemplateID=\"1\"/>";
    c_Map* map = StoreAndLoad(zone);
    int sizes = Stats("WrongTransitionSizeY");
    int names = Stats("WrongtransitionName");
    EXPECT_FALSE(map->ValidMapData());
    EXPECT_EQ(sizes + 1, Stats("WrongTransitionSizeY"));

    // A door made during play, before the stored ones in cell order; made
    // twice, it is listed once.
    At(map, 5, 5)->SetTransition("Z", 0, 0, false, false, 0, 0, 1, 0, 0, false);
    At(map, 5, 5)->SetTransition("Z", 0, 0, false, false, 0, 0, 1, 0, 0, false);
    EXPECT_EQ(3u, map->m_TransitionCells.size());
    EXPECT_FALSE(map->ValidMapData());
    EXPECT_EQ(names + 1, Stats("WrongtransitionName"));
    EXPECT_EQ(sizes + 1, Stats("WrongTransitionSizeY")) << "the first bad door only";

    // A door taken away is no door; the stored one mended.
    At(map, 5, 5)->m_IsTransition = false;
    At(map, 60, 10)->m_TransitionSizeY = 0;
    // Setting m_IsTransition directly leaves the map's list as it was, so the guard has to look at
    // the flag of a listed cell as well.
    EXPECT_TRUE(map->ValidMapData());
}

TEST_F(MapSaving, OnlyAnAbsentRowAsksForGeneration)
{
    c_FixtureMap tower("Tower", 30, 30);
    Store(tower);
    c_FixtureMap::StoreColumn(m_Folder, k_Game, "Zone3_MainInfo", "Data", "", false);
    c_FixtureMap::StoreColumn(m_Folder, k_Game, "Zone4_MainInfo", "Data", ReadFixture("damaged_maininfo.blob"),
                              false);
    // Zone2 has no row, Zone3 an emptied one and Zone4 a damaged one. The last two must not ask
    // for generation, since a new map would take the place of what is stored. Tower has been
    // stored and is still expected to ask.
    struct
    {
        const char* map;
        bool generate;
    } cases[] = {{"Tower", true}, {"Zone2", true}, {"Zone3", false}, {"Zone4", false}};
    for (const auto& c : cases)
    {
        c_Map map(c.map);
        EXPECT_EQ(c.generate, map.GenerateMapRequired()) << c.map;
    }
    EXPECT_EQ(2, Stats("MapRowUnreadable")) << "the emptied and the damaged header";
    // A row name longer than 99 characters is refused, never cut.
    c_Map longName(std::string(91, 'Z').c_str());
    // 91 letters and the 9 characters of "_MainInfo" make 100, one too many.
    EXPECT_FALSE(longName.GenerateMapRequired());
    EXPECT_EQ(3, Stats("MapRowUnreadable"));
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_FALSE(longName.SaveDiscovered());
    m_Shell.RollbackDBTransaction();

    // The loader then ends the program and the stored row stays as it was.
    c_Map damaged("Zone4");
    damaged.init(1);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(ReadFixture("damaged_maininfo.blob").size(),
              static_cast<size_t>(QueryInt("SELECT length(Data) FROM Maps WHERE MapName = 'Zone4_MainInfo'")));

    // A query that fails is no absent row either; a missing table is.
    ASSERT_TRUE(Exec("DROP TABLE Maps; CREATE TABLE Maps (GameID TEXT, Data BLOB);"));
    // The new table has no MapName column, so the query itself fails; that counts as unreadable
    // and asks for no generation.
    c_Map broken("Zone2");
    EXPECT_FALSE(broken.GenerateMapRequired());
    EXPECT_EQ(4, Stats("MapRowUnreadable"));
    ASSERT_TRUE(Exec("DROP TABLE Maps"));
    EXPECT_TRUE(broken.GenerateMapRequired());
}

TEST_F(MapSaving, TheMarksGoOnlyWithACommittedWholeGameSave)
{
    Store(Interior());
    c_Map* map = Load("Zone1");
    At(map, 45, 30)->SetDecorationID(110000000);
    map->SetMapDirty(45, 30);
    map->m_MainInfoDirty = true;
    g_Game->m_NPCsChanged = true;
    auto storedDeco = [this] { return ValueOf(Elements(Stored("Zone1_1"), "tile").at(5 * 40 + 30), "deco"); };

    // A reader holding the file: the COMMIT is refused and rolled back.
    sqlite3* reader = nullptr;
    // A SELECT inside an open transaction keeps SQLite's shared lock until the ROLLBACK, and the
    // writer's COMMIT cannot get past it. BEGIN alone would take no lock.
    ASSERT_EQ(SQLITE_OK, sqlite3_open((m_Folder + "save.db").c_str(), &reader));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM Maps;", nullptr, nullptr, nullptr));
    EXPECT_FALSE(g_GameData->SaveGameData(k_Game, false));
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    EXPECT_TRUE(map->m_MainInfoDirty);
    EXPECT_EQ(1, map->m_BlockDirty[1]);
    EXPECT_TRUE(g_Game->m_NPCsChanged) << "the villagers too wait for a commit";
    // The lock has to be gone before the save is tried again below.
    sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ("100000341", storedDeco());
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games")) << "nothing of the save is stored";

    // The next save writes the changes and only then forgets them.
    m_SceneManager.m_MenuName[0] = '\0';
    EXPECT_TRUE(g_GameData->SaveGameData(k_Game, false));
    EXPECT_STREQ("", m_SceneManager.m_MenuName);
    EXPECT_EQ("110000000", storedDeco());
    EXPECT_FALSE(map->m_MainInfoDirty);
    EXPECT_EQ(0, map->m_BlockDirty[1]);
    EXPECT_FALSE(g_Game->m_NPCsChanged);

    // A save nested in another's transaction leaves the marks to that one.
    map->SetMapDirty(0, 0);
    // With true as second argument the save runs inside a transaction opened elsewhere. Its owner
    // could still roll back, so clearing the marks here could lose changes.
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(g_GameData->SaveGameData(k_Game, true));
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(1, map->m_BlockDirty[0]);
}

TEST_F(MapSaving, ASaveThatCannotStartWritesNothing)
{
    Store(Interior());
    c_Map* map = Load("Zone1");
    map->SetMapDirty(45, 30);
    // SQLite creates a missing file but not a missing folder, so the database cannot be opened.
    eng::FileUtils::getInstance()->setWritablePath(m_Folder + "missing/");
    EXPECT_FALSE(g_GameData->SaveGameData(k_Game, false));
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    EXPECT_EQ(1, map->m_BlockDirty[1]);
    eng::FileUtils::getInstance()->setWritablePath(m_Folder);
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
    // The mark kept from the failed try is what makes this one write block 1.
    EXPECT_TRUE(g_GameData->SaveGameData(k_Game, false));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Games"));
    EXPECT_EQ(0, map->m_BlockDirty[1]);
}
