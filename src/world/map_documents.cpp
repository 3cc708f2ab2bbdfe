// The map's two stored documents: MainInfo (records, transitions, levers,
// conditions, size), built with rapidxml, and one block's cells. Attributes go in the order the
// stored form gives; flags are "true" (map), "true"/"false" (lever) or "1"
// (cells and transitions), each written only as the form says.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/seed_list.h"
#include "records/record_xml.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

using RecordXml::AddElement;
using RecordXml::AddFlag;
using RecordXml::AddInt;
using RecordXml::AddText;
using RecordXml::Document;
using XmlNode = RecordXml::Node;

namespace
{
// Turns a map into text along two separate paths. WriteMainInfo grows a rapidxml tree section by
// section, handing each transition tile, lever and condition to a writer that appends one element.
// PrintBlock builds no tree: it collects the block's cell pointers from both layers, then prints
// them in one pass through two c_CellPrinter cursors, the upper cells into a side buffer that is
// appended afterwards. The printers reserve their room once, at construction, so a cell's text
// must stay within k_LongestCell. The returned view points into a buffer of the calling thread and
// lasts until that thread prints its next block.
void AddTrueWhen(Document& doc, XmlNode* node, const char* name, bool value)
{
    if (value)
        AddText(doc, node, name, "true");
}

void AddOneWhen(Document& doc, XmlNode* node, const char* name, bool value)
{
    if (value)
        AddText(doc, node, name, "1");
}

void WriteTransition(Document& doc, XmlNode* list, c_Tile* tile)
{
    XmlNode* node = AddElement(doc, list, "transition");
    AddText(doc, node, "name", tile->m_TransitionName);
    AddInt(doc, node, "x", tile->m_PosX);
    AddInt(doc, node, "y", tile->m_PosY);
    AddInt(doc, node, "leadToX", tile->m_LeadToX);
    AddInt(doc, node, "leadToY", tile->m_LeadToY);
    AddInt(doc, node, "SizeX", tile->m_TransitionSizeX);
    AddInt(doc, node, "SizeY", tile->m_TransitionSizeY);
    AddInt(doc, node, "TemplateID", tile->m_TransitionTemplateID);
    AddOneWhen(doc, node, "TowardCave", tile->m_TowardCave);
    AddOneWhen(doc, node, "MustSpawnHeartChest", tile->m_MustSpawnHeartChest);
    AddInt(doc, node, "MapLevel", tile->m_TransitionMapLevel);
    AddInt(doc, node, "Artifact", tile->m_TransitionArtifact);
    AddOneWhen(doc, node, "SubsequentEntranceGenerated", tile->m_SubsequentEntranceGenerated);
    if (!tile->m_SubsequentEntrances)
        return;
    // Entrances beyond the first share the element, told apart by a number that starts at 1: the
    // first of them gives TemplateID1 and name1, the second TemplateID2 and name2, beside the
    // unnumbered pair of the tile itself.
    int number = 1;
    for (const s_SubsequentEntrance& entrance : *tile->m_SubsequentEntrances)
    {
        char templateName[32];
        char nameName[32];
        snprintf(templateName, sizeof(templateName), "TemplateID%i", number);
        snprintf(nameName, sizeof(nameName), "name%i", number);
        // rapidxml attributes point at their names instead of copying them. The two local arrays
        // are refilled on each round and gone after the loop, so each name is first copied into
        // the document's own pool, which lives as long as the document.
        AddInt(doc, node, doc.allocate_string(templateName), entrance.m_TemplateID);
        AddText(doc, node, doc.allocate_string(nameName), entrance.m_Name);
        ++number;
    }
}

// Each tile becomes its own child directly under the lever, with no list element around them; the
// caller's name is what tells the two lists apart. An empty vector writes nothing.
void WriteLeverTiles(Document& doc, XmlNode* node, const char* name, const std::vector<s_LeverTile>& tiles)
{
    for (const s_LeverTile& tile : tiles)
    {
        XmlNode* child = AddElement(doc, node, name);
        AddInt(doc, child, "PosX", tile.PosX);
        AddInt(doc, child, "PosY", tile.PosY);
        AddInt(doc, child, "TemplateID", tile.TemplateID);
    }
}

void WriteLever(Document& doc, XmlNode* list, const c_Levers& lever)
{
    XmlNode* node = AddElement(doc, list, "lever");
    AddInt(doc, node, "ID", lever.m_ID);
    AddInt(doc, node, "PosX", lever.m_PosX);
    AddInt(doc, node, "PosY", lever.m_PosY);
    AddInt(doc, node, "TileOn", lever.m_TileOn);
    AddInt(doc, node, "TileOff", lever.m_TileOff);
    AddText(doc, node, "Sound", lever.m_Sound);
    AddInt(doc, node, "ObjectRequired", lever.m_ObjectRequired);
    AddFlag(doc, node, "Repeat", lever.m_Repeat);
    AddFlag(doc, node, "Activated", lever.m_Activated);
    if (lever.m_VisualEffect != 0)
    {
        AddInt(doc, node, "VisualEffect", lever.m_VisualEffect);
        AddInt(doc, node, "VisualEffectPosX", lever.m_VisualEffectPosX);
        AddInt(doc, node, "VisualEffectPosY", lever.m_VisualEffectPosY);
    }
    if (lever.m_HasEntrance)
    {
        XmlNode* entrance = AddElement(doc, node, "Entrance");
        AddInt(doc, entrance, "PosX", lever.m_EntrancePosX);
        AddInt(doc, entrance, "PosY", lever.m_EntrancePosY);
        AddInt(doc, entrance, "LeadX", lever.m_EntranceLeadX);
        AddInt(doc, entrance, "LeadY", lever.m_EntranceLeadY);
        AddInt(doc, entrance, "DungeonTemplateID", lever.m_EntranceTemplateID);
        AddInt(doc, entrance, "EntranceSizeX", lever.m_EntranceSizeX);
        AddInt(doc, entrance, "EntranceSizeY", lever.m_EntranceSizeY);
        AddInt(doc, entrance, "Artifact", lever.m_EntranceArtifact);
    }
    WriteLeverTiles(doc, node, "TilesOn", lever.m_TilesOn);
    WriteLeverTiles(doc, node, "TilesOff", lever.m_TilesOff);
}

void WriteCondition(Document& doc, XmlNode* list, const c_MonstersCondition& condition)
{
    XmlNode* node = AddElement(doc, list, "MonsterCondition");
    AddInt(doc, node, "ID", condition.m_ID);
    AddInt(doc, node, "TopLeftX", condition.m_TopLeftX);
    AddInt(doc, node, "TopLeftY", condition.m_TopLeftY);
    AddInt(doc, node, "BottomRightX", condition.m_BottomRightX);
    AddInt(doc, node, "BottomRightY", condition.m_BottomRightY);
    AddInt(doc, node, "ActionType", condition.m_ActionType);
    AddInt(doc, node, "ActionID", condition.m_ActionID);
}

// A block is all numbers: its text is printed here directly, as rapidxml's
// default printer prints it, since a save may rewrite 81 blocks of 1600 cells.
// The buffer holds the longest element of every cell; it is kept from one
// block to the next by the thread that prints them, and left unfilled, so
// that only the pages a block reaches are ever touched.
struct s_TextBuffer
{
    std::unique_ptr<char[]> m_Bytes;
    size_t m_Size = 0;
};

// A write cursor over a borrowed buffer. Construction puts it back at the first byte, so a new
// printer overwrites the text of the one before, and two printers in use together need a buffer
// each.
class c_CellPrinter
{
public:
    // Must cover the widest cell. A ground cell with every attribute present and every number 11
    // characters long, as -2147483648 is, takes 250. A further numeric attribute adds the length
    // of its name plus 15: space, equals sign, two quotes and the number.
    static const size_t k_LongestCell = 320;

    // Room for that many longest elements and the lines around them.
    c_CellPrinter(s_TextBuffer& buffer, size_t elements) : m_Buffer(buffer)
    {
        // For a full block of 1600 cells the document asks for 3200 * 320 + 200 = 1024200 bytes.
        // The 200 hold the header and the list tags, which are needed even when there are no
        // cells.
        size_t room = elements * k_LongestCell + 200;
        // The buffer only grows. Replacing it frees the old bytes, and any view into them ends
        // there.
        if (m_Buffer.m_Size < room)
        {
            m_Buffer.m_Bytes.reset(new char[room]);
            m_Buffer.m_Size = room;
        }
        m_At = m_Buffer.m_Bytes.get();
    }

    template <size_t N>
    void Text(const char (&text)[N])
    {
        memcpy(m_At, text, N - 1);
        m_At += N - 1;
    }

    // ' name="value"'
    template <size_t N>
    void Int(const char (&name)[N], int value)
    {
        *m_At++ = ' ';
        Text(name);
        Text("=\"");
        Number(value);
        *m_At++ = '"';
    }

    template <size_t N>
    void IdWhenSet(const char (&name)[N], int id)
    {
        // Only -1 means unset; id 0 is a real value and is printed.
        if (id != -1)
            Int(name, id);
    }

    // Positions and ground ids are mostly below 1000: those without a call.
    void Number(int value)
    {
        if (value < 0 || value >= 1000)
        {
            // The longest int has 11 characters, so 12 bytes cannot run short; ptr is the place
            // just after the last digit.
            m_At = std::to_chars(m_At, m_At + 12, value).ptr;
            return;
        }
        if (value >= 100)
            *m_At++ = static_cast<char>('0' + value / 100);
        // Tested on the whole value, so a zero in the middle survives: 305 gives 3, then 30 % 10 =
        // 0, then 5, while 7 skips straight to the last digit.
        if (value >= 10)
            *m_At++ = static_cast<char>('0' + value / 10 % 10);
        *m_At++ = static_cast<char>('0' + value % 10);
    }

    char* At() const { return m_At; }
    void Rewind(char* at) { m_At = at; }
    void Append(const char* from, const char* to)
    {
        memcpy(m_At, from, static_cast<size_t>(to - from));
        m_At += to - from;
    }
    const char* Start() const { return m_Buffer.m_Bytes.get(); }

private:
    s_TextBuffer& m_Buffer;
    char* m_At;
};

const size_t k_CellsAhead = 16;

// Asks for the lines of a cell that the printers read.
void FetchCell(const c_Tile* tile)
{
    if (!tile)
        return;
    __builtin_prefetch(&tile->m_NPC);
    __builtin_prefetch(&tile->m_Childs.m_VisualObjectID);
    __builtin_prefetch(&tile->m_Seed);
    __builtin_prefetch(&tile->m_ObjectOnMapID);
}

void PrintGroundCell(c_CellPrinter& out, c_Tile* tile)
{
    out.Text("\t\t<tile");
    out.Int("id", tile->m_TileID);
    out.Int("x", tile->m_PosX);
    out.Int("y", tile->m_PosY);
    out.IdWhenSet("wall", tile->m_Childs.m_WallID);
    out.IdWhenSet("deco", tile->m_Childs.m_DecorationID);
    out.IdWhenSet("visualobject", tile->m_Childs.m_VisualObjectID);
    if (tile->m_NoMonster)
        out.Text(" nomonster=\"1\"");
    if (tile->m_NPC)
        out.Int("NPC", tile->m_NPC->m_ID);
    if (tile->m_NoObject)
        out.Text(" noobject=\"1\"");
    out.IdWhenSet("ObjectOnMapID", tile->m_ObjectOnMapID);
    // A seed object whose id is -1 counts as no seed, and its timer is left out with it.
    if (tile->m_Seed && tile->m_Seed->m_SeedID != -1)
    {
        out.Int("CurrentSeed", tile->m_Seed->m_SeedID);
        out.Int("CurrentTimer", static_cast<int>(tile->m_Seed->m_CurrentTime));
    }
    out.Text("/>\n");
}

void PrintUpperCell(c_CellPrinter& out, c_Tile* tile)
{
    out.Text("\t\t<tile");
    out.Int("id", tile->m_TileID);
    out.Int("posX", tile->m_PosX);
    out.Int("posY", tile->m_PosY);
    out.IdWhenSet("wall", tile->m_Childs.m_WallID);
    out.IdWhenSet("ObjectOnMapID", tile->m_ObjectOnMapID);
    out.Text("/>\n");
}

// Opens a list element; Close ends it, or closes it in its start tag when
// nothing was printed into it.
char* OpenList(c_CellPrinter& out, const char* open)
{
    // The place before the opening tag, not after it: CloseList measures from here and may rewind
    // to here.
    char* start = out.At();
    out.Append(open, open + strlen(open));
    return start;
}

void CloseList(c_CellPrinter& out, char* start, const char* open, const char* empty, const char* close)
{
    // Nothing came in between if the cursor stands exactly one opening tag past the start. For the
    // tiles list that is 9 characters, which the self-closed form then overwrites. The same open
    // text must be passed to both calls.
    if (out.At() == start + strlen(open))
    {
        out.Rewind(start);
        out.Append(empty, empty + strlen(empty));
        return;
    }
    out.Append(close, close + strlen(close));
}
}

void c_Map::WriteMapInfo(Document& doc, XmlNode* root)
{
    XmlNode* info = AddElement(doc, root, "MapInfo");
    AddInt(doc, info, "SpawnID", m_SpawnID);
    AddInt(doc, info, "TemplateID", m_TemplateID);
    AddText(doc, info, "MusicDay", m_MusicDay);
    AddText(doc, info, "MusicNight", m_MusicNight);
    AddInt(doc, info, "VolumeDay", m_VolumeDay);
    AddInt(doc, info, "VolumeNight", m_VolumeNight);
    AddTrueWhen(doc, info, "Lit", m_Lit);
    AddTrueWhen(doc, info, "Weather", m_Weather);
    AddTrueWhen(doc, info, "Dungeon", m_Dungeon);
    AddText(doc, info, "RespawnMap", m_RespawnMap);
    AddInt(doc, info, "RespawnX", m_RespawnX);
    AddInt(doc, info, "RespawnY", m_RespawnY);
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    // With no game or no known template the map counts as not being the main one, so its light
    // respawn point is still written.
    if (!mapTemplate || mapTemplate->m_Type != MapTemplateType_MainMap)
    {
        AddText(doc, info, "LightRespawnMap", m_LightRespawnMap);
        AddInt(doc, info, "LightRespawnX", m_LightRespawnX);
        AddInt(doc, info, "LightRespawnY", m_LightRespawnY);
    }
    AddInt(doc, info, "FloorLevel", m_FloorLevel);
    AddInt(doc, info, "MapLevel", m_MapLevel);
    AddInt(doc, info, "Artifact", m_Artifact);
    AddInt(doc, info, "NextObjectOnMapID", m_NextObjectOnMapID);
    if (m_HasMinimap)
    {
        XmlNode* crop = AddElement(doc, info, "MinimapCrop");
        AddInt(doc, crop, "T", m_MinimapCropT);
        AddInt(doc, crop, "R", m_MinimapCropR);
        AddInt(doc, crop, "B", m_MinimapCropB);
        AddInt(doc, crop, "L", m_MinimapCropL);
    }
    // Four parallel vectors describe the fish: entry i of each belongs to the same one. The id
    // vector sets the count, so the others must be at least as long.
    for (size_t i = 0; i < m_FishID.size(); ++i)
    {
        XmlNode* fish = AddElement(doc, info, "fish");
        AddInt(doc, fish, "id", m_FishID[i]);
        AddInt(doc, fish, "chance", m_FishChance[i]);
        AddInt(doc, fish, "WaterType", m_FishWaterType[i]);
        AddInt(doc, fish, "LowestFishingRod", m_FishLowestFishingRod[i]);
    }
}

// Each section element is added even when its list is empty. Transitions come from the ground
// layer alone, in the order of m_Tiles, row by row.
void c_Map::WriteMainInfo(Document& doc)
{
    XmlNode* root = RecordXml::StartDocument(doc);
    WriteMapInfo(doc, root);
    XmlNode* transitions = AddElement(doc, root, "transitions");
    for (c_Tile* tile : m_Tiles)
        if (tile && tile->m_IsTransition)
            WriteTransition(doc, transitions, tile);
    XmlNode* levers = AddElement(doc, root, "levers");
    for (c_Levers* lever : m_Levers)
        WriteLever(doc, levers, *lever);
    XmlNode* conditions = AddElement(doc, root, "MonstersCondition");
    for (c_MonstersCondition* condition : m_MonstersConditions)
        WriteCondition(doc, conditions, *condition);
    XmlNode* tiles = AddElement(doc, root, "tiles");
    AddInt(doc, tiles, "sizeX", m_SizeX);
    AddInt(doc, tiles, "sizeY", m_SizeY);
}

std::string_view c_Map::PrintBlock(int bx, int by)
{
    int startX = bx * MapStorage::k_BlockSide;
    int startY = by * MapStorage::k_BlockSide;
    // Blocks at the far edges are cut to the map: with a side of 40, block 2 of a map 100 wide
    // covers x from 80 to 99.
    int endX = std::min(startX + MapStorage::k_BlockSide, m_SizeX);
    int endY = std::min(startY + MapStorage::k_BlockSide, m_SizeY);
    // A block wholly outside the map would give negative spans, which turn huge as size_t; the
    // count is set to 0 instead, and both lists come out empty.
    size_t cells = endX > startX && endY > startY ? static_cast<size_t>(endX - startX) * (endY - startY) : 0;
    // The text and the block's cells are kept from one block to the next by
    // each thread that prints blocks.
    thread_local s_TextBuffer s_Document;
    thread_local s_TextBuffer s_Upper;
    thread_local std::vector<c_Tile*> s_Ground;
    thread_local std::vector<c_Tile*> s_Top;
    // Column by column: x ascending, y ascending within each column.
    s_Ground.clear();
    s_Top.clear();
    for (int x = startX; x < endX; ++x)
    {
        for (int y = startY; y < endY; ++y)
        {
            size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
            // Cells are stored row by row, so x 3, y 2 in a map 100 wide is index 203. A cell
            // beyond the vector still pushes null, which keeps both lists the same length and
            // entry i on the same position in each.
            s_Ground.push_back(index < m_Tiles.size() ? m_Tiles[index] : nullptr);
            s_Top.push_back(index < m_Tiles2.size() ? m_Tiles2[index] : nullptr);
        }
    }
    // Twice the cells, since the upper layer's text is appended to this buffer too.
    c_CellPrinter document(s_Document, 2 * cells);
    c_CellPrinter upper(s_Upper, cells);
    document.Text("<?xml version=\"1.0\"?>\n<root>\n");
    char* tiles = OpenList(document, "\t<tiles>\n");
    size_t count = s_Ground.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Cells lie where the heap put them, scattered once a map was loaded
        // over a freed one: those a few places on are fetched meanwhile.
        if (i + k_CellsAhead < count)
        {
            FetchCell(s_Ground[i + k_CellsAhead]);
            FetchCell(s_Top[i + k_CellsAhead]);
        }
        if (s_Ground[i])
            PrintGroundCell(document, s_Ground[i]);
        c_Tile* cell = s_Top[i];
        if (cell && cell->m_TileID != -1)
            PrintUpperCell(upper, cell);
    }
    CloseList(document, tiles, "\t<tiles>\n", "\t<tiles/>\n", "\t</tiles>\n");
    char* layer2 = OpenList(document, "\t<layer2>\n");
    // Only now, with the tiles list closed, can the upper cells go in; printed directly during the
    // loop, they would have been mixed with the ground cells.
    document.Append(upper.Start(), upper.At());
    CloseList(document, layer2, "\t<layer2>\n", "\t<layer2/>\n", "\t</layer2>\n");
    // The printer ends the document itself with a line break too.
    document.Text("</root>\n\n");
    return std::string_view(document.Start(), static_cast<size_t>(document.At() - document.Start()));
}
