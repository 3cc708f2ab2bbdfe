// The words of the screens shown outside a game: the custom world's level
// sliders (hold words), the new-game and custom world menus, character
// creation, the saved-games list and the cloud backup popups.
#include <cstdlib>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "online/pop_up_backup.h"
#include "online/pop_up_backup_restore.h"
#include "online/pop_up_restore_backup.h"
#include "screens/character_creation.h"
#include "screens/custom_game_menu.h"
#include "screens/menu_my_games.h"
#include "screens/new_game_menu.h"
#include "screens/pop_up_delete_game.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_touch.h"

namespace
{
using action_words::FindMenu;
using action_words::TopMenu;

// A finger that wanders this far (x interface scale) up or down from where it
// began no longer moves a level slider.
const int k_SliderDrift = 55;

// Values compared with the new-game menu's m_WorldType. Any other type, and the -1 that stands for
// no open menu, matches neither and so blocks no slider or stepper.
const int k_MountainWorld = 0;
const int k_IslandWorld = 1;

// The world type of the open new-game menu; -1 when none is open.
int WorldType()
{
    // Searched by name because the custom world menu is the top one while its sliders and steppers
    // are in use.
    c_NewGameMenu* menu = FindMenu<c_NewGameMenu>("menunewgame");
    return menu ? menu->m_WorldType : -1;
}

// False when the application object does not exist yet, so the monster stepper is then not
// blocked.
bool Hardcore() { return g_Hollowmere && g_Hollowmere->GetHardcore(); }

using t_LevelSetter = void (c_CustomGameMenu::*)(int touchX);

// Ties a slider to its marker button, to the menu method that turns a finger's x into a level, and
// to the world type in which it has no use. Track and Marker share one entry, so both ways of
// moving a level obey the same rule.
struct s_Slider
{
    const char* marker;
    t_LevelSetter setter;
    // The world type that disables the slider, -1 none.
    int disabledBy;
};

const s_Slider k_Mountains = {"ScaleMarkerMontains", &c_CustomGameMenu::ChangeMountainLevel, -1};
const s_Slider k_Forests = {"ScaleMarkerForest", &c_CustomGameMenu::ChangeForestLevel, -1};
const s_Slider k_Monsters = {"ScaleMarkerMonsters", &c_CustomGameMenu::ChangeMonsterLevel, -1};
// Rivers are blocked in an island world and islands in a mountain world. AddRivers and AddIslands
// repeat these rules for the stepper buttons, so a change here must be made there too.
const s_Slider k_Rivers = {"ScaleMarkerRivers", &c_CustomGameMenu::ChangeRiverLevel, k_IslandWorld};
const s_Slider k_Islands = {"ScaleMarkerIslands", &c_CustomGameMenu::ChangeIslandLevel, k_MountainWorld};

// The test for -1 must stay: with no new-game menu open WorldType() is also -1, and comparing the
// two alone would disable the very sliders that are meant to work in each world type.
bool Disabled(const s_Slider& slider) { return slider.disabledBy != -1 && WorldType() == slider.disabledBy; }

// The track: the level follows the finger while it stays near the track's line.
e_TouchEnding Track(const s_Slider& slider)
{
    // Drift is measured from where the finger first touched, not from the last frame. At interface
    // scale 2 the limit is 110: a touch begun at y 300 still moves the level at y 410 and is
    // refused at 411. Coming back within the limit makes it work again, as nothing is remembered
    // between calls. The pointer tests stand before the drift test, which reads g_Input.
    c_CustomGameMenu* menu = TopMenu<c_CustomGameMenu>();
    if (Disabled(slider) || !g_Input || !menu ||
        abs(g_Input->m_StartY[0] - g_Input->m_TouchY[0]) > k_SliderDrift * g_GlobalScalingInterface)
        return e_TouchEnding::Refused;
    (menu->*slider.setter)(g_Input->m_TouchX[0]);
    return e_TouchEnding::Reset;
}

// The marker: held while the finger rests; the level moves only in frames in
// which the finger moves sideways after dragging began.
e_TouchEnding Marker(const s_Slider& slider)
{
    c_CustomGameMenu* menu = TopMenu<c_CustomGameMenu>();
    // Only the marker that took the touch may move, so a finger sliding over from another button
    // is refused. The null test on m_LastTouchItem matters because FindButton returns null for an
    // unknown name, and two nulls would count as a match.
    if (Disabled(slider) || !g_Input || !menu || !c_Interface::m_LastTouchItem ||
        c_Interface::m_LastTouchItem != menu->FindButton(slider.marker))
        return e_TouchEnding::Refused;
    // Kept holds on to the touch without calling the setter, so pressing the marker off its centre
    // does not make the level jump. Unlike Track, no vertical drift limit applies here.
    if (!g_Input->m_Dragging[0] || g_Input->m_DeltaX[0] == 0)
        return e_TouchEnding::Kept;
    (menu->*slider.setter)(g_Input->m_TouchX[0]);
    return e_TouchEnding::Reset;
}

// A stepper of the custom world menu: refused while dragged or disabled.
template <class Step>
e_TouchEnding CustomStep(const s_WordTouch& touch, bool disabled, Step step)
{
    // The caller works out the disabled flag before this call, so the step runs only when the
    // touch is neither blocked nor a drag. With no custom world menu on top the step is skipped,
    // yet the touch still ends as a click.
    c_CustomGameMenu* menu = TopMenu<c_CustomGameMenu>();
    if (disabled || touch.dragged)
        return e_TouchEnding::Refused;
    if (menu)
        step(*menu);
    return e_TouchEnding::Click;
}
}

namespace action_words
{
// --- level sliders (hold words) ---

e_TouchEnding ChangeMountainsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Track(k_Mountains); }
// Each level has a pair of hold words: the Change word handles its track and the Set word its
// marker, both through the same s_Slider entry.
e_TouchEnding SetMountainsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Marker(k_Mountains); }
e_TouchEnding ChangeForestsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Track(k_Forests); }
e_TouchEnding SetForestsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Marker(k_Forests); }
e_TouchEnding ChangeMonstersLevel(c_InterfaceTouch&, const s_WordTouch&) { return Track(k_Monsters); }
e_TouchEnding SetMonstersLevel(c_InterfaceTouch&, const s_WordTouch&) { return Marker(k_Monsters); }
e_TouchEnding ChangeRiversLevel(c_InterfaceTouch&, const s_WordTouch&) { return Track(k_Rivers); }
e_TouchEnding SetRiversLevel(c_InterfaceTouch&, const s_WordTouch&) { return Marker(k_Rivers); }
e_TouchEnding ChangeIslandsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Track(k_Islands); }
e_TouchEnding SetIslandsLevel(c_InterfaceTouch&, const s_WordTouch&) { return Marker(k_Islands); }

// --- new game and custom world ---

e_TouchEnding CreateNewGame(c_InterfaceTouch&, const s_WordTouch&)
{
    // TopMenu's result is tested before use, so when it gives no new-game menu the word does
    // nothing but end the touch. The other words of this group follow the same pattern.
    if (c_NewGameMenu* menu = TopMenu<c_NewGameMenu>())
        menu->Accept();
    return e_TouchEnding::Reset;
}

e_TouchEnding AcceptAdvanceSettings(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (c_CustomGameMenu* menu = TopMenu<c_CustomGameMenu>())
        menu->Accept();
    return e_TouchEnding::Reset;
}

// The button's first parameter carries the choice and is handed on unchecked, so the valid range
// is up to the menu. Size, difficulty and type all work this way.
e_TouchEnding ChangeGameSize(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_NewGameMenu* menu = TopMenu<c_NewGameMenu>())
        menu->ChangeWorldSize(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding ChangeGameDifficulty(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_NewGameMenu* menu = TopMenu<c_NewGameMenu>())
        menu->ChangeGameDifficulty(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding ChangeGameType(c_InterfaceTouch& button, const s_WordTouch&)
{
    if (c_NewGameMenu* menu = TopMenu<c_NewGameMenu>())
        menu->ChangeGameType(button.m_Parameter1);
    return e_TouchEnding::Click;
}

e_TouchEnding AddMountains(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    // Copied into a local so that the lambda captures a plain number and CustomStep needs no
    // knowledge of the button. The sign and size of the step come from the button, which lets one
    // word serve both directions.
    int step = button.m_Parameter1;
    return CustomStep(touch, false, [step](c_CustomGameMenu& menu) { menu.AddMountains(step); });
}

e_TouchEnding AddForests(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    int step = button.m_Parameter1;
    return CustomStep(touch, false, [step](c_CustomGameMenu& menu) { menu.AddForests(step); });
}

e_TouchEnding AddMonsters(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    int step = button.m_Parameter1;
    // Hardcore mode locks the monster level, so its stepper is refused while that mode is on.
    return CustomStep(touch, Hardcore(), [step](c_CustomGameMenu& menu) { menu.AddMonsters(step); });
}

e_TouchEnding AddRivers(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    int step = button.m_Parameter1;
    // Same rule as the k_Rivers slider: refused only while an open new-game menu has the island
    // type.
    return CustomStep(touch, WorldType() == k_IslandWorld, [step](c_CustomGameMenu& menu) { menu.AddRivers(step); });
}

e_TouchEnding AddIslands(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    int step = button.m_Parameter1;
    return CustomStep(touch, WorldType() == k_MountainWorld,
                      [step](c_CustomGameMenu& menu) { menu.AddIslands(step); });
}

// Takes no value from the button: CustomStep supplies only the drag test and the menu lookup, and
// the menu decides what the new state is. The Force words below are built the same way.
e_TouchEnding ChangeHardcoreMode(c_InterfaceTouch&, const s_WordTouch& touch)
{
    return CustomStep(touch, false, [](c_CustomGameMenu& menu) { menu.SetHardcore(); });
}

e_TouchEnding ChangeForceDino(c_InterfaceTouch&, const s_WordTouch& touch)
{
    // Of the Force words, only this one depends on the world type: it is refused in an island
    // world.
    return CustomStep(touch, WorldType() == k_IslandWorld, [](c_CustomGameMenu& menu) { menu.SetForceDino(); });
}

e_TouchEnding ChangeForceSnow(c_InterfaceTouch&, const s_WordTouch& touch)
{
    return CustomStep(touch, false, [](c_CustomGameMenu& menu) { menu.SetForceSnow(); });
}

e_TouchEnding ChangeForceDesert(c_InterfaceTouch&, const s_WordTouch& touch)
{
    return CustomStep(touch, false, [](c_CustomGameMenu& menu) { menu.SetForceDesert(); });
}

e_TouchEnding ChangeForceRandom(c_InterfaceTouch&, const s_WordTouch& touch)
{
    return CustomStep(touch, false, [](c_CustomGameMenu& menu) { menu.SetForceRandom(); });
}

// --- character creation, saved games and backups ---

e_TouchEnding AcceptCharacter(c_InterfaceTouch&, const s_WordTouch&)
{
    // The click is played here, before Accept, and the touch ends as Reset, where the neighbouring
    // character words end as Click.
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
    if (c_CharacterCreation* menu = TopMenu<c_CharacterCreation>())
        menu->Accept();
    return e_TouchEnding::Reset;
}

e_TouchEnding RandomCharacter(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_CharacterCreation* menu = TopMenu<c_CharacterCreation>())
        menu->Random();
    return e_TouchEnding::Click;
}

e_TouchEnding ChangeCaracteristic(c_InterfaceTouch& button, const s_WordTouch&)
{
    // Two parameters travel from the button to the menu, so one word serves every characteristic
    // button of the screen.
    if (c_CharacterCreation* menu = TopMenu<c_CharacterCreation>())
        menu->ChangeCaracteristic(button.m_Parameter1, button.m_Parameter2);
    return e_TouchEnding::Click;
}

e_TouchEnding TryNewGame(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (c_MenuMyGames* menu = TopMenu<c_MenuMyGames>())
        menu->TryNewGame();
    return e_TouchEnding::Click;
}

e_TouchEnding DeleteGame(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_PopUpDeleteGame* popup = TopMenu<c_PopUpDeleteGame>())
        popup->DeleteGame();
    return e_TouchEnding::Click;
}

e_TouchEnding TryToBackup(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    // Looked up by name, so the popup is found even when it is not the top menu; TryRestoreBackup
    // does the same. Backup and RestoreBackup instead act on the top menu.
    if (c_PopUpBackupRestore* popup = FindMenu<c_PopUpBackupRestore>("popupbackuprestore"))
        popup->TryToBackup();
    return e_TouchEnding::Click;
}

e_TouchEnding TryRestoreBackup(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (c_PopUpBackupRestore* popup = FindMenu<c_PopUpBackupRestore>("popupbackuprestore"))
        popup->TryRestoreBackup();
    return e_TouchEnding::Click;
}

e_TouchEnding Backup(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_PopUpBackup* popup = TopMenu<c_PopUpBackup>())
        popup->Backup();
    return e_TouchEnding::Click;
}

e_TouchEnding RestoreBackup(c_InterfaceTouch&, const s_WordTouch&)
{
    if (c_PopUpRestoreBackup* popup = TopMenu<c_PopUpRestoreBackup>())
        popup->RestoreBackup();
    return e_TouchEnding::Click;
}
}
