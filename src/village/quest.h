#pragma once
#include <cstdint>

// A villager's quest. So far only what the HUD's quest mark reads: its id, its
// name key (a named quest is the villager's story quest) and its flags. The
// conditions, rewards, texts and saving come with the villagers' own work.
class c_Quest
{
public:
    explicit c_Quest(int id) : m_ID(id) {}
    ~c_Quest();
    c_Quest(const c_Quest&) = delete;
    c_Quest& operator=(const c_Quest&) = delete;

    // The name key is copied (null: no name); the text, the follow-up and
    // the speaker come with the villagers' work.
    void Init(const char* textKey, const char* nameKey, int next, bool repeat, bool self);
    // Ready to give or take back. Without conditions (they come with the
    // villagers' work) every quest that is not completed is.
    bool IsReady() { return !m_Completed; }

    int32_t m_ID;
    char* m_NameKey = nullptr;
    bool m_Repeat = false;
    bool m_Completed = false;
};
