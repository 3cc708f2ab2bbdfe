#pragma once
#include "ui/menu.h"

// The new-game screen ("menunewgame"): the world's name, size, type and
// difficulty. Opening it resets the app shell's new-game options (the custom
// world screen refines them); accepting creates the game once and enters it,
// through the intro cut-scene for the account's first game.
class c_NewGameMenu : public c_Menu
{
public:
    explicit c_NewGameMenu(const char* name);
    ~c_NewGameMenu() override;
    static c_NewGameMenu* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // While the app shell's hardcore option is on, the difficulty markers
    // show the hardcore picture.
    void update(float dt) override;

    virtual void ChangeWorldSize(int size);
    virtual void ChangeGameType(int type);
    virtual void ChangeGameDifficulty(int difficulty);
    // 3 to 35 bytes, or 45 for the system-font languages.
    virtual bool ValidateName();
    virtual void Accept();

    // The default name's number: the stored games plus one (1 without a
    // readable Games table).
    static int NextGameNumber();
    // The shell's new-game options at their defaults (opening the screen).
    static void ResetShellOptions();

    // 0 small, 1 medium, 2 large.
    int m_WorldSize = 1;
    // 0 mountain, 1 islands, 2 mixed.
    int m_WorldType = 2;
    // 0 normal, 1 hard, 2 challenge.
    int m_Difficulty = 0;
    // A game was made: later acceptances do nothing.
    bool m_GameCreated = false;

private:
    void PlaceDecorations();
    void LimitNameLength();
    void CheckMemory();
    void CheckFreeSpace();
    void ShowDefaultName();
    void DrawMarkers(const char* const names[3], const char* const images[3], int value);
};

// Makes a new game in "save.db" from the name, size, type and difficulty and
// the app shell's new-game options: each missing per-game table is created
// (one transaction), a fresh id is drawn that Games does not hold yet, then
// the world record, the player record and the statistics get their first
// whole-game save. True only when the Games and Players rows were written; the
// id is then the app shell's current game. On false nothing is made current
// and the player has been told (the warning popup).
bool CreateSavedGame(const char* name, int size, int type, int difficulty);
