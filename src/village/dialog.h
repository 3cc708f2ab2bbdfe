#pragma once
#include <cstdint>
#include <string>

#include "ui/menu.h"

class c_NPC;
class c_Quest;

// The villager dialogue (scene "dialog"): the speaker's portrait and a text
// typed out character by character; for a quest offer or a named quest also
// the task, the reward and the accept or complete button. Opened with a quest
// id, or with the bitwise complement of a talk-only villager's id. Pages turn
// along the quest chain (m_Next) or through the talk-only texts; reading a
// follow-up quest to its end pays its reward once.
class c_Dialog : public c_Menu
{
public:
    explicit c_Dialog(const char* name);
    ~c_Dialog() override;
    static c_Dialog* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void LoadPage(int page) override;
    void update(float dt) override;
    void SkipText() override;
    void MenuItemClick(int item) override;
    bool IsCompleted() override;
    // Shows what a completed quest paid: its sound and three pick-up pictures
    // over the player (the reward box, the experience, the coins or item).
    virtual void ShowReward(int exp, int coin, int item, int amount);

    int32_t m_Page = 0;
    int32_t m_QuestID = -1;
    float m_TypeTimer = 0.0f;
    bool m_Completed = false;
    bool m_TalkOnly = false;

private:
    c_Quest* Quest();
    c_NPC* Speaker();
    // The page's whole text: the talk text of the page, or the quest's wrapped text.
    std::string WholeText();
    bool OfferOrNamed(c_Quest* quest);
    void Close(const char* stat, int value);
    void PlacePage(int page, int lines, c_Quest* quest);
    void ShowWhole();
    void ShowTask(c_Quest& quest);
    void ShowRequirements(c_Quest& named);
    void ShowRewardOf(c_Quest& reward);
    void Complete();
    void SaveVillagers();
};
