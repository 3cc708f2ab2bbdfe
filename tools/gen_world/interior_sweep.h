#pragma once
#include <map>
#include <string>
#include <vector>

// Many interiors of every interior Type (1 … 19; the world map, Type 0, is
// behind no door) behind doors of many kinds, each checked by
// c_CheckedInterior: per Type and door size (the content's, the smallest
// the generators accept, 360 x 360) and seed, from the world map and from a
// floor above (towers from L_cur 0 to 9, the final labyrinth from floors 0
// and 1), houses and castles at MapLevel 0 to 2, and over the seeds the
// artifacts -1, 8008 and another, with and without the heart chest and with
// no planned levels or three. Content and smallest doors must be stored; a
// 360 x 360 one is made and written but the whole-game save refuses a door
// over 200 a side, so it is checked on its canvas only.
enum e_DoorSize
{
    DoorSize_Content,
    DoorSize_Smallest,
    DoorSize_Largest,
};

struct s_InteriorSweepOptions
{
    std::string data = "data";
    std::string out = "gen_world_out";
    int seeds = 12;
    std::vector<int> types = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<int> sizes = {DoorSize_Content, DoorSize_Smallest, DoorSize_Largest};
    // Only the first door kind of each seed (from the world map, the first
    // level): the short form.
    bool firstDoorOnly = false;
};

struct s_InteriorSweepTotals
{
    int interiors = 0;
    int stored = 0;
    int madeNotStored = 0;
    // Each fault with the doors that showed it ("type T size S seed N ...").
    std::map<std::string, std::vector<std::string>> faults;
    std::map<std::string, int> boundHits;
    std::map<std::string, int> stats;
    // Each statistics event by "type T size S", and the first three doors that sent it.
    std::map<std::string, std::map<std::string, int>> statCases;
    std::map<std::string, std::vector<std::string>> statDoors;
    // The ProtectionCounter events by the feature they name, then by "type T size S".
    std::map<std::string, std::map<std::string, int>> protections;
    // The slowest interior per "type T size S", in ms.
    std::map<std::string, double> slowest;
};

// False when a session could not be made.
class c_SweepProgress;
bool SweepInteriors(const s_InteriorSweepOptions& options, s_InteriorSweepTotals& totals,
                    c_SweepProgress* progress = nullptr);

// gen_world --sweep-interiors: the sweep, printed; 0 when no fault.
int RunInteriorSweep(const s_InteriorSweepOptions& options);
