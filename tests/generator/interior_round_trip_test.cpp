// Each interior Type made behind a door, written into a real save.db and
// loaded back as the game loads a map: every cell, transition, lever and
// monster-area condition as the canvas held them before the writers, the
// chests in the world record's row and the villagers in the NPCs row.
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator_fixture.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The canvas and records as the writers find them.
class c_KeptCanvas : public c_MapGenerator
{
public:
    // The copies are taken in this override because the monster step is the last one before the
    // rows are written; interior_test.cpp checks that its call log ends with Objects, then
    // Monsters. A step added after it would change the canvas without changing the copies.
    void GenerateMonsters() override
    {
        // The base step runs first, so whatever it changes on the canvas is in the copies too.
        c_MapGenerator::GenerateMonsters();
        size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
        m_KeptGround.assign(m_Ground, m_Ground + cells);
        m_KeptWall.assign(m_Wall, m_Wall + cells);
        m_KeptDeco.assign(m_Deco, m_Deco + cells);
        m_KeptLayer2.assign(m_Layer2, m_Layer2 + cells);
        m_KeptNoMonster.assign(m_NoMonster, m_NoMonster + cells);
        m_KeptNoObject.assign(m_NoObject, m_NoObject + cells);
        // Villagers are kept by id, with -1 for a cell that has none, so each cell can later be
        // compared as one integer.
        m_KeptNPC.assign(cells, -1);
        for (size_t i = 0; i < cells; i++)
            if (m_NPCs[i])
                m_KeptNPC[i] = m_NPCs[i]->m_ID;
        // GenerateMap empties these three lists once they are written, so after it returns only
        // these copies are left to compare with the loaded map.
        m_KeptEntrances = m_Entrances;
        m_KeptLevers = m_Levers;
        m_KeptConditions = m_MonstersConditions;
    }

    // Each vector holds one entry per cell, in the canvas's own order, and must be read through
    // gen.Index(x, y).
    std::vector<int32_t> m_KeptGround, m_KeptWall, m_KeptDeco, m_KeptLayer2, m_KeptNPC;
    std::vector<uint8_t> m_KeptNoMonster, m_KeptNoObject;
    std::vector<s_Entrances> m_KeptEntrances;
    std::vector<s_GenerateLever> m_KeptLevers;
    std::vector<s_GenerateMonstersCondition> m_KeptConditions;
};

class InteriorRoundTrip : public MapLoadingTest
{
protected:
    void SetUp() override
    {
        MapLoadingTest::SetUp();
        // Slot 0 belongs to the world map. With it marked as used, the interiors take their spawn
        // slots from 1 upwards.
        g_GameData->SetMapSpawnIDUsed(0, true);
        MakeVillagersRow();
    }

    // A fatal assertion in here ends this helper but not the test, which goes on to the
    // transitions and levers of the same map. The sizes are asserted first because the loops use
    // the canvas's size for both sides.
    void ExpectCells(const c_KeptCanvas& gen, c_Map* map, const std::string& label)
    {
        ASSERT_EQ(gen.m_SizeX, map->m_SizeX) << label;
        ASSERT_EQ(gen.m_SizeY, map->m_SizeY) << label;
        // Caps the report at five wrong cells. Both loop conditions test the count, since ending
        // the inner loop alone would carry on with the next row; an 80 x 80 map read back shifted
        // could otherwise print 6400 failures.
        int wrong = 0;
        for (int y = 0; y < gen.m_SizeY && wrong < 5; y++)
            for (int x = 0; x < gen.m_SizeX && wrong < 5; x++)
            {
                size_t i = gen.Index(x, y);
                c_Tile* tile = map->GetTile(x, y);
                ASSERT_NE(nullptr, tile) << label;
                // The canvas holds its flags as bytes, so they are turned into truth values before
                // the comparison. A tile without a villager counts as -1, the value the kept copy
                // uses for an empty cell.
                bool same = tile->m_TileID == gen.m_KeptGround[i] && tile->m_Childs.m_WallID == gen.m_KeptWall[i] &&
                            tile->m_Childs.m_DecorationID == gen.m_KeptDeco[i] &&
                            tile->m_NoMonster == (gen.m_KeptNoMonster[i] != 0) &&
                            tile->m_NoObject == (gen.m_KeptNoObject[i] != 0) &&
                            (tile->m_NPC ? tile->m_NPC->m_ID : -1) == gen.m_KeptNPC[i];
                c_Tile* upper = map->GetTile2(x, y);
                // A cell with nothing on the upper layer may have no upper tile at all, which has
                // to equal the canvas's -1. The wall test that follows lets -1 (no wall) through
                // but not -2, the room grid's mark.
                int layer2 = upper ? upper->m_TileID : -1;
                // The room grid's marks never reach a stored map.
                same = same && layer2 == gen.m_KeptLayer2[i] && gen.m_KeptWall[i] >= -1;
                if (!same)
                    wrong++;
                // Each pair prints the loaded value, then the kept one. The two flags and the
                // villager are not printed, so when all four pairs agree the difference lies in
                // one of those, or the wall is below -1 on both sides.
                EXPECT_TRUE(same) << label << ": cell " << x << ", " << y << " ground " << tile->m_TileID << "/"
                                  << gen.m_KeptGround[i] << " wall " << tile->m_Childs.m_WallID << "/"
                                  << gen.m_KeptWall[i] << " deco " << tile->m_Childs.m_DecorationID << "/"
                                  << gen.m_KeptDeco[i] << " upper " << layer2 << "/" << gen.m_KeptLayer2[i];
            }
    }

    void ExpectTransitions(const c_KeptCanvas& gen, c_Map* map, const std::string& label)
    {
        for (const s_Entrances& e : gen.m_KeptEntrances)
        {
            c_Tile* tile = map->GetTile(e.x, e.y);
            // Fatal, because the lines below read through the tile pointer.
            ASSERT_TRUE(tile && tile->m_IsTransition) << label << ": transition at " << e.x << ", " << e.y;
            EXPECT_STREQ(e.name, tile->m_TransitionName) << label;
            EXPECT_EQ(e.TemplateID, tile->m_TransitionTemplateID) << label;
            EXPECT_EQ(e.leadToX, tile->m_LeadToX) << label;
            EXPECT_EQ(e.leadToY, tile->m_LeadToY) << label;
            EXPECT_EQ(e.SizeX, tile->m_TransitionSizeX) << label;
            EXPECT_EQ(e.SizeY, tile->m_TransitionSizeY) << label;
            EXPECT_EQ(e.MapLevel, tile->m_TransitionMapLevel) << label;
            EXPECT_EQ(e.Artifact, tile->m_TransitionArtifact) << label;
            EXPECT_EQ(e.MustSpawnHeartChest != 0, tile->m_MustSpawnHeartChest) << label;
            // The two fields are opposites: an entrance with Lit 0 is stored with TowardCave=1,
            // while one with Lit 1 is stored without that attribute.
            EXPECT_EQ(e.Lit == 0, tile->m_TowardCave) << label;
        }
    }

    // The generator and the map have separate lever tile types, so the fields are compared one by
    // one. Tiles pair up by position, which makes their order part of the check; the size
    // assertion keeps read[t] within bounds.
    static void ExpectLeverTiles(const std::vector<s_GenerateLeverTile>& made, const std::vector<s_LeverTile>& read,
                                 const std::string& label)
    {
        ASSERT_EQ(made.size(), read.size()) << label;
        for (size_t t = 0; t < made.size(); t++)
            EXPECT_TRUE(made[t].TemplateID == read[t].TemplateID && made[t].PosX == read[t].PosX &&
                        made[t].PosY == read[t].PosY)
                << label << " " << t;
    }

    // Levers pair up by position too, so a list stored in another order fails even if it holds the
    // same levers. Sound, visual effect and the entrance's own fields are checked as stored text
    // in map_writer_test.cpp.
    void ExpectLevers(const c_KeptCanvas& gen, c_Map* map, const std::string& label)
    {
        ASSERT_EQ(gen.m_KeptLevers.size(), map->m_Levers.size()) << label;
        for (size_t i = 0; i < gen.m_KeptLevers.size(); i++)
        {
            const s_GenerateLever& made = gen.m_KeptLevers[i];
            const c_Levers* read = map->m_Levers[i];
            EXPECT_EQ(made.ID, read->m_ID) << label;
            EXPECT_EQ(made.PosX, read->m_PosX) << label;
            EXPECT_EQ(made.PosY, read->m_PosY) << label;
            EXPECT_EQ(made.TileOn, read->m_TileOn) << label;
            EXPECT_EQ(made.TileOff, read->m_TileOff) << label;
            EXPECT_EQ(made.ObjectRequired, read->m_ObjectRequired) << label;
            EXPECT_EQ(made.Repeat != 0, read->m_Repeat) << label;
            EXPECT_EQ(made.HasEntrance != 0, read->m_HasEntrance) << label;
            ExpectLeverTiles(made.TilesOn, read->m_TilesOn, label + " lever tiles on");
            ExpectLeverTiles(made.TilesOff, read->m_TilesOff, label + " lever tiles off");
        }
        ASSERT_EQ(gen.m_KeptConditions.size(), map->m_MonstersConditions.size()) << label;
        for (size_t i = 0; i < gen.m_KeptConditions.size(); i++)
        {
            const s_GenerateMonstersCondition& made = gen.m_KeptConditions[i];
            const c_MonstersCondition* read = map->m_MonstersConditions[i];
            EXPECT_TRUE(made.ID == read->m_ID && made.TopLeftX == read->m_TopLeftX &&
                        made.TopLeftY == read->m_TopLeftY && made.BottomRightX == read->m_BottomRightX &&
                        made.BottomRightY == read->m_BottomRightY && made.ActionType == read->m_ActionType &&
                        made.ActionID == read->m_ActionID)
                << label << ": condition " << made.ID;
        }
    }

    void ExpectChestsAndVillagers(const c_KeptCanvas& gen, const std::string& name, const std::string& label)
    {
        // A second, freshly loaded c_GameData stands for the save, so the chests in memory are
        // compared with what reached the database and not with themselves.
        c_GameData stored;
        stored.Init();
        stored.LoadGameData(k_Game);
        for (c_Chest* chest : g_GameData->GetChestList())
        {
            // The global list also holds the chests of the interiors generated by earlier cases,
            // hence the filter on this map's name.
            if (name != chest->m_Map)
                continue;
            c_Chest* back = stored.GetChest(name.c_str(), chest->m_PosX, chest->m_PosY);
            ASSERT_NE(nullptr, back) << label << ": chest at " << chest->m_PosX << ", " << chest->m_PosY;
            EXPECT_EQ(chest->m_Coin, back->m_Coin) << label;
            EXPECT_EQ(chest->m_ItemID, back->m_ItemID) << label;
        }
        int length = 0;
        // The caller owns the returned buffer. A missing row gives null, which becomes an empty
        // string here, so the searches below fail instead of crashing.
        char* text = m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length);
        std::string villagers = text ? std::string(text, length) : std::string();
        delete[] text;
        for (int id : gen.m_KeptNPC)
        {
            if (id != -1)
            {
                // The closing quote is part of the search, so villager 1 is not found in the entry
                // of villager 12.
                EXPECT_NE(std::string::npos, villagers.find("NPC id=\"" + std::to_string(id) + "\""))
                    << label << ": villager " << id;
            }
        }
    }
};
}

TEST_F(InteriorRoundTrip, EachTypeLoadsAsItWasMade)
{
    struct
    {
        const char* label;
        int templ;
        int sizeX;
        int sizeY;
        // leadX and leadY are the cell inside the new map where the player arrives; they must lie
        // within sizeX and sizeY.
        int leadX;
        int leadY;
        bool fromWorld;
    } cases[] = {
        {"cave", 2, 50, 50, 25, 44, true},
        {"temple", 4015, 50, 60, 25, 54, true},
        {"temple down stairs", 4015, 50, 66, 20, 42, false},
        {"crypt", 5003, 50, 60, 25, 54, true},
        {"lava cave", 3050, 55, 62, 27, 56, true},
        {"basement", 14, 35, 62, 17, 40, false},
        {"final labyrinth", 150000, 80, 80, 20, 74, true},
        {"tower", 7003, 30, 30, 15, 27, true},
        {"predefined castle", 200000, 60, 60, 30, 57, true},
        {"house", 70, 30, 30, 15, 27, true},
        {"merchant house", 71, 60, 60, 30, 57, true},
        {"tipi", 10, 30, 30, 15, 27, true},
        {"castle", 23, 60, 60, 30, 57, true},
        {"castle basement", 18, 20, 66, 10, 63, true},
        {"desert tower", 13, 37, 95, 18, 89, true},
        {"desert labyrinth down stairs", 16052, 45, 62, 20, 10, false},
        {"final labyrinth below the first floor", 150020, 65, 65, 30, 12, false},
        {"infernal tower", 300001, 30, 30, 15, 27, true},
        {"final boss room", 22, 19, 24, 9, 18, false},
    };
    // Each case gets its own name, Zone20 to Zone38, so its rows and chests stay apart from those
    // of the cases before it.
    int zone = 20;
    for (const auto& c : cases)
    {
        // Seed 11 (srand) for every Type.
        eng::Random::seed(11);
        std::string name = "Zone" + std::to_string(zone++);
        // Cases that do not start from the world map start from an interior named Zone0 made with
        // template 4015; the direction decides which exit or stairs the generator builds.
        test_support::MakeCurrentMap(c.fromWorld ? "worldmap" : "Zone0", c.fromWorld ? 0 : 4015, c.fromWorld ? 0 : 1);
        test_support::s_DoorFields fields;
        fields.name = name;
        fields.templateID = c.templ;
        fields.sizeX = c.sizeX;
        fields.sizeY = c.sizeY;
        fields.leadToX = c.leadX;
        fields.leadToY = c.leadY;
        fields.mapLevel = 5;
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        c_KeptCanvas gen;
        ASSERT_TRUE(gen.GenerateMap(name.c_str(), door, 0)) << c.label;
        ExpectChestsAndVillagers(gen, name, c.label);
        c_Map* map = new c_Map(name.c_str());
        // Loading is split into steps 0 to 12, run here in order and without pause; the
        // comparisons below need the finished map.
        for (int step = 0; step <= 12; step++)
            map->init(step);
        ExpectCells(gen, map, c.label);
        ExpectTransitions(gen, map, c.label);
        ExpectLevers(gen, map, c.label);
        // The map is freed and the pool drained in each round, so autoreleased objects do not pile
        // up over the 19 cases.
        delete map;
        eng::AutoreleasePool::drain();
    }
}
