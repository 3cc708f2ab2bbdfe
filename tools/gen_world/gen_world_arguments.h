#pragma once
#include <string>
#include <utility>
#include <vector>

#include "world_session.h"

// The fields of the door one interior is generated from (gen_world --door),
// and the map that holds the door (the game's current map while an interior
// is made). A field left at its "unset" value takes the content's door of
// the template's Type (interior_cases.h).
struct s_InteriorDoor
{
    int templateID = -1;  // -1: no interior mode
    int sizeX = 0;        // 0: the content's size
    int sizeY = 0;
    int arrivalX = -1;  // -1: the content's arrival
    int arrivalY = -1;
    int mapLevel = -1;  // -1: the template's level
    int artifact = -1;
    int heart = 0;
    int towardCave = 0;
    int towardUpper = 0;
    // Further levels planned behind the door (template id, zone name), and
    // whether they were made already.
    std::vector<std::pair<int, std::string>> planned;
    int plannedMade = 0;
    // The map holding the door: its TemplateID (0 the world map) and FloorLevel.
    int fromTemplate = 0;
    int fromFloor = 0;
};

struct s_Arguments
{
    std::string data = "data";
    std::string out = "gen_world_out";
    s_WorldOptions world;
    int lastStep = 20;
    int scale = 1;
    int sweep = 0;
    bool sizeGiven = false;
    bool typeGiven = false;
    bool seedGiven = false;
    s_InteriorDoor door;
    // gen_world --sweep-interiors SEEDS [--door-type T]
    int interiorSweep = 0;
    int doorType = -1;
    // --help: the text to print; nothing else runs.
    std::string help;
};

// Reads gen_world's options; false with the reason in `error` when an option
// is unknown, a value is out of its range or malformed, or options of two
// modes are mixed. With --help, only the help text is filled.
bool ReadArguments(int argc, char** argv, s_Arguments& arguments, std::string& error);

// "usage: ..." for standard error.
const char* UsageText();
