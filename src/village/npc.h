#pragma once

// A villager (g_Game->m_NPCs by id). So far only what the backpack's quest
// mark asks of one; the looks, the quest list and the shop stock come with
// the villagers' own work.
class c_NPC
{
public:
    explicit c_NPC(int id) : m_ID(id) {}
    virtual ~c_NPC() = default;
    c_NPC(const c_NPC&) = delete;
    c_NPC& operator=(const c_NPC&) = delete;

    // The first quest of the villager's list that is ready to give or take
    // back; -1 none.
    virtual int GetQuest() { return -1; }
    // The first quest of the list that carries a quest name key (its story
    // quest); -1 none.
    virtual int GetCurrentQuest() { return -1; }

    int m_ID;
};
