// The staged loading of a stored map: one step a call, the blocks spread over
// steps 2 to 6. Stored rows are outside input: sizes, positions and ids are
// checked before they reach the grid.
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/program_end.h"
#include "app/xml_reader.h"
#include "engine/layer_color.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/tile_template.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

using RecordXml::Child;
using RecordXml::Has;
using RecordXml::ReadInt;
using RecordXml::ReadText;
using RecordXml::ReadTrue;

namespace
{
using XmlNode = rapidxml::xml_node<>;

const float k_FramePeriod = 0.7f;
// The draw order rests on these three values: a full-top cell lies above the rest of the upper
// layer, and the deposit preview above both.
const float k_Layer2Z = 0.4f;
const float k_FullTopZ = 1.0f;
const float k_PreviewZ = 1.2f;
// ReadMapInfo accepts slots 0 to 1999, this one included.
const int k_LastSpawnSlot = 1999;
const int k_TowerFloorTemplate = 300000;

// A stored id without a template: the cell gets no flags and no margins; one
// report per run for each kind of template.
c_TileTemplate* StoredTileTemplate(int id)
{
    static bool s_Reported = false;
    // An id of -1 means that nothing is laid and gives null without a report. Callers have to cope
    // with null.
    c_TileTemplate* found = g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr;
    if (!found && id != -1 && !s_Reported)
    {
        s_Reported = true;
        ReportStat("MapUnknownTileTemplate", id);
    }
    return found;
}

c_MapTemplate* StoredMapTemplate(int id)
{
    static bool s_Reported = false;
    // Unlike for tiles, -1 is looked up here as well, and the report is made whenever no template
    // comes back.
    c_MapTemplate* found = g_Game ? g_Game->GetMapTemplate(id) : nullptr;
    if (!found && !s_Reported)
    {
        s_Reported = true;
        ReportStat("MapUnknownMapTemplate", id);
    }
    return found;
}

// A stored template id below the lowest a map (-1, none) or a door (0) holds
// reads as that lowest one, after a report: the lookups step from an id to the
// one below it.
int StoredTemplateID(XmlNode* node, const char* name, int lowest)
{
    // A missing attribute reads as 0, which passes for both limits. A stored -7 becomes -1 for a
    // map and 0 for a door.
    int id = ReadInt(node, name, 0);
    if (id >= lowest)
        return id;
    ReportStat("WrongStoredTemplateID", id);
    return lowest;
}

// Gives -1 when there is no template and, unlike StoredMapTemplate, makes no report.
int MapTypeOf(int templateId)
{
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(templateId) : nullptr;
    return mapTemplate ? mapTemplate->m_Type : -1;
}

// One cell element's attributes, read in one pass: a block holds up to 1600
// cells and each is read once. The first attribute of a name counts.
struct s_StoredCell
{
    enum
    {
        k_Id,
        k_X,
        k_Y,
        k_Wall,
        k_Deco,
        k_VisualObject,
        k_NoMonster,
        k_NoObject,
        k_ObjectOnMapID,
        k_NPC,
        // Has to stay last, since it sizes m_Value and m_Present.
        k_Count
    };

    // Ground cells name their position x and y, upper cells posX and posY; both pairs land in the
    // same two slots, so the readers share Get.
    void Read(XmlNode* element, bool upper)
    {
        static const struct
        {
            const char* name;
            // The length of the name without its terminator. It is compared before the text, so an
            // entry with a wrong size would never match.
            size_t size;
            int slot;
            int layer;  // 0 ground, 1 upper, 2 both
        } k_Names[] = {{"id", 2, k_Id, 2},
                       {"x", 1, k_X, 0},
                       {"y", 1, k_Y, 0},
                       {"posX", 4, k_X, 1},
                       {"posY", 4, k_Y, 1},
                       {"wall", 4, k_Wall, 2},
                       {"deco", 4, k_Deco, 2},
                       {"visualobject", 12, k_VisualObject, 2},
                       {"nomonster", 9, k_NoMonster, 0},
                       {"noobject", 8, k_NoObject, 0},
                       {"ObjectOnMapID", 13, k_ObjectOnMapID, 2},
                       {"NPC", 3, k_NPC, 0}};
        for (rapidxml::xml_attribute<>* attribute = element->first_attribute(); attribute;
             attribute = attribute->next_attribute())
        {
            for (const auto& name : k_Names)
            {
                // The layer test throws out names of the other layer: an upper cell skips entries
                // marked 0, a ground cell those marked 1, and entries marked 2 pass for both. A
                // slot already filled is skipped too, which is how the first attribute wins.
                if (name.size != attribute->name_size() || name.layer == (upper ? 0 : 1) || m_Present[name.slot] ||
                    memcmp(name.name, attribute->name(), name.size) != 0)
                    continue;
                m_Present[name.slot] = true;
                m_Value[name.slot] = RecordXml::IntValue(attribute->value());
                break;
            }
        }
    }

    bool Has(int slot) const { return m_Present[slot]; }
    // Gives 0 for an absent attribute, because the values start at zero; the nomonster and
    // noobject flags count on that. Where 0 could be a real id, use Has or Laid.
    int Get(int slot) const { return m_Value[slot]; }
    // A laid id: -1 when absent.
    int Laid(int slot) const { return m_Present[slot] ? m_Value[slot] : -1; }

    int m_Value[k_Count] = {};
    bool m_Present[k_Count] = {};
};

// Every child element, whatever its name (a block's cells).
template <class Visit>
void ForEachElement(XmlNode* parent, Visit visit)
{
    // A block without a layer2 element gets here with a null parent and simply has no upper cells.
    if (!parent)
        return;
    // Text and comments between the elements are nodes too and are passed over.
    for (XmlNode* child = parent->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            visit(child);
}

// Every child element of that name, in document order.
template <class Visit>
void ForEachNamed(XmlNode* parent, const char* name, Visit visit)
{
    for (XmlNode* child = Child(parent, name); child; child = RecordXml::Next(child))
        visit(child);
}

// Called in step 1 and again in Finish, just before the spawns are set up, so that the recorded
// position replaces whatever the player had in between.
void PlacePlayerFromRecord()
{
    if (!g_Player || !g_GamePlayerData)
        return;
    g_Player->SetPlayerPosX(g_GamePlayerData->m_PlayerPosX);
    g_Player->SetPlayerPosY(g_GamePlayerData->m_PlayerPosY);
}

// The node comes back without a parent; the caller attaches it or stores it on a tile.
c_Sprite* NewNode(float anchorX, float anchorY)
{
    c_Sprite* node = new c_Sprite();
    node->setAnchorPoint(eng::Vec2(anchorX, anchorY));
    return node;
}

// A parsed row: the text stays alive as long as the document points into it.
class c_Row
{
public:
    // Takes over the buffer from LoadRow or LoadData. Two failures are kept apart: Found is false
    // when there was no row, while Root is null when the row exists but does not parse or has no
    // root element. The loading steps end the program for the first and carry on for the second.
    explicit c_Row(char* text) : m_Text(text)
    {
        if (m_Text && XmlReader::Parse(m_Doc, m_Text))
            m_Root = m_Doc.first_node("root");
    }
    ~c_Row() { delete[] m_Text; }
    // A copy would free the same text twice.
    c_Row(const c_Row&) = delete;
    c_Row& operator=(const c_Row&) = delete;

    bool Found() const { return m_Text != nullptr; }
    XmlNode* Root() const { return m_Root; }

private:
    char* m_Text;
    rapidxml::xml_document<> m_Doc;
    XmlNode* m_Root = nullptr;
};

// The save stays open while a step reads its blocks.
class c_ReadingSave
{
public:
    // Opening and closing are tied to the object's life, so the early return in ReadBlocks closes
    // the save as well.
    c_ReadingSave()
    {
        if (g_Hollowmere)
            g_Hollowmere->OpenForReading();
    }
    ~c_ReadingSave()
    {
        if (g_Hollowmere)
            g_Hollowmere->CloseForReading();
    }
    // A copy would close the save a second time.
    c_ReadingSave(const c_ReadingSave&) = delete;
    c_ReadingSave& operator=(const c_ReadingSave&) = delete;
};
}

// Null means no g_Hollowmere, an empty row name or no data, and the loading steps treat them
// alike. The buffer belongs to the caller, who frees it with delete[] or hands it to a c_Row.
char* c_Map::LoadRow(const char* rowName, const char* column, int& length)
{
    if (!g_Hollowmere || !rowName[0])
        return nullptr;
    return g_Hollowmere->LoadData("Maps", g_Hollowmere->m_CurrentGameID, column, rowName, length);
}

// Judges a stored map by its rows without building it. Absent needs both the header and block 0 to
// be missing; a header that cannot be read, or a block without a header, is Damaged and gets
// reported.
c_Map::e_StoredHeader c_Map::StoredHeader(const char* mapName)
{
    char rowName[MapStorage::k_RowNameSize];
    char firstBlock[MapStorage::k_RowNameSize];
    if (!g_Hollowmere || !MapStorage::MainInfoRowName(rowName, mapName) ||
        !MapStorage::BlockRowName(firstBlock, mapName, 0))
        return e_StoredHeader::Damaged;
    const char* game = g_Hollowmere->m_CurrentGameID;
    // 0 means no such row and a value above 0 means it is there. A negative answer fits neither
    // test below and ends as Damaged.
    int exists = g_Hollowmere->RowDataExists("Maps", game, rowName);
    if (exists == 0)
    {
        // The generator writes the header and the blocks in one transaction:
        // blocks without the header are damage.
        if (g_Hollowmere->RowDataExists("Maps", game, firstBlock) == 0)
            return e_StoredHeader::Absent;
    }
    bool whole = false;
    if (exists > 0)
    {
        int length = 0;
        c_Row row(g_Hollowmere->LoadData("Maps", game, "Data", rowName, length));
        // An explored bitmap never saved is empty; one that does not unpack is damage.
        char* bitmap = g_Hollowmere->LoadData("Maps", game, "Discovered", rowName, length);
        // Both columns have to load; a header that parses is not enough when its bitmap comes back
        // null.
        whole = row.Root() && bitmap;
        delete[] bitmap;
    }
    if (whole)
        return e_StoredHeader::Whole;
    ReportStat("MapRowUnreadable", rowName);
    return e_StoredHeader::Damaged;
}

// Returns to its caller, since the program ends a second later. The caller has to stop its own
// step. The sizes in the text are those the map holds at that moment, not ones from the row.
void c_Map::MissingRow(const char* stat, const char* rowName)
{
    char text[200];
    snprintf(text, sizeof(text), "%s_SizeX_%i_SizeY_%i", rowName, m_SizeX, m_SizeY);
    ReportStat(stat, text);
    EndProgramAfterOneSecond();
}

// Runs at the start of every step, so the tower's timer stays stopped and its count stays at 20
// from one loading step to the next.
void c_Map::StartStep()
{
    if (g_Game)
    {
        g_Game->m_TowerTimerRunning = false;
        g_Game->m_TowerTimer = 0.0f;
        g_Game->m_TowerMonstersLeft = 20;
    }
    m_MustReloadTiles = false;
}

// Step 12 may be done in parts, and the answer is then that of GenerateMiniMapPart. The other
// steps run whole in one call and give true.
bool c_Map::initPart(int step)
{
    if (step != 12)
    {
        init(step);
        return true;
    }
    StartStep();
    return GenerateMiniMapPart();
}

// The steps build on each other and have to run in rising order. Step 1 reads the template id that
// the cells and doors are tested against, step 2 sizes the grid before the first block, steps 2 to
// 6 make the cells, and step 7 hangs doors and levers on them. Step 10 draws the upper cells, and
// step 11 sets up the spawns. Steps 8 and 9 do nothing here.
bool c_Map::init(int step)
{
    StartStep();
    switch (step)
    {
    case 0:
        LoadDiscovered();
        break;
    case 1:
        LoadRecords();
        break;
    case 2:
        // Reading starts again at block 0. Without a grid no block is read, since its cells would
        // have nowhere to go.
        m_LoadedBlocks = 0;
        if (LoadGrid())
            ReadBlocks(step);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        ReadBlocks(step);
        break;
    case 7:
        LoadTransitions();
        break;
    case 10:
        DrawUpperCells();
        break;
    case 11:
        return Finish();
    case 12:
        GenerateMiniMap();
        break;
    default:
        break;
    }
    return true;
}

// A missing row is no error at this step: m_Discovered stays as it was, and LoadRecords deals with
// the absence.
void c_Map::LoadDiscovered()
{
    char rowName[MapStorage::k_RowNameSize];
    MapStorage::MainInfoRowName(rowName, getName().c_str());
    int length = 0;
    char* bitmap = LoadRow(rowName, "Discovered", length);
    // A shorter bitmap fills only the front of m_Discovered, and a longer one is cut at
    // k_DiscoveredSize.
    if (bitmap && length > 0)
        memcpy(m_Discovered, bitmap, length < k_DiscoveredSize ? length : k_DiscoveredSize);
    delete[] bitmap;
}

// A missing row ends the program. A row without a root still gets its nodes, and the map goes on
// without a template.
void c_Map::LoadRecords()
{
    PlacePlayerFromRecord();
    char rowName[MapStorage::k_RowNameSize];
    MapStorage::MainInfoRowName(rowName, getName().c_str());
    int length = 0;
    c_Row row(LoadRow(rowName, "Data", length));
    if (!row.Found())
    {
        ReportStat("NoMapFileMainInfo", getName().c_str());
        EndProgramAfterOneSecond();
        return;
    }
    // Without a root the scene file of the map's name is not looked for.
    if (row.Root())
        Init(row.Root());
    else
        PrepareNode();
    CreateNodes();
    m_VolumeNight = 0;
    m_VolumeDay = 0;
    // Set before ReadMapInfo, which returns at once when there is no MapInfo; the map then counts
    // as having no template.
    m_TemplateID = -1;
    ReadMapInfo(row.Root());
}

void c_Map::CreateNodes()
{
    // The nodes are made once, and a second run of the step keeps them with all that hangs on
    // them.
    if (m_WorldNode)
        return;
    m_WorldNode = NewNode(0.0f, 0.0f);
    addChild(m_WorldNode);
    m_TileNode = NewNode(0.0f, 0.0f);
    m_TileNode->setPosition(0.0f, 0.0f);
    m_WorldNode->addChild(m_TileNode);
    m_DepositPreview = NewNode(0.5f, 0.5f);
    m_DepositPreview->setVisible(false);
    m_DepositPreview->SetOpacity(0.5f);
    m_DepositPreview->setGlobalZOrder(k_PreviewZ);
    m_DepositPreview->setScaleY(-1.0f);
    m_WorldNode->addChild(m_DepositPreview);
    // Attached by AddSecondLayer once the loading is over.
    m_Layer2Node = new c_Sprite();
    m_Layer2Node->setPosition(0.0f, 0.0f);
    m_Layer2Node->setGlobalZOrder(k_Layer2Z);
    m_UpperNode = new c_Sprite();
    m_UpperNode->setPosition(0.0f, 0.0f);
}

// The order of reading counts: the template id and m_Dungeon have to be known before the minimap
// is decided. Without MapInfo nothing is read, fish included.
void c_Map::ReadMapInfo(XmlNode* root)
{
    XmlNode* info = Child(root, "MapInfo");
    if (!info)
        return;
    m_TemplateID = StoredTemplateID(info, "TemplateID", -1);
    int spawnID = ReadInt(info, "SpawnID", 0);
    m_SpawnID = spawnID;
    // Slot 1999 is accepted, while 2000 is reported with its stored value and the map keeps -1.
    if (spawnID < 0 || spawnID > k_LastSpawnSlot)
    {
        // A full world has no slot left: the map keeps none.
        m_SpawnID = -1;
        ReportStat("MapWithoutSpawnSlot", spawnID);
    }
    m_VolumeDay = ReadInt(info, "VolumeDay", 0);
    m_VolumeNight = ReadInt(info, "VolumeNight", 0);
    m_RespawnX = ReadInt(info, "RespawnX", 0);
    m_RespawnY = ReadInt(info, "RespawnY", 0);
    m_LightRespawnX = ReadInt(info, "LightRespawnX", 0);
    m_LightRespawnY = ReadInt(info, "LightRespawnY", 0);
    m_NextObjectOnMapID = ReadInt(info, "NextObjectOnMapID", 0);
    m_FloorLevel = ReadInt(info, "FloorLevel", 0);
    m_MapLevel = ReadInt(info, "MapLevel", 0);
    m_Artifact = ReadInt(info, "Artifact", 0);
    ReadText(info, "MusicDay", m_MusicDay, sizeof(m_MusicDay));
    ReadText(info, "MusicNight", m_MusicNight, sizeof(m_MusicNight));
    ReadText(info, "LightRespawnMap", m_LightRespawnMap, sizeof(m_LightRespawnMap));
    // Emptied before the read so that no earlier name outlasts it.
    m_RespawnMap[0] = '\0';
    ReadText(info, "RespawnMap", m_RespawnMap, sizeof(m_RespawnMap));
    // The row can switch these three flags on but not off: a map already marked as a dungeon stays
    // one when the row says false.
    m_Dungeon = ReadTrue(info, "Dungeon", false) || m_Dungeon;
    m_Weather = ReadTrue(info, "Weather", false) || m_Weather;
    m_Lit = ReadTrue(info, "Lit", false) || m_Lit;
    if (XmlNode* crop = Child(info, "MinimapCrop"))
    {
        m_MinimapCropT = ReadInt(crop, "T", 0);
        m_MinimapCropR = ReadInt(crop, "R", 0);
        m_MinimapCropB = ReadInt(crop, "B", 0);
        m_MinimapCropL = ReadInt(crop, "L", 0);
    }
    c_MapTemplate* mapTemplate = StoredMapTemplate(m_TemplateID);
    int type = mapTemplate ? mapTemplate->m_Type : -1;
    // Uses m_Dungeon as just read, so a dungeon gets a minimap whatever its template. The flag is
    // only raised here, never cleared.
    if (type == MapTemplateType_MainMap || type == MapTemplateType_Castle || m_Dungeon)
        m_HasMinimap = true;
    InitFishDrops(info);
}

// The four lists run in parallel: entry i of each describes the same fish. They have to grow
// together, or every later fish would be matched with another one's chance and rod.
void c_Map::InitFishDrops(XmlNode* mapInfo)
{
    ForEachNamed(mapInfo, "fish", [this](XmlNode* fish) {
        m_FishID.push_back(ReadInt(fish, "id", 0));
        m_FishChance.push_back(ReadInt(fish, "chance", 0));
        m_FishWaterType.push_back(ReadInt(fish, "WaterType", 0));
        m_FishLowestFishingRod.push_back(ReadInt(fish, "LowestFishingRod", 0));
    });
}

// Reads the header row again, because the document of step 1 went with its c_Row. A false answer
// means that the program is already ending, and init then reads no blocks.
bool c_Map::LoadGrid()
{
    char rowName[MapStorage::k_RowNameSize];
    MapStorage::MainInfoRowName(rowName, getName().c_str());
    int length = 0;
    c_Row row(LoadRow(rowName, "Data", length));
    if (!row.Found())
    {
        MissingRow("NoMapFileBlock2_main", rowName);
        return false;
    }
    XmlNode* tiles = Child(row.Root(), "tiles");
    // A size that is not stored keeps the value the map already has.
    int sizeX = Has(tiles, "sizeX") ? ReadInt(tiles, "sizeX", 0) : m_SizeX;
    int sizeY = Has(tiles, "sizeY") ? ReadInt(tiles, "sizeY", 0) : m_SizeY;
    if (SizeGrid(sizeX, sizeY))
        return true;
    // The refused sizes are printed here rather than through MissingRow, because SizeGrid has not
    // stored them and the members still hold the old ones.
    char text[200];
    snprintf(text, sizeof(text), "%s_SizeX_%i_SizeY_%i", rowName, sizeX, sizeY);
    ReportStat("MapSizeOutOfRange", text);
    EndProgramAfterOneSecond();
    return false;
}

// The limits are tested before anything is assigned, so a refused size leaves the map untouched. A
// side of 0 is accepted and gives an empty grid.
bool c_Map::SizeGrid(int sizeX, int sizeY)
{
    // The marks and the explored bitmap are made for 360 tiles a side.
    if (sizeX < 0 || sizeY < 0 || sizeX > MapStorage::k_MaxSide || sizeY > MapStorage::k_MaxSide)
        return false;
    // The grid is sized once; a second run of the step keeps its cells.
    if (!m_Tiles.empty() || !m_Tiles2.empty())
        return true;
    m_SizeX = sizeX;
    m_SizeY = sizeY;
    size_t cells = static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY);
    // Both layers get the same length, so one index names the same cell in each; 360 by 360 gives
    // 129600 slots. The ground is filled up later, while the upper layer may keep empty slots.
    m_Tiles2.assign(cells, nullptr);
    m_Tiles.assign(cells, nullptr);
    return true;
}

void c_Map::ReadBlocks(int step)
{
    int count = MapStorage::NbBlocks(m_SizeX, m_SizeY);
    // Each step reads up to its share of fifths. With 12 blocks the limits for steps 2 to 6 are 2,
    // 4, 7, 9 and 12; with 3 blocks they are 0, 1, 1, 2 and 3, so a step may find nothing to do.
    int limit = step < 6 ? (step - 1) * count / 5 : count;
    int block = m_LoadedBlocks;
    c_ReadingSave reading;
    for (; block < limit; ++block)
    {
        char rowName[MapStorage::k_RowNameSize];
        MapStorage::BlockRowName(rowName, getName().c_str(), block);
        int length = 0;
        c_Row row(LoadRow(rowName, "Data", length));
        if (!row.Found())
        {
            char stat[40];
            snprintf(stat, sizeof(stat), "NoMapFileBlock%i", step);
            MissingRow(stat, rowName);
            return;
        }
        // A row that exists but cannot be parsed costs only its own cells, whereas a missing one
        // above ends the program.
        if (!row.Root())
            KeepDamagedBlock(block, rowName);
        else
            ReadBlock(row.Root());
        // Moved on after each block, so the next step resumes right behind the last one read.
        if (step < 6)
            m_LoadedBlocks = block + 1;
    }
    // Must wait for the last block: a blank tile put in earlier would make FreeCellIndex turn away
    // the stored cell that a later block brings.
    if (step == 6)
        FillMissingCells();
}

void c_Map::KeepDamagedBlock(int block, const char* rowName)
{
    // Its cells stay empty this visit; saving them would write the blank grid
    // over whatever the row still holds.
    if (block < k_MaxBlocks)
        m_BlockDamaged[block] = 1;
    ReportStat("MapBlockUnreadable", rowName);
}

// Cells bring their own positions, so their order matters only when two name the same one: the
// first read stays.
void c_Map::ReadBlock(XmlNode* root)
{
    ForEachElement(Child(root, "tiles"), [this](XmlNode* element) { ReadGroundCell(element); });
    ForEachElement(Child(root, "layer2"), [this](XmlNode* element) { ReadUpperCell(element); });
}

// Gives -1 for a position off the map, outside the grid or already taken. Both readers ask before
// they create a tile, so a refused cell allocates nothing and never replaces a tile that others
// may point to. On a map 100 wide, cell 5, 3 has index 305.
int c_Map::FreeCellIndex(const std::vector<c_Tile*>& grid, int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY)
        return -1;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    if (index >= grid.size() || grid[index])
        return -1;
    return static_cast<int>(index);
}

// The flags are built up in layers: first the ground template's, then those of wall, decoration
// and visual object in that order. A villager and a crop field's seed come last.
void c_Map::ReadGroundCell(XmlNode* element)
{
    s_StoredCell cell;
    cell.Read(element, false);
    int x = cell.Get(s_StoredCell::k_X);
    int y = cell.Get(s_StoredCell::k_Y);
    int index = FreeCellIndex(m_Tiles, x, y);
    if (index < 0)
        return;
    int id = cell.Get(s_StoredCell::k_Id);
    c_Tile* tile = new c_Tile(id);
    tile->m_Map = this;
    m_Tiles[index] = tile;
    c_TileTemplate* ground = StoredTileTemplate(id);
    // The extra part is optional. Without it the cell has no damage, no bed and no closed edges
    // from its ground.
    s_TileTemplateExtra* extra = ground ? ground->m_Extra : nullptr;
    if (ground && ground->m_Block)
        tile->m_Blocking = true;
    if (extra && extra->m_DoT > 0)
    {
        tile->m_DoT = true;
        tile->m_DoTDamage = extra->m_DoT;
    }
    tile->m_NoMonster = cell.Get(s_StoredCell::k_NoMonster) != 0;
    tile->m_NoObject = cell.Get(s_StoredCell::k_NoObject) != 0;
    // The desert tower's stairs keep no object footprint.
    bool towerStairs = x == 18 && y == 18 && MapTypeOf(m_TemplateID) == MapTemplateType_DesertTower;
    if (cell.Has(s_StoredCell::k_ObjectOnMapID) && !towerStairs)
        tile->m_ObjectOnMapID = cell.Get(s_StoredCell::k_ObjectOnMapID);
    // Only the starting value: a bed in the ground survives when no piece is laid, but any piece
    // laid on top decides anew in TakePieceFlags.
    tile->m_Sleep = extra && extra->m_Sleep;
    for (int edge = 0; edge < 4; ++edge)
        tile->m_CantCross[edge] = extra && extra->m_CantCross[edge];
    tile->m_PosX = static_cast<int16_t>(x);
    tile->m_PosY = static_cast<int16_t>(y);
    if (ground)
    {
        tile->m_bbL = ground->m_bbL;
        tile->m_bbR = ground->m_bbR;
        tile->m_bbT = ground->m_bbT;
        tile->m_bbB = ground->m_bbB;
    }
    // Worked out from the four margins, so they have to be set first.
    tile->m_BoundingBox = MarginBoundingBox(tile->m_bbL, tile->m_bbR, tile->m_bbT, tile->m_bbB);
    tile->SetWallID(cell.Laid(s_StoredCell::k_Wall));
    TakePieceFlags(tile, cell.Laid(s_StoredCell::k_Wall));
    tile->SetDecorationID(cell.Laid(s_StoredCell::k_Deco));
    TakePieceFlags(tile, cell.Laid(s_StoredCell::k_Deco));
    tile->SetVisualObjectID(cell.Laid(s_StoredCell::k_VisualObject));
    TakePieceFlags(tile, cell.Laid(s_StoredCell::k_VisualObject));
    if (cell.Has(s_StoredCell::k_NPC))
        PlaceVillager(tile, cell.Get(s_StoredCell::k_NPC));
    // Tests the wall just set on the tile, so it cannot move above SetWallID.
    if (IsCropField(tile->m_Childs.m_WallID))
    {
        c_SeedList* seed = new c_SeedList();
        seed->Init(x, y);
        tile->SetSeed(seed);
    }
}

// A present piece also gives the cell its Block and, the last present one, its bed flag.
void c_Map::TakePieceFlags(c_Tile* tile, int id)
{
    // Absent pieces have to leave here, or the assignment at the end would wipe the bed flag of
    // the ground or of an earlier piece.
    if (id == -1)
        return;
    c_TileTemplate* piece = StoredTileTemplate(id);
    // Blocking adds up: one blocking piece is enough, and a later piece never opens the cell
    // again. A piece without a template leaves it alone but still clears the bed flag.
    if (piece && piece->m_Block)
        tile->m_Blocking = true;
    tile->m_Sleep = piece && piece->m_Extra && piece->m_Extra->m_Sleep;
}

// An id that the game does not know leaves the cell as it was, free to walk on.
void c_Map::PlaceVillager(c_Tile* tile, int id)
{
    if (!g_Game)
        return;
    auto found = g_Game->m_NPCs.find(id);
    if (found == g_Game->m_NPCs.end() || !found->second)
        return;
    c_NPC* villager = found->second;
    tile->m_Blocking = true;
    // Cell and villager point at each other, and both links are in place before the visual is
    // generated.
    tile->m_NPC = villager;
    villager->m_Tile = tile;
    villager->GenerateVisual();
}

// Upper cells never block, and their pieces set ids only; blocking and beds come from the ground
// cell below. The sprite is made at once but gets no parent here.
void c_Map::ReadUpperCell(XmlNode* element)
{
    s_StoredCell cell;
    cell.Read(element, true);
    int x = cell.Get(s_StoredCell::k_X);
    int y = cell.Get(s_StoredCell::k_Y);
    int index = FreeCellIndex(m_Tiles2, x, y);
    if (index < 0)
        return;
    int id = cell.Get(s_StoredCell::k_Id);
    c_Tile* tile = new c_Tile(id);
    tile->m_Map = this;
    tile->m_IsLayer2 = true;
    m_Tiles2[index] = tile;
    tile->m_PosX = static_cast<int16_t>(x);
    tile->m_PosY = static_cast<int16_t>(y);
    tile->m_Blocking = false;
    // The side of a cell on screen. With a size of 64, cell 5 lies at 320 and its sprite has scale
    // 2.
    int size = g_TileSize * g_GlobalScalingGame;
    c_Sprite* sprite = NewNode(0.5f, 0.5f);
    sprite->setGlobalZOrder(k_Layer2Z);
    sprite->setPosition(static_cast<float>(x * size), static_cast<float>(y * size));
    sprite->setScale(static_cast<float>(size / 32));
    sprite->m_AnimationDuration = k_FramePeriod;
    tile->m_Sprite = sprite;
    if (cell.Has(s_StoredCell::k_ObjectOnMapID))
        tile->m_ObjectOnMapID = cell.Get(s_StoredCell::k_ObjectOnMapID);
    c_TileTemplate* upper = StoredTileTemplate(id);
    if (upper && upper->m_FullTop)
    {
        // Replaces the layer's usual order set above, so it has to come after it.
        sprite->setGlobalZOrder(k_FullTopZ);
        tile->m_FullTop = true;
    }
    tile->SetWallID(cell.Laid(s_StoredCell::k_Wall));
    tile->SetDecorationID(cell.Laid(s_StoredCell::k_Deco));
    tile->SetVisualObjectID(cell.Laid(s_StoredCell::k_VisualObject));
}

// A stored map writes every ground cell; a damaged one still gets a full grid.
void c_Map::FillMissingCells()
{
    for (int y = 0; y < m_SizeY; ++y)
    {
        for (int x = 0; x < m_SizeX; ++x)
        {
            // A reference into the grid, so assigning to it below stores the new tile there.
            c_Tile*& slot = m_Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * m_SizeX];
            if (slot)
                continue;
            // A tile with template id -1 stands in, and from here on every ground slot holds a
            // tile.
            slot = new c_Tile(-1);
            slot->m_Map = this;
            slot->m_PosX = static_cast<int16_t>(x);
            slot->m_PosY = static_cast<int16_t>(y);
        }
    }
}

// Needs the cells of steps 2 to 6. A missing row ends the program, while a row without a root just
// yields no doors, levers or conditions.
void c_Map::LoadTransitions()
{
    char rowName[MapStorage::k_RowNameSize];
    MapStorage::MainInfoRowName(rowName, getName().c_str());
    int length = 0;
    c_Row row(LoadRow(rowName, "Data", length));
    if (!row.Found())
    {
        MissingRow("NoMapFileBlock7", rowName);
        return;
    }
    ReadTransitions(row.Root());
}

void c_Map::ReadTransitions(XmlNode* root)
{
    // Emptied first, so that reading again does not list the doors twice.
    m_TransitionCells.clear();
    ForEachNamed(Child(root, "transitions"), "transition", [this](XmlNode* element) { ReadTransition(element); });
    InitLevers(root);
    InitMonstersCondition(root);
}

void c_Map::ReadTransition(XmlNode* element)
{
    int x = ReadInt(element, "x", 0);
    int y = ReadInt(element, "y", 0);
    c_Tile* tile = GetTile(x, y);
    // A door without a tile is dropped before it is listed, so m_TransitionCells names only cells
    // that had one.
    if (!tile)
        return;
    m_TransitionCells.push_back({x, y});
    // The cave, upper level and heart chest marks count by their presence alone, whatever value
    // they carry.
    tile->SetTransition(XmlReader::Attribute(element, "name"), ReadInt(element, "leadToX", 0),
                        ReadInt(element, "leadToY", 0), Has(element, "TowardCave"), Has(element, "TowardUpperLevel"),
                        ReadInt(element, "SizeX", 0), ReadInt(element, "SizeY", 0),
                        StoredTemplateID(element, "TemplateID", 0), ReadInt(element, "MapLevel", 0),
                        ReadInt(element, "Artifact", 0), Has(element, "MustSpawnHeartChest"));
    bool overworld = m_TemplateID == 0;
    // A cell that already has a sprite is passed over and so is not added to m_DrawnTiles again.
    if (overworld && !tile->m_Sprite && m_TileNode)
    {
        // The overworld's doors keep their sprites from now on.
        tile->CreateBaseSprite(m_TileNode);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawTile(this, x, y, &tile->m_Childs);
        m_DrawnTiles.push_back(tile);
    }
    if (Has(element, "SubsequentEntranceGenerated"))
        tile->m_SubsequentEntranceGenerated = true;
    // Further entrances are numbered from 1, each TemplateID paired with the name of the same
    // number. The first gap ends the list: with TemplateID1, TemplateID2 and TemplateID4 only the
    // first two are added.
    for (int k = 1;; ++k)
    {
        char templateName[32];
        char nameName[32];
        snprintf(templateName, sizeof(templateName), "TemplateID%i", k);
        snprintf(nameName, sizeof(nameName), "name%i", k);
        if (!Has(element, templateName))
            break;
        tile->AddSubsequentEntrance(StoredTemplateID(element, templateName, 0),
                                    XmlReader::Attribute(element, nameName));
    }
    // Comes after the loop, when the door and its further entrances are all on the tile.
    if (overworld)
        tile->GenerateCaveElements();
}

// Draws what ReadUpperCell has made. Many cells may have nothing above the ground, and their empty
// slots are skipped.
void c_Map::DrawUpperCells()
{
    if (!g_GlobalDrawTile)
        return;
    for (c_Tile* tile : m_Tiles2)
        if (tile)
            g_GlobalDrawTile->DrawSecondLayer(this, tile->m_PosX, tile->m_PosY, &tile->m_Childs);
}

// Brings the loaded map into play. The player's position is put back before the spawns are set up,
// and the pet and the tower follow after them.
bool c_Map::Finish()
{
    if (!m_ObjectNode && m_WorldNode)
    {
        m_ObjectNode = new c_Sprite();
        m_ObjectNode->setPosition(0.0f, 0.0f);
        m_WorldNode->addChild(m_ObjectNode);
    }
    if (g_Hollowmere)
    {
        g_Hollowmere->CheckForTutorial(6, 0, 0, getName().c_str());
        g_Hollowmere->CheckForTutorial(17, 0, 0, nullptr);
    }
    // Placed before SetAmbient so that a player on a cell without a tile is reported first.
    CheckPlayerCell();
    if (g_Hollowmere)
        g_Hollowmere->SetAmbient();
    if (g_Game)
    {
        g_Game->CheckIfDesertOrSnow();
        if (g_Game->m_Interface)
            g_Game->m_Interface->SetMapButton();
    }
    PlacePlayerFromRecord();
    CreateBackground();
    if (g_Game)
    {
        g_Game->InitObjectsSpawn();
        g_Game->InitNPCsSpawn();
        g_Game->InitMonstersSpawn();
    }
    // A pet of -1 means that the player has none.
    if (g_GamePlayerData && g_GamePlayerData->m_Pet != -1)
        CreateNewPet();
    KeepTowerRespawn();
    GenerateInfernoTower();
    // Asks about the game's current map, which need not be the one being loaded.
    c_Map* current = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (current && MapTypeOf(current->m_TemplateID) == MapTemplateType_InfernalTower)
        g_Game->StartDisplayFloorLevel();
    // The base node's own init comes last, and its answer becomes the result of step 11.
    return eng::Node::init();
}

// Only reports and changes nothing. It looks at the game's current map, and at a position that
// lies on it but has no tile; one off the map leaves at the CheckPosition test.
void c_Map::CheckPlayerCell()
{
    if (!g_Player || !g_Game || !g_Game->m_CurrentMap)
        return;
    c_Map* current = g_Game->m_CurrentMap;
    if (!current->CheckPosition(g_Player->m_PosX, g_Player->m_PosY) ||
        current->GetTile(g_Player->m_PosX, g_Player->m_PosY))
        return;
    char text[100];
    snprintf(text, sizeof(text), "PosX_%i_PosY_%i_7", g_Player->m_PosX, g_Player->m_PosY);
    ReportStat("BugAmbient", text);
}

void c_Map::CreateBackground()
{
    if (m_Background)
        return;
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    // Opaque black serves a map without a template.
    eng::Color4B colour(0, 0, 0, 255);
    if (mapTemplate)
        colour = eng::Color4B(static_cast<uint8_t>(mapTemplate->m_ColorR), static_cast<uint8_t>(mapTemplate->m_ColorG),
                              static_cast<uint8_t>(mapTemplate->m_ColorB), 255);
    m_Background = eng::LayerColor::create(colour);
    // The order of -10 puts the colour behind the world node, which was added with the default
    // order.
    if (m_Background)
        addChild(m_Background, -10);
}

// The first tower floor entered is where the tower's respawn leads.
void c_Map::KeepTowerRespawn()
{
    // A name already in the record means that the respawn has been kept before, and later floors
    // leave it as it is.
    if (m_TemplateID != k_TowerFloorTemplate || !g_GamePlayerData || g_GamePlayerData->m_RespawnInfernoTowerMap[0])
        return;
    snprintf(g_GamePlayerData->m_RespawnInfernoTowerMap, sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap), "%s",
             getName().c_str());
    // Written out at once, so the respawn does not wait for the next regular save.
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}
