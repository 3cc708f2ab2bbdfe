#pragma once

// A save holding a game, as the game itself writes one: the new-game screen's
// tables, then an account and one game with some play behind them (settings,
// currencies, a storage chest, tower floors, a filled backpack and equipment,
// statistics, bestiary and collections), each written by the records' own
// savers. The seeds of the record fuzz targets and the reliability tests start
// from it.
namespace fuzz
{
// The game's id (31 characters) and name.
extern const char k_FixtureGameID[];
extern const char k_FixtureGameName[];

// Writes save.db in the engine's writable folder (which must hold none yet).
// Needs the shell (g_Hollowmere) and no running game; the records' globals
// are back as they were afterwards. False when a table or a save failed.
bool WriteFixtureSave();
}
