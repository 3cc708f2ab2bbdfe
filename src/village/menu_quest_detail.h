#pragma once
#include "ui/menu.h"

class c_Quest;

// The quest detail (scene "detailquest", value: the quest id): the story
// quest's steps with the player's progress, the rewards of the quest that
// follows it, a map button and the abandoning of the quest.
class c_MenuQuestDetail : public c_Menu
{
public:
    explicit c_MenuQuestDetail(const char* name);
    static c_MenuQuestDetail* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int item) override;
    void MenuItemInfo(int slot) override;
    // Abandons the quest and its reward quest, saves and closes every menu.
    virtual void DeleteQuest();

    int m_QuestID = -1;

private:
    void ShowStep(c_Quest& quest, int slot);
    void ShowRewards();
};
