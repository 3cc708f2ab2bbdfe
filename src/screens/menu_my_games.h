#pragma once
#include <vector>

#include "ui/menu.h"

// One game of the list, read from its Games row (the placeholder: all zero).
struct s_SavedGame
{
    char m_ID[32] = {};
    char m_Name[100] = {};
    double m_PlayedTime = 0.0;
    // 0 mountain, 1 islands, 2 mixed.
    int m_MapType = 0;
    // 0 small, 1 medium, 2 large.
    int m_MapSize = 0;
    // 0 normal, 1 hard, 2 challenge, 3 hardcore.
    int m_Difficulty = 0;
    int m_Level = 0;
};

// The saved-games list ("menumygames"): every game of the save database, the
// last saved first, in seven recycled rows of 70 interface units that follow
// a drag. Entry 0 is a placeholder standing for the new-game slot, which the
// scene file's new-game button covers. A row's play button enters its game,
// its trash can asks whether to delete it; at most 29 entries (28 games) can
// exist. The list is read again whenever the screen regains the top.
class c_MenuMyGames : public c_Menu
{
public:
    static constexpr int k_Rows = 7;
    static constexpr float k_RowHeight = 70.0f;
    // The placeholder and 28 games.
    static constexpr size_t k_MaxEntries = 29;

    explicit c_MenuMyGames(const char* name);
    ~c_MenuMyGames() override;
    static c_MenuMyGames* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    // Enters the game of the row (the row number is the button's value).
    void MenuItemClick(int row) override;
    // Asks whether to delete the game of the row.
    void MenuItemInfo(int row) override;
    void LoadPage(int page) override;
    virtual void LoadGames();
    virtual void InsertElements(int first);
    virtual void InitiateScroll(float drag);
    virtual void TryNewGame();

    // The entry of that index, or null outside the list.
    const s_SavedGame* Entry(int index) const;
    // "hh:mm" of whole hours and minutes.
    static void FormatPlayedTime(double seconds, char* text, size_t size);

    std::vector<s_SavedGame*> m_Games;
    int m_FirstVisible = 0;
    // -70 to 70 interface units: how far the rows are moved from their places.
    float m_ScrollOffset = 0.0f;

private:
    void ClearGames();
    void ShowTip();
    void ShowRow(int row, const s_SavedGame* game);
    void ForEachRowElement(void (*action)(eng::Node* element, float value), float value);
    // The entry a row's button points at, or -1 when it is the placeholder, past the list, or a drag.
    int EntryOfRow(int row) const;
};
