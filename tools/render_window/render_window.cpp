// render_window: draws a window of cells of a stored map with the tile
// renderer and writes it as a PNG, 32 pixels a cell.
//
//   render_window --save DIR [--data DIR] [--game ID] [--map NAME]
//                 [--x X --y Y] [--cells N] [--out FILE]
//
// The save folder holds the save.db (gen_world's out folder, or a game's
// writable folder); with one game in it --game can be left out. The window is
// N x N cells (default 64, at most 128) around (X, Y), by default the map's
// respawn point, else its centre; the part off the map stays black. Prints
// the window and the statistics the loading and the drawing sent (a missing
// tile template shows as "stat DrawNonExistantTile").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/http_client.h"
#include "engine/image.h"
#include "stored_world.h"
#include "world/map.h"

namespace
{
const int k_MaxCells = 128;

struct s_Arguments
{
    std::string data = "data";
    std::string save;
    std::string game;
    std::string map = "worldmap";
    std::string out = "window.png";
    int x = -1;
    int y = -1;
    int cells = 64;
};

int Usage()
{
    fprintf(stderr, "usage: render_window --save DIR [--data DIR] [--game ID] [--map NAME]\n"
                    "                     [--x X --y Y] [--cells N] [--out FILE]\n");
    return 2;
}

bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long number = strtol(text, &end, 10);
    if (!*text || *end || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadArguments(int argc, char** argv, s_Arguments& arguments)
{
    if (argc % 2 != 1)
        return false;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string option = argv[i];
        const char* value = argv[i + 1];
        bool read = true;
        if (option == "--data")
            arguments.data = value;
        else if (option == "--save")
            arguments.save = value;
        else if (option == "--game")
            arguments.game = value;
        else if (option == "--map")
            arguments.map = value;
        else if (option == "--out")
            arguments.out = value;
        else if (option == "--x")
            read = ReadNumber(value, 0, 359, arguments.x);
        else if (option == "--y")
            read = ReadNumber(value, 0, 359, arguments.y);
        else if (option == "--cells")
            read = ReadNumber(value, 1, k_MaxCells, arguments.cells);
        else
            read = false;
        if (!read)
            return false;
    }
    return !arguments.save.empty() && (arguments.x < 0) == (arguments.y < 0);
}

void PrintStats()
{
    const std::string marker = "statname=";
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        size_t at = request.url.find(marker);
        if (at == std::string::npos)
            continue;
        size_t end = request.url.find('&', at);
        printf("stat %s\n", request.url.substr(at + marker.size(), end - at - marker.size()).c_str());
    }
}

int Run(const s_Arguments& arguments)
{
    c_StoredWorld world;
    if (!world.Open(arguments.data, arguments.save, arguments.game))
    {
        fprintf(stderr, "render_window: no save.db with one game (or that game) in %s\n", arguments.save.c_str());
        return 1;
    }
    c_Map* map = world.Load(arguments.map.c_str());
    if (!map)
    {
        PrintStats();
        fprintf(stderr, "render_window: the map %s cannot be loaded\n", arguments.map.c_str());
        return 1;
    }
    int x = arguments.x;
    int y = arguments.y;
    if (x < 0)
    {
        bool respawn = map->m_RespawnX > 0 || map->m_RespawnY > 0;
        x = respawn ? map->m_RespawnX : map->m_SizeX / 2;
        y = respawn ? map->m_RespawnY : map->m_SizeY / 2;
    }
    int x0 = x - arguments.cells / 2;
    int y0 = y - arguments.cells / 2;
    world.DrawWindow(x0, y0, arguments.cells, arguments.cells);
    eng::Image* image = world.Picture(x0, y0, arguments.cells, arguments.cells);
    bool written = image && image->saveToFile(arguments.out);
    if (image)
        image->release();
    PrintStats();
    printf("map %s: %d x %d cells, template %d\n", arguments.map.c_str(), map->m_SizeX, map->m_SizeY,
           map->m_TemplateID);
    printf("window: columns %d to %d, rows %d to %d, around (%d, %d)\n", x0, x0 + arguments.cells - 1, y0,
           y0 + arguments.cells - 1, x, y);
    if (!written)
    {
        fprintf(stderr, "render_window: %s cannot be written\n", arguments.out.c_str());
        return 1;
    }
    printf("picture: %s (%d x %d)\n", arguments.out.c_str(), arguments.cells * 32, arguments.cells * 32);
    return 0;
}
}

int main(int argc, char** argv)
{
    s_Arguments arguments;
    if (!ReadArguments(argc, argv, arguments))
        return Usage();
    return Run(arguments);
}
