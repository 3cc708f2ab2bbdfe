/*
 * Checks the world record: its XML document, its chests, its spawn IDs, its text limits and its
 * validator. Most tests fill a record through its setters, write it with GenerateXML, and then
 * either look at the text or parse it into a second record and compare. The fixture supplies one
 * initialised world and two helpers that hide the buffer handling of both directions. Damaged or
 * incomplete documents are parsed as well, to fix which defaults and bounds apply. Reports sent by
 * the code are counted through the statistics helpers of the base fixture.
 */
#include <cstring>
#include <string>

#include "engine/log.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records_fixture.h"

namespace
{
class WorldRecord : public RecordsTest
{
protected:
    // The base set-up runs first, so that the world is initialised inside a ready test
    // environment.
    void SetUp() override
    {
        RecordsTest::SetUp();
        m_World.Init();
    }

    // GenerateXML returns a new[] buffer that the caller owns and puts its size in length. The
    // text is copied by that size and the buffer is freed here, so tests handle only strings.
    std::string Generate(c_GameData& world)
    {
        int length = 0;
        char* text = world.GenerateXML(length);
        std::string document(text, length);
        delete[] text;
        return document;
    }
    // ParseXML takes a writable buffer, so the text is passed by value and a literal or a shared
    // string is never changed.
    void Parse(c_GameData& world, std::string text) { world.ParseXML(&text[0], (int)text.size()); }

    c_GameData m_World;
};

TEST_F(WorldRecord, NewWorldDocument)
{
    std::string doc = Generate(m_World);
    EXPECT_EQ("28800", AttributeOf(doc, "MainData", "Time"));
    EXPECT_EQ("1", AttributeOf(doc, "MainData", "GameSize"));
    EXPECT_EQ("2", AttributeOf(doc, "MainData", "GameType"));
    EXPECT_EQ("0", AttributeOf(doc, "MainData", "Difficulty"));
    for (const char* level : {"RiverLevel", "IslandLevel", "MountainLevel", "ForestLevel", "MonsterLevel"})
        EXPECT_EQ("3", AttributeOf(doc, "MainData", level)) << level;
    for (const char* flag : {"ForceDino", "ForceDesert", "ForceSnow", "Hardcore", "FirstHousePlaced", "FirstDayPassed"})
        EXPECT_EQ("false", AttributeOf(doc, "MainData", flag)) << flag;
    EXPECT_EQ("true", AttributeOf(doc, "MainData", "RandomArea"));
    EXPECT_EQ("true", AttributeOf(doc, "MainData", "InfernoTowerPlaced"));
    // An empty list is still written, as a self-closing element.
    for (const char* list : {"SpawnZoneIDUsed", "SpecialConditions", "BossesKilled", "ZonesExplored", "Chests"})
        EXPECT_NE(std::string::npos, doc.find(std::string("<") + list + "/>")) << list;
    // Attributes stand in their fixed order, GameName last.
    EXPECT_NE(std::string::npos, doc.find("<MainData Time=\"28800\" GameSize=\"1\" GameVersion=\"0\" GameType=\"2\""));
    EXPECT_NE(std::string::npos, doc.find("FirstDayPassed=\"false\" GameName=\"\"/>"));
}

TEST_F(WorldRecord, AbsentAttributesTakeTheirDefaults)
{
    c_GameData world;
    world.Init();
    // Both flags are set against their default first, so the true found after parsing can only
    // come from the missing attribute.
    world.m_FirstDayPassed = false;
    world.m_RandomArea = false;
    // Defaults for a missing attribute are not those of a new world: the inferno tower flag is
    // true after Init but false here, and the game size falls from 1 to 0. An upper-case TRUE is
    // not read as true.
    Parse(world, "<root><MainData Time=\"5\" Hardcore=\"TRUE\"/></root>");
    EXPECT_EQ(5u, world.m_Time);
    EXPECT_TRUE(world.m_RandomArea);
    EXPECT_TRUE(world.m_FirstDayPassed);
    EXPECT_FALSE(world.m_InfernoTowerPlaced);
    EXPECT_FALSE(world.m_Hardcore);
    EXPECT_EQ(3, world.m_RiverLevel);
    EXPECT_EQ(0, world.m_GameSize);
}

TEST_F(WorldRecord, DocumentRoundTrips)
{
    // Quotes, an ampersand, angle brackets and a two-byte letter all need correct escaping or
    // encoding to survive the trip.
    m_World.SetGameName("Zoë's \"isle\" & <co>");
    m_World.SetWorldSize(2);
    m_World.SetDifficulty(1);
    m_World.SetHardcore(1);
    m_World.SetForceSnow(1);
    m_World.SetRandomArea(0);
    m_World.SetNextZoneIDName(17);
    m_World.SetNextLeverID(4);
    m_World.SetMountainLevel(6);
    // 0 and 1999 are the two ends of the ID range, where an index that is off by one would show.
    m_World.SetMapSpawnIDUsed(0, true);
    m_World.SetMapSpawnIDUsed(1999, true);
    m_World.SetSpecialConditionCompleted(499, true);
    m_World.AddBossKilled("Zone3");
    m_World.AddZoneExplored("Zone1");
    // The repeated zone is deliberate: the list must hold it once, which the size check after
    // reading confirms.
    m_World.AddZoneExplored("Zone1");
    // A chest of kind 1 gets twice the slots asked for, so 4 becomes 8. That is why slot 5 below
    // is valid.
    c_Chest* chest = m_World.CreateNewChest(4010, 12, 34, "Zone3", 1, 4);
    chest->m_Coin = 77;
    chest->AddItem(100, 3, 40, 5, true);
    chest->SetItemHP(5, 40);

    c_GameData back;
    back.Init();
    Parse(back, Generate(m_World));
    EXPECT_STREQ(m_World.m_GameName, back.m_GameName);
    EXPECT_EQ(2, back.GetWorldSize());
    EXPECT_EQ(1, back.GetDifficulty());
    EXPECT_TRUE(back.GetHardcore() && back.GetForceSnow());
    EXPECT_FALSE(back.GetRandomArea());
    EXPECT_EQ(17, back.GetNextZoneIDName());
    EXPECT_EQ(4, back.GetNextLeverID());
    EXPECT_EQ(6, back.GetMountainLevel());
    EXPECT_TRUE(back.IsMapSpawnIDUsed(0) && back.IsMapSpawnIDUsed(1999) && !back.IsMapSpawnIDUsed(1));
    EXPECT_TRUE(back.IsSpecialConditionCompleted(499));
    EXPECT_TRUE(back.IsBossKilled("Zone3") && back.IsZoneExplored("Zone1"));
    EXPECT_EQ(1u, back.m_ZonesExplored.size());
    ASSERT_EQ(1u, back.m_Chests.size());
    c_Chest* read = back.GetChest("Zone3", 12, 34);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(8, read->m_BagSize);
    EXPECT_EQ(77, read->m_Coin);
    EXPECT_EQ(1, read->m_Type);
    EXPECT_EQ(4010, read->m_BagItemID);
    EXPECT_EQ(100, read->m_ItemID[5]);
    EXPECT_EQ(3, read->m_Nb[5]);
    EXPECT_EQ(40, read->m_HP[5]);
}

TEST_F(WorldRecord, ChestForms)
{
    c_Chest* storage = m_World.CreateNewChest(4010, 1, 2, "worldmap", 1, 20);
    // Kind 1 doubles 20 to 40, while kinds 2 and -1 keep the size they were given.
    EXPECT_EQ(40, storage->m_BagSize);
    c_Chest* loot = m_World.CreateNewChest(4013, 3, 4, "Zone1", 2, 8);
    loot->AddItem(100, 2, 9, 3, true);
    // A null map name is accepted and stored as an empty text.
    c_Chest* odd = m_World.CreateNewChest(1, 0, 0, nullptr, -1, 3);
    EXPECT_EQ(3, odd->m_BagSize);
    EXPECT_STREQ("", odd->m_Map);

    std::string doc = Generate(m_World);
    EXPECT_NE(std::string::npos, doc.find("<Chest BagItemID=\"4010\" BagSize=\"40\""));
    size_t lootAt = doc.find("<Chest BagItemID=\"4013\" BagSize=\"8\" Coin=\"0\" PosX=\"3\" PosY=\"4\" Map=\"Zone1\" Type=\"2\">");
    ASSERT_NE(std::string::npos, lootAt);
    // The search is cut at this chest's closing tag, so the items of its neighbours are not
    // counted.
    size_t lootEnd = doc.find("</Chest>", lootAt);
    std::string lootText = doc.substr(lootAt, lootEnd - lootAt);
    int items = 0;
    int empty = 0;
    for (size_t at = lootText.find("<Item "); at != std::string::npos; at = lootText.find("<Item ", at + 1))
    {
        items++;
        // The 17 characters compared include the closing quote, so only an ID of exactly -1 counts
        // as empty. Empty slots are written too, which keeps the slot positions: 8 items, 7 of
        // them empty.
        empty += lootText.compare(at, 17, "<Item ItemID=\"-1\"") == 0;
    }
    EXPECT_EQ(8, items);
    EXPECT_EQ(7, empty);

    c_GameData back;
    Parse(back, doc);
    ASSERT_EQ(3u, back.m_Chests.size());
    // The stored size is already the doubled one and must not be doubled again on reading: 40
    // stays 40.
    EXPECT_EQ(40, back.m_Chests[0]->m_BagSize);
    EXPECT_EQ(7, back.m_Chests[1]->GetNbEmptySpaces());
    EXPECT_EQ(100, back.m_Chests[1]->m_ItemID[3]);

    // Coins below 0 and a chest without a map; a damaged slot count stays bounded.
    c_GameData damaged;
    Parse(damaged, "<root><Chests><Chest BagItemID=\"5\" BagSize=\"2\" Coin=\"-5\" PosX=\"9\" PosY=\"9\" Type=\"2\">"
                   "<Item ItemID=\"7\" Nb=\"1\" HP=\"3\"/><Item ItemID=\"-1\" Nb=\"4\" HP=\"0\"/>"
                   "<Item ItemID=\"8\" Nb=\"1\" HP=\"0\"/></Chest>"
                   "<Chest BagSize=\"2000000000\"/></Chests></root>");
    ASSERT_EQ(2u, damaged.m_Chests.size());
    c_Chest* first = damaged.m_Chests[0];
    EXPECT_EQ(0, first->m_Coin);
    // The document says 9, but a chest without a map name does not keep its position.
    EXPECT_EQ(0, first->m_PosX);
    EXPECT_STREQ("", first->m_Map);
    EXPECT_EQ(7, first->m_ItemID[0]);
    EXPECT_EQ(3, first->m_HP[0]);
    EXPECT_EQ(-1, first->m_ItemID[1]);
    // An empty slot drops its stated amount: ItemID -1 with Nb 4 reads as 0 pieces.
    EXPECT_EQ(0, first->m_Nb[1]);
    // The stated two thousand million slots must not be allocated, so a damaged number cannot use
    // up the memory.
    EXPECT_LE(damaged.m_Chests[1]->m_BagSize, 1000);
}

TEST_F(WorldRecord, ChestLookupAndRemoval)
{
    c_Chest* first = m_World.CreateNewChest(4010, 5, 5, "Zone1", 1, 2);
    // Same place as the first chest, to show that a lookup by position returns the one created
    // earlier.
    c_Chest* second = m_World.CreateNewChest(4011, 5, 5, "Zone1", 1, 2);
    c_Chest* bag = m_World.CreateNewChest(400, 0, 0, "Zone2", 0, 2);
    EXPECT_EQ(first, m_World.GetChest("Zone1", 5, 5));
    EXPECT_EQ(0, m_World.GetChestPositionID("Zone1", 5, 5));
    // Map names are compared with regard to case.
    EXPECT_EQ(-1, m_World.GetChestPositionID("zone1", 5, 5));
    EXPECT_EQ(second, m_World.GetChest(1));
    // Three chests make 2 the last valid index; 3 and -1 give null instead of reading past the
    // list.
    EXPECT_EQ(nullptr, m_World.GetChest(3));
    EXPECT_EQ(nullptr, m_World.GetChest(-1));

    // Kind 0 removes the first kind-0 chest wherever the position points.
    m_World.DestroyChest(0, 5, 5, "Zone1");
    EXPECT_EQ(2u, m_World.m_Chests.size());
    EXPECT_EQ(nullptr, m_World.GetChest("Zone2", 0, 0));
    (void)bag;
    m_World.DestroyChest(1, 5, 5, "Zone1");
    // Only one chest goes for each call, so the second one on the same tile is now found there.
    EXPECT_EQ(second, m_World.GetChest("Zone1", 5, 5));
    // No chest stands at (6, 6), so the call changes nothing and one chest remains.
    m_World.DestroyChest(1, 6, 6, "Zone1");
    EXPECT_EQ(1u, m_World.m_Chests.size());
}

TEST_F(WorldRecord, MapSpawnIDs)
{
    for (int id = 0; id <= 4; id++)
        m_World.SetMapSpawnIDUsed(id, true);
    m_World.SetMapSpawnIDUsed(2, false);
    // IDs 0, 1, 3 and 4 are taken. The lowest free one is handed out, so the gap at 2 comes before
    // 5.
    EXPECT_EQ(2, m_World.GetAvailableMapSpawnID());
    // One past the last ID: the call is ignored and the question about it answers false.
    m_World.SetMapSpawnIDUsed(2000, true);
    EXPECT_FALSE(m_World.IsMapSpawnIDUsed(2000));
    for (int id = 0; id < 2000; id++)
        m_World.SetMapSpawnIDUsed(id, true);
    // All in use: no id is handed out twice.
    EXPECT_EQ(-1, m_World.GetAvailableMapSpawnID());
    EXPECT_TRUE(StatSent("BugAllZoneUsed", "0"));
}

TEST_F(WorldRecord, TextLimits)
{
    std::string zone(120, 'z');
    m_World.AddBossKilled(zone);
    // The record keeps the full 120 letters in memory; only the document shortens the name to 99.
    EXPECT_TRUE(m_World.IsBossKilled(zone));
    std::string doc = Generate(m_World);
    EXPECT_EQ(std::string(99, 'z'), AttributeOf(doc, "BossKilled", "ZoneID"));
    m_World.SetGameName(std::string(300, 'n').c_str());
    // The setter and the parser have different limits: a name that is set keeps 189 letters, a
    // name that is read keeps 199.
    EXPECT_EQ(189u, strlen(m_World.GetGameName()));
    Parse(m_World, "<root><MainData GameName=\"" + std::string(250, 'g') + "\"/></root>");
    EXPECT_EQ(199u, strlen(m_World.GetGameName()));
}

TEST_F(WorldRecord, ValidatorBoundaries)
{
    struct s_Case
    {
        // The report expected for the case, or null when the values must pass. The valid case puts
        // all four fields on their upper limit at once, and each other case breaks one field only.
        const char* stat;
        long long time;
        int size;
        int type;
        int difficulty;
        bool valid;
    } cases[] = {
        {nullptr, 100000, 2, 2, 2, true},       {"WrongTime", 100001, 0, 0, 0, false},
        {"WrongGameSize", 0, 3, 0, 0, false},   {"WrongGameSize", 0, -1, 0, 0, false},
        {"WrongGameType", 0, 0, 3, 0, false},   {"WrongDifficulty", 0, 0, 0, -1, false},
    };
    for (const s_Case& c : cases)
    {
        // Reports are counted per case, so those of the case before have to go first.
        ClearStats();
        c_GameData world;
        world.Init();
        world.m_Time = (unsigned int)c.time;
        world.m_GameSize = c.size;
        world.m_GameType = c.type;
        world.m_Difficulty = c.difficulty;
        EXPECT_EQ(c.valid, world.ValidGameData(&world)) << (c.stat ? c.stat : "valid");
        if (c.stat)
        {
            EXPECT_EQ(1, StatCount(c.stat)) << c.stat;
        }
    }
}
}
