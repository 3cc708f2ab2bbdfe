/*
 * Turns the command line into one s_Arguments value that decides which of the tool's runs starts
 * and with what settings. ReadArguments takes the words in pairs of option and value, looks each
 * option up in a table of number options whose entries point straight into the result, and handles
 * the remaining text options by name. Fields are written while parsing goes on, so after a failure
 * the result may be partly filled and should be dropped. Conflicts between options are judged
 * last, in CheckModes, because the options may come in any order. The number table also supplies
 * the help lines.
 */
#include "gen_world_arguments.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "generator/map_generator.h"
#include "host/host_options.h"

namespace
{
// Upper bounds for --level and --floor in the number table; a larger value is refused, not
// clamped.
const int k_MaxLevel = 10;
const int k_MaxFloor = 100;

// Accepts the text only when strtol consumes all of it: "12" passes, "12x" stops at the x and
// fails, and empty text is refused by its own test. `value` is written only on success, so a
// refused number leaves the field as it was.
bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it, so an error left by an earlier
    // call would make a good number look bad.
    errno = 0;
    long number = strtol(text, &end, 10);
    if (!*text || *end || errno || number < low || number > high)
        return false;
    // The cast loses nothing, since the number already lies between two int bounds.
    value = (int)number;
    return true;
}

// "A<separator>B", each a number of the range.
bool ReadPair(const char* text, char separator, int low, int high, int& a, int& b)
{
    // Splits at the first separator: "60x70" gives 60 and 70, while "60x70x80" leaves "70x80" for
    // the second number, which ReadNumber refuses.
    const char* split = strchr(text, separator);
    if (!split)
        return false;
    std::string first(text, (size_t)(split - text));
    // `a` is already written when `b` turns out bad, so a caller must not use either after false.
    return ReadNumber(first.c_str(), low, high, a) && ReadNumber(split + 1, low, high, b);
}

// "T:NAME[,T:NAME...]": a template id and a zone name each.
bool ReadPlanned(const char* text, std::vector<std::pair<int, std::string>>& planned)
{
    std::string list = text;
    size_t start = 0;
    // The test is <= so that a trailing comma still yields one last, empty item, which is refused
    // below for having no colon. Empty text fails the same way.
    while (start <= list.size())
    {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t colon = item.find(':');
        int templateID = 0;
        // An item needs a colon with at least one character after it: "1:Zone5" passes, "1:" and
        // "Zone5" do not. Items before the bad one stay in `planned`.
        if (colon == std::string::npos || colon + 1 >= item.size() ||
            !ReadNumber(item.substr(0, colon).c_str(), 0, INT_MAX, templateID))
            return false;
        // Only the first colon splits the item, so a zone name may hold further colons, but no
        // comma.
        planned.push_back({templateID, item.substr(colon + 1)});
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
    return false;
}

// An option taking one number within low and high, both allowed. `value` points into the
// s_Arguments being filled, so a table of these must not outlive it.
struct s_Number
{
    const char* name;
    int* value;
    int low, high;
    bool door;  // an option of the interior mode
    const char* meaning;
};

// The options whose values are not one number.
struct s_Text
{
    const char* name;
    const char* value;
    const char* meaning;
};

// Read for the help text only. ReadArguments recognises these options by name in its own branches,
// so a new one needs both an entry here and a branch there.
const s_Text k_Texts[] = {
    {"--data", "DIR", "the content pack (default data)"},
    {"--out", "DIR", "the folder the new save.db and the pictures go into (default gen_world_out)"},
    {"--seed", "N", "the seed of the world's draws (default: the clock)"},
    {"--door-size", "WxH", "the door's interior size"},
    {"--arrival", "X,Y", "the door's arrival cell"},
    {"--planned", "T:NAME[,T:NAME...]", "the deeper levels planned behind the door"},
};


// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

// What the options of one mode ask of the others.
bool CheckModes(const s_Arguments& a, bool doorField, bool worldOnly, std::string& error)
{
    // The template starts at -1 and --door takes numbers from 0, so 0 or more means the option was
    // given.
    bool interior = a.door.templateID >= 0;
    if (doorField && !interior)
        return Fail(error, "door fields need --door TEMPLATE");
    if (interior && (a.sweep > 0 || a.interiorSweep > 0 || worldOnly))
        return Fail(error, "--door makes one interior: no --sweep, --sweep-interiors or --last-step with it");
    if (a.sweep > 0 && a.interiorSweep > 0)
        return Fail(error, "--sweep and --sweep-interiors are two runs");
    if (a.doorType >= 0 && a.interiorSweep == 0)
        return Fail(error, "--door-type keeps --sweep-interiors to one Type");
    // The source template defaults to 0, so --floor 3 without --from is refused here too.
    if (a.door.fromTemplate == 0 && a.door.fromFloor != 0)
        return Fail(error, "the world map (--from 0) is floor 0");
    const s_InteriorDoor& d = a.door;
    // Compared only when both options were given; testing one half of each is enough because
    // ReadPair sets both. Cells count from 0, so with a 30x30 door an arrival at 30,5 is outside
    // and 29,5 is inside.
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

namespace
{
// Every option: the number table of the arguments read, then the others.
template <size_t N>
std::string OptionLines(const s_Number (&numbers)[N])
{
    std::string lines;
    for (const s_Number& number : numbers)
        lines += host::HelpLine(std::string(number.name) + " N", number.meaning ? number.meaning : "");
    for (const s_Text& text : k_Texts)
        lines += host::HelpLine(std::string(text.name) + " " + text.value, text.meaning);
    return lines;
}
}

bool ReadArguments(int argc, char** argv, s_Arguments& arguments, std::string& error)
{
    s_WorldOptions& world = arguments.world;
    s_InteriorDoor& door = arguments.door;
    const int side = c_MapGenerator::k_MaxMapSide;
    // Built on each call because the entries hold addresses inside this call's `arguments`. The
    // order here is the order of the help lines.
    s_Number numbers[] = {
        {"--size", &world.size, 0, 2, false, "the world size: 0 small, 1 medium, 2 large"},
        {"--type", &world.type, 0, 2, false, "the world type: 0, 1 or 2"},
        {"--river", &world.river, 0, 6, false, "the river level"},
        {"--island", &world.island, 0, 6, false, "the island level"},
        {"--mountain", &world.mountain, 0, 6, false, "the mountain level"},
        {"--forest", &world.forest, 0, 6, false, "the forest level"},
        {"--monsters", &world.monsters, 0, 6, false, "the monster level"},
        {"--last-step", &arguments.lastStep, 0, 20, false, "stop after this generation step"},
        {"--force-desert", &world.forceDesert, 0, 1, false, "force the desert biome"},
        {"--force-snow", &world.forceSnow, 0, 1, false, "force the snow biome"},
        {"--force-dino", &world.forceDino, 0, 1, false, "force the dinosaur biome"},
        {"--scale", &arguments.scale, 1, 8, false, "pixels a cell in the pictures"},
        {"--sweep", &arguments.sweep, 1, 100000, false, "generate and check worlds for the seeds 1 ... N"},
        {"--door", &door.templateID, 0, INT_MAX, false, "generate the interior of map template N behind one door"},
        {"--level", &door.mapLevel, 0, k_MaxLevel, true, "the door's map level"},
        {"--artifact", &door.artifact, -1, INT_MAX, true, "the door's artifact (-1 none)"},
        {"--heart", &door.heart, 0, 1, true, "the door leads to a heart chest"},
        {"--toward-cave", &door.towardCave, 0, 1, true, "the door leads toward a cave"},
        {"--toward-upper", &door.towardUpper, 0, 1, true, "the door leads toward an upper floor"},
        {"--planned-made", &door.plannedMade, 0, 1, true, "the planned levels were made already"},
        {"--from", &door.fromTemplate, 0, INT_MAX, true, "the map template holding the door (0 the world map)"},
        {"--floor", &door.fromFloor, 0, k_MaxFloor, true, "the floor of that map"},
        {"--sweep-interiors", &arguments.interiorSweep, 1, 100000, false,
         "generate and check interiors of every Type for the seeds 1 ... N"},
        {"--door-type", &arguments.doorType, 0, 19, false, "keep --sweep-interiors to one interior Type"},
    };
    // Looked for before anything else because --help has no value and would upset the pairing
    // below. It therefore wins over faulty options, and also where it stands in the place of a
    // value.
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--help") == 0)
        {
            arguments.help = UsageText() + std::string("\noptions:\n") + OptionLines(numbers) +
                             host::HelpLine("--help", "print this help and end");
            return true;
        }
    }
    // The program name plus whole pairs makes an odd count. "--size 1 --seed" gives argc 4, so the
    // last word, --seed, is the one named.
    if (argc % 2 == 0)
        return Fail(error, std::string("an option without its value (") + argv[argc - 1] + "); --help lists them");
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
            // Remembered across the loop, since --door may still come after its fields; CheckModes
            // decides once everything is read.
            doorField = doorField || number.door;
        }
        // The defaults alone cannot tell whether a size or type was typed; a world sweep is
        // narrowed to one value only when it was.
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
            // Read through an int because ReadNumber writes one while the seed is unsigned; this
            // is why the option stays out of the number table and ends at INT_MAX.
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
            // Cells run from 0 to side - 1, unlike sizes, which run from 1 to side. Whether the
            // cell fits the door's own size is left to CheckModes.
            if (!ReadPair(value, ',', 0, side - 1, door.arrivalX, door.arrivalY))
                return Fail(error, "--arrival takes X,Y on the map");
            doorField = true;
        }
        else if (option == "--planned")
        {
            // A repeated --planned replaces the earlier list instead of adding to it, as a
            // repeated number option replaces its value.
            door.planned.clear();
            if (!ReadPlanned(value, door.planned))
                return Fail(error, "--planned takes TEMPLATE:NAME[,TEMPLATE:NAME...]");
            doorField = true;
        }
        else
            return Fail(error, "unknown option " + option + " (--help lists them)");
    }
    return CheckModes(arguments, doorField, worldOnly, error);
}
