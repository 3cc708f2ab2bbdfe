#include "screens/main_menu.h"

#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "engine/java_bridge.h"
#include "records/user_data.h"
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

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

float HalfWidth() { return static_cast<float>(GetVisibleWidth() / 2); }

float HalfHeight() { return static_cast<float>(GetVisibleHeight() / 2); }

bool HasCharacter() { return g_UserData && g_UserData->m_Sexe != 0; }

const char* Text(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key, false) : nullptr;
    return text ? text : "";
}

void MoveY(eng::Node* node, float dy)
{
    if (node)
        node->setPositionY(node->getPositionY() + dy);
}
}

c_MainMenu::c_MainMenu(const char* name) : c_Menu(name) {}

c_MainMenu::~c_MainMenu() = default;

const char* c_MainMenu::TitleImage(int language)
{
    for (const s_Title& title : k_Titles)
    {
        if (title.language == language)
            return title.image;
    }
    return "title";
}

void c_MainMenu::SetVisible(const char* name, bool visible)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setVisible(visible);
    else if (c_InterfaceLabel* label = FindLabel(name))
        label->setVisible(visible);
}

bool c_MainMenu::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    if (g_UserData && g_Hollowmere &&
        g_UserData->m_LastReadReleaseNoteVersion < Hollowmere::GetVersionInt(g_Hollowmere->m_LastReleaseNoteVersion))
    {
        g_SceneManager->PushMenu("releasenotes", 1, true, true, nullptr);
    }
    SetVisible("multiplayer", false);
    if (c_InterfaceLabel* version = FindLabel("game_version"))
    {
        char line[100];
        // At most 100 bytes: a longer line is cut.
        if (snprintf(line, sizeof(line), "%s: %s", Text("code_6"), g_Hollowmere ? g_Hollowmere->m_Version : "") < 0)
            line[0] = '\0';
        version->setString(line);
    }
    ShowPlayOrContinue();
    if (HasCharacter())
    {
        if (c_InterfaceLabel* play = FindLabel("menu_play"))
            play->setString(Text("Play"));
    }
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
    HideUnusedElements();
}

void c_MainMenu::ShowPlayOrContinue()
{
    bool character = HasCharacter();
    SetVisible("play_background", !character);
    SetVisible("continue_background", character);
    if (character)
        return;
    if (c_InterfaceLabel* play = FindLabel("menu_play"))
        play->setPositionY(HalfHeight() + 20.0f * Scale());
}

void c_MainMenu::HideUnusedElements()
{
    for (const char* name : k_Hidden)
        SetVisible(name, false);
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
        SetVisible("exit", false);
    }
    if (left)
        left->setPositionX(HalfWidth() - 512.0f * s);
    if (right)
        right->setPositionX(HalfWidth() + 512.0f * s);
    if (static_cast<float>(GetVisibleHeight()) / s <= k_TallScreen)
        return;
    MoveY(FindButton("background2"), -20.0f * s);
    MoveY(FindButton("Title"), -20.0f * s);
    MoveY(FindButton("setting_background"), 60.0f * s);
    MoveY(FindLabel("menu_setting"), 60.0f * s);
}

void c_MainMenu::CheckFreeSpace()
{
    eng::JniMethodInfo method;
    if (!eng::JavaBridge::getStaticMethodInfo(method, "com/vantorel/hollowmere/memory/memory", "GetFreeDiskSpace",
                                              "()J"))
        return;
    long long free = eng::JavaBridge::callStaticLongMethod(method);
    if (free <= 0 || free >= k_LowDiskSpace)
        return;
    if (g_Hollowmere)
        g_Hollowmere->SendStat("lowmemory", static_cast<int>(free), nullptr);
    g_SceneManager->PushMenu("popuplowdiskspace", 0, true, false, nullptr);
}
