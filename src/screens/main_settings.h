#pragma once
#include "engine/edit_box.h"
#include "ui/menu.h"

namespace eng
{
class HttpClient;
class HttpResponse;
}

// The settings screens ("mainsettings" from the title, "gamesettings" in a
// game, whose tab bar shows the game's new marks): the sound, music, cave
// elements, control layout and weather toggles and the rows that open other
// screens, in a column that scrolls up to 525 pixels; and a small text box for
// two support words, one uploading a copy of the save database, one replacing
// it with a copy the game's server holds.
class c_MainSettings : public c_Menu
{
public:
    // Hears the support box's return.
    class MyEditBoxDelegate : public eng::EditBoxDelegate
    {
    public:
        void editBoxReturn(eng::EditBox* box) override;
    };

    // The lowest scroll offset, in screen pixels.
    static constexpr int k_LowestScroll = -525;
    // Largest download reply taken (64 MiB of text).
    static constexpr size_t k_MaxReply = 64u * 1024u * 1024u;

    explicit c_MainSettings(const char* name);
    ~c_MainSettings() override;
    static c_MainSettings* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // The toggles, the scroll and the tab marks follow every frame, also
    // while another menu covers the screen.
    void update(float dt) override;
    virtual void InitiateScroll(int drag);
    virtual void ShowExclamations();
    // The support words of the box's text.
    virtual void SupportWord(const std::string& text);
    void HTTPRespond(eng::HttpClient* client, eng::HttpResponse* response);
    void HTTPRespondNotNeeded(eng::HttpClient* client, eng::HttpResponse* response);

    // The database number of a download text: read from its seventh character
    // on as atoi would (0 for six characters or fewer), kept within int.
    static int DownloadNumber(const std::string& text);

    // 0 at the top, never above 0, lowest -525 (screen pixels).
    int m_ScrollOffset = 0;
    eng::EditBox* m_pEditBox = nullptr;
    MyEditBoxDelegate* m_pEditBoxDelegate = nullptr;

private:
    void ShowToggles();
    void MakeSupportBox();
    void ShiftRows(int pixels);
    void Upload();
    void RequestDownload(const std::string& text);
    // The reply's save, installed; false changes nothing.
    bool InstallDownload(const eng::HttpResponse& response);
};
