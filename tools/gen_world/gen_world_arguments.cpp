#include "gen_world_arguments.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "generator/map_generator.h"

namespace
{
const int k_MaxLevel = 10;
const int k_MaxFloor = 100;

bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    errno = 0;
    long number = strtol(text, &end, 10);
    if (!*text || *end || errno || number < low || number > high)
        return false;
    value = (int)number;
    return true;
}

// "A<separator>B", each a number of the range.
bool ReadPair(const char* text, char separator, int low, int high, int& a, int& b)
{
    const char* split = strchr(text, separator);
    if (!split)
        return false;
    std::string first(text, (size_t)(split - text));
    return ReadNumber(first.c_str(), low, high, a) && ReadNumber(split + 1, low, high, b);
}

// "T:NAME[,T:NAME...]": a template id and a zone name each.
bool ReadPlanned(const char* text, std::vector<std::pair<int, std::string>>& planned)
{
    std::string list = text;
    size_t start = 0;
    while (start <= list.size())
    {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = item.find(':');
        int templateID = 0;
        if (colon == std::string::npos || colon + 1 >= item.size() ||
            !ReadNumber(item.substr(0, colon).c_str(), 0, INT_MAX, templateID))
            return false;
        planned.push_back({templateID, item.substr(colon + 1)});
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
    return false;
}

struct s_Number
{
    const char* name;
    int* value;
    int low, high;
    bool door;  // an option of the interior mode
};

bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

// What the options of one mode ask of the others.
bool CheckModes(const s_Arguments& a, bool doorField, bool worldOnly, std::string& error)
{
    bool interior = a.door.templateID >= 0;
    if (doorField && !interior)
        return Fail(error, "door fields need --door TEMPLATE");
    if (interior && (a.sweep > 0 || a.interiorSweep > 0 || worldOnly))
        return Fail(error, "--door makes one interior: no --sweep, --sweep-interiors or --last-step with it");
    if (a.sweep > 0 && a.interiorSweep > 0)
        return Fail(error, "--sweep and --sweep-interiors are two runs");
    if (a.doorType >= 0 && a.interiorSweep == 0)
        return Fail(error, "--door-type keeps --sweep-interiors to one Type");
    if (a.door.fromTemplate == 0 && a.door.fromFloor != 0)
        return Fail(error, "the world map (--from 0) is floor 0");
    const s_InteriorDoor& d = a.door;
    if (d.sizeX > 0 && d.arrivalX >= 0 && (d.arrivalX >= d.sizeX || d.arrivalY >= d.sizeY))
        return Fail(error, "--arrival lies outside --door-size");
    return true;
}
}

const char* UsageText()
{
    return "usage: gen_world [--data DIR] [--out DIR] [--size 0|1|2] [--type 0|1|2] [--seed N]\n"
           "                 [--river N] [--island N] [--mountain N] [--forest N] [--monsters N]\n"
           "                 [--force-desert 0|1] [--force-snow 0|1] [--force-dino 0|1]\n"
           "                 [--last-step N] [--scale N]\n"
           "       gen_world --sweep SEEDS [--data DIR] [--out DIR] [--size S] [--type T]\n"
           "       gen_world --door TEMPLATE [--door-size WxH] [--arrival X,Y] [--level L] [--artifact A]\n"
           "                 [--heart 0|1] [--toward-cave 0|1] [--toward-upper 0|1]\n"
           "                 [--planned T:NAME[,T:NAME...]] [--planned-made 0|1]\n"
           "                 [--from TEMPLATE] [--floor F] [--seed N] [--data DIR] [--out DIR] [--scale N]\n"
           "       gen_world --sweep-interiors SEEDS [--door-type T] [--data DIR] [--out DIR]\n";
}

bool ReadArguments(int argc, char** argv, s_Arguments& arguments, std::string& error)
{
    s_WorldOptions& world = arguments.world;
    s_InteriorDoor& door = arguments.door;
    const int side = c_MapGenerator::k_MaxMapSide;
    s_Number numbers[] = {
        {"--size", &world.size, 0, 2, false},
        {"--type", &world.type, 0, 2, false},
        {"--river", &world.river, 0, 6, false},
        {"--island", &world.island, 0, 6, false},
        {"--mountain", &world.mountain, 0, 6, false},
        {"--forest", &world.forest, 0, 6, false},
        {"--monsters", &world.monsters, 0, 6, false},
        {"--last-step", &arguments.lastStep, 0, 20, false},
        {"--force-desert", &world.forceDesert, 0, 1, false},
        {"--force-snow", &world.forceSnow, 0, 1, false},
        {"--force-dino", &world.forceDino, 0, 1, false},
        {"--scale", &arguments.scale, 1, 8, false},
        {"--sweep", &arguments.sweep, 1, 100000, false},
        {"--door", &door.templateID, 0, INT_MAX, false},
        {"--level", &door.mapLevel, 0, k_MaxLevel, true},
        {"--artifact", &door.artifact, -1, INT_MAX, true},
        {"--heart", &door.heart, 0, 1, true},
        {"--toward-cave", &door.towardCave, 0, 1, true},
        {"--toward-upper", &door.towardUpper, 0, 1, true},
        {"--planned-made", &door.plannedMade, 0, 1, true},
        {"--from", &door.fromTemplate, 0, INT_MAX, true},
        {"--floor", &door.fromFloor, 0, k_MaxFloor, true},
        {"--sweep-interiors", &arguments.interiorSweep, 1, 100000, false},
        {"--door-type", &arguments.doorType, 0, 19, false},
    };
    if (argc % 2 == 0)
        return Fail(error, "an option without its value");
    bool doorField = false;
    bool worldOnly = false;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string option = argv[i];
        const char* value = argv[i + 1];
        bool known = false;
        for (const s_Number& number : numbers)
        {
            if (option != number.name)
                continue;
            if (!ReadNumber(value, number.low, number.high, *number.value))
                return Fail(error, option + " takes a number from " + std::to_string(number.low) + " to " +
                                       std::to_string(number.high));
            known = true;
            doorField = doorField || number.door;
        }
        arguments.sizeGiven = arguments.sizeGiven || option == "--size";
        arguments.typeGiven = arguments.typeGiven || option == "--type";
        worldOnly = worldOnly || option == "--last-step";
        int seed = 0;
        if (known)
            continue;
        if (option == "--data")
            arguments.data = value;
        else if (option == "--out")
            arguments.out = value;
        else if (option == "--seed")
        {
            if (!ReadNumber(value, 0, INT_MAX, seed))
                return Fail(error, "--seed takes a number from 0");
            world.seed = (unsigned int)seed;
            arguments.seedGiven = true;
        }
        else if (option == "--door-size")
        {
            if (!ReadPair(value, 'x', 1, side, door.sizeX, door.sizeY))
                return Fail(error, "--door-size takes WxH, each side 1 to " + std::to_string(side));
            doorField = true;
        }
        else if (option == "--arrival")
        {
            if (!ReadPair(value, ',', 0, side - 1, door.arrivalX, door.arrivalY))
                return Fail(error, "--arrival takes X,Y on the map");
            doorField = true;
        }
        else if (option == "--planned")
        {
            door.planned.clear();
            if (!ReadPlanned(value, door.planned))
                return Fail(error, "--planned takes TEMPLATE:NAME[,TEMPLATE:NAME...]");
            doorField = true;
        }
        else
            return Fail(error, "unknown option " + option);
    }
    return CheckModes(arguments, doorField, worldOnly, error);
}
