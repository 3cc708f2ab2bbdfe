// What the words of menus and navigation do when the finger is lifted over
// their button.
#include <cstdlib>
#include <cstring>

#include "app/firebase_event.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "engine/director.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "online/ad_manager.h"
#include "records/game_data.h"
#include "records/user_data.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "ui/sprite.h"

namespace
{
// A drag that ends farther than this from its start opens none of the
// teleport, quest and map screens.
const int k_LoadMenuDrift = 40;
// Put into m_TimeToMovie once a video has been shown. OfferVideo makes no new offer until that
// value is back at exactly 0.
const float k_MovieWait = 180.0f;

// A null text matches nothing, so callers may pass a button's string parameter without checking
// it.
bool Is(const char* text, const char* value) { return text && strcmp(text, value) == 0; }

bool DriftSensitive(const char* name)
{
    return Is(name, "popupconfirmteleport") || Is(name, "popupteleporthelmet") || Is(name, "menuquest") ||
           Is(name, "menumap");
}

bool Drifted(int slot)
{
    // The axes are compared separately and the limit itself is still allowed. A finger that moves
    // 40 across and 40 down has not drifted; 41 on one axis alone is enough.
    return abs(g_Input->m_StartX[slot] - g_Input->m_TouchX[slot]) > k_LoadMenuDrift ||
           abs(g_Input->m_StartY[slot] - g_Input->m_TouchY[slot]) > k_LoadMenuDrift;
}

void Push(const char* name, long value, bool keepPrevious, const char* subMenu)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(name, value, true, keepPrevious, subMenu);
}

// The rewarded video is offered, or shown at once behind the pause screen.
void OfferVideo()
{
    bool online = g_Hollowmere && g_Hollowmere->m_IsConnectedToInternet;
    bool available = g_GlobalAdManager && g_GlobalAdManager->AdAvailable();
    // All four conditions are needed before anything opens. The test of g_GlobalAdManager inside
    // available is also what permits the direct call to Show below.
    if (!available || !online || !g_UserData || g_UserData->m_TimeToMovie != 0)
        return;
    // While this flag is set the player gets the explaining screen first. The WatchVideo word
    // clears it, and later offers go straight to the video.
    if (g_UserData->m_ShowMovieScreen)
    {
        Push("menuwatchvideo", 0, false, nullptr);
        return;
    }
    FirebaseEvent::SendEventCustom("Watchvideo", "Gift");
    // The pause screen is pushed before the video starts, so it is already in place behind it.
    Push("paused", 0, false, nullptr);
    g_GlobalAdManager->Show();
    g_Input->ForceTouchEnd();
    g_UserData->m_TimeToMovie = k_MovieWait;
}

// The sub-menu a tab opens with, or null for a tab alone.
const char* TabSubMenu(const char* tab)
{
    // The result has a second use: LoadTabMenu keeps the previous menu exactly when a sub-menu is
    // returned. A new tab with a companion screen must therefore be listed here.
    if (Is(tab, "equipment") || Is(tab, "detailsell"))
        return "backpack";
    if (Is(tab, "menucreation"))
        return "detailcreation";
    if (Is(tab, "menumonster") || Is(tab, "menuachievement") || Is(tab, "menucollection"))
        return "menubook";
    return nullptr;
}

bool TutorialHandShown()
{
    // Any missing link in the chain, from the game to the hand itself, counts as not shown.
    c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
    return hud && hud->m_TutorialHand && hud->m_TutorialHand->isVisible();
}

void OpenLastTab(int tab)
{
    // The number is the one kept in m_LastInventoryMenu. The first, second and last cases open a
    // pair of screens, the quest and map cases a single one, and an unknown number opens nothing.
    switch (tab)
    {
    case 0:
        Push("equipment", 0, true, "backpack");
        break;
    case 1:
        Push("menucreation", -1, true, "detailcreation");
        break;
    case 2:
        Push("menuquest", 0, false, nullptr);
        break;
    case 3:
        Push("menumap", 0, false, nullptr);
        break;
    case 4:
        Push("menubook", -1, true, "menuachievement");
        break;
    default:
        break;
    }
}
}

namespace action_words
{
// For words with a sound of their own. The slot is reset here and the answer is Kept, because
// Click would add the menu click on top.
e_TouchEnding Sound(const s_WordTouch& touch, const char* sound)
{
    if (g_Input)
        g_Input->Reset(touch.slot);
    if (g_Sound)
        g_Sound->playSound(sound, 100);
    return e_TouchEnding::Kept;
}

bool OnScreen(const c_InterfaceTouch& button, const char* name)
{
    // False for a button without an interface, so after a true answer the caller may use
    // button.m_Interface directly.
    return button.m_Interface && button.m_Interface->getName() == name;
}

void OpenItemDetail(int objectID, int reason)
{
    // An object without definition is reported but its detail screen is still pushed; the reason
    // tells which caller asked.
    if (!FindObjectDefinition(objectID) && g_Hollowmere)
        g_Hollowmere->SendStat("WrongItemfutureDisplayName", reason, nullptr);
    Push("detailitem", objectID, true, nullptr);
}

// For words whose release has nothing to do but must still consume the touch, so that it does not
// reach another button.
e_TouchEnding ResetOnly(c_InterfaceTouch&, const s_WordTouch&) { return e_TouchEnding::Reset; }

e_TouchEnding LoadMenu(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    const char* name = button.m_ParameterString;
    // This comes before the general drag test because the endings differ: a long drift on one of
    // these screens is swallowed, while other drags are handed to the next button.
    if (DriftSensitive(name) && Drifted(touch.slot))
        return e_TouchEnding::Reset;
    // A second tap while the confirmation is already open would otherwise stack another copy of
    // it.
    if (Is(name, "popupconfirmteleport") && g_SceneManager && g_SceneManager->Find(name))
        return e_TouchEnding::Reset;
    if (touch.dragged)
        return e_TouchEnding::Refused;
    // The video screen takes a detour through OfferVideo, which may open nothing; the click is
    // heard either way. For other screens a second parameter of 1 keeps the previous menu.
    if (Is(name, "menuwatchvideo"))
        OfferVideo();
    else
        Push(name, button.m_Parameter1, button.m_Parameter2 == 1, nullptr);
    return e_TouchEnding::Click;
}

e_TouchEnding LoadTabMenu(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    // Open menus are removed before the push; in the reverse order the new tab would be removed
    // with them.
    if (g_SceneManager)
        g_SceneManager->RemoveAllMenus();
    const char* tab = button.m_ParameterString;
    const char* subMenu = TabSubMenu(tab);
    Push(tab, button.m_Parameter1, subMenu != nullptr, subMenu);
    return e_TouchEnding::Click;
}

e_TouchEnding OpenMainMenu(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // With a menu already open the touch is left for that menu's buttons.
    if (touch.dragged || (g_SceneManager && g_SceneManager->m_MenuCount > 0))
        return e_TouchEnding::Refused;
    // While the tutorial hand is visible, crafting opens whatever tab was used last.
    if (TutorialHandShown())
        Push("menucreation", -1, true, "detailcreation");
    else if (g_Game)
        OpenLastTab(g_Game->m_LastInventoryMenu);
    return e_TouchEnding::Click;
}

e_TouchEnding CloseMenu(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // A drag ending on the close button is consumed but leaves the menus open. BackMenu treats a
    // drag the same way.
    if (touch.dragged)
        return e_TouchEnding::Kept;
    if (g_SceneManager)
        g_SceneManager->RemoveAllMenus();
    return Sound(touch, "sound_close_menu");
}

e_TouchEnding BackMenu(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Kept;
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    return e_TouchEnding::Click;
}

e_TouchEnding CloseTutorial(c_InterfaceTouch&, const s_WordTouch&)
{
    // Unlike BackMenu this takes no notice of dragging, so a moving finger can also dismiss the
    // tutorial.
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    return e_TouchEnding::Click;
}

e_TouchEnding Next(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_SceneManager)
        g_SceneManager->NextPage();
    return e_TouchEnding::Click;
}

e_TouchEnding Previous(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_SceneManager)
        g_SceneManager->PreviousPage();
    return e_TouchEnding::Click;
}

e_TouchEnding SkipText(c_InterfaceTouch&, const s_WordTouch&)
{
    c_Menu* top = TopMenu<c_Menu>();
    if (top)
        top->SkipText();
    return e_TouchEnding::Click;
}

e_TouchEnding MenuItemClick(c_InterfaceTouch& button, const s_WordTouch&)
{
    // The parameter's meaning is left to the screen that owns the button; here it is passed on
    // unchanged.
    if (button.m_Interface)
        button.m_Interface->MenuItemClick(button.m_Parameter1);
    return e_TouchEnding::Reset;
}

e_TouchEnding MenuItemInfo(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (button.m_Interface)
        button.m_Interface->MenuItemInfo(button.m_Parameter1);
    return e_TouchEnding::Reset;
}

e_TouchEnding ChangeScene(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (g_SceneManager)
        g_SceneManager->SwitchTo(button.m_ParameterString);
    // The slot is released before the save, and the save comes after the switch has been
    // requested. Saving needs the game, its data and the current game ID, and is skipped when one
    // of their owners is absent.
    g_Input->Reset(touch.slot);
    if (g_Game && g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    return e_TouchEnding::Click;
}

e_TouchEnding Exit(c_InterfaceTouch&, const s_WordTouch&)
{
    // The click is played here because the answer is Kept, which makes the dispatcher add no
    // sound.
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
    eng::Director::getInstance()->end();
    return e_TouchEnding::Kept;
}

e_TouchEnding ShowSurvey(c_InterfaceTouch&, const s_WordTouch&) { return e_TouchEnding::Click; }
}
