#pragma once
#include <map>
#include <string>
#include <vector>

class c_Map;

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
    // For Rows: the second-layer cell laid over it (its id and wall), -1 none.
    int layer2 = -1;
};

// One second-layer cell (id -1: none there).
struct s_FixtureUpperCell
{
    int id = -1;
    int wall = -1;
    int objectOnMapID = -1;
    std::string extra;
};

// One spawn point of the map's rows in tables Objects or Monsters: kind is
// its ObjectId (MonsterId). A random point writes its rectangle when it has
// one, a fixed point its position (-1, -1: none yet); extra goes into the
// element as it stands.
struct s_FixtureSpawn
{
    int id = 0;
    int kind = 0;
    bool posRandom = false;
    bool night = false;
    bool position = true;
    int posX = -1;
    int posY = -1;
    bool rectangle = false;
    int topLeftX = 0;
    int topLeftY = 0;
    int bottomRightX = 0;
    int bottomRightY = 0;
    int timer = -1;
    std::string extra;
};

class c_FixtureMap
{
public:
    // Every cell of that ground id; the overworld's template and spawn slot 0.
    c_FixtureMap(const std::string& name, int sizeX, int sizeY, int ground = 0);
    // An interior "Zone<number>": a cave (template 1) in spawn slot number.
    static c_FixtureMap Zone(int number, int sizeX, int sizeY, int ground = 2);

    s_FixtureCell& Cell(int x, int y);
    s_FixtureUpperCell& Upper(int x, int y);
    // Rows of characters from (x, y) on, each one a cell of the legend (with
    // its second-layer cell); a character without an entry leaves its cell as
    // it is.
    void Rows(int x, int y, const std::vector<std::string>& rows, const std::map<char, s_FixtureCell>& legend);

    // The map in memory, as loading leaves it before anything is drawn: its
    // name, template and size, every cell written (with its ids, position and
    // a base sprite under the map's tile node) and the second-layer cells.
    // Needs g_Game (a cell's kind comes from its template); the caller owns it.
    c_Map* Build() const;

    // Spawn points of the rows (the map's own spawn slot is written as their
    // MapSpawnID): fixed at a cell (or -1, -1), random on the whole map or
    // inside a rectangle. The point is returned for more fields.
    s_FixtureSpawn& FixedObject(int id, int object, int x, int y, int timer);
    s_FixtureSpawn& RandomObject(int id, int object, int timer);
    s_FixtureSpawn& RandomObjectIn(int id, int object, int x1, int y1, int x2, int y2, int timer);
    s_FixtureSpawn& FixedMonster(int id, int monster, int x, int y, int timer);
    // A Seed element of the game's Seeds row (CurrentTime as the text stands).
    void Seed(int x, int y, int seedID, const std::string& currentTime, bool objectTaken);

    // The MainInfo document and block b's document, as stored.
    std::string MainInfoText() const;
    std::string BlockText(int block) const;
    int NbBlocks() const;

    // The spawn rows' documents (monsters or objects) and the Seeds row's.
    std::string SpawnText(bool monsters) const;
    std::string SeedsText() const;

    // Creates the per-game tables in the folder's save.db when missing, the
    // map's rows, and stores the documents (and the explored bitmap when set);
    // the spawn rows when the map has points, the game's Seeds and NPCs rows
    // when the fixture holds seeds or villagers.
    void Store(const std::string& writable, const std::string& gameId) const;
    // The Data of one row of a per-game table, packed, the row made when
    // missing; an empty row name keys the row by the game alone.
    static void StoreData(const std::string& writable, const std::string& gameId, const std::string& table,
                          const std::string& row, const std::string& bytes);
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
    std::vector<s_FixtureSpawn> m_ObjectSpawns;
    std::vector<s_FixtureSpawn> m_MonsterSpawns;
    // The children of the NPCs row's root (its Npcs and Quests), stored when not empty.
    std::string m_NPCs;

private:
    std::vector<s_FixtureCell> m_Cells;
    std::vector<s_FixtureUpperCell> m_Upper;
    std::string m_Seeds;
};
}
