#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/image.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "drawn_world_checks.h"
#include "render/draw_tiles.h"
#include "stored_world.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"
#include "world_session.h"

namespace
{
// A new game's overworld of that size and type (seed 7), generated headless
// into a fresh folder as a new game stores it.
std::string Generate(int size, int type)
{
    std::string folder = test_support::FreshWritableFolder("drawn-world-" + std::to_string(size) + "-" +
                                                           std::to_string(type));
    s_WorldOptions options;
    options.size = size;
    options.type = type;
    options.seed = 7;
    c_WorldSession session;
    if (!session.Begin(test_support::ContentPack(), folder, options))
        return "";
    c_MapGenerator generator;
    for (int step = 0; step <= 20; ++step)
        if (!generator.GenerateMap("worldmap", nullptr, step))
            return "";
    return folder;
}

int PieceOf(c_Sprite* sprite) { return sprite && sprite->m_ResourceName ? atoi(sprite->m_ResourceName) : -1; }
}

// World sizes 0 to 2 by types 0 to 2.
class DrawnWorld : public ::testing::TestWithParam<int>
{
protected:
    void DrawEveryCell(int size, int type);
};

void DrawnWorld::DrawEveryCell(int size, int type)
{
    std::string folder = Generate(size, type);
    ASSERT_FALSE(folder.empty());
    c_StoredWorld world;
    ASSERT_TRUE(world.Open(test_support::ContentPack(), folder));
    test_support::KeepRequestsLocal();
    c_Map* map = world.Load("worldmap");
    ASSERT_NE(nullptr, map);
    s_DrawnWorld drawn;
    ASSERT_TRUE(drawn.Draw(world, map));
    EXPECT_EQ(0, drawn.m_FaultCount) << ::testing::PrintToString(drawn.m_Faults);
    EXPECT_GT(drawn.m_Cliffs, 0);
    EXPECT_GT(drawn.m_Doors, 0);
    EXPECT_EQ(0, test_support::StatsSent("DrawNonExistantTile"));
    EXPECT_EQ(0, test_support::StatsSent("WouldnormallySendNULLTile"));
    printf("world %d, type %d: %d x %d cells, %d face and rock pieces, %d doors\n", size, type, map->m_SizeX,
           map->m_SizeY, drawn.m_Cliffs, drawn.m_Doors);
}

TEST_P(DrawnWorld, EveryCellOfAGeneratedOverworldIsDrawnWithItsMovementRules)
{
    DrawEveryCell(GetParam() / 3, GetParam() % 3);
}

INSTANTIATE_TEST_SUITE_P(SizesAndTypes, DrawnWorld, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "size" + std::to_string(info.param / 3) + "type" + std::to_string(info.param % 3);
                         });

// The tool pictures a window of a stored world: 32 pixels a cell, each class
// of piece in its own colour.
TEST(RenderWindow, PicturesAWindowOfAStoredWorldByClassOfPiece)
{
    std::string folder = Generate(0, 0);
    ASSERT_FALSE(folder.empty());
    // The window is centred on a cliff cell of the world, read as stored.
    int cx = -1;
    int cy = -1;
    {
        c_StoredWorld world;
        ASSERT_TRUE(world.Open(test_support::ContentPack(), folder));
        c_Map* map = world.Load("worldmap");
        ASSERT_NE(nullptr, map);
        int face = g_Game->GetMapTemplate(0)->m_TileWall;
        for (int i = 0; i < map->m_SizeX * map->m_SizeY && cx < 0; ++i)
        {
            c_Tile* tile = map->m_Tiles[i];
            if (tile->m_Childs.m_WallID == face && tile->m_PosX > 40 && tile->m_PosY > 40 &&
                tile->m_PosX < map->m_SizeX - 40 && tile->m_PosY < map->m_SizeY - 40)
            {
                cx = tile->m_PosX;
                cy = tile->m_PosY;
            }
        }
    }
    ASSERT_GE(cx, 0) << "a world with mountains";
    std::string picture = folder + "window.png";
    std::string command = std::string(HM_BINARY_DIR) + "/render_window --data " + test_support::ContentPack() +
                          " --save " + folder + " --x " + std::to_string(cx) + " --y " + std::to_string(cy) +
                          " --out " + picture + " > " + folder + "told.txt 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    eng::Image image;
    ASSERT_TRUE(image.initWithImageFile(picture));
    EXPECT_EQ(64 * 32, image.getWidth());
    EXPECT_EQ(64 * 32, image.getHeight());

    // The colour at the centre of each cell of the window, by the class of
    // the piece drawn on it.
    c_StoredWorld world;
    ASSERT_TRUE(world.Open(test_support::ContentPack(), folder));
    c_Map* map = world.Load("worldmap");
    ASSERT_NE(nullptr, map);
    int x0 = cx - 32;
    int y0 = cy - 32;
    world.DrawWindow(x0, y0, 64, 64);
    const c_MapTemplate* walls = g_Game->GetMapTemplate(0);
    std::map<std::string, std::set<uint32_t>> colours;
    for (int y = y0; y < y0 + 64; ++y)
    {
        for (int x = x0; x < x0 + 64; ++x)
        {
            c_Tile* tile = map->m_Tiles[x + y * map->m_SizeX];
            const ListOfChilds& ids = tile->m_Childs;
            // Objects and second-layer pictures stand over the cell's own.
            if (ids.m_Decoration || ids.m_VisualObject || tile->m_Object || map->m_Tiles2[x + y * map->m_SizeX] ||
                (y + 1 < map->m_SizeY && map->m_Tiles2[x + (y + 1) * map->m_SizeX]))
                continue;
            // Transitions and shores cover a cell's edges only; the cell is
            // read where it shows one piece.
            bool plain = true;
            for (int slot = 0; slot < ListOfChilds::k_NbTransitions + 1; ++slot)
                plain = plain && !*tile->m_Childs.Slot(slot);
            if (!plain)
                continue;
            // An opaque wall piece takes the base sprite.
            int shown = ids.m_Wall ? PieceOf(ids.m_Wall) : PieceOf(tile->m_Sprite);
            int base = shown >= 1000 ? shown / 1000 : shown;
            c_TileTemplate* ground = g_Game->GetTileTemplate(tile->m_TileID);
            std::string kind;
            if (shown == tile->m_TileID && ground && ground->m_Type == TileType_Ground)
                kind = "ground";
            else if (shown == tile->m_TileID && ground && c_DrawTiles::IsWater(ground->m_Type))
                kind = "water";
            else if (base == walls->m_TileWall)
                kind = "face";
            else if (base == walls->m_TileEmpty)
                kind = "upper surface";
            else if (base == walls->m_TileEntrance)
                kind = "door";
            else
                continue;
            eng::Color4B pixel = image.getPixel((x - x0) * 32 + 16, (y - y0) * 32 + 16);
            colours[kind].insert(static_cast<uint32_t>(pixel.r) << 16 | pixel.g << 8 | pixel.b);
        }
    }
    ASSERT_TRUE(colours.count("ground") && colours.count("face") && colours.count("upper surface"));
    // Each class of piece has pictures of its own: no centre colour of one is
    // seen in another (but the door's pieces, cut in the cliff's face beside
    // the path up to them).
    for (const auto& kind : colours)
        for (const auto& other : colours)
        {
            if (other.first == kind.first || kind.first == "door" || other.first == "door")
                continue;
            for (uint32_t colour : kind.second)
                EXPECT_EQ(0u, other.second.count(colour)) << kind.first << " and " << other.first;
        }
}
