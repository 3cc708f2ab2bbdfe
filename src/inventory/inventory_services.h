#pragma once
#include "ui/scene_manager.h"

namespace eng
{
class Node;
}

class c_Chest;
class c_GlobalStats;
class c_Interface;
class c_MainInterface;
class c_ObjectList;
class c_Sprite;

// What the inventory windows ask of the running game and the shell, each
// answering null, -1 or nothing while its part is missing.
namespace inventory
{
c_MainInterface* Hud();
c_Chest* Backpack();
c_Chest* Equipment();
// The definition of the item in that slot (null for an empty slot or an
// item without a definition).
c_ObjectList* SlotDefinition(const c_Chest* chest, int slot);
// The open screen of that scene name as the class asked for, or null.
template <class T>
T* OpenScreen(const char* name)
{
    return g_SceneManager ? dynamic_cast<T*>(g_SceneManager->Find(name)) : nullptr;
}
bool IsOpen(const char* name);
// Whether the item may go on the hot bar: the net 2835, or a definition of
// Type 13 or 21 or with CanPlace; never the treasure detector 2829.
bool GoesOnHotBar(int id);
void PushMenu(const char* name, long value);
void PlayClick();
void PlaySound(const char* name);
// The whole-game save of the current game.
void SaveWholeGame();
void SaveAccount();
// The text of the key in the current language (" " when it has none).
const char* Text(const char* key);
// Adds to an account-wide counter of g_GlobalStats (nothing without the
// record), marks the account changed and checks the achievements.
void CountInAccount(int c_GlobalStats::*counter, int amount);
// The tip of that text key on the HUD for 4 seconds.
void ExplainOnHud(const char* key);
// The item's new mark in the game scene; only ids 0..9999 have one.
bool IsNewItem(int id);
void ClearNewItem(int id);
// The cell the avatar faces (its own for an unknown direction); false
// without an avatar.
bool FacedCell(int& x, int& y);
// The name of the current map ("" without one).
const char* CurrentMapName();
// The avatar drawn standing in its facing direction (after equipment changes).
void RedrawAvatarStanding();
// The screen's label of that name shows the number ("%i").
void ShowNumber(c_Interface& screen, const char* label, int value);
// The node shown or hidden (nothing for none).
void Show(eng::Node* node, bool shown);
// The sprite shows the picture (nothing to do when it shows it already).
void ShowPicture(c_Sprite* sprite, const char* picture);
// The HUD's hot bar checked against the backpack and redrawn.
void RefreshHotBar();
// Takes the amount of the item from a slot that should hold it; a slot found
// empty is only reported, with the number that names the place.
void TakeFromSlot(c_Chest& chest, int id, int amount, int slot, const char* stat, int reason);
}
