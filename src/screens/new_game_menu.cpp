/*
 * Collects the name, size, type and difficulty of a new world and hands them to CreateSavedGame
 * when the player accepts. init sets the defaults, here and in the options g_Hollowmere holds, and
 * writes a numbered name into the label that ValidateName and Accept read later. The Change
 * methods store a choice and repaint its three markers, and the difficulty also sets the shell's
 * monster level. While hardcore is on, update paints over the difficulty markers.
 */
#include "screens/new_game_menu.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>

#include "app/hollowmere.h"
#include "app/java_calls.h"
#include "app/localization.h"
#include "app/save_schema.h"
#include "app/sound.h"
#include "engine/edit_box.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
// Below this many free bytes the server hears of it (5 MiB).
const long long k_LowDiskSpace = 5242880;
// A device with less memory than this (as the Java side counts it) cannot make a large world.
const int k_LargeWorldMemory = 1024;
// The limits count bytes: a name of twelve three-byte characters takes 36, which is over 35 but
// within 45.
const int k_ShortestName = 3;
const int k_LongestName = 35;
const int k_LongestSystemFontName = 45;

// The value stored for a choice is the index into both tables of its pair, so markers and images
// must keep the same order.
const char* const k_SizeMarkers[3] = {"Small_Check", "Medium_Check", "Large_Check"};
const char* const k_SizeImages[3] = {"map_small", "map_medium", "map_large"};
const char* const k_TypeMarkers[3] = {"Mountain_Check", "Island_Check", "Mix_Check"};
const char* const k_TypeImages[3] = {"screenshot_mountain", "screenshot_islands", "screenshot_mixed"};
const char* const k_DifficultyMarkers[3] = {"Normal_Check", "Hard_Check", "Challenge_Check"};
const char* const k_DifficultyImages[3] = {"difficulty1", "difficulty2", "difficulty3"};
// The monster level of each difficulty.
const int k_DifficultyMonsters[3] = {1, 3, 5};

int LongestName() { return screen_measures::SystemFontAccount() ? k_LongestSystemFontName : k_LongestName; }

void SetImage(c_InterfaceTouch* button, const char* image)
{
    if (button)
        button->SetImage(image, false, false);
}
}

c_NewGameMenu::c_NewGameMenu(const char* name) : c_Menu(name) {}

c_NewGameMenu::~c_NewGameMenu() = default;

c_NewGameMenu* c_NewGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_NewGameMenu>(name, value, flag);
}

bool c_NewGameMenu::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    PlaceDecorations();
    m_WorldSize = 1;
    m_WorldType = 2;
    LimitNameLength();
    CheckMemory();
    ResetShellOptions();
    ShowDefaultName();
    // Agrees with the monster level 1 that ResetShellOptions has just set, which is the entry for
    // difficulty 0.
    m_Difficulty = 0;
    // Needs m_WorldType set already, since it may repaint the type markers from it.
    CheckFreeSpace();
    m_GameCreated = false;
    return true;
}

void c_NewGameMenu::PlaceDecorations()
{
    screen_measures::PlaceSideDecorations(*this);
    float s = screen_measures::Scale();
    for (const char* name : k_DifficultyMarkers)
    {
        if (c_InterfaceTouch* marker = FindButton(name))
            marker->setScale(2.0f * s);
    }
    if (c_InterfaceLabel* caption = FindLabel("menu_Custom"))
        caption->setLineSpacing(-10.0f);
}

// Gives the input field the same number that ValidateName checks on accepting.
void c_NewGameMenu::LimitNameLength()
{
    c_InterfaceTouch* field = FindButton("WriteNameBackground");
    if (field && field->m_EditBox)
        field->m_EditBox->setMaxLength(LongestName());
}

void c_NewGameMenu::CheckMemory()
{
    int memory = 0;
    // The marker is hidden only when the call succeeds: 1023 hides it, 1024 keeps it, and a device
    // that gives no answer keeps it too.
    if (JavaCalls::CallInt(JavaCalls::k_MemoryClass, "GetTotalRam", memory) && memory < k_LargeWorldMemory)
        SetElementVisible("Large_Check", false);
}

// CreateSavedGame copies these options into the world record, so without the reset the choices
// made for one custom world would carry over into the next new game.
void c_NewGameMenu::ResetShellOptions()
{
    if (!g_Hollowmere)
        return;
    g_Hollowmere->SetMountainLevel(3);
    g_Hollowmere->SetRiverLevel(3);
    g_Hollowmere->SetIslandLevel(3);
    g_Hollowmere->SetForestLevel(3);
    g_Hollowmere->SetMonsterLevel(1);
    g_Hollowmere->SetForceDino(0);
    g_Hollowmere->SetForceDesert(0);
    g_Hollowmere->SetForceSnow(0);
    g_Hollowmere->SetRandomArea(1);
    g_Hollowmere->SetHardcore(0);
}

// Counts rows and does not look at names, so a number can come up twice: with three games stored
// and the first deleted, the count of 2 gives 3 again. That does no harm to the records, which are
// told apart by id.
int c_NewGameMenu::NextGameNumber()
{
    sqlite3* db = nullptr;
    // Stays -1 when the open, the prepare or the step fails, which keeps a failure apart from a
    // count of 0; both end up as number 1.
    long long count = -1;
    if (SaveSchema::Open(&db) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "select count(name) FROM 'Games';", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        // Finalizing null does nothing, so this also covers a failed prepare. It must come before
        // the close, because SQLite refuses to close a connection that still has a statement.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    if (count < 0)
        return 1;
    // A count the file could make huge still gives a number one above it.
    return count >= INT_MAX ? INT_MAX : static_cast<int>(count) + 1;
}

void c_NewGameMenu::ShowDefaultName()
{
    c_InterfaceLabel* label = FindLabel("menu_GameNameResult");
    if (!label)
        return;
    char name[100];
    // A longer text is cut to 99 bytes, and a failed format leaves an empty name instead of an
    // unset buffer.
    if (snprintf(name, sizeof(name), "%s %i", LocalizedText("Game"), NextGameNumber()) < 0)
        name[0] = '\0';
    label->setString(name);
}

void c_NewGameMenu::CheckFreeSpace()
{
    long long free = 0;
    if (!JavaCalls::CallLong(JavaCalls::k_MemoryClass, "GetFreeDiskSpace", free))
        return;
    // The value is below 5 MiB here, so the cast to int cannot overflow.
    if (free > 0 && free < k_LowDiskSpace && g_Hollowmere)
        g_Hollowmere->SendStat("lowmemory", static_cast<int>(free), nullptr);
    if (free == 0)
        ChangeGameType(m_WorldType);
}

void c_NewGameMenu::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    // Stands outside the m_Active test, so the markers follow the hardcore option even while this
    // menu is inactive.
    if (!g_Hollowmere || !g_Hollowmere->GetHardcore())
        return;
    SetImage(FindButton("Normal_Check"), "difficulty1_off");
    SetImage(FindButton("Hard_Check"), "difficulty2_off");
    SetImage(FindButton("Challenge_Check"), "difficulty4");
}

// Turns all three markers off and then lights the chosen one. Size 1 gives "map_small_off",
// "map_medium" and "map_large_off"; a value outside 0 to 2 leaves all three off.
void c_NewGameMenu::DrawMarkers(const char* const names[3], const char* const images[3], int value)
{
    char off[100];
    for (int i = 0; i < 3; i++)
    {
        snprintf(off, sizeof(off), "%s_off", images[i]);
        SetImage(FindButton(names[i]), off);
    }
    if (value >= 0 && value <= 2)
        SetImage(FindButton(names[value]), images[value]);
}

void c_NewGameMenu::ChangeWorldSize(int size)
{
    m_WorldSize = size;
    DrawMarkers(k_SizeMarkers, k_SizeImages, size);
}

void c_NewGameMenu::ChangeGameType(int type)
{
    m_WorldType = type;
    DrawMarkers(k_TypeMarkers, k_TypeImages, type);
}

void c_NewGameMenu::ChangeGameDifficulty(int difficulty)
{
    m_Difficulty = difficulty;
    DrawMarkers(k_DifficultyMarkers, k_DifficultyImages, difficulty);
    if (!g_Hollowmere)
        return;
    // Difficulty 2 sets monster level 5; a value out of range keeps the level set before.
    if (difficulty >= 0 && difficulty <= 2)
        g_Hollowmere->SetMonsterLevel(k_DifficultyMonsters[difficulty]);
    // Ends the repaint in update, which would otherwise cover the marker just drawn.
    g_Hollowmere->SetHardcore(0);
}

bool c_NewGameMenu::ValidateName()
{
    c_InterfaceLabel* label = FindLabel("menu_GameNameResult");
    if (!label)
        return false;
    // Bytes, not characters.
    size_t length = label->getString().size();
    return length >= static_cast<size_t>(k_ShortestName) && length <= static_cast<size_t>(LongestName());
}

void c_NewGameMenu::Accept()
{
    // A second tap after a successful creation would otherwise store another game.
    if (m_GameCreated)
        return;
    if (!ValidateName())
    {
        SetExplanation(LocalizedText("code_27"), 4.0f, false);
        return;
    }
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
    // Not null here, since ValidateName returns true only after finding this label.
    c_InterfaceLabel* label = FindLabel("menu_GameNameResult");
    // On failure m_GameCreated stays false, so the player can accept again.
    if (!CreateSavedGame(label->getString().c_str(), m_WorldSize, m_WorldType, m_Difficulty))
        return;
    // The intro is also shown when there is no account record to ask.
    if (g_SceneManager && g_UserData && g_UserData->m_IntroCompleted)
        g_SceneManager->SwitchTo("game");
    else if (g_SceneManager)
        g_SceneManager->PushMenu("intro", 0, true, false, nullptr);
    m_GameCreated = true;
}
