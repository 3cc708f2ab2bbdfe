#pragma once
#include "ui/action_words.h"
#include "ui/scene_manager.h"

// The handlers behind the word table (action_words.cpp), grouped by file. Each
// takes the touched button and the touch and tells how the touch ends.
namespace action_words
{
using Handler = e_TouchEnding(c_InterfaceTouch& button, const s_WordTouch& touch);

// --- shared by the handlers (action_words_menus.cpp) ---
// Drops the slot's release and plays the sound; the touch counts as consumed.
e_TouchEnding Sound(const s_WordTouch& touch, const char* sound);
// The open screen of that scene name as the class the word expects, or null
// (a word acts only on the screen its scene file puts it on).
template <class T>
T* FindMenu(const char* name)
{
    return g_SceneManager ? dynamic_cast<T*>(g_SceneManager->Find(name)) : nullptr;
}
// The topmost screen as the class the word expects, or null.
template <class T>
T* TopMenu()
{
    return g_SceneManager ? dynamic_cast<T*>(g_SceneManager->GetTopScene()) : nullptr;
}
// Whether the button lies on the screen of that scene name.
bool OnScreen(const c_InterfaceTouch& button, const char* name);
// Opens a detail popup for the object over the screen; an object without a
// definition is reported ("WrongItemfutureDisplayName" with the reason) and
// shown all the same.
void OpenItemDetail(int objectID, int reason);

// --- hold words (action_words_hold.cpp) ---
Handler HoldAction;
Handler HoldMovePlayer;
Handler HoldFoodItem;
Handler HoldAddCreation;
Handler HoldAddChestCoin;
Handler HoldAddQuantity;
Handler HoldAddSellItem;
Handler HoldMenuItemInfo;
Handler HoldCraftResultDetail;
Handler HoldSelectEquipmentItem;
Handler HoldMenuItemClick;
Handler HoldSmartTransfer;
Handler HoldSelectHotBarItem;
Handler HoldUp;
Handler HoldDown;

// --- menus and navigation (action_words_menus.cpp) ---
Handler ResetOnly;
Handler LoadMenu;
Handler LoadTabMenu;
Handler OpenMainMenu;
Handler CloseMenu;
Handler BackMenu;
Handler CloseTutorial;
Handler Next;
Handler Previous;
Handler SkipText;
Handler MenuItemClick;
Handler MenuItemInfo;
Handler ChangeScene;
Handler Exit;
Handler ShowSurvey;

// --- settings and outside pages (action_words_settings.cpp) ---
Handler ToggleSound;
Handler ToggleMusic;
Handler ToggleCaveInfo;
Handler SelectShowCaveInfo;
Handler ToggleControl;
Handler ToggleWeather;
Handler AcceptLanguage;
Handler LoadGDPR;
Handler SocialLike;
Handler PrivacyPolicy;
Handler LaunchDiscord;
Handler LaunchGame1;
Handler Rate;
}
