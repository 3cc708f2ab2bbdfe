/*
 * Finds the handlers for a button's word in one constant table and measures how long a touch has
 * been held. FindActionWord only looks a row up; calling its hold or release handler is left to
 * whoever asked. The two timing functions are alternatives for hold handlers: RepeatStep for an
 * action that repeats while the touch lasts, LongPress for one that waits for a long touch. Both
 * advance the same static counter, c_Interface::m_TimePressed, so using both in one frame would
 * count that frame twice. Neither sets it back to 0, which has to happen elsewhere before a new
 * touch is timed.
 */
#include "ui/action_words.h"

#include <cstring>

#include "ui/action_word_handlers.h"
#include "ui/interface.h"

namespace
{
// Held time a touch needs before a hold acts, in the unit of dt. Both timing functions use it, so
// changing it shifts the first repeat and the long press together.
const float k_HoldThreshold = 0.3f;
// Must stay below k_HoldThreshold: the gap of 0.03 is what separates two repeats. At or above the
// threshold, RepeatStep would return true on every call after the first repeat.
const float k_RepeatRestart = 0.27f;

using namespace action_words;

// Every word with a hold or a release behaviour (a word missing here takes a
// held touch and refuses its release). A text-entry box works by itself, so
// its button's word only takes the touch. The words of play and of the title
// screens join this table.
const s_ActionWord k_Words[] = {
    // Hold words, and their releases.
    {"Action", HoldAction, ReleaseAction},
    {"MovePlayer", HoldMovePlayer, nullptr},
    {"ChangeMountainsLevel", ChangeMountainsLevel, nullptr},
    {"SetMountainsLevel", SetMountainsLevel, nullptr},
    {"ChangeForestsLevel", ChangeForestsLevel, nullptr},
    {"SetForestsLevel", SetForestsLevel, nullptr},
    {"ChangeMonstersLevel", ChangeMonstersLevel, nullptr},
    {"SetMonstersLevel", SetMonstersLevel, nullptr},
    {"ChangeRiversLevel", ChangeRiversLevel, nullptr},
    {"SetRiversLevel", SetRiversLevel, nullptr},
    {"ChangeIslandsLevel", ChangeIslandsLevel, nullptr},
    {"SetIslandsLevel", SetIslandsLevel, nullptr},
    {"FoodItem", HoldFoodItem, ReleaseFoodItem},
    {"AddCreation", HoldAddCreation, ReleaseAddCreation},
    {"AddChestCoin", HoldAddChestCoin, ReleaseAddChestCoin},
    {"AddQuantity", HoldAddQuantity, ReleaseAddQuantity},
    {"AddSellItem", HoldAddSellItem, ReleaseAddSellItem},
    {"MenuItemInfo", HoldMenuItemInfo, MenuItemInfo},
    {"CraftResultDetail", HoldCraftResultDetail, nullptr},
    {"SelectEquipmentItem", HoldSelectEquipmentItem, SelectEquipmentItem},
    {"MenuItemClick", HoldMenuItemClick, MenuItemClick},
    {"SmartTransfer", HoldSmartTransfer, ReleaseSmartTransfer},
    {"SelectHotBarItem", HoldSelectHotBarItem, SelectHotBarItem},
    {"Up", HoldUp, nullptr},
    {"Down", HoldDown, nullptr},
    // Menus and navigation.
    {"donothing", nullptr, ResetOnly},
    {"WriteText", nullptr, ResetOnly},
    {"LoadMenu", nullptr, LoadMenu},
    {"LoadTabMenu", nullptr, LoadTabMenu},
    {"OpenMainMenu", nullptr, OpenMainMenu},
    {"CloseMenu", nullptr, CloseMenu},
    {"BackMenu", nullptr, BackMenu},
    {"closetutorial", nullptr, CloseTutorial},
    {"Next", nullptr, Next},
    {"Previous", nullptr, Previous},
    {"skiptext", nullptr, SkipText},
    {"ChangeScene", nullptr, ChangeScene},
    {"Exit", nullptr, Exit},
    {"ShowSurvey", nullptr, ShowSurvey},
    // Settings and outside pages.
    {"ToggleSound", nullptr, ToggleSound},
    {"ToggleMusic", nullptr, ToggleMusic},
    {"ToggleCaveInfo", nullptr, ToggleCaveInfo},
    {"SelectShowCaveInfo", nullptr, SelectShowCaveInfo},
    {"ToggleControl", nullptr, ToggleControl},
    {"ToggleWeather", nullptr, ToggleWeather},
    {"AcceptLanguage", nullptr, AcceptLanguage},
    {"LoadGDPR", nullptr, LoadGDPR},
    {"FacebookLike", nullptr, SocialLike},
    {"InstagramLike", nullptr, SocialLike},
    {"PrivacyPolicy", nullptr, PrivacyPolicy},
    {"LaunchDiscord", nullptr, LaunchDiscord},
    {"Launchgame1", nullptr, LaunchGame1},
    {"Rate", nullptr, Rate},
    // Play: the avatar and the HUD.
    {"SelectFood", nullptr, SelectFood},
    {"CloseFoodSelector", nullptr, CloseFoodSelector},
    {"SelectSeed", nullptr, SelectSeed},
    {"CloseSeedSelector", nullptr, CloseSeedSelector},
    {"RotateObjectLeft", nullptr, RotateObjectLeft},
    {"RotateObjectRight", nullptr, RotateObjectRight},
    {"Balloon", nullptr, Balloon},
    {"RemoveHouse", nullptr, RemoveHouse},
    {"ResetLocation", nullptr, ResetLocation},
    {"Teleport", nullptr, Teleport},
    {"PortalTeleport", nullptr, PortalTeleport},
    {"AddPin", nullptr, AddPin},
    {"SetPinSelected", nullptr, SetPinSelected},
    {"Zoom_in", nullptr, ZoomIn},
    {"Zoom_out", nullptr, ZoomOut},
    // Play: inventories, crafting, quests and rewards.
    {"ShowTowardItem", nullptr, ShowTowardItem},
    {"ChangeCraftFilter", nullptr, ChangeCraftFilter},
    {"ChangeCraftShowAll", nullptr, ChangeCraftShowAll},
    {"TransferLootChest", nullptr, TransferLootChest},
    {"DeleteItem", nullptr, DeleteItem},
    {"Learn", nullptr, Learn},
    {"LearnContextMenu", nullptr, LearnContextMenu},
    {"DrinkPotion", nullptr, DrinkPotion},
    {"DrinkPotionContextMenu", nullptr, DrinkPotionContextMenu},
    {"ReleaseAnimal", nullptr, ReleaseAnimal},
    {"MakePet", nullptr, MakePet},
    {"DeleteQuest", nullptr, DeleteQuest},
    {"SelectReward", nullptr, SelectReward},
    {"Spin", nullptr, Spin},
    // Play: death, revive, videos, energy, the tower, level-up and pause.
    {"Revive", nullptr, Revive},
    {"ReviveDiamond", nullptr, ReviveDiamond},
    {"NotRevive", nullptr, NotRevive},
    {"AcceptDeath", nullptr, AcceptDeath},
    {"WatchVideo", nullptr, WatchVideo},
    {"VideoEnergy", nullptr, VideoEnergy},
    {"TakeNoEnergy", nullptr, TakeNoEnergy},
    {"RetryTowerFloor", nullptr, RetryTowerFloor},
    {"RetryTowerFloorDied", nullptr, RetryTowerFloorDied},
    {"Upgrade", nullptr, Upgrade},
    {"ClosePause", nullptr, ClosePause},
    // The title screens.
    {"CreateNewGame", nullptr, CreateNewGame},
    {"AcceptAdvanceSettings", nullptr, AcceptAdvanceSettings},
    {"ChangeGameSize", nullptr, ChangeGameSize},
    {"ChangeGameDifficulty", nullptr, ChangeGameDifficulty},
    {"ChangeGameType", nullptr, ChangeGameType},
    {"AddMountains", nullptr, AddMountains},
    {"AddForests", nullptr, AddForests},
    {"AddMonsters", nullptr, AddMonsters},
    {"AddRivers", nullptr, AddRivers},
    {"AddIslands", nullptr, AddIslands},
    {"ChangeHardcoreMode", nullptr, ChangeHardcoreMode},
    {"ChangeForceDino", nullptr, ChangeForceDino},
    {"ChangeForceSnow", nullptr, ChangeForceSnow},
    {"ChangeForceDesert", nullptr, ChangeForceDesert},
    {"ChangeForceRandom", nullptr, ChangeForceRandom},
    {"AcceptCharacter", nullptr, AcceptCharacter},
    {"RandomCharacter", nullptr, RandomCharacter},
    {"ChangeCaracteristic", nullptr, ChangeCaracteristic},
    {"TryNewGame", nullptr, TryNewGame},
    {"DeleteGame", nullptr, DeleteGame},
    {"TryToBackup", nullptr, TryToBackup},
    {"TryRestoreBackup", nullptr, TryRestoreBackup},
    {"Backup", nullptr, Backup},
    {"RestoreBackup", nullptr, RestoreBackup},
};
}

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Null means the word has no row. A row found may still lack one of its handlers: "Up" has
// no release and "Next" no hold, so each pointer needs a test before it is called. Both columns
// accept the same function type, so a handler entered in the wrong one still compiles and would
// run at the wrong moment of the touch.
const s_ActionWord* FindActionWord(const char* word)
{
    if (!word)
        return nullptr;
    for (const s_ActionWord& entry : k_Words)
    {
        // The comparison is exact, case included: "skiptext" is found, "SkipText" is not. The
        // first match wins, so a second row for the same word would never be reached.
        if (strcmp(entry.word, word) == 0)
            return &entry;
    }
    return nullptr;
}

namespace hold_timing
{
bool RepeatStep(float dt)
{
    // The call that crosses the threshold still returns false; the next one fires. With dt = 0.04
    // from 0, eight calls bring the counter to 0.32 and the ninth returns true. From 0.27 one call
    // leads to 0.31, so every second call then fires. At most one repeat comes per call, however
    // large dt is.
    if (c_Interface::m_TimePressed < k_HoldThreshold)
    {
        c_Interface::m_TimePressed += dt;
        return false;
    }
    c_Interface::m_TimePressed = k_RepeatRestart;
    return true;
}

bool LongPress(float dt)
{
    // Adds first and tests afterwards, so the crossing call itself returns true: with dt = 0.04
    // from 0, that is the eighth, at 0.32. The counter is not set back, so later calls return true
    // as well, and a handler that must act once has to see to that itself.
    c_Interface::m_TimePressed += dt;
    return c_Interface::m_TimePressed > k_HoldThreshold;
}
}
