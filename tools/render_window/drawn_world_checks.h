#pragma once
#include <string>
#include <vector>

class c_Map;
class c_StoredWorld;

// Every cell of a stored map drawn by the renderer, and what collision reads
// from the drawing checked: every piece has a tile template; a cell drawn
// with a cliff face or rock piece blocks; bare water blocks as its ground
// says; a door (TileEntrance or its deep form) and the cell below it, the
// way out of the cave, stay open.
struct s_DrawnWorld
{
    // The first faults found (each with its cell), and how many there were.
    std::vector<std::string> m_Faults;
    int m_FaultCount = 0;
    int m_Cliffs = 0;
    int m_Doors = 0;

    // False when the map has no map template.
    bool Draw(c_StoredWorld& world, c_Map* map);

private:
    void Fault(const std::string& what, int x, int y);
};
