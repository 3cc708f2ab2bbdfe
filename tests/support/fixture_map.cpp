/*
 * Describes a map as cells, spawn points and XML fragments, then turns that description into
 * either of two forms. Build makes a live c_Map from the cell ids, while Store writes XML
 * documents, block by block, into save.db. Both read the same row-major cell vectors, so all cell,
 * spawn and fragment edits must come before either call. On the storing side the text functions
 * produce the documents, and StoreBytes packs each one and puts it in its row. Database failures
 * are reported through GoogleTest checks, not return values.
 */
#include "support/fixture_map.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "app/blob_packing.h"
#include "app/save_schema.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace test_support
{
namespace
{
// Side of a stored block in cells. BlocksAcross divides by the same 40, so the two must change
// together or cells would fall outside the blocks written.
const int k_Block = 40;

// Rounds up so a partly filled last block still counts: 40 gives 1, 41 and 48 give 2. A size of
// zero or less gives no blocks.
int BlocksAcross(int size) { return size <= 0 ? 0 : static_cast<int>(std::ceil(size / 40.0f)); }

// The leading space lets calls be chained directly after an element name or another attribute.
std::string Attribute(const char* name, int value) { return std::string(" ") + name + "=\"" + std::to_string(value) + "\""; }

// Id and position are always written, the other ids only when they differ from -1 and the flags
// only when true. The layer2 field is not written here: Rows turns it into an upper cell.
std::string GroundElement(int x, int y, const s_FixtureCell& cell)
{
    std::string text = "<tile" + Attribute("id", cell.id) + Attribute("x", x) + Attribute("y", y);
    if (cell.wall != -1)
        text += Attribute("wall", cell.wall);
    if (cell.deco != -1)
        text += Attribute("deco", cell.deco);
    if (cell.visualObject != -1)
        text += Attribute("visualobject", cell.visualObject);
    if (cell.noMonster)
        text += " nomonster=\"1\"";
    if (cell.npc != -1)
        text += Attribute("NPC", cell.npc);
    if (cell.noObject)
        text += " noobject=\"1\"";
    if (cell.objectOnMapID != -1)
        text += Attribute("ObjectOnMapID", cell.objectOnMapID);
    return text + (cell.extra.empty() ? "" : " " + cell.extra) + "/>\n";
}

// Second-layer elements name their position posX and posY, where ground elements use x and y.
std::string UpperElement(int x, int y, const s_FixtureUpperCell& cell)
{
    std::string text = "<tile" + Attribute("id", cell.id) + Attribute("posX", x) + Attribute("posY", y);
    if (cell.wall != -1)
        text += Attribute("wall", cell.wall);
    if (cell.objectOnMapID != -1)
        text += Attribute("ObjectOnMapID", cell.objectOnMapID);
    return text + (cell.extra.empty() ? "" : " " + cell.extra) + "/>\n";
}

// The defaults posRandom false and position true stay, so SpawnElement writes the position even
// when it is -1, -1.
s_FixtureSpawn FixedSpawn(int id, int kind, int x, int y, int timer)
{
    s_FixtureSpawn spawn;
    spawn.id = id;
    spawn.kind = kind;
    spawn.posX = x;
    spawn.posY = y;
    spawn.timer = timer;
    return spawn;
}

// The spawn slot comes from the map when the text is made, so changing m_SpawnID after adding
// points still reaches all of them.
std::string SpawnElement(const s_FixtureSpawn& spawn, bool monsters, int mapSpawnID)
{
    std::string text = "<Spawn" + Attribute("id", spawn.id) + Attribute(monsters ? "MonsterId" : "ObjectId", spawn.kind) +
                       Attribute("MapSpawnID", mapSpawnID) + " posRandom=\"" + (spawn.posRandom ? "true" : "false") +
                       "\"";
    if (spawn.night)
        text += " Time=\"night\"";
    if (spawn.rectangle)
        text += Attribute("topleftX", spawn.topLeftX) + Attribute("topleftY", spawn.topLeftY) +
                Attribute("bottomrightX", spawn.bottomRightX) + Attribute("bottomrightY", spawn.bottomRightY);
    // A random point never writes a position, even if its position flag is left true. The
    // rectangle above depends on its own flag alone.
    if (spawn.position && !spawn.posRandom)
        text += Attribute("posX", spawn.posX) + Attribute("posY", spawn.posY);
    text += Attribute("timer", spawn.timer);
    return text + (spawn.extra.empty() ? "" : " " + spawn.extra) + "/>\n";
}

// The result is dropped here. A table that could not be made shows up later, when the insert or
// update on it fails its check.
void Exec(sqlite3* db, const char* sql)
{
    // A table that exists already stays as it is.
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
}

// A size of zero or less leaves both layers empty but is kept as given, so the map has no blocks
// and stores only its MainInfo row. The upper layer starts with id -1 everywhere, meaning nothing
// laid over the ground.
c_FixtureMap::c_FixtureMap(const std::string& name, int sizeX, int sizeY, int ground)
    : m_Name(name), m_SizeX(sizeX), m_SizeY(sizeY)
{
    size_t cells = sizeX > 0 && sizeY > 0 ? static_cast<size_t>(sizeX) * sizeY : 0;
    s_FixtureCell plain;
    plain.id = ground;
    m_Cells.assign(cells, plain);
    m_Upper.assign(cells, s_FixtureUpperCell());
}

// The number serves as both name suffix and spawn slot: Zone(3, 20, 20) is "Zone3", and its spawn
// points are written with MapSpawnID 3.
c_FixtureMap c_FixtureMap::Zone(int number, int sizeX, int sizeY, int ground)
{
    c_FixtureMap zone("Zone" + std::to_string(number), sizeX, sizeY, ground);
    zone.m_TemplateID = 1;
    zone.m_SpawnID = number;
    return zone;
}

// The reference points into the vector, so set further fields before adding another object: the
// next push_back may move the elements and leave it dangling.
s_FixtureSpawn& c_FixtureMap::FixedObject(int id, int object, int x, int y, int timer)
{
    m_ObjectSpawns.push_back(FixedSpawn(id, object, x, y, timer));
    return m_ObjectSpawns.back();
}

// Starts as a fixed point at -1, -1 and then switches both flags, which keeps the position out of
// the element.
s_FixtureSpawn& c_FixtureMap::RandomObject(int id, int object, int timer)
{
    s_FixtureSpawn& spawn = FixedObject(id, object, -1, -1, timer);
    spawn.posRandom = true;
    spawn.position = false;
    return spawn;
}

s_FixtureSpawn& c_FixtureMap::RandomObjectIn(int id, int object, int x1, int y1, int x2, int y2, int timer)
{
    s_FixtureSpawn& spawn = RandomObject(id, object, timer);
    spawn.rectangle = true;
    spawn.topLeftX = x1;
    spawn.topLeftY = y1;
    spawn.bottomRightX = x2;
    spawn.bottomRightY = y2;
    return spawn;
}

s_FixtureSpawn& c_FixtureMap::FixedMonster(int id, int monster, int x, int y, int timer)
{
    m_MonsterSpawns.push_back(FixedSpawn(id, monster, x, y, timer));
    return m_MonsterSpawns.back();
}

// Elements pile up in call order. The time text goes in unescaped, so it must be valid inside an
// XML attribute unless a damaged value is wanted.
void c_FixtureMap::Seed(int x, int y, int seedID, const std::string& currentTime, bool objectTaken)
{
    m_Seeds += "<Seed" + Attribute("PosX", x) + Attribute("PosY", y) + Attribute("SeedID", seedID) +
               " CurrentTime=\"" + currentTime + "\" ObjectTaken=\"" + (objectTaken ? "true" : "false") + "\"/>\n";
}

std::string c_FixtureMap::SpawnText(bool monsters) const
{
    std::string text = "<?xml version=\"1.0\"?>\n<root>\n";
    for (const s_FixtureSpawn& spawn : monsters ? m_MonsterSpawns : m_ObjectSpawns)
        text += SpawnElement(spawn, monsters, m_SpawnID);
    return text + "</root>\n";
}

std::string c_FixtureMap::SeedsText() const
{
    return "<?xml version=\"1.0\"?>\n<root>\n<Seeds>\n" + m_Seeds + "</Seeds>\n</root>\n";
}

// Throws std::out_of_range past the end of the vector, but x is not checked against the width: on
// a 48-wide map (48, 0) is index 48, the cell (0, 1).
s_FixtureCell& c_FixtureMap::Cell(int x, int y) { return m_Cells.at(static_cast<size_t>(x) + y * m_SizeX); }

s_FixtureUpperCell& c_FixtureMap::Upper(int x, int y) { return m_Upper.at(static_cast<size_t>(x) + y * m_SizeX); }

// A matched character replaces both layers, so a legend cell with layer2 -1 clears an upper cell
// set earlier. With layer2 5 the upper cell gets id 5 and wall 5. Rows may differ in length.
void c_FixtureMap::Rows(int x, int y, const std::vector<std::string>& rows, const std::map<char, s_FixtureCell>& legend)
{
    for (size_t row = 0; row < rows.size(); ++row)
    {
        for (size_t column = 0; column < rows[row].size(); ++column)
        {
            auto found = legend.find(rows[row][column]);
            if (found == legend.end())
                continue;
            int cx = x + static_cast<int>(column);
            int cy = y + static_cast<int>(row);
            Cell(cx, cy) = found->second;
            s_FixtureUpperCell upper;
            upper.id = found->second.layer2;
            upper.wall = found->second.layer2;
            Upper(cx, cy) = upper;
        }
    }
}

// Only the ground id, wall, decoration and visual object, and the upper id and wall, are carried
// over. Flags, npc, objectOnMapID, extra text, spawns and transitions exist only in the stored
// form.
c_Map* c_FixtureMap::Build() const
{
    c_Map* map = new c_Map(m_Name.c_str());
    map->m_TemplateID = m_TemplateID;
    map->m_SizeX = m_SizeX;
    map->m_SizeY = m_SizeY;
    map->m_TileNode = new c_Sprite();
    map->m_Tiles.assign(m_Cells.size(), nullptr);
    map->m_Tiles2.assign(m_Cells.size(), nullptr);
    for (int y = 0; y < m_SizeY; ++y)
    {
        for (int x = 0; x < m_SizeX; ++x)
        {
            size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * m_SizeX;
            const s_FixtureCell& cell = m_Cells[index];
            // The slot stays null, and the upper cell here is skipped too, whereas BlockText still
            // writes an upper cell over an omitted one.
            if (cell.omitted)
                continue;
            c_Tile* tile = new c_Tile(cell.id);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            tile->m_Childs.m_WallID = cell.wall;
            tile->m_Childs.m_DecorationID = cell.deco;
            tile->m_Childs.m_VisualObjectID = cell.visualObject;
            tile->CreateBaseSprite(map->m_TileNode);
            map->m_Tiles[index] = tile;
            const s_FixtureUpperCell& upper = m_Upper[index];
            if (upper.id == -1)
                continue;
            c_Tile* top = map->CreateTileLayer2(x, y, upper.id);
            top->m_Childs.m_WallID = upper.wall;
        }
    }
    return map;
}

// A 48 x 48 map has 2 x 2 = 4 blocks, numbered 0 to 3.
int c_FixtureMap::NbBlocks() const { return BlocksAcross(m_SizeX) * BlocksAcross(m_SizeY); }

// The fragment members are pasted in as raw XML, and their enclosing elements are written even
// when empty. The tiles element here carries only the map's size; the cells are in the block
// documents.
std::string c_FixtureMap::MainInfoText() const
{
    return "<?xml version=\"1.0\"?>\n<root>\n<MapInfo" + Attribute("SpawnID", m_SpawnID) +
           Attribute("TemplateID", m_TemplateID) + m_MapInfoAttributes + ">" + m_MapInfoChildren +
           "</MapInfo>\n<transitions>" + m_Transitions + "</transitions>\n<levers>" + m_Levers +
           "</levers>\n<MonstersCondition>" + m_Conditions + "</MonstersCondition>\n<tiles" +
           Attribute("sizeX", m_SizeX) + Attribute("sizeY", m_SizeY) + "/>\n</root>\n";
}

// Blocks are numbered row by row. On a 48 x 48 map block 3 has bx 1 and by 1 and covers cells 40
// to 47 both ways, cut off at the map's edge. Coordinates in the elements are those of the map,
// not of the block. The width must be above zero, since the block number is divided by the blocks
// across.
std::string c_FixtureMap::BlockText(int block) const
{
    int across = BlocksAcross(m_SizeX);
    int bx = block % across;
    int by = block / across;
    std::string tiles;
    std::string upper;
    for (int x = bx * k_Block; x < std::min((bx + 1) * k_Block, m_SizeX); ++x)
    {
        for (int y = by * k_Block; y < std::min((by + 1) * k_Block, m_SizeY); ++y)
        {
            size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * m_SizeX;
            if (!m_Cells[index].omitted)
                tiles += GroundElement(x, y, m_Cells[index]);
            if (m_Upper[index].id != -1)
                upper += UpperElement(x, y, m_Upper[index]);
        }
    }
    return "<?xml version=\"1.0\"?>\n<root>\n<tiles>\n" + tiles + "</tiles>\n<layer2>\n" + upper +
           "</layer2>\n</root>\n";
}

namespace
{
// Makes the row (GameID alone for an empty name) and sets one column of it.
void StoreBytes(const std::string& writable, const std::string& gameId, const std::string& table,
                const std::string& row, const std::string& column, const std::string& bytes, bool pack)
{
    // Works in two steps, insert then update, so storing Discovered after Data on the same row
    // leaves Data in place.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((writable + "save.db").c_str(), &db));
    Exec(db, SaveSchema::CreateStatement(table.c_str()));
    bool keyed = !row.empty();
    // Table and column names cannot be bound as parameters, so they are joined into the SQL. OR
    // IGNORE makes an insert that meets an existing key finish as done.
    std::string insert = "INSERT OR IGNORE INTO " + table + (keyed ? " (GameID, MapName) VALUES (?, ?)" : " (GameID) VALUES (?)");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, gameId.c_str(), -1, SQLITE_TRANSIENT);
    if (keyed)
        sqlite3_bind_text(statement, 2, row.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(statement));
    sqlite3_finalize(statement);
    std::string update = "UPDATE " + table + " SET " + column + " = ? WHERE GameID = ?" + (keyed ? " AND MapName = ?" : "");
    sqlite3_prepare_v2(db, update.c_str(), -1, &statement, nullptr);
    // Holds the raw size, which is what an unpacked blob is bound with. The packed buffer belongs
    // to this function and is released with delete[] below.
    int length = static_cast<int>(bytes.size());
    char* packed = pack ? BlobPacking::Pack(bytes.data(), static_cast<int>(bytes.size()), length) : nullptr;
    sqlite3_bind_blob(statement, 1, pack ? packed : bytes.data(), length, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, gameId.c_str(), -1, SQLITE_TRANSIENT);
    if (keyed)
        sqlite3_bind_text(statement, 3, row.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(statement));
    sqlite3_finalize(statement);
    delete[] packed;
    sqlite3_close(db);
}
}

void c_FixtureMap::StoreColumn(const std::string& writable, const std::string& gameId, const std::string& row,
                               const std::string& column, const std::string& bytes, bool pack)
{
    // Any column name other than "Discovered" writes to Data.
    StoreBytes(writable, gameId, "Maps", row, column == "Discovered" ? "Discovered" : "Data", bytes, pack);
}

void c_FixtureMap::StoreData(const std::string& writable, const std::string& gameId, const std::string& table,
                             const std::string& row, const std::string& bytes)
{
    StoreBytes(writable, gameId, table, row, "Data", bytes, true);
}

void c_FixtureMap::Store(const std::string& writable, const std::string& gameId) const
{
    // This connection only creates the tables and is closed before the rows are stored, because
    // each StoreBytes call opens its own.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((writable + "save.db").c_str(), &db));
    for (const char* sql : {SaveSchema::k_CreateGames, SaveSchema::k_CreatePlayers, SaveSchema::k_CreateObjects,
                            SaveSchema::k_CreateMonsters, SaveSchema::k_CreateMaps, SaveSchema::k_CreateNPCs,
                            SaveSchema::k_CreateSeeds})
        Exec(db, sql);
    sqlite3_close(db);
    StoreColumn(writable, gameId, m_Name + "_MainInfo", "Data", MainInfoText(), true);
    if (!m_Discovered.empty())
        StoreColumn(writable, gameId, m_Name + "_MainInfo", "Discovered", m_Discovered, true);
    // For a 48 x 48 "worldmap" the rows are "worldmap_0" to "worldmap_3".
    for (int block = 0; block < NbBlocks(); ++block)
        StoreColumn(writable, gameId, m_Name + "_" + std::to_string(block), "Data", BlockText(block), true);
    // A map without points writes no spawn row, so one stored earlier under the same name stays as
    // it was.
    if (!m_ObjectSpawns.empty())
        StoreData(writable, gameId, "Objects", m_Name, SpawnText(false));
    if (!m_MonsterSpawns.empty())
        StoreData(writable, gameId, "Monsters", m_Name, SpawnText(true));
    // Seeds and NPCs are keyed by the game alone: a second map stored for the same game with its
    // own seeds or villagers replaces the first map's text instead of adding to it.
    if (!m_Seeds.empty())
        StoreData(writable, gameId, "Seeds", "", SeedsText());
    if (!m_NPCs.empty())
        StoreData(writable, gameId, "NPCs", "", "<?xml version=\"1.0\"?>\n<root>\n" + m_NPCs + "</root>\n");
}
}
