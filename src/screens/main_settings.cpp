/*
 * Shows the account's switches as toggle pictures, scrolls the rows by hand and acts on words
 * typed into a small text box. The box reports to MyEditBoxDelegate, which finds the screen
 * through the box's parent and calls SupportWord; that leads to Upload or RequestDownload. A
 * download's reply comes back later in HTTPRespond, which installs it through InstallDownload,
 * reloads the account and closes the screen. Because of that delay, whether a game is running is
 * checked both when asking and when the reply arrives.
 */
#include "screens/main_settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/base64.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/save_image.h"
#include "app/save_schema.h"
#include "engine/http_client.h"
#include "engine/scale9_sprite.h"
#include "game/game.h"
#include "online/pop_up_backup.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/tab_marks.h"

namespace
{
const char* const k_UploadWord = "vormak";
const char* const k_DownloadWord = "plixo";
// The download's number starts at the seventh character ("plixo 42").
const size_t k_NumberStart = 6;
// The box's input settings: sensitive (no suggestions), one line, "done".
const int k_InputSensitive = 1;
const int k_InputSingleLine = 6;
const int k_ReturnDone = 1;
// After "plixo " nine characters remain for the number, so the largest that can be typed is
// 999999999, which still fits an int.
const int k_BoxLength = 15;

// Every element of the rows that scroll (the optional ones where the file has them).
const char* const k_RowElements[] = {
    "menu_language",  "menu_language_text",       "menusound",       "menu_sound_text",
    "menumusic",      "menu_sound_music",         "menucaveinfo",    "menucaveinfoquestionmark",
    "menu_cave_info_text", "swapcontrol",         "Swap_control_text", "menuweather",
    "menuweatherquestionmark", "Weather_text",    "menucredit",      "menu_credit",
    "menuprivacy",    "menu_privacy",             "menureleasenote", "menu_releasnotestext",
    "menu_character", "menu_character_text",      "menuchangemovement", "menu_changemovement",
    "menuresetlocation", "reset_location"};

const char* Toggle(bool on) { return on ? "toggle_on" : "toggle_off"; }
}

// Relies on the box being a direct child of the screen, as MakeSupportBox adds it. Under another
// parent the cast gives null and the text is ignored.
void c_MainSettings::MyEditBoxDelegate::editBoxReturn(eng::EditBox* box)
{
    c_MainSettings* screen = box ? dynamic_cast<c_MainSettings*>(box->getParent()) : nullptr;
    if (screen)
        screen->SupportWord(box->getText());
}

c_MainSettings::c_MainSettings(const char* name) : c_Menu(name) {}

c_MainSettings::~c_MainSettings()
{
    // The box is a child and may still exist while this destructor runs, so it must let go of the
    // delegate before the delegate is deleted. Both pointers are null if no box was made, and
    // deleting null does nothing.
    if (m_pEditBox)
        m_pEditBox->setDelegate(nullptr);
    delete m_pEditBoxDelegate;
}

c_MainSettings* c_MainSettings::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MainSettings>(name, value, flag);
}

bool c_MainSettings::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    ShowToggles();
    m_ScrollOffset = 0;
    MakeSupportBox();
    return true;
}

void c_MainSettings::ShowToggles()
{
    // Without an account the toggles keep the pictures they have.
    if (!g_UserData)
        return;
    const struct
    {
        const char* button;
        bool on;
    } toggles[] = {{"menusound", g_UserData->m_SoundOn},
                   {"menumusic", g_UserData->m_MusicOn},
                   {"menucaveinfo", g_UserData->m_ShowCaveElements},
                   {"swapcontrol", g_UserData->m_ControlSwapped},
                   {"menuweather", g_UserData->m_HasWeather}};
    for (const auto& toggle : toggles)
    {
        c_InterfaceTouch* button = FindButton(toggle.button);
        // Set only on a change: the picture's animation would restart every frame.
        const char* image = Toggle(toggle.on);
        // A button with no resource name yet counts as changed and gets its picture.
        if (button && !(button->m_ResourceName && strcmp(button->m_ResourceName, image) == 0))
            button->SetImage(image, false, false);
    }
}

void c_MainSettings::MakeSupportBox()
{
    float s = screen_measures::Scale();
    eng::EditBox* box = eng::EditBox::create(eng::Size(30.0f * s, 30.0f * s), eng::Scale9Sprite::create());
    if (!box)
        return;
    box->setPosition(eng::Vec2(screen_measures::HalfWidth() + 300.0f * s, screen_measures::HalfHeight() - 200.0f * s));
    box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    box->setFontColor(eng::Color4B(255, 0, 0, 0));
    box->setMaxLength(k_BoxLength);
    box->setPlaceHolder(LocalizedText("code_27"));
    box->setInputMode(k_InputSingleLine);
    box->setInputFlag(k_InputSensitive);
    box->setReturnType(k_ReturnDone);
    // Created after the box is known to exist, so a failed creation leaves both members null, the
    // state the destructor expects. The screen owns the delegate and deletes it itself.
    m_pEditBoxDelegate = new MyEditBoxDelegate();
    box->setDelegate(m_pEditBoxDelegate);
    m_pEditBox = box;
    addChild(box);
}

void c_MainSettings::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    ShowToggles();
    int drag = screen_measures::DragY();
    if (drag != 0)
        InitiateScroll(drag);
    ShowExclamations();
}

void c_MainSettings::ShiftRows(int pixels)
{
    // The rows lie in their window, which the interface scale enlarges: a move
    // of so many screen pixels is that many over the scale in the window.
    float units = static_cast<float>(pixels) / screen_measures::Scale();
    for (const char* name : k_RowElements)
        screen_measures::ShiftDownUnits(FindElement(name), units);
}

void c_MainSettings::InitiateScroll(int drag)
{
    int at = m_ScrollOffset;
    // The divisor is at least 1, so a scale below 1 cannot cause a division by zero. The division
    // is whole: a drag of 1 at scale 2 gives a step of 0 and moves nothing.
    int step = drag / std::max(1, static_cast<int>(screen_measures::Scale()));
    // Stops the list at the top: at -10 a step of 20 would reach 10, so the move becomes 10 and
    // the offset ends at 0.
    int up = at + step > 0 ? -at : step;
    // Below the end the drag is ignored and the distance back to the end is used. From -520 a step
    // of -20 leads to -540; the next drag, in either direction, moves by 15 to -525.
    int back = at < k_LowestScroll ? k_LowestScroll - at : up;
    if (at < 0 && back > 0)
    {
        ShiftRows(back);
        m_ScrollOffset += back;
    }
    else if (back < 0 && at >= k_LowestScroll + 1)
    {
        // Made in full even past the end; the next drag brings it back to the end.
        ShiftRows(up);
        m_ScrollOffset += up;
    }
}

void c_MainSettings::ShowExclamations() { tab_marks::Show(*this); }

int c_MainSettings::DownloadNumber(const std::string& text)
{
    // Exactly six characters leave nothing to read, so the number starts to count from the seventh
    // on: "plixo 42" is read from "42" and gives 42.
    if (text.size() <= k_NumberStart)
        return 0;
    errno = 0;
    long number = strtol(text.c_str() + k_NumberStart, nullptr, 10);
    // Where long is wider than int, larger values must be cut before the cast, which could
    // otherwise turn them into an unrelated number. Text without leading digits gives 0 from
    // strtol.
    if (number > INT_MAX)
        return INT_MAX;
    return number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

// The upload word must be the whole text, while the download word may stand anywhere in it, since
// a number follows it. The upload word does not contain the other, so one text never starts both.
void c_MainSettings::SupportWord(const std::string& text)
{
    if (text == k_UploadWord)
        Upload();
    if (text.find(k_DownloadWord) != std::string::npos)
        RequestDownload(text);
}

void c_MainSettings::Upload()
{
    sqlite3* db = nullptr;
    // VACUUM rebuilds the database file without its free pages, and the connection is closed
    // before the copy is sent. If opening or VACUUM fails, the copy is sent all the same.
    if (SaveSchema::Open(&db) == SQLITE_OK)
        sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SendSaveCopy();
}

void c_MainSettings::RequestDownload(const std::string& text)
{
    // A download in a game would replace the save under the running game: the
    // player is told to leave it first.
    if (g_Game)
    {
        SetExplanation(LocalizedText("SupportDownloadInGame"), 4.0f, false);
        return;
    }
    if (!g_Hollowmere)
        return;
    s_NetworkBinaryData request;
    request.m_Path = "plixo2.php";
    // Sixteen characters hold any 32-bit int: at most eleven with the sign, and the ending zero.
    char number[16];
    snprintf(number, sizeof(number), "%i", DownloadNumber(text));
    request.m_Fields["dbvalue"] = number;
    g_Hollowmere->SendBinaryRequest(request, this, &c_MainSettings::HTTPRespond);
}

// Runs from the cheapest test to the one step that touches the save: reply code and size,
// decoding, the packed size, unpacking, then ReplaceDatabase. A failure at any stage before that
// last one leaves the save as it was.
bool c_MainSettings::InstallDownload(const eng::HttpResponse& response)
{
    const std::vector<char>* body = response.getResponseData();
    if (response.getResponseCode() != 200 || !body || body->empty() || body->size() > k_MaxReply)
        return false;
    std::vector<unsigned char> packed;
    // The size is compared before it is cast to int for Unpack, so the cast cannot cut it.
    if (!Base64::DecodeModified(std::string(body->begin(), body->end()), packed) ||
        packed.size() > static_cast<size_t>(SaveImage::MaxPackedLength()))
        return false;
    int length = 0;
    char* database = SaveImage::Unpack(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()),
                                       length);
    // ReplaceDatabase is reached only when unpacking gave a buffer. That buffer belongs to this
    // method and is released on success and on failure alike.
    bool replaced = database && SaveImage::ReplaceDatabase(database, length);
    delete[] database;
    return replaced;
}

void c_MainSettings::HTTPRespond(eng::HttpClient*, eng::HttpResponse* response)
{
    // A game started meanwhile keeps its save.
    if (!response || g_Game || !InstallDownload(*response))
        return;
    // The account afresh, and the character's sheets for its sex.
    SaveImage::ReloadAccount();
    // The reply can arrive when another menu lies on top; popping then would close that menu
    // instead of this one.
    if (g_SceneManager && g_SceneManager->GetTopScene() == this)
        g_SceneManager->PopMenu(1);
}

void c_MainSettings::HTTPRespondNotNeeded(eng::HttpClient*, eng::HttpResponse*) {}
