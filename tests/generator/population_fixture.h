#pragma once
#include <string>
#include <vector>

#include "game/map_template.h"
#include "game/object_list.h"
#include "support/generator_canvas.h"
#include "terrain_fixture.h"

class c_MonsterList;

// The population passes on canvases of the test's own: map templates, objects
// and monsters of the test (ids from 900000 and 990000 on, beside the content
// pack's), the account's collections for rings and runes, and scripted draws.
class PopulationTest : public TerrainTest
{
protected:
    static constexpr int k_Plain = 40;
    static constexpr int k_Marked = 25;

    void SetUp() override;
    void TearDown() override;

    // A map template of that id and Type (replacing one of the id) with no rules.
    c_MapTemplate* Template(int id, int type, int ground = k_Plain, int level = 1, bool deep = false);
    // A rule of the template.
    static void AddRule(std::vector<MapTemplateSpawn>& rules, int id, int spawnFactor, bool night = false,
                        int posX = -1, int posY = -1);
    // An object of the test standing on those tiles (WallLevel -1 unless given).
    c_ObjectList* Object(int id, std::vector<TileList> tiles, int minLevel = 0, int maxLevel = 8);
    c_MonsterList* Monster(int id, std::vector<int> tiles, int minLevel = 0, int maxLevel = 9, bool boss = false);

    // An interior canvas behind a door of the current map (a map of floor
    // `floor`, template 0 unless given), its floor open (no walls).
    c_Tile* Interior(int templateID, int width, int height, int floor = 0, int originTemplate = 0,
                     bool heartChest = false);
    // Sets the ground of the first n inner cells of the rectangle (x outer, y inner).
    void MarkCells(int x0, int y0, int x1, int y1, int n, int ground = k_Marked);

    int ObjectsOf(int id) const;
    int MonstersOf(int id) const;
    // The values a statistic was sent with, in order.
    static std::vector<std::string> StatValues(const std::string& name);
};
