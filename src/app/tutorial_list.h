#pragma once

// One tutorial definition of "kvol_scenes/tutorial.data": its page chain, its
// text key, its highlight rectangle and the trigger that fires it. The shell
// keeps them in file order in Hollowmere::m_TutorialList; a definition's id is
// its position there (null where none was read) and the index of its read flag
// in the account record.
class c_TutorialList
{
public:
    static const int k_ValueTextSize = 300;

    c_TutorialList();
    ~c_TutorialList();
    c_TutorialList(const c_TutorialList&) = delete;
    c_TutorialList& operator=(const c_TutorialList&) = delete;

    // With a trigger: the word becomes its kind (0 when it is not one of the
    // words); valueText is copied when given (at most 299 characters).
    void init(int id, int next, int posY, bool noflash, bool slowOutput, const char* textKey,
              const char* triggerWord, int value, int value2, const char* valueText);
    // Without a trigger: kind 0, values 0.
    void init(int id, int next, int posY, bool noflash, bool slowOutput, const char* textKey);
    // The highlight rectangle in screen pixels, y down from the top.
    void InitCorner(int left, int top, int right, int bottom);

    // Whether the definition fires for the event: unread, of the event's kind,
    // and the kind's condition on the values and the game holds.
    bool IsReady(int code, int a, int b, const char* text);

    // The kind of a trigger word (exact, case-sensitive), 0 for any other.
    static int TriggerKind(const char* word);

    // m_Text becomes the text wrapped for the popup's box (the shared typed-text wrap).
    void CreateString(const char* text);
    // The display text: built from the localised text key on first use ("" without a key).
    const char* GetText();

    int m_ID = 0;
    int m_Next = -1;
    char* m_Text = nullptr;
    char* m_TextKey = nullptr;
    bool m_HasCorners = false;
    int m_Corner[4] = {};
    int m_TriggerType = 0;
    int m_Value = 0;
    int m_Value2 = 0;
    char m_ValueText[k_ValueTextSize] = {};
    int m_PosY = 0;
    bool m_NoFlash = false;
    bool m_SlowOutput = false;

private:
    bool ConditionHolds(int a, int b) const;
};
