/*
 * Reads a map back from the storage of the current game and checks the rows against the size the
 * caller expects. CheckBlocks goes from the main row through the numbered block rows to the object
 * spawns, marking each cell it meets so that gaps and repeats show at the end. CheckTransitions
 * reads only the main row and also collects artifacts for the caller. Each row is parsed by a
 * small owner object that frees its reader when it goes out of scope.
 */
#include "stored_row_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/hollowmere.h"
#include "generator/map_generator.h"
#include "records/record_xml.h"

namespace
{
// The stored document of one row of the current game (null root when it is
// missing).
struct s_Row
{
    // The loaded text is owned here and freed once the reader is built. Without a running game or
    // without the row, reader stays null and Root() gives null.
    s_Row(const char* table, const char* key)
    {
        int length = 0;
        char* text = g_Hollowmere ? g_Hollowmere->LoadData(table, g_Hollowmere->m_CurrentGameID, "Data", key, length)
                                  : nullptr;
        reader = text ? new RecordXml::c_Reader(text, length) : nullptr;
        delete[] text;
    }
    ~s_Row() { delete reader; }
    // A copy would delete the same reader a second time.
    s_Row(const s_Row&) = delete;
    s_Row& operator=(const s_Row&) = delete;
    RecordXml::Node* Root() const { return reader ? reader->Root() : nullptr; }
    RecordXml::c_Reader* reader;
};
}

void c_StoredRowChecks::CheckBlocks(const char* name, int w, int h, bool asGenerated)
{
    char key[100];
    snprintf(key, sizeof(key), "%s_MainInfo", name);
    s_Row info("Maps", key);
    RecordXml::Node* tiles = RecordXml::Child(info.Root(), "tiles");
    RecordXml::Node* mapInfo = RecordXml::Child(info.Root(), "MapInfo");
    if (RecordXml::ReadInt(tiles, "sizeX", -1) != w || RecordXml::ReadInt(tiles, "sizeY", -1) != h)
        m_Fault("the stored size is not the map's", 1);
    if (RecordXml::ReadInt(mapInfo, "RespawnX", -1) != w / 2 || RecordXml::ReadInt(mapInfo, "RespawnY", -1) != h / 2)
        m_Fault("the stored respawn is not the centre", 1);
    const int side = c_MapGenerator::k_BlockSide;
    // Rounds up, so a map one cell wider than four blocks has five across. The height is not used:
    // the block count is the square of this number, which takes the map to be square.
    int across = (w + side - 1) / side;
    std::vector<uint8_t> seen((size_t)w * h, 0);
    for (int block = 0; block < across * across; block++)
    {
        snprintf(key, sizeof(key), "%s_%i", name, block);
        s_Row row("Maps", key);
        RecordXml::Node* cells = RecordXml::Child(row.Root(), "tiles");
        if (!cells)
        {
            m_Fault("a block row is missing", 1);
            continue;
        }
        int lastX = -1, lastY = -1;
        for (RecordXml::Node* tile = cells->first_node(); tile; tile = tile->next_sibling())
        {
            int x = RecordXml::ReadInt(tile, "x", -1);
            int y = RecordXml::ReadInt(tile, "y", -1);
            // Blocks are numbered row by row: with 5 across, block column 2 in block row 1 is
            // number 7. The range tests come first, so a cell that passes is a valid index into
            // seen.
            if (x < 0 || y < 0 || x >= w || y >= h || x / side + (y / side) * across != block)
            {
                m_Fault("a stored cell lies outside its block", 1);
                // A stray cell is not marked, so unless another row holds it, it also turns up in
                // the final count.
                continue;
            }
            if (seen[(size_t)y * w + x]++)
                m_Fault("a cell is stored twice", 1);
            // x may not fall, and y must rise while x stays: (3, 9) then (4, 0) is in order, (3,
            // 9) then (3, 8) is not.
            if (x < lastX || (x == lastX && y <= lastY))
                m_Fault("cells are not stored column by column", 1);
            lastX = x, lastY = y;
        }
        // The order starts anew for this layer, and here y leads and x follows.
        lastX = lastY = -1;
        for (RecordXml::Node* tile = RecordXml::Child(RecordXml::Child(row.Root(), "layer2"), "tile"); tile && asGenerated;
             tile = RecordXml::Next(tile))
        {
            int x = RecordXml::ReadInt(tile, "posX", -1);
            int y = RecordXml::ReadInt(tile, "posY", -1);
            if (y < lastY || (y == lastY && x <= lastX))
                m_Fault("the second layer is not stored row by row", 1);
            lastX = x, lastY = y;
        }
    }
    // Finds the cells no block stored, which the walk above cannot notice, and counts each
    // repeated cell once more.
    for (uint8_t count : seen)
        if (count != 1)
            m_Fault("a cell is not stored exactly once", 1);
    // 25, 49 or 81 blocks, and none beyond.
    snprintf(key, sizeof(key), "%s_%i", name, across * across);
    // Numbers start at 0, so the square of across is the first one past the end: 25 for a map of
    // blocks 0 to 24.
    if (s_Row("Maps", key).Root())
        m_Fault("a block row beyond the map is stored", 1);
    s_Row objects("Objects", name);
    std::vector<int> ids;
    for (RecordXml::Node* spawn = RecordXml::Child(objects.Root(), "Spawn"); spawn; spawn = RecordXml::Next(spawn))
        ids.push_back(RecordXml::ReadInt(spawn, "id", -1));
    if (asGenerated)
    {
        for (size_t i = 0; i < ids.size(); i++)
            if (ids[i] != 100000 + (int)i)
                m_Fault("stored object spawn ids do not run from 100000, each once", 1);
        return;
    }
    // The game drops points of a new game that find no cell: the ids left
    // are distinct ones of the world's range.
    std::sort(ids.begin(), ids.end());
    // Sorting has put equal ids side by side, so comparing neighbours finds every repeat; gaps are
    // allowed here.
    for (size_t i = 0; i < ids.size(); i++)
        if (ids[i] < 100000 || ids[i] >= 120000 || (i > 0 && ids[i] == ids[i - 1]))
            m_Fault("stored object spawn ids are not distinct ones of 100000 to 119999", 1);
}

int c_StoredRowChecks::CheckTransitions(const char* name, int w, int h)
{
    char key[100];
    snprintf(key, sizeof(key), "%s_MainInfo", name);
    s_Row info("Maps", key);
    if (!info.Root())
    {
        m_Fault("stored world without its MainInfo", 1);
        return 0;
    }
    RecordXml::Node* transitions = RecordXml::Child(info.Root(), "transitions");
    std::set<std::string> names;
    int stored = 0;
    for (RecordXml::Node* t = RecordXml::Child(transitions, "transition"); t; t = RecordXml::Next(t))
    {
        stored++;
        const char* zone = RecordXml::Value(t, "name");
        // A std::string must not be built from a null pointer, so an absent name is replaced
        // first.
        names.insert(zone ? zone : "");
        int x = RecordXml::ReadInt(t, "x", -1);
        int y = RecordXml::ReadInt(t, "y", -1);
        int leadX = RecordXml::ReadInt(t, "leadToX", -1);
        int leadY = RecordXml::ReadInt(t, "leadToY", -1);
        if (x < 0 || y < 0 || x >= w || y >= h)
            m_Fault("stored transition off the map", 1);
        // The sizes default to 0, so a transition that does not give its target's size fails here
        // for any arrival cell.
        if (leadX < 0 || leadY < 0 || leadX >= RecordXml::ReadInt(t, "SizeX", 0) ||
            leadY >= RecordXml::ReadInt(t, "SizeY", 0))
            m_Fault("stored transition arriving outside its map", 1);
        // The set is not cleared between calls, so it gathers the artifacts of every map checked
        // with this object; -1 stands for a transition without one.
        m_Artifacts.insert(RecordXml::ReadInt(t, "Artifact", -1));
    }
    // The count is the surplus: five transitions under four names report 1.
    if (stored > (int)names.size())
        m_Fault("stored transition name given twice", stored - (int)names.size());
    return stored;
}
