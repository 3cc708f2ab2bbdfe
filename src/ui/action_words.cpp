#include "ui/action_words.h"

#include <cstring>

#include "ui/action_word_handlers.h"
#include "ui/interface.h"

namespace
{
const float k_HoldThreshold = 0.3f;
const float k_RepeatRestart = 0.27f;

using namespace action_words;

// Every word with a hold or a release behaviour (a word missing here takes a
// held touch and refuses its release). A text-entry box works by itself, so
// its button's word only takes the touch. The words of play and of the title
// screens join this table.
const s_ActionWord k_Words[] = {
    // Hold words, and their releases.
    {"Action", HoldAction, nullptr},
    {"MovePlayer", HoldMovePlayer, nullptr},
    {"FoodItem", HoldFoodItem, nullptr},
    {"AddCreation", HoldAddCreation, nullptr},
    {"AddChestCoin", HoldAddChestCoin, nullptr},
    {"AddQuantity", HoldAddQuantity, nullptr},
    {"AddSellItem", HoldAddSellItem, nullptr},
    {"MenuItemInfo", HoldMenuItemInfo, MenuItemInfo},
    {"CraftResultDetail", HoldCraftResultDetail, nullptr},
    {"SelectEquipmentItem", HoldSelectEquipmentItem, nullptr},
    {"MenuItemClick", HoldMenuItemClick, MenuItemClick},
    {"SmartTransfer", HoldSmartTransfer, nullptr},
    {"SelectHotBarItem", HoldSelectHotBarItem, nullptr},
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
};
}

const s_ActionWord* FindActionWord(const char* word)
{
    if (!word)
        return nullptr;
    for (const s_ActionWord& entry : k_Words)
    {
        if (strcmp(entry.word, word) == 0)
            return &entry;
    }
    return nullptr;
}

namespace hold_timing
{
bool RepeatStep(float dt)
{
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
    c_Interface::m_TimePressed += dt;
    return c_Interface::m_TimePressed > k_HoldThreshold;
}
}
