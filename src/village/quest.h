#pragma once
#include <cstdint>

// A villager's quest, owned by the game scene's quest table. So far only what
// the settings screen's tab mark reads; the conditions, rewards, text and
// saved form come with the villagers' own work.
class c_Quest
{
public:
    c_Quest() = default;
    ~c_Quest() { delete[] m_NameKey; }
    c_Quest(const c_Quest&) = delete;
    c_Quest& operator=(const c_Quest&) = delete;

    int32_t m_ID = 0;
    // A repeatable talk quest: the dialogue never completes it.
    bool m_Repeat = false;
    // The quest's name key (new[]), or null; a named quest is its villager's story quest.
    char* m_NameKey = nullptr;
};
