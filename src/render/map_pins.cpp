/*
 * Turns the saved pins into what the map may show and packs a pin's cell into one number for the
 * dialog. Value and Decode are inverses for cells on the map as long as y stays below 10000.
 */
#include "render/map_pins.h"

#include <set>
#include <utility>

#include "engine/utf8.h"
#include "records/game_player_data.h"
#include "world/map.h"

namespace map_pins
{
namespace
{
const long k_ColumnFactor = 10000;

bool OnMap(const c_Map& world, long long x, long long y)
{
    return x >= 0 && y >= 0 && x < world.m_SizeX && y < world.m_SizeY;
}
}

int ColourShown(int colour) { return colour >= 0 && colour < k_NbColours ? colour : 0; }

std::string ShownText(const std::string& text)
{
    return text.substr(0, eng::Utf8PrefixBytes(text.c_str(), text.size(), k_LabelBytes));
}

std::vector<const s_MiniMapPin*> ShownPins(const c_Map& world)
{
    std::vector<const s_MiniMapPin*> shown;
    if (!g_GamePlayerData)
        return shown;
    // The map test comes first, so pins off the map never claim a cell; insert fails on a repeated
    // cell, which keeps the first pin.
    std::set<std::pair<int, int>> taken;
    for (const s_MiniMapPin* pin : g_GamePlayerData->m_MiniMapPins)
        if (OnMap(world, pin->PosX, pin->PosY) && taken.insert({pin->PosX, pin->PosY}).second)
            shown.push_back(pin);
    return shown;
}

long Value(int x, int y) { return static_cast<long>(x) * k_ColumnFactor + y; }

bool Decode(long value, const c_Map& world, int& x, int& y)
{
    if (value < 0)
        return false;
    // For example 1230045 gives column 123 and row 45.
    long long column = value / k_ColumnFactor;
    long long row = value - column * k_ColumnFactor;
    if (!OnMap(world, column, row))
        return false;
    x = static_cast<int>(column);
    y = static_cast<int>(row);
    return true;
}
}
