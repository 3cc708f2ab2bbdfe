#pragma once
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

// The pieces of the reliability tests: a save folder holding a game, the host's
// script, and an independent look at what a save.db holds after a run
// (support/host_run.h runs the host).
namespace reliability
{
// A fresh folder (ends in '/') whose save.db holds the played fixture game
// (support/save_fixture.h) with its world: the world map's main information,
// blocks and spawn rows, a planted seed, a villager with a quest, and both
// spawn tables.
std::string MakeSaveWithGame(const std::string& name);

// The host script that opens the fixture game and saves it `saves` times.
std::string SavingScript(int saves);

// The host's arguments that play the script (written into the folder).
std::vector<std::string> ScriptArguments(const std::string& folder, const std::string& script);

// What a save.db holds, read with a connection of the test's own.
struct s_SaveContents
{
    std::string m_Integrity;                      // PRAGMA integrity_check
    // "Games.data" → the record's document; "Maps.Data of GAME MAP" → a packed
    // cell's text, for the maps, spawn tables, villagers and seeds of a game.
    std::map<std::string, std::string> m_Texts;
    std::vector<std::string> m_Unreadable;        // cells that are no record or packed blob
    std::map<std::string, std::string> m_Columns; // "Games.Level" → value as text
    int m_Games = 0;
    int m_Players = 0;
};
s_SaveContents ReadSave(const std::string& folder);

// The cell's bytes (empty when there is none), and writing a cell's bytes.
std::string CellBytes(const std::string& folder, const std::string& sql);
bool WriteCell(const std::string& folder, const std::string& sql, const std::string& bytes, bool null);
}
