/*
 * Sets up the title menu once in init and then corrects what depends on the account in every
 * update. init may push two further menus on top of this one, the release notes first and the disk
 * space warning later. PlaceForScreen moves elements relative to where they stand, so it belongs
 * in init alone, while ShowPlayOrContinue and HideUnusedElements set absolute states and can be
 * repeated each frame without drift. The account and the application object may both be missing,
 * and defaults are then used.
 */
#include "screens/main_menu.h"

#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/java_calls.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
// Below this many free bytes the player is warned (5 MiB).
const long long k_LowDiskSpace = 5242880;
// Screens taller than this many interface units get a roomier layout.
const float k_TallScreen = 650.0f;

struct s_Title
{
    int language;
    const char* image;
};

const s_Title k_Titles[] = {
    {1, "title_chinese"},  {2, "title_french"},  {3, "title_italian"},    {4, "title_german"},
    {5, "title_spanish"},  {7, "title_russian"}, {8, "title_korean"},     {9, "title_japanese"},
    {11, "title_portuguese"}, {14, "title_polish"}, {15, "title_turkish"}, {20, "title_thai"},
    {21, "title_indonesian"},
};

// Elements of the scene file that this menu never shows.
const char* const k_Hidden[] = {"iconegame1", "menuitemyes", "menufacebooklikeMainMenu", "menuinstagramMainMenu",
                                "discord", "textTryGame1"};

using screen_measures::HalfHeight;
using screen_measures::HalfWidth;
using screen_measures::ShiftDown;
using screen_measures::Scale;

// A nonzero m_Sexe is what counts as having a character; a missing account counts as having none.
bool HasCharacter() { return g_UserData && g_UserData->m_Sexe != 0; }
}

c_MainMenu::c_MainMenu(const char* name) : c_Menu(name) {}

c_MainMenu::~c_MainMenu() = default;

// Searches the table by code, so gaps in the numbering do no harm: 7 gives "title_russian", while
// 6 has no row and gives "title".
const char* c_MainMenu::TitleImage(int language)
{
    for (const s_Title& title : k_Titles)
    {
        if (title.language == language)
            return title.image;
    }
    return "title";
}

bool c_MainMenu::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    // An equal version number does not push the notes; the account's last read version must be
    // lower than the application's release note version.
    if (g_UserData && g_Hollowmere &&
        g_UserData->m_LastReadReleaseNoteVersion < Hollowmere::GetVersionInt(g_Hollowmere->m_LastReleaseNoteVersion))
    {
        g_SceneManager->PushMenu("releasenotes", 1, true, true, nullptr);
    }
    SetElementVisible("multiplayer", false);
    if (c_InterfaceLabel* version = FindLabel("game_version"))
    {
        // A negative result from snprintf means the formatting failed, so the buffer is emptied
        // rather than shown with whatever it holds.
        char line[100];
        // At most 100 bytes: a longer line is cut.
        if (snprintf(line, sizeof(line), "%s: %s", LocalizedText("code_6"), g_Hollowmere ? g_Hollowmere->m_Version : "") < 0)
            line[0] = '\0';
        version->setString(line);
    }
    ShowPlayOrContinue();
    if (HasCharacter())
    {
        if (c_InterfaceLabel* play = FindLabel("menu_play"))
            play->setString(LocalizedText("Play"));
    }
    // Without an account the code 0 is looked up, which has no row in k_Titles and so gives the
    // plain "title".
    if (c_InterfaceTouch* title = FindButton("Title"))
        title->SetImage(TitleImage(g_UserData ? g_UserData->m_Language : 0), false, false);
    PlaceForScreen();
    CheckFreeSpace();
    HideUnusedElements();
    return true;
}

void c_MainMenu::update(float dt)
{
    c_Menu::update(dt);
    ShowPlayOrContinue();
    // Comes after the base update, so the elements end the frame hidden even if that update showed
    // one.
    HideUnusedElements();
}

void c_MainMenu::ShowPlayOrContinue()
{
    bool character = HasCharacter();
    SetElementVisible("play_background", !character);
    SetElementVisible("continue_background", character);
    if (character)
        return;
    // Computed from the middle of the screen, not from the label's present height, so calling this
    // every frame leaves it in place. With a character the label's height is not touched.
    if (c_InterfaceLabel* play = FindLabel("menu_play"))
        play->setPositionY(HalfHeight() + 20.0f * Scale());
}

void c_MainMenu::HideUnusedElements()
{
    for (const char* name : k_Hidden)
        SetElementVisible(name, false);
}

void c_MainMenu::PlaceForScreen()
{
    float s = Scale();
    c_InterfaceTouch* left = FindButton("background_left");
    c_InterfaceTouch* right = FindButton("background_right");
    if (g_Hollowmere && g_Hollowmere->m_HasKeyboard)
    {
        if (left)
            left->setPositionY(HalfHeight() - 30.0f * s);
        if (right)
            right->setPositionY(HalfHeight() - 30.0f * s);
    }
    else
    {
        // Without a keyboard the exit element goes away and the two side backgrounds keep the
        // height they had.
        SetElementVisible("exit", false);
    }
    if (left)
        left->setPositionX(HalfWidth() - 512.0f * s);
    if (right)
        right->setPositionX(HalfWidth() + 512.0f * s);
    // Dividing by the scale turns pixels into interface units: 1400 pixels at scale 2 are 700
    // units and get the roomier layout, 1300 are exactly 650 and do not.
    if (static_cast<float>(GetVisibleHeight()) / s <= k_TallScreen)
        return;
    c_InterfaceTouch* background = FindButton("background2");
    // A negative distance moves the element up, here by 20 units.
    ShiftDown(background, -20.0f * s);
    // Raised, it is made taller by as much on each side, so no strip of the
    // screen's bottom is left bare.
    float height = static_cast<float>(GetVisibleHeight());
    // The 40 units are the 20 of the shift, once for each side. With a height of 1400 and scale 2
    // the factor is 1480 / 1400, about 1.057.
    if (background && height > 0.0f)
        background->setScaleY(background->getScaleY() * (height + 40.0f * s) / height);
    ShiftDown(FindButton("Title"), -20.0f * s);
    ShiftDown(FindButton("setting_background"), 60.0f * s);
    ShiftDown(FindLabel("menu_setting"), 60.0f * s);
}

void c_MainMenu::CheckFreeSpace()
{
    long long free = 0;
    if (!JavaCalls::CallLong(JavaCalls::k_MemoryClass, "GetFreeDiskSpace", free))
        return;
    // Zero or less is taken as no usable reading and gives no warning, and neither does exactly
    // 5242880 bytes.
    if (free <= 0 || free >= k_LowDiskSpace)
        return;
    // The cast to int loses nothing, since the value is known here to lie between 1 and 5242879.
    if (g_Hollowmere)
        g_Hollowmere->SendStat("lowmemory", static_cast<int>(free), nullptr);
    g_SceneManager->PushMenu("popuplowdiskspace", 0, true, false, nullptr);
}
