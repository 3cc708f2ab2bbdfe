// What the words of the settings and of the outside pages do when the finger
// is lifted over their button. Settings persist in the account record, saved
// at each change; the pages' addresses are build settings.
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/settings.h"
#include "app/sound.h"
#include "engine/device.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "online/admob_ads.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/user_data.h"
#include "screens/menu_language.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_touch.h"
#include "world/map.h"

namespace
{
const int k_RateReward = 25;
const int k_RateRewardIcon = 40;

// A running game whose map has no tile under the avatar is reported; the
// tag tells which word found it.
void CheckAmbience(const char* tag)
{
    // The report goes out only when the game, its map, the player and g_Hollowmere all exist and
    // GetTile returns null. Map and player come first in the chain because GetTile needs both.
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player || map->GetTile(g_Player->m_PosX, g_Player->m_PosY) || !g_Hollowmere)
        return;
    char text[100];
    // The tag is itself the format, so it must hold exactly two %i, filled with x and then y.
    // "PosX_%i_PosY_%i_4" at x 12, y 7 gives "PosX_12_PosY_7_4"; text past 99 characters is cut.
    snprintf(text, sizeof(text), tag, g_Player->m_PosX, g_Player->m_PosY);
    g_Hollowmere->SendStat("BugAmbient", text, nullptr);
}

void ResumeSound()
{
    if (g_Sound && g_Sound->m_Paused)
        g_Sound->Resume();
}

void PlayOn()
{
    if (g_Sound)
        g_Sound->playSound("sound_on", 100);
}

// Outside a game there is no world map to refresh, so only the stored preference changes.
void RefreshCaveElements()
{
    if (g_Game && g_Game->m_WorldMap)
        g_Game->m_WorldMap->ShowCaveElement();
}

// Drops openURL's result. SocialLike calls openURL directly for its first address because it needs
// to know whether that one opened.
void OpenPage(Settings::Address address) { eng::Device::openURL(Settings::Get(address)); }

void PopOne()
{
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
}

namespace action_words
{
// A missing tile is reported before SetAmbient runs, and the report does not stop the ambience
// from being set.
void ChooseAmbience(const char* tag)
{
    CheckAmbience(tag);
    if (g_Hollowmere)
        g_Hollowmere->SetAmbient();
}

// False when one of the three globals is missing as well as when SaveGameData returns false; the
// checks run left to right, so no null pointer is followed.
bool SaveGame()
{
    return g_Game && g_GameData && g_Hollowmere && g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

// Switching off only stores the flag. Switching on resumes paused sound, stores the flag, plays
// the confirming sound and chooses the ambience again. Without an account record there is no flag
// to flip, so nothing happens.
e_TouchEnding ToggleSound(c_InterfaceTouch&, const s_WordTouch&)
{
    if (!g_UserData)
        return e_TouchEnding::Reset;
    if (g_UserData->m_SoundOn)
    {
        g_UserData->m_SoundOn = false;
        g_UserData->SaveUserData();
        return e_TouchEnding::Reset;
    }
    ResumeSound();
    g_UserData->m_SoundOn = true;
    g_UserData->SaveUserData();
    PlayOn();
    ChooseAmbience("PosX_%i_PosY_%i_4");
    return e_TouchEnding::Reset;
}

e_TouchEnding ToggleMusic(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    if (!g_UserData)
        return e_TouchEnding::Reset;
    if (g_UserData->m_MusicOn)
    {
        g_UserData->m_MusicOn = false;
        g_UserData->SaveUserData();
        // Clearing the flag is not relied on to silence a track already playing, so it is stopped
        // explicitly.
        if (g_Sound)
            g_Sound->StopMusic();
        return e_TouchEnding::Reset;
    }
    g_UserData->m_MusicOn = true;
    g_UserData->SaveUserData();
    ResumeSound();
    PlayOn();
    ChooseAmbience("PosX_%i_PosY_%i_5");
    return e_TouchEnding::Reset;
}

e_TouchEnding ToggleCaveInfo(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_UserData)
        g_UserData->SetMustShowCaveElement(!g_UserData->m_ShowCaveElements);
    RefreshCaveElements();
    return e_TouchEnding::Click;
}

// Sets the preference from the button instead of flipping it: parameter 0 stores false, any other
// value true, so the same answer twice gives the same state. The menu is popped last, after button
// and touch have been read.
e_TouchEnding SelectShowCaveInfo(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (g_UserData)
        g_UserData->SetMustShowCaveElement(button.m_Parameter1 != 0);
    RefreshCaveElements();
    Sound(touch, "sound_menu_click");
    PopOne();
    return e_TouchEnding::Reset;
}

e_TouchEnding ToggleControl(c_InterfaceTouch&, const s_WordTouch&)
{
    if (g_UserData)
        g_UserData->SetControlSwapped(!g_UserData->m_ControlSwapped);
    // Redrawn after the swap so that the buttons are drawn with the new setting in force.
    if (g_Game && g_Game->m_Interface)
        g_Game->m_Interface->DrawActionButtons();
    return e_TouchEnding::Click;
}

e_TouchEnding ToggleWeather(c_InterfaceTouch&, const s_WordTouch&)
{
    if (!g_UserData)
        return e_TouchEnding::Click;
    // The flag is flipped and saved first, and its new value then picks the call: from false it
    // becomes true and ActivateWeather runs. Outside a game only the saved flag changes.
    g_UserData->m_HasWeather = !g_UserData->m_HasWeather;
    g_UserData->SaveUserData();
    if (g_Game && g_UserData->m_HasWeather)
        g_Game->ActivateWeather();
    else if (g_Game)
        g_Game->DisableWeather();
    return e_TouchEnding::Click;
}

e_TouchEnding AcceptLanguage(c_InterfaceTouch&, const s_WordTouch&)
{
    c_MenuLanguage* language = TopMenu<c_MenuLanguage>();
    if (language)
        language->Accept();
    return e_TouchEnding::Click;
}

e_TouchEnding LoadGDPR(c_InterfaceTouch&, const s_WordTouch&)
{
    AdmobAds::ShowGDPR();
    return e_TouchEnding::Click;
}

// "FacebookLike" and "InstagramLike": the one-time like reward, then the
// maker's page by its app link, else by its web address.
e_TouchEnding SocialLike(c_InterfaceTouch& button, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    // Both words test this same flag, so once it is set neither of them calls LikeFacebook again.
    if (g_UserData && !g_UserData->m_FaceBookLiked)
        g_UserData->LikeFacebook();
    SaveGame();
    // A button without an action word, or with another one, is treated as the Facebook button.
    bool instagram = button.m_Action && strcmp(button.m_Action, "InstagramLike") == 0;
    Settings::Address app = instagram ? Settings::Address::PageInstagramApp : Settings::Address::PageFacebookApp;
    Settings::Address web = instagram ? Settings::Address::PageInstagram : Settings::Address::PageFacebook;
    if (!eng::Device::openURL(Settings::Get(app)))
        OpenPage(web);
    return e_TouchEnding::Reset;
}

e_TouchEnding PrivacyPolicy(c_InterfaceTouch&, const s_WordTouch& touch)
{
    if (touch.dragged)
        return e_TouchEnding::Refused;
    OpenPage(Settings::Address::PagePrivacy);
    return e_TouchEnding::Click;
}

e_TouchEnding LaunchDiscord(c_InterfaceTouch&, const s_WordTouch&)
{
    OpenPage(Settings::Address::PageDiscord);
    return e_TouchEnding::Click;
}

e_TouchEnding LaunchGame1(c_InterfaceTouch&, const s_WordTouch&)
{
    OpenPage(Settings::Address::PageDeveloper);
    return e_TouchEnding::Click;
}

// The rating prompt's answers: later (0), never (1), rate now (2, rewarded).
// The touch is consumed: a release left pending would reach the buttons and
// screens below the closing popup.
e_TouchEnding Rate(c_InterfaceTouch& button, const s_WordTouch&)
{
    int answer = button.m_Parameter1;
    // A parameter outside 0 to 2 changes nothing and leaves the popup open.
    if (!g_UserData || answer < 0 || answer > 2)
        return e_TouchEnding::Reset;
    // Saved before the page opens, so the answer is already on record when the player is sent out
    // of the game.
    g_UserData->m_RateState = answer == 1 ? 1 : 2;
    g_UserData->SaveUserData();
    if (answer == 2)
    {
        OpenPage(Settings::Address::PageRate);
        // The earlier save holds the old balance, so the record is saved again after the reward:
        // 40 diamonds become 65.
        g_UserData->m_Diamonds += k_RateReward;
        g_UserData->SaveUserData();
        if (g_Game && g_Game->m_Interface)
            g_Game->m_Interface->ShowDiamondReward(k_RateRewardIcon);
    }
    PopOne();
    return e_TouchEnding::Reset;
}
}
