/*
 * Edits a working copy of the account's look and writes it back only on acceptance. init fills the
 * copy from the account, and the handlers for steps, turns and random looks change members and
 * then call DisplayImages, which rebuilds every picture name from them. The name is not a member:
 * it lives in the text of the "menu_NicknameResult" label, which ValidateName and Accept read. The
 * shirt and pants styles stay in the account record, and only their colours are edited here.
 */
#include "screens/character_creation.h"

#include <cstdio>
#include <cstring>

#include "app/character_sheets.h"
#include "app/localization.h"
#include "engine/clock.h"
#include "engine/edit_box.h"
#include "game/game.h"
#include "online/cloud.h"
#include "player/player.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const int k_ShortestName = 3;
const int k_LongestName = 20;
const int k_LongestSystemFontName = 25;
const int k_NameBoxLength = 15;
const int k_SystemFontNameBoxLength = 25;
// The account keeps at most this many bytes of the name (and a NUL).
const size_t k_StoredName = 94;
const float k_PreviewScale = 2.4f;

// Each part of the body has two elements: the plain one shows the image with top false, the one
// ending in 2 the same image with top true.
const char* const k_Preview[] = {"ResultBody",  "ResultBody2",  "ResultHair",  "ResultHair2",
                                 "ResultShirt", "ResultShirt2", "ResultPants", "ResultPants2"};
// Indexed by the player's direction. Unlike the preview, which mirrors the right-hand picture, the
// player has a name of its own for left.
const char* const k_Standing[4] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Gauche"};

int LongestName() { return screen_measures::SystemFontAccount() ? k_LongestSystemFontName : k_LongestName; }

// A stored look value outside its count starts again at 0.
int Within(int value, int count) { return value >= 0 && value < count ? value : 0; }

// Steps of +1 and -1 wrap around.
int Step(int value, int step, int count)
{
    // Only the values just past the ends wrap: with a count of 5, 4 + 1 gives 0 and 0 - 1 gives 4.
    // A step larger than 1 could leave the range.
    int next = value + step;
    if (next == count)
        return 0;
    if (next == -1)
        return count - 1;
    return next;
}
}

c_CharacterCreation::c_CharacterCreation(const char* name) : c_Menu(name) {}

c_CharacterCreation::~c_CharacterCreation() = default;

c_CharacterCreation* c_CharacterCreation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CharacterCreation>(name, value, flag);
}

const char* c_CharacterCreation::FacingWord(int direction)
{
    static const char* const words[4] = {"Arriere", "Droit", "Devant", "Droit"};
    return direction >= 0 && direction < 4 ? words[direction] : "Devant";
}

// The look is read before DisplayImages, which builds the first preview from it.
bool c_CharacterCreation::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    float s = screen_measures::Scale();
    for (const char* name : {"HairType", "HairType2"})
    {
        if (c_InterfaceTouch* button = FindButton(name))
            button->setScale(2.0f * s);
    }
    // DisplayImages later sets only the horizontal scale of these elements, so their vertical
    // scale comes from here.
    for (const char* name : k_Preview)
    {
        if (c_InterfaceTouch* button = FindButton(name))
            button->setScale(k_PreviewScale * s);
    }
    ReadAccountLook();
    ShowStartingName();
    m_Direction = 2;
    int sex = g_UserData ? g_UserData->m_Sexe : 0;
    // An account without a character has sex 0; the editor then starts with 2.
    m_Sex = sex == 1 || sex == 2 ? sex : 2;
    DisplayImages();
    LimitNameLength();
    return true;
}

// Without an account the members keep their defaults. Each value is brought into range because it
// becomes part of an image name.
void c_CharacterCreation::ReadAccountLook()
{
    if (!g_UserData)
        return;
    m_Body = Within(g_UserData->m_Body, k_Bodies);
    m_PantsColor = Within(g_UserData->m_PantsColor, k_PantsColors);
    m_ShirtColor = Within(g_UserData->m_ShirtColor, k_ShirtColors);
    m_Hair = Within(g_UserData->m_Hair, k_Hairs);
    m_HairColor = Within(g_UserData->m_HairColor, k_HairColors);
}

// An account that already has a character shows its stored name; a new one is offered the display
// name of the cloud, if there is one.
void c_CharacterCreation::ShowStartingName()
{
    c_InterfaceLabel* label = FindLabel("menu_NicknameResult");
    if (!label || !g_UserData)
        return;
    if (g_UserData->m_Sexe != 0)
    {
        // strnlen stops at the end of the array, so a stored name without a NUL is not read past
        // it.
        label->setString(std::string(g_UserData->m_UserName, strnlen(g_UserData->m_UserName, sizeof(g_UserData->m_UserName))));
        return;
    }
    char* cloudName = c_Cloud::GetDisplayName();
    if (cloudName)
        label->setString(cloudName);
    // The name is an array this method has to free; delete[] accepts null, so no check is needed.
    delete[] cloudName;
}

// This limits typing only. ValidateName checks the label separately, with 20 instead of 15 as the
// ordinary maximum.
void c_CharacterCreation::LimitNameLength()
{
    c_InterfaceTouch* field = FindButton("WriteNameBackground");
    if (field && field->m_EditBox)
        field->m_EditBox->setMaxLength(screen_measures::SystemFontAccount() ? k_SystemFontNameBoxLength
                                                                              : k_NameBoxLength);
}

void c_CharacterCreation::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_CharacterCreation::SetImage(const char* button, const char* image, bool top)
{
    if (c_InterfaceTouch* sprite = FindButton(button))
        sprite->SetImage(image, top, false);
}

void c_CharacterCreation::DisplayImages()
{
    // Facing 3 has no picture of its own: it uses the one of facing 1 with a negative horizontal
    // scale. The sign is set on every call, so turning on from 3 removes the mirroring.
    float scaleX = k_PreviewScale * screen_measures::Scale() * (m_Direction == 3 ? -1.0f : 1.0f);
    for (const char* name : k_Preview)
    {
        if (c_InterfaceTouch* button = FindButton(name))
            button->setScaleX(scaleX);
    }
    const char* sex = m_Sex == 2 ? "m" : "f";
    const char* facing = FacingWord(m_Direction);
    int shirt = g_UserData ? g_UserData->m_Shirt : 0;
    int pants = g_UserData ? g_UserData->m_Pants : 0;
    char image[100];
    snprintf(image, sizeof(image), "%s_body_%i_Arret_%s", sex, m_Body, facing);
    SetImage("ResultBody", image, false);
    SetImage("ResultBody2", image, true);
    // For sex 2, hair 3, colour 2 and facing 1 this gives "m_hair_3_2_Arret_Droit".
    snprintf(image, sizeof(image), "%s_hair_%i_%i_Arret_%s", sex, m_Hair, m_HairColor, facing);
    SetImage("ResultHair", image, false);
    SetImage("ResultHair2", image, true);
    snprintf(image, sizeof(image), "%s_shirt_%i_%i_Arret_%s", sex, shirt, m_ShirtColor, facing);
    SetImage("ResultShirt", image, false);
    SetImage("ResultShirt2", image, true);
    snprintf(image, sizeof(image), "%s_pants_%i_%i_Arret_%s", sex, pants, m_PantsColor, facing);
    SetImage("ResultPants", image, false);
    SetImage("ResultPants2", image, true);
    // The hair button shows the front view, however the preview is turned.
    snprintf(image, sizeof(image), "%s_hair_%i_%i_Arret_Devant", sex, m_Hair, m_HairColor);
    SetImage("HairType", image, false);
    SetImage("HairType2", image, true);
    snprintf(image, sizeof(image), "skin_color_%i", m_Body);
    SetImage("SkinColor", image, false);
    snprintf(image, sizeof(image), "shirt_color_%i", m_ShirtColor);
    SetImage("ShirtColor", image, false);
    snprintf(image, sizeof(image), "pants_color_%i", m_PantsColor);
    SetImage("PantsColor", image, false);
    snprintf(image, sizeof(image), "hair_color_%i", m_HairColor);
    SetImage("HairColor", image, false);
    SetImage("Woman_Check", m_Sex == 1 ? "radio_button_full" : "radio_button_empty", false);
    SetImage("Male_Check", m_Sex == 1 ? "radio_button_empty" : "radio_button_full", false);
}

// Kinds without a case change nothing but still redraw. The value is a step for the looks and the
// new sex itself for kind 7.
void c_CharacterCreation::ChangeCaracteristic(int kind, int value)
{
    switch (kind)
    {
    case 0:
        m_Body = Step(m_Body, value, k_Bodies);
        break;
    case 1:
        m_Hair = Step(m_Hair, value, k_Hairs);
        break;
    case 2:
        m_HairColor = Step(m_HairColor, value, k_HairColors);
        break;
    case 4:
        m_ShirtColor = Step(m_ShirtColor, value, k_ShirtColors);
        break;
    case 6:
        m_PantsColor = Step(m_PantsColor, value, k_PantsColors);
        break;
    case 7:
        m_Sex = value;
        // DisplayImages takes the shirt style from the account, so the reset must be made there
        // for the redraw below to show style 0.
        if (g_UserData)
            g_UserData->m_Shirt = 0;
        break;
    default:
        break;
    }
    DisplayImages();
}

// Sex, facing and name are left as they are.
void c_CharacterCreation::Random()
{
    m_Body = eng::Random::next() % k_Bodies;
    m_Hair = eng::Random::next() % k_Hairs;
    m_HairColor = eng::Random::next() % k_HairColors;
    m_ShirtColor = eng::Random::next() % k_ShirtColors;
    m_PantsColor = eng::Random::next() % k_PantsColors;
    DisplayImages();
}

void c_CharacterCreation::MenuItemClick(int value)
{
    if (value == 1)
        m_Direction = (m_Direction + 1) % 4;
    else
        m_Direction = m_Direction == 0 ? 3 : m_Direction - 1;
    DisplayImages();
}

bool c_CharacterCreation::ValidateName()
{
    c_InterfaceLabel* label = FindLabel("menu_NicknameResult");
    if (!label)
        return false;
    // Bytes, not characters.
    size_t length = label->getString().size();
    return length >= static_cast<size_t>(k_ShortestName) && length <= static_cast<size_t>(LongestName());
}

// Stores the edited look in the account. A refused name shows a message and leaves the screen open
// with nothing changed.
void c_CharacterCreation::Accept()
{
    if (!ValidateName())
    {
        SetExplanation(LocalizedText("code_40"), 4.0f, false);
        return;
    }
    if (!g_UserData)
        return;
    // The old sex is kept before SetSexe replaces it: the sheet swap needs both, and 0 marks the
    // account's first character.
    int oldSex = g_UserData->m_Sexe;
    g_UserData->SetSexe(m_Sex);
    // The label exists here, as ValidateName fails without it.
    const std::string& name = FindLabel("menu_NicknameResult")->getString();
    // ValidateName lets at most 25 bytes through; the cap bounds the copy independently of that
    // limit and leaves room for the NUL.
    size_t length = name.size() < k_StoredName ? name.size() : k_StoredName;
    memcpy(g_UserData->m_UserName, name.data(), length);
    g_UserData->m_UserName[length] = '\0';
    CharacterSheets::Swap(oldSex, m_Sex);
    g_UserData->m_Body = m_Body;
    g_UserData->m_HairColor = m_HairColor;
    g_UserData->m_ShirtColor = m_ShirtColor;
    g_UserData->m_Hair = m_Hair;
    g_UserData->m_PantsColor = m_PantsColor;
    if (g_Game && g_Player)
    {
        // The player's picture is set after the new look is stored and the sheets are swapped. A
        // direction outside 0 to 3 falls back to the front view.
        int facing = g_Player->m_Direction >= 0 && g_Player->m_Direction < 4 ? g_Player->m_Direction : 2;
        g_Player->SetAllImage(k_Standing[facing], false, false);
    }
    if (g_SceneManager)
    {
        // All members are copied by now. Closing the menu may destroy this object, so the rest
        // uses only the local oldSex and globals.
        g_SceneManager->PopMenu(1);
        if (oldSex == 0)
            g_SceneManager->PushMenu("menumygames", 0, true, false, nullptr);
    }
    g_UserData->SaveUserData();
}
