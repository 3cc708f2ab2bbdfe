/*
 * Runs the popup as a walk along the tutorial definitions: m_TutorialID names the current one, and
 * LoadPage steps it on, lays the page out and marks it read. A slow page starts with an empty
 * label and no end buttons; update then types the text and, once it is whole, sets m_Completed and
 * calls ShowEndButtons. The highlight is placed by LoadPage and faded by Pulse on each update. The
 * pointing hand is set once, in init, from the first id.
 */
#include "screens/tutorial.h"

#include <algorithm>
#include <climits>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/tutorial_list.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "ui/typed_text.h"
#include "village/village_screen.h"

using screen_measures::Numbered;

namespace
{
const int k_ClosingTutorial = 2;
// This page gets the three-line box whatever its text, and shows the two like buttons together
// with its end button.
const int k_SocialTutorial = 3;
const int k_WorkbenchTrigger = 28;
// In this language a slow page keeps its whole text in the label from the start instead of being
// blanked for typing.
const int k_UntypedLanguage = 12;
const int k_PairFirst = 6;
const int k_PairSecond = 7;
// Added per update, not per second: a fade from 0.8 to 0 takes about 40 updates, so its speed
// follows the frame rate.
const float k_PulseStep = 0.02f;
const float k_FlashOpacity = 0.8f;

// The tutorials that point at a button: the hand's picture, the menu that
// holds the button (null: the HUD) and the hand's offset from it.
struct s_Hand
{
    int tutorial;
    const char* image;
    const char* menu;
    const char* button;
    // In interface units: at scale 2 the hand of tutorial 24 lies at x + 130 and y + 172 from the
    // "Backpack" button.
    int dx;
    int dy;
};

const s_Hand k_Hands[] = {
    {17, "tutorial_hand_hold", nullptr, "FoodItem", 15, 41},
    {24, "tutorial_hand", nullptr, "Backpack", 65, 86},
    {31, "tutorial_hand_hold", "backpack", "menu_tab_backpack", 87, 68},
    {44, "tutorial_hand_hold", nullptr, "action_button", 90, 116},
    {57, "tutorial_hand_hold", nullptr, "action_button", 90, 116},
    {58, "tutorial_hand_hold", "backpack", "menu_tab_backpack", 87, 68},
    {63, "tutorial_hand_hold", "backpack", "menu_tab_backpack", 87, 68},
};

// The elements a page moves by its definition's vertical shift.
const char* const k_Shifted[] = {"menubackground_small", "arrownext", "menuclose", "tutorial_icon", "TutorialText"};

int Language() { return g_UserData ? g_UserData->m_Language : 0; }

// The page closes the popup: its chain ends (any id below 0 ends it, as -1
// does), or it is the tutorial that always ends with the close button.
bool LastPage(const c_TutorialList& tutorial, int id) { return tutorial.m_Next < 0 || id == k_ClosingTutorial; }

const s_Hand* HandOf(int tutorial)
{
    for (const s_Hand& hand : k_Hands)
        if (hand.tutorial == tutorial)
            return &hand;
    return nullptr;
}

// The button the hand points at, or null when its screen or the button is missing.
c_InterfaceTouch* HandTarget(const s_Hand& hand)
{
    // Stays null without a scene manager or a game, and the cast also gives null for a scene that
    // is not a c_Interface; the one test at the end covers all these cases.
    c_Interface* screen = nullptr;
    if (hand.menu)
        screen = g_SceneManager ? dynamic_cast<c_Interface*>(g_SceneManager->Find(hand.menu)) : nullptr;
    else if (g_Game)
        screen = g_Game->m_Interface;
    return screen ? screen->FindButton(hand.button) : nullptr;
}

void Stat(const char* name, int value)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, value, nullptr);
}
}

c_Tutorial::c_Tutorial(const char* name) : c_Menu(name) {}

c_Tutorial* c_Tutorial::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Tutorial>(name, value, flag);
}

c_TutorialList* c_Tutorial::Definition(int id)
{
    if (!g_Hollowmere || id < 0 || static_cast<size_t>(id) >= g_Hollowmere->m_TutorialList.size())
        return nullptr;
    // A null entry in the list comes back as null too, so callers need to test only the result.
    return g_Hollowmere->m_TutorialList[static_cast<size_t>(id)];
}

bool c_Tutorial::init(long value, bool flag)
{
    // long can be wider than int. A value outside int's range becomes -1, which no definition has,
    // instead of being cut down to an id that might exist. The id has to be set before LoadPage
    // runs, since page 0 shows it unchanged.
    m_TutorialID = value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    c_Menu::init(value, flag);
    m_TypeTimer = 0.0f;
    if (c_InterfaceLabel* text = FindLabel("TutorialText"))
        text->setVerticalAlignment(eng::TextVAlignment::CENTER);
    SetElementVisible("facebooklike", false);
    SetElementVisible("instagramlike", false);
    m_Completed = false;
    PlaceHand();
    return true;
}

void c_Tutorial::PlaceHand()
{
    c_InterfaceTouch* hand = FindButton("hand");
    if (!hand)
        return;
    const s_Hand* pointing = HandOf(m_TutorialID);
    c_InterfaceTouch* target = pointing ? HandTarget(*pointing) : nullptr;
    // A tutorial without a row in k_Hands and a row whose button cannot be found end alike, with
    // the hand hidden.
    hand->setVisible(target != nullptr);
    if (!target)
        return;
    float s = screen_measures::Scale();
    hand->SetImage(pointing->image, false, false);
    hand->setPosition(target->getPositionX() + pointing->dx * s, target->getPositionY() + pointing->dy * s);
}

// --- pages ---

void c_Tutorial::LoadPage(int page)
{
    m_Completed = false;
    // Page 0 keeps the id from init; any other number means one step along m_Next, whatever its
    // value. If tutorial 4 has m_Next 5, LoadPage(1) and LoadPage(9) both go from 4 to 5. A
    // current id without a definition becomes -1, which closes the popup below.
    if (page != 0)
    {
        c_TutorialList* current = Definition(m_TutorialID);
        m_TutorialID = current ? current->m_Next : -1;
    }
    c_TutorialList* tutorial = Definition(m_TutorialID);
    if (!tutorial)
    {
        // The end of the chain; a bad first id is reported.
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        if (page == 0)
        {
            Stat("Tutorial", m_TutorialID);
            Stat("TutorialPage", page);
        }
        return;
    }
    c_InterfaceLabel* label = FindLabel("TutorialText");
    const char* text = tutorial->GetText();
    bool hasText = text && text[0];
    if (label)
        label->setString(text ? text : "");
    SetElementVisible("TutorialText", hasText);
    SetElementVisible("menubackground_small", hasText);
    // Counted while the label still holds the whole text. After the blanking below, the count
    // would no longer give the size the typed text needs.
    int lines = label ? typed_text::LineCount(*label, Language()) : 1;
    // Two lines still get box 3 and nine lines get box 6; the number also picks the background
    // picture.
    int box = m_TutorialID == k_SocialTutorial ? 3 : std::clamp(lines, 3, 6);
    PlacePage(*tutorial, box);
    // Has to follow PlacePage, which has just shown one of the end buttons on a page without a
    // highlight.
    if (tutorial->m_SlowOutput && Language() != k_UntypedLanguage)
    {
        SetElementVisible("arrownext", false);
        SetElementVisible("menuclose", false);
        if (label)
            label->setString("");
    }
    // A highlight page shown whole at once has no typing to bring its
    // buttons back: without them it could never be left.
    else if (tutorial->m_HasCorners)
        ShowEndButtons();
    if (hasText)
        village_screen::SetImage(*this, "menubackground_small", Numbered("menu_background_%i", box).c_str());
    if (tutorial->m_HasCorners)
        PlaceFlash(*tutorial);
    // Applied after PlacePage, whose absolute heights would otherwise wipe out the shift.
    float shift = static_cast<float>(tutorial->m_PosY) * screen_measures::Scale();
    for (const char* name : k_Shifted)
        village_screen::MoveBy(*this, name, 0.0f, shift);
    MarkRead(*tutorial);
    m_CurrentPage = page;
}

void c_Tutorial::PlacePage(c_TutorialList& tutorial, int box)
{
    float s = screen_measures::Scale();
    float half = screen_measures::HalfHeight();
    village_screen::PlaceY(*this, "TutorialText", half);
    // Each further line of the box moves the icon and the end button by 15 units. With s = 1 and
    // half = 300, box 3 gives u = 275 and the icon at 250; box 6 gives u = 230 and the icon at
    // 205.
    float u = s * static_cast<float>(20 - 15 * box) + half;
    village_screen::PlaceY(*this, "tutorial_icon", u - 25.0f * s);
    if (tutorial.m_HasCorners)
    {
        SetElementVisible("arrownext", false);
        SetElementVisible("menuclose", false);
        // The highlight starts at full k_FlashOpacity, so the first step has to lead downwards.
        m_FlashStep = -k_PulseStep;
        SetElementVisible("flash", true);
        SetElementOpacity("flash", k_FlashOpacity);
        return;
    }
    bool last = LastPage(tutorial, m_TutorialID);
    SetElementVisible("arrownext", !last);
    SetElementVisible("menuclose", last);
    if (last)
        SetElementVisible("flash", false);
    village_screen::PlaceY(*this, last ? "menuclose" : "arrownext", u - 25.0f * s);
}

void c_Tutorial::PlaceFlash(const c_TutorialList& tutorial)
{
    c_InterfaceTouch* flash = FindButton("flash");
    if (!flash)
        return;
    // Two opposite corners as x, y pairs: the first is the position, their difference the size.
    // Corners (100, 50) and (300, 150) with a measure of 50 by 50 give the scales 4 and 2.
    const int* corner = tutorial.m_Corner;
    flash->setPosition(static_cast<float>(corner[0]), static_cast<float>(corner[1]));
    c_InterfaceTouch* top = FindButton("menutransparentTop");
    eng::Size size = top ? top->getContentSize() : eng::Size(0.0f, 0.0f);
    // A measure of no size would scale the highlight to no end.
    if (size.width > 0.0f)
        flash->setScaleX(static_cast<float>(corner[2] - corner[0]) / size.width);
    if (size.height > 0.0f)
        flash->setScaleY(static_cast<float>(corner[3] - corner[1]) / size.height);
}

void c_Tutorial::MarkRead(const c_TutorialList& tutorial)
{
    if (tutorial.m_TriggerType == k_WorkbenchTrigger || !g_UserData)
        return;
    // The definition list may be longer than the account's array, so the id is tested before it is
    // used as an index. It cannot be negative here, because LoadPage has already found a
    // definition for it.
    if (m_TutorialID >= c_UserData::k_NbTutorials)
    {
        Stat("WrongTutorial", m_TutorialID);
        return;
    }
    g_UserData->m_TutorialsRead[m_TutorialID] = true;
    g_UserData->SaveUserData();
    // The two halves of one explanation are read together.
    int other = m_TutorialID == k_PairFirst ? k_PairSecond : m_TutorialID == k_PairSecond ? k_PairFirst : -1;
    if (other == -1)
        return;
    g_UserData->m_TutorialsRead[other] = true;
    g_UserData->SaveUserData();
}

// --- each frame ---

void c_Tutorial::update(float dt)
{
    // Only the menu's own update waits for m_Active; the pulse and the typing go on while the
    // popup is inactive.
    if (m_Active)
        c_Menu::update(dt);
    c_TutorialList* tutorial = Definition(m_TutorialID);
    if (!tutorial)
        return;
    Pulse();
    c_InterfaceLabel* label = FindLabel("TutorialText");
    if (!tutorial->m_SlowOutput || !label)
        return;
    // Only a whole text passes this point, and m_Completed becomes true nowhere else in the class.
    if (typed_text::Step(*label, tutorial->GetText(), m_TypeTimer, dt) != typed_text::e_Step::Whole)
        return;
    m_Completed = true;
    ShowEndButtons();
}

void c_Tutorial::ShowEndButtons()
{
    c_TutorialList* tutorial = Definition(m_TutorialID);
    // Without a definition the page counts as the last, so the close button is shown rather than
    // an arrow leading nowhere.
    bool last = !tutorial || LastPage(*tutorial, m_TutorialID);
    SetElementVisible("arrownext", !last);
    SetElementVisible("menuclose", last);
    bool social = m_TutorialID == k_SocialTutorial;
    SetElementVisible("facebooklike", social);
    SetElementVisible("instagramlike", social);
}

void c_Tutorial::Pulse()
{
    c_InterfaceTouch* flash = FindButton("flash");
    if (!flash)
        return;
    float opacity = flash->GetOpacity() + m_FlashStep;
    // Clamping before turning round keeps the opacity from sticking beyond a limit: 0.79 + 0.02 is
    // cut to 0.8 and the next step is -0.02.
    if (opacity <= 0.0f)
    {
        opacity = 0.0f;
        m_FlashStep = k_PulseStep;
    }
    else if (opacity >= k_FlashOpacity)
    {
        opacity = k_FlashOpacity;
        m_FlashStep = -k_PulseStep;
    }
    flash->SetOpacity(opacity);
}

void c_Tutorial::SkipText()
{
    // Fills only the label. The end buttons and m_Completed are left to update, which goes on
    // calling typed_text::Step.
    c_TutorialList* tutorial = Definition(m_TutorialID);
    c_InterfaceLabel* label = FindLabel("TutorialText");
    if (tutorial && label)
        label->setString(tutorial->GetText());
}

bool c_Tutorial::IsCompleted() { return m_Completed; }
