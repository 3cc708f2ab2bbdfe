// The map's part of the whole-game save: its marked rows, its explored bitmap,
// the check before anything is written, and whether it must be generated.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "engine/parallel.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

namespace
{
const int k_MinNameLength = 2;
const int k_MaxNameLength = 50;

bool CanWrite(const char* rowName) { return g_Hollowmere && rowName[0]; }

bool WriteRow(const char* rowName, const char* column, const char* bytes, int length)
{
    if (!CanWrite(rowName))
        return false;
    return g_Hollowmere->SaveData("Maps", g_Hollowmere->m_CurrentGameID, rowName, column, bytes, length);
}

// A block's text, compressed by whichever thread printed it, and whether that
// thread is done with it.
struct s_PackedBlock
{
    int m_Block = 0;
    char* m_Compressed = nullptr;
    int m_Length = 0;
    std::atomic<bool> m_Ready{false};
};

// The threads, the caller among them, that print and compress a save's blocks.
const unsigned k_Packers = 4;

// Prints the document and writes it to the row's Data column.
bool WriteDocument(RecordXml::Document& doc, const char* rowName)
{
    int length = 0;
    char* text = RecordXml::Print(doc, length);
    bool written = WriteRow(rowName, "Data", text, length);
    delete[] text;
    return written;
}

bool ValidTransition(c_Tile* tile)
{
    size_t length = tile->m_TransitionName ? strlen(tile->m_TransitionName) : 0;
    if (length < static_cast<size_t>(k_MinNameLength) || length > static_cast<size_t>(k_MaxNameLength))
    {
        ReportStat("WrongtransitionName", tile->m_TransitionName ? tile->m_TransitionName : "");
        return false;
    }
    return CheckRanges({{"WrongTransitionPosX", tile->m_LeadToX, 0, 1000},
                        {"WrongTransitionPosY", tile->m_LeadToY, 0, 1000},
                        {"WrongTransitionSizeX", tile->m_TransitionSizeX, 0, 200},
                        {"WrongTransitionSizeY", tile->m_TransitionSizeY, 0, 200},
                        {"WrongTransitionSizeTargetID", tile->m_TransitionTemplateID, 0, INT_MAX}});
}
}

void c_Map::SetMapDirty(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY)
        return;
    int block = MapStorage::BlockIndex(x, y, m_SizeX);
    if (block < k_MaxBlocks)
        m_BlockDirty[block] = 1;
}

void c_Map::ClearDirtyMarks()
{
    m_MainInfoDirty = false;
    memset(m_BlockDirty, 0, sizeof(m_BlockDirty));
}

bool c_Map::SaveMap()
{
    bool saved = m_MainInfoDirty ? SaveMainInfo() : true;
    int across = MapStorage::BlocksAcross(m_SizeX);
    int down = MapStorage::BlocksAcross(m_SizeY);
    if (across < 1)
        return saved;
    // A failed write stops no other one; every mark stays until the commit. A
    // block whose row did not read keeps that row.
    std::vector<int> marked;
    for (int bx = 0; bx < across; ++bx)
    {
        for (int by = 0; by < down; ++by)
        {
            int block = bx + by * across;
            if (block < k_MaxBlocks && m_BlockDirty[block] && !m_BlockDamaged[block])
                marked.push_back(block);
        }
    }
    std::vector<s_PackedBlock> packed(marked.size());
    for (size_t i = 0; i < marked.size(); ++i)
        packed[i].m_Block = marked[i];
    // The blocks are printed and compressed a few at once (the cells are only
    // read) while this thread, between blocks of its own, draws the salts and
    // writes the rows that are ready, in block order, as one block after
    // another would.
    size_t written = 0;
    char rowName[MapStorage::k_RowNameSize];
    auto writeReady = [&]() {
        for (; written < packed.size() && packed[written].m_Ready.load(std::memory_order_acquire); ++written)
        {
            s_PackedBlock& entry = packed[written];
            bool named = MapStorage::BlockRowName(rowName, getName().c_str(), entry.m_Block) && CanWrite(rowName);
            saved = named &&
                    g_Hollowmere->SaveCompressedData("Maps", g_Hollowmere->m_CurrentGameID, rowName, "Data",
                                                     entry.m_Compressed, entry.m_Length) &&
                    saved;
            delete[] entry.m_Compressed;
            entry.m_Compressed = nullptr;
        }
    };
    std::thread::id writer = std::this_thread::get_id();
    eng::RunInParts(static_cast<unsigned>(packed.size()), k_Packers, [&](unsigned part) {
        s_PackedBlock& entry = packed[part];
        std::string_view text = PrintBlock(entry.m_Block % across, entry.m_Block / across);
        entry.m_Compressed = BlobPacking::Compress(text.data(), static_cast<int>(text.size()), entry.m_Length);
        entry.m_Ready.store(true, std::memory_order_release);
        if (std::this_thread::get_id() == writer)
            writeReady();
    });
    writeReady();
    return saved;
}

bool c_Map::SaveMainInfo()
{
    char rowName[MapStorage::k_RowNameSize];
    if (!MapStorage::MainInfoRowName(rowName, getName().c_str()))
        return false;
    RecordXml::Document doc;
    WriteMainInfo(doc);
    return WriteDocument(doc, rowName);
}

bool c_Map::SaveDiscovered()
{
    char rowName[MapStorage::k_RowNameSize];
    if (!MapStorage::MainInfoRowName(rowName, getName().c_str()))
        return false;
    return WriteRow(rowName, "Discovered", reinterpret_cast<const char*>(m_Discovered), k_DiscoveredSize);
}

bool c_Map::GenerateMapRequired()
{
    char rowName[MapStorage::k_RowNameSize];
    if (!MapStorage::MainInfoRowName(rowName, getName().c_str()))
    {
        ReportStat("MapRowUnreadable", getName().c_str());
        return false;
    }
    // The tower floor is made anew on every entry.
    if (getName() == "Tower")
        return true;
    // A header that is there but does not read, or a map whose blocks are
    // there without it, must not be generated over: the loader then ends the
    // program and the rows stay.
    return StoredHeader(getName().c_str()) == e_StoredHeader::Absent;
}

bool c_Map::ValidMapData()
{
    if (m_NextObjectOnMapID < 0)
    {
        ReportStat("WrongNextObjectID", m_NextObjectOnMapID);
        return false;
    }
    if (static_cast<long long>(m_SizeX) * m_SizeY < 1)
        return true;
    // Only the listed cells can be doors; in cell order, as a walk of every
    // cell would find them.
    std::vector<size_t> doors;
    for (const std::pair<int, int>& cell : m_TransitionCells)
        if (CellAt(m_Tiles, cell.first, cell.second))
            doors.push_back(static_cast<size_t>(cell.first) + static_cast<size_t>(cell.second) * static_cast<size_t>(m_SizeX));
    std::sort(doors.begin(), doors.end());
    for (size_t index : doors)
        if (m_Tiles[index]->m_IsTransition && !ValidTransition(m_Tiles[index]))
            return false;
    return true;
}

void c_Map::NoteTransitionCell(int x, int y)
{
    for (const std::pair<int, int>& cell : m_TransitionCells)
        if (cell.first == x && cell.second == y)
            return;
    m_TransitionCells.emplace_back(x, y);
}
