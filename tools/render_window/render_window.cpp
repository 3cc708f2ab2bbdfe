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
#include "host/host_options.h"
#include "host/host_session.h"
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

const char* const k_Usage = "usage: render_window --save DIR [--data DIR] [--game ID] [--map NAME]\n"
                           "                     [--x X --y Y] [--cells N] [--out FILE]\n";

bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long number = strtol(text, &end, 10);
    if (!*text || *end || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

struct s_Option
{
    const char* name;
    const char* value;
    const char* meaning;
    // A text option's field, or a number option's with its range.
    std::string s_Arguments::*text;
    int s_Arguments::*number;
    int low, high;
};

const s_Option k_Options[] = {
    {"--save", "DIR", "the folder holding save.db (gen_world's out folder, or a game's save folder)", &s_Arguments::save,
     nullptr, 0, 0},
    {"--data", "DIR", "the content pack (default data)", &s_Arguments::data, nullptr, 0, 0},
    {"--game", "ID", "the game, when save.db holds several", &s_Arguments::game, nullptr, 0, 0},
    {"--map", "NAME", "the stored map (default worldmap)", &s_Arguments::map, nullptr, 0, 0},
    {"--out", "FILE", "the picture written (default window.png)", &s_Arguments::out, nullptr, 0, 0},
    {"--x", "X", "the window's centre column (default: the respawn point)", nullptr, &s_Arguments::x, 0, 359},
    {"--y", "Y", "the window's centre row (with --x)", nullptr, &s_Arguments::y, 0, 359},
    {"--cells", "N", "the window's side in cells (default 64, at most 128)", nullptr, &s_Arguments::cells, 1, k_MaxCells},
};

std::string Help()
{
    std::string help = std::string(k_Usage) + "\noptions:\n";
    for (const s_Option& option : k_Options)
        help += host::HelpLine(std::string(option.name) + " " + option.value, option.meaning);
    return help + host::HelpLine("--help", "print this help and end");
}

int Usage(const std::string& error)
{
    fprintf(stderr, "render_window: %s\n%s", error.c_str(), k_Usage);
    return 2;
}

bool ReadArguments(int argc, char** argv, s_Arguments& arguments, std::string& error)
{
    for (int i = 1; i < argc; i += 2)
    {
        std::string name = argv[i];
        const s_Option* option = nullptr;
        for (const s_Option& known : k_Options)
            option = name == known.name ? &known : option;
        if (!option)
        {
            error = "unknown option " + name + " (--help lists them)";
            return false;
        }
        if (i + 1 >= argc)
        {
            error = name + " needs a value";
            return false;
        }
        const char* value = argv[i + 1];
        if (option->text)
            arguments.*(option->text) = value;
        else if (!ReadNumber(value, option->low, option->high, arguments.*(option->number)))
        {
            error = name + " takes a number from " + std::to_string(option->low) + " to " + std::to_string(option->high);
            return false;
        }
    }
    if (arguments.save.empty())
        error = "--save DIR is needed";
    else if ((arguments.x < 0) != (arguments.y < 0))
        error = "--x and --y come together";
    return error.empty();
}

void PrintStats()
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        std::string stat = host::QueryValue(request.url, "statname");
        if (stat.empty())
            continue;
        // The value names what was missing: the picture of a NoTexture.
        std::string value = host::QueryValue(request.url, "statvalue");
        printf("stat %s%s\n", stat.c_str(), value.empty() ? "" : ("=" + value).c_str());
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
    for (int i = 1; i < argc; i++)
    {
        if (std::string(argv[i]) == "--help")
        {
            fputs(Help().c_str(), stdout);
            return 0;
        }
    }
    s_Arguments arguments;
    std::string error;
    if (!ReadArguments(argc, argv, arguments, error))
        return Usage(error);
    return Run(arguments);
}
