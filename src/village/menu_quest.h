#pragma once
#include <vector>

#include "ui/menu.h"

// The quest list tab (scene "menuquest"): per villager, in id order, the
// story quest the player has started, with the giver's portrait, the quest
// name (green when it can be handed in) and a map button; a row opens the
// quest's detail, its map button the quest map. The rows are rebuilt from
// the villagers at every fill.
class c_MenuQuest : public c_Menu
{
public:
    static const int k_MaxQuests = 10000;

    explicit c_MenuQuest(const char* name);
    ~c_MenuQuest() override;
    static c_MenuQuest* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void LoadPage(int page) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int row) override;
    void MenuItemInfo(int row) override;
    void ScrollUp() override;
    void ScrollDown() override;
    void MoveDown() override;
    void MoveUp() override;

    void InsertElements(int first);
    void InitiateScroll(int delta);
    void ShowExclamations();

    int m_QuestIDs[k_MaxQuests] = {};
    int m_QuestCount = 0;
    std::vector<int> m_RowQuests;
    int m_FirstEntry = -1;
    int m_ScrollOffset = 0;

private:
    void ListQuests();
    void FillRow(int row, int questID);
    // The quest shown on a tapped row, or -1 (row 0, a drag, a row past the list).
    int RowQuest(int row);
};
