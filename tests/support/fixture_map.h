#pragma once
#include <map>
#include <string>
#include <vector>

// A map written for tests in the stored form of table Maps, by its own writer
// (plain text, not the game's): a MainInfo row and one row per 40 x 40 block,
// every ground cell written, packed as the game packs its blobs.
namespace test_support
{
// One ground cell: the ids laid on it and its flags (-1: none). extra is put
// into the element as it stands (further attributes, or a damaged value).
struct s_FixtureCell
{
    int id = 0;
    int wall = -1;
    int deco = -1;
    int visualObject = -1;
    bool noMonster = false;
    bool noObject = false;
    int npc = -1;
    int objectOnMapID = -1;
    std::string extra;
    // Not written at all (a damaged block's hole).
    bool omitted = false;
};

// One second-layer cell (id -1: none there).
struct s_FixtureUpperCell
{
    int id = -1;
    int wall = -1;
    int objectOnMapID = -1;
    std::string extra;
};

class c_FixtureMap
{
public:
    // Every cell of that ground id; the overworld's template and spawn slot 0.
    c_FixtureMap(const std::string& name, int sizeX, int sizeY, int ground = 0);

    s_FixtureCell& Cell(int x, int y);
    s_FixtureUpperCell& Upper(int x, int y);
    // Rows of characters from (x, y) on, each one a cell of the legend; a
    // character without an entry leaves its cell as it is.
    void Rows(int x, int y, const std::vector<std::string>& rows, const std::map<char, s_FixtureCell>& legend);

    // The MainInfo document and block b's document, as stored.
    std::string MainInfoText() const;
    std::string BlockText(int block) const;
    int NbBlocks() const;

    // Creates the per-game tables in the folder's save.db when missing, the
    // map's rows, and stores the documents (and the explored bitmap when set).
    void Store(const std::string& writable, const std::string& gameId) const;
    // One column of one row of table Maps, packed (or as the bytes stand),
    // the row made when missing.
    static void StoreColumn(const std::string& writable, const std::string& gameId, const std::string& row,
                            const std::string& column, const std::string& bytes, bool pack);

    std::string m_Name;
    int m_SizeX;
    int m_SizeY;
    int m_TemplateID = 0;
    int m_SpawnID = 0;
    // Further MapInfo attributes and children, and the three record lists'
    // children, as XML text.
    std::string m_MapInfoAttributes;
    std::string m_MapInfoChildren;
    std::string m_Transitions;
    std::string m_Levers;
    std::string m_Conditions;
    // The explored bitmap, stored when not empty.
    std::string m_Discovered;

private:
    std::vector<s_FixtureCell> m_Cells;
    std::vector<s_FixtureUpperCell> m_Upper;
};
}
