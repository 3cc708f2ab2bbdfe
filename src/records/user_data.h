#pragma once
#include <cstdint>
#include <string>

// c_UserData: the account record (g_UserData, the whole run): the character's
// look, the settings, the two account currencies, the tower energy, tutorial
// flags, answered prompts and the two ids. Stored as the account document in
// row 1 of UserData, with the account-wide statistics (g_GlobalStats) beside it.
//
// Life: new c_UserData, Init, create g_GlobalStats, LoadUserData (which saves
// the defaults at the first start). Whoever changes a field that must persist
// calls SaveUserData at once; every save writes the whole document.
class c_UserData
{
public:
    static const int k_NbTutorials = 250;

    c_UserData() = default;

    void Init();
    void LoadUserData();
    void SaveUserData();
    void ParseXML(char* text, int length);
    char* GenerateXML(int& length);
    bool ValidUserData(c_UserData* record);
    void SetAmountOfEnergy(int amount, bool forced);
    void SetSexe(int sexe);
    void SetControlSwapped(bool swapped);
    void SetMustShowCaveElement(bool show);
    void SetUniqueAccountID(std::string accountID);
    void LikeFacebook();

    char m_UserName[100] = {};
    int m_Sexe = 0;
    int m_Body = 0;
    int m_Pants = 0;
    int m_PantsColor = 0;
    int m_Shirt = 0;
    int m_ShirtColor = 0;
    int m_Hair = 0;
    int m_HairColor = 0;
    int m_LastReadReleaseNoteVersion = 0;
    int m_Diamonds = 0;
    int m_FullHealPotions = 0;
    char m_UniqueID[46] = {};
    int m_FirstLaunch = 0;
    int m_Language = 0;
    int m_LastTipShown = 0;
    int m_RateState = 0;
    int64_t m_LastBackup = 0;
    int64_t m_LastFreeGift = 0;
    int m_Energy = 0;
    int64_t m_LastEnergyGen = 0;
    std::string m_AccountID;
    double m_TimeToMovie = 0;
    bool m_ShowMovieScreen = false;
    bool m_SoundOn = false;
    bool m_FaceBookLiked = false;
    bool m_MusicOn = false;
    bool m_Use360Movement = false;
    bool m_IntroCompleted = false;
    bool m_TutorialsRead[k_NbTutorials] = {};
    bool m_NeverShowRate = false;
    bool m_ShowCaveElements = false;
    bool m_ControlSwapped = false;
    bool m_AskedForShowingCaveElements = false;
    bool m_MinimapTutorialIcon = false;
    bool m_HasWeather = false;
};

extern c_UserData* g_UserData;
