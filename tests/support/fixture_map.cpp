#include "support/fixture_map.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "app/blob_packing.h"
#include "app/save_schema.h"

namespace test_support
{
namespace
{
const int k_Block = 40;

int BlocksAcross(int size) { return size <= 0 ? 0 : static_cast<int>(std::ceil(size / 40.0f)); }

std::string Attribute(const char* name, int value) { return std::string(" ") + name + "=\"" + std::to_string(value) + "\""; }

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

std::string UpperElement(int x, int y, const s_FixtureUpperCell& cell)
{
    std::string text = "<tile" + Attribute("id", cell.id) + Attribute("posX", x) + Attribute("posY", y);
    if (cell.wall != -1)
        text += Attribute("wall", cell.wall);
    if (cell.objectOnMapID != -1)
        text += Attribute("ObjectOnMapID", cell.objectOnMapID);
    return text + (cell.extra.empty() ? "" : " " + cell.extra) + "/>\n";
}

void Exec(sqlite3* db, const char* sql)
{
    // A table that exists already stays as it is.
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
}

c_FixtureMap::c_FixtureMap(const std::string& name, int sizeX, int sizeY, int ground)
    : m_Name(name), m_SizeX(sizeX), m_SizeY(sizeY)
{
    size_t cells = sizeX > 0 && sizeY > 0 ? static_cast<size_t>(sizeX) * sizeY : 0;
    s_FixtureCell plain;
    plain.id = ground;
    m_Cells.assign(cells, plain);
    m_Upper.assign(cells, s_FixtureUpperCell());
}

s_FixtureCell& c_FixtureMap::Cell(int x, int y) { return m_Cells.at(static_cast<size_t>(x) + y * m_SizeX); }

s_FixtureUpperCell& c_FixtureMap::Upper(int x, int y) { return m_Upper.at(static_cast<size_t>(x) + y * m_SizeX); }

void c_FixtureMap::Rows(int x, int y, const std::vector<std::string>& rows, const std::map<char, s_FixtureCell>& legend)
{
    for (size_t row = 0; row < rows.size(); ++row)
    {
        for (size_t column = 0; column < rows[row].size(); ++column)
        {
            auto found = legend.find(rows[row][column]);
            if (found != legend.end())
                Cell(x + static_cast<int>(column), y + static_cast<int>(row)) = found->second;
        }
    }
}

int c_FixtureMap::NbBlocks() const { return BlocksAcross(m_SizeX) * BlocksAcross(m_SizeY); }

std::string c_FixtureMap::MainInfoText() const
{
    return "<?xml version=\"1.0\"?>\n<root>\n<MapInfo" + Attribute("SpawnID", m_SpawnID) +
           Attribute("TemplateID", m_TemplateID) + m_MapInfoAttributes + ">" + m_MapInfoChildren +
           "</MapInfo>\n<transitions>" + m_Transitions + "</transitions>\n<levers>" + m_Levers +
           "</levers>\n<MonstersCondition>" + m_Conditions + "</MonstersCondition>\n<tiles" +
           Attribute("sizeX", m_SizeX) + Attribute("sizeY", m_SizeY) + "/>\n</root>\n";
}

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

void c_FixtureMap::StoreColumn(const std::string& writable, const std::string& gameId, const std::string& row,
                               const std::string& column, const std::string& bytes, bool pack)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((writable + "save.db").c_str(), &db));
    Exec(db, SaveSchema::k_CreateMaps);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO Maps (GameID, MapName) VALUES (?, ?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, gameId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(insert));
    sqlite3_finalize(insert);
    std::string sql = column == "Discovered" ? "UPDATE Maps SET Discovered = ? WHERE GameID = ? AND MapName = ?"
                                             : "UPDATE Maps SET Data = ? WHERE GameID = ? AND MapName = ?";
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &update, nullptr);
    int length = static_cast<int>(bytes.size());
    char* packed = pack ? BlobPacking::Pack(bytes.data(), static_cast<int>(bytes.size()), length) : nullptr;
    sqlite3_bind_blob(update, 1, pack ? packed : bytes.data(), length, SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, gameId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 3, row.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(update));
    sqlite3_finalize(update);
    delete[] packed;
    sqlite3_close(db);
}

void c_FixtureMap::Store(const std::string& writable, const std::string& gameId) const
{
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
    for (int block = 0; block < NbBlocks(); ++block)
        StoreColumn(writable, gameId, m_Name + "_" + std::to_string(block), "Data", BlockText(block), true);
}
}
