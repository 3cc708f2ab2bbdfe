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

// --- shared with the words of play (action_words_settings.cpp) ---
// The ambience check (a running game whose map has no tile under the avatar
// is reported with the tag), then the shell chooses the ambience afresh.
void ChooseAmbience(const char* tag);
// The whole-game save, when a game is loaded; true when it was written.
bool SaveGame();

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
// --- words of play (action_words_play.cpp) ---
Handler ReleaseAction;
Handler ReleaseFoodItem;
Handler SelectFood;
Handler CloseFoodSelector;
Handler SelectSeed;
Handler CloseSeedSelector;
Handler SelectHotBarItem;
Handler SelectEquipmentItem;
Handler RotateObjectLeft;
Handler RotateObjectRight;
Handler Balloon;
Handler RemoveHouse;
Handler ResetLocation;
Handler Teleport;
Handler PortalTeleport;
Handler AddPin;
Handler SetPinSelected;
Handler ZoomIn;
Handler ZoomOut;
Handler ReleaseAddCreation;
Handler ReleaseAddQuantity;
Handler ReleaseAddSellItem;
Handler ReleaseAddChestCoin;
Handler ShowTowardItem;
Handler ChangeCraftFilter;
Handler ChangeCraftShowAll;
Handler ReleaseSmartTransfer;
Handler TransferLootChest;
Handler DeleteItem;
Handler Learn;
Handler LearnContextMenu;
Handler DrinkPotion;
Handler DrinkPotionContextMenu;
Handler ReleaseAnimal;
Handler MakePet;
Handler DeleteQuest;
Handler SelectReward;
Handler Spin;
Handler Revive;
Handler ReviveDiamond;
Handler NotRevive;
Handler AcceptDeath;
Handler WatchVideo;
Handler VideoEnergy;
Handler TakeNoEnergy;
Handler RetryTowerFloor;
Handler RetryTowerFloorDied;
Handler Upgrade;
Handler ClosePause;

// --- words of the title screens (action_words_title.cpp) ---
// The level sliders are hold words.
Handler ChangeMountainsLevel;
Handler SetMountainsLevel;
Handler ChangeForestsLevel;
Handler SetForestsLevel;
Handler ChangeMonstersLevel;
Handler SetMonstersLevel;
Handler ChangeRiversLevel;
Handler SetRiversLevel;
Handler ChangeIslandsLevel;
Handler SetIslandsLevel;
Handler CreateNewGame;
Handler AcceptAdvanceSettings;
Handler ChangeGameSize;
Handler ChangeGameDifficulty;
Handler ChangeGameType;
Handler AddMountains;
Handler AddForests;
Handler AddMonsters;
Handler AddRivers;
Handler AddIslands;
Handler ChangeHardcoreMode;
Handler ChangeForceDino;
Handler ChangeForceSnow;
Handler ChangeForceDesert;
Handler ChangeForceRandom;
Handler AcceptCharacter;
Handler RandomCharacter;
Handler ChangeCaracteristic;
Handler TryNewGame;
Handler DeleteGame;
Handler TryToBackup;
Handler TryRestoreBackup;
Handler Backup;
Handler RestoreBackup;
}
