/*
 * Checks that the content pack defines the things the game rules refer to by fixed number or by
 * kind. A test chooses where the definitions come from, the plain files of the pack or packed
 * copies written into its own folder, then runs the game's Init methods and looks at the filled
 * tables and at the statistics that loading reported. The source has to be chosen before loading,
 * since the Init methods read from the package root set at that moment.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "app/blob_packing.h"
#include "content_fixture.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "game/tile_template.h"

namespace
{
const char* const k_DefinitionFiles[] = {"tiles.data", "mapstemplate.data", "objects.data", "monsters.data"};

class ContentPack : public ContentTest
{
protected:
    // Fills the tables of m_Game, not of whichever game g_Game points to.
    void LoadAll()
    {
        m_Game->InitObjects();
        m_Game->InitMonsters();
        m_Game->InitTilesTemplate();
        m_Game->InitMapsTemplate();
    }

    // Only the packed forms, so that a plain fallback cannot hide a bad pack.
    void PackContentInto(const std::string& folder)
    {
        for (const char* name : k_DefinitionFiles)
        {
            // Opened as binary so that the bytes packed are exactly those of the file, with no
            // line ending converted.
            std::ifstream in(test_support::ContentPack() + "kvol_scenes/" + name, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string plain = text.str();
            int length = 0;
            char* blob = BlobPacking::Pack(plain.data(), (int)plain.size(), length);
            ASSERT_NE(nullptr, blob);
            // Pack returns an array that the caller must free with delete[]. The bytes are copied
            // first, so the array can be freed before the write is checked.
            eng::Bytes bytes(blob, blob + length);
            delete[] blob;
            ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(bytes, folder + "kvol_scenes/" + name + "c"));
        }
    }

    // The numbers are listed here by hand, so an id that rules newly rely on has to be added.
    // EXPECT is used throughout, so one run names all the missing ids and not just the first.
    void ExpectEveryFixedId()
    {
        const int objects[] = {10,   30,   35,   40,   50,   51,   400,  401,  500,  501,  502,  503,  504,
                               505,  506,  1659, 2000, 2600, 2801, 2809, 2813, 2814, 2815, 2820, 2822, 2829,
                               2835, 3000, 3002, 3004, 3014, 3018, 4001, 4002, 4005, 4010, 4011, 4012, 4013,
                               4015, 4017, 4023, 4200, 4201, 4204, 4207, 4259, 4260, 4261, 4262, 4263, 5000,
                               5012, 5014, 5016, 7013, 8002, 8003, 8004, 8009, 8070, 8071, 8072};
        for (int id : objects)
            EXPECT_NE(nullptr, FindObjectDefinition(id)) << "object " << id;
        // Pairs of first id and length: {8500, 20} covers 8500 to 8519, and {8850, 5} covers 8850
        // to 8854.
        const int collections[][2] = {{8500, 20}, {8550, 20}, {8600, 30}, {8650, 30},
                                      {8700, 20}, {8750, 20}, {8800, 20}, {8850, 5}};
        for (const auto& range : collections)
            for (int id = range[0]; id < range[0] + range[1]; ++id)
                EXPECT_NE(nullptr, FindObjectDefinition(id)) << "collection piece " << id;
        EXPECT_NE(nullptr, m_Game->GetRecipe(292));
        EXPECT_NE(nullptr, m_Game->GetRecipe(298));
        const int monsters[] = {30000, 75, 20057, 20135, 25070, 25090, 25095, 127, 187, 270, 145, 146, 147, 148, 149};
        // Asked with count, because operator[] would insert an empty entry for a missing monster
        // and so hide the gap.
        for (int id : monsters)
            EXPECT_EQ(1u, m_Game->m_Monsters.count(id)) << "monster " << id;
        const int tiles[] = {0,   2,   10,  41,  52,  54,  98,  201, 251, 276, 301, 306, 321, 326, 110000020,
                             103001230, 103001231, 103001232, 103001238, 103001239, 103001240, 103001690,
                             100000341, 100100502};
        for (int id : tiles)
            EXPECT_NE(nullptr, m_Game->GetTileTemplate(id)) << "tile " << id;
        for (int id : {0, 1, 300000})
            EXPECT_EQ(1u, m_Game->m_MapTemplates.count(id)) << "map template " << id;
    }
};
}

TEST_F(ContentPack, PlainFilesLoadCleanly)
{
    UseContentPack();
    LoadAll();
    EXPECT_EQ(0, StatPrefixCount("Wrong"));
    EXPECT_EQ(0, StatPrefixCount("ImageCorrupted"));
    EXPECT_EQ(0, StatPrefixCount("RecipeLabelTooLong"));
    ExpectEveryFixedId();
}

TEST_F(ContentPack, PackedFilesLoadTheSameDefinitions)
{
    // The package root is still the test's own folder, as set up by the fixture, so the packed
    // copies are what gets loaded.
    PackContentInto(m_Folder);
    LoadAll();
    EXPECT_EQ(0, StatPrefixCount("Wrong"));
    ExpectEveryFixedId();
    size_t packedObjects = m_Game->m_Objects.size();
    size_t packedTiles = m_Game->m_TileTemplates.size();

    // A second game reads the plain files for comparison. g_Game points to it while it loads and
    // back to m_Game after it is deleted, so that no dangling pointer is left for the tear-down.
    c_Game* plain = new c_Game("game");
    g_Game = plain;
    UseContentPack();
    plain->InitObjects();
    plain->InitTilesTemplate();
    EXPECT_EQ(plain->m_Objects.size(), packedObjects);
    EXPECT_EQ(plain->m_TileTemplates.size(), packedTiles);
    delete plain;
    g_Game = m_Game.get();
}

TEST_F(ContentPack, EveryKindTheRulesDistinguishIsPresent)
{
    UseContentPack();
    LoadAll();
    std::set<int> tileKinds;
    for (auto& entry : m_Game->m_TileTemplates)
        tileKinds.insert(entry.second->m_Type);
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_EQ(1u, tileKinds.count(kind)) << "tile kind " << kind;
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NE(-1, m_Game->m_WaterTileID[slot]);
    EXPECT_NE(-1, m_Game->m_BeachTileID);

    std::set<int> mapKinds;
    for (auto& entry : m_Game->m_MapTemplates)
        mapKinds.insert(entry.second->m_Type);
    // The loop runs up to the enumeration's count, so a kind added later is asked for without a
    // change here.
    for (int kind = 0; kind < MapTemplateType_Count; ++kind)
        EXPECT_EQ(1u, mapKinds.count(kind)) << "map kind " << kind;

    bool land = false, water = false, chicken = false, rare = false, boss = false, big = false, top = false;
    for (auto& entry : m_Game->m_Monsters)
    {
        const c_MonsterList* monster = entry.second;
        // The flags collect over all monsters, and one monster may satisfy several of them. Land
        // needs a tile to stand on as well as not being a water monster.
        land = land || (!monster->m_Water && !monster->m_TilePossible.empty());
        water = water || monster->m_Water;
        chicken = chicken || monster->m_Chicken;
        rare = rare || monster->m_Rare;
        boss = boss || monster->m_Boss;
        big = big || monster->m_Big || monster->m_ExtraBig;
        top = top || monster->m_UseTop;
    }
    EXPECT_TRUE(land && water && chicken && rare && boss && big && top);
    EXPECT_EQ(1u, m_Game->m_Monsters.count(1)) << "the variant 10001 is of monster 1";
    EXPECT_EQ(1u, m_Game->m_Monsters.count(10001));
}
