#pragma once
#include "ui/menu.h"

// The character editor ("charactercreation"): sex, skin, hair type and
// colour, shirt and pants colours on a preview that turns to all four
// facings, a random look and the name. Its members are a working copy of the
// account's look; accepting stores them, swaps the character's sprite sheets
// when the sex changed and, for the account's first character, opens the
// saved-games list.
class c_CharacterCreation : public c_Menu
{
public:
    // The number of values of each look kind.
    static constexpr int k_Bodies = 5;
    static constexpr int k_Hairs = 8;
    static constexpr int k_HairColors = 10;
    static constexpr int k_ShirtColors = 5;
    static constexpr int k_PantsColors = 6;

    explicit c_CharacterCreation(const char* name);
    ~c_CharacterCreation() override;
    static c_CharacterCreation* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    // 1 turns the preview right (clockwise), anything else left.
    void MenuItemClick(int value) override;
    virtual void DisplayImages();
    // Kinds: 0 skin, 1 hair, 2 hair colour, 4 shirt colour, 6 pants colour
    // (the value is a step, wrapping), 7 sex (the value is the sex).
    virtual void ChangeCaracteristic(int kind, int value);
    virtual void Random();
    // 3 to 20 bytes, or 25 for the system-font languages.
    virtual bool ValidateName();
    virtual void Accept();

    // The preview's facing word: "Arriere", "Droit", "Devant", and "Droit" (mirrored) for 3.
    static const char* FacingWord(int direction);

    int m_Sex = 2;
    int m_Body = 0;
    int m_Hair = 0;
    int m_HairColor = 0;
    int m_ShirtColor = 0;
    int m_PantsColor = 0;
    // 0 back, 1 right, 2 front, 3 left.
    int m_Direction = 2;

private:
    void ReadAccountLook();
    void ShowStartingName();
    void LimitNameLength();
    void SetImage(const char* button, const char* image, bool top);
};
