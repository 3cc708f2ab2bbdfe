#pragma once
#include <cstdint>
#include <vector>

#include "generator/map_generator.h"

class c_MapTemplate;

// How the population passes turn an amount of suitable ground into a number
// of spawn points, and what they share about the map being populated.

// The map being populated: its template and what the rules read of it.
struct s_PopulationMap
{
    const c_MapTemplate* templ = nullptr;
    int width = 0;
    int height = 0;
    bool overworld = false;
    int beach = -1;
    int worldSize = 0;
    int worldType = 0;

    // Per cell: next to the ocean (not ocean itself, with an ocean cell among
    // its eight neighbours on the map).
    std::vector<uint8_t> coast;

    // False when the map has no canvas or no template (nothing is placed).
    bool Read(const c_MapGenerator& gen);
    bool Inner(int x, int y) const { return x >= 2 && y >= 2 && x < width - 2 && y < height - 2; }
    bool NextToOcean(size_t cell) const { return coast[cell] != 0; }
    // On the overworld a cell of the mountain floor counts as open under its
    // wall; inside, where the walls are rock a player cannot pass, only a
    // cell without a wall is open.
    bool OpenUnder(int wall, int ground) const { return wall == -1 || (overworld && ground == 98); }
};

// The entry's 5 x 5 square, kept clear on the overworld only.
bool InEntrySquare(const c_MapGenerator& gen, int x, int y);

// A rule's SpawnFactor: a count loop runs once per copy, so a factor above
// 1000 would run it billions of times and a negative one gives no number.
// False (reported once a run) outside 0 … 1000.
bool UsableSpawnFactor(c_MapGenerator& gen, const char* stat, int id, int factor);

// The area one spawn takes: weighted cells divided by SpawnFactor^1.3 (the
// power in double precision), rounded to single precision.
float AreaPerSpawn(float weightedArea, int spawnFactor);

// The hundredths of copies 100 · cells / area, truncated; a quotient that no
// int holds is cut to the largest and reported once.
int HundredthsOfCopies(c_MapGenerator& gen, int cells, float area);

// Whole copies of hundredths: the fraction is settled by one fresh draw.
int DrawCopies(int hundredths);

// The spawn id limit of one population call: a refused record draws and
// changes nothing, so once refused the rest are counted, not looped; the
// statistic goes out for the first k_MaxRefusalStats refusals of the call.
class c_SpawnLimit
{
public:
    static const int k_MaxRefusalStats = 100;

    c_SpawnLimit(c_MapGenerator& gen, const char* stat) : m_Gen(gen), m_Stat(stat) {}
    // Counts `copies` refused records, sending the statistic with the value.
    void Refuse(int copies, int value);
    long long Refused() const { return m_Refused; }

private:
    c_MapGenerator& m_Gen;
    const char* m_Stat;
    int m_Sent = 0;
    long long m_Refused = 0;
};
