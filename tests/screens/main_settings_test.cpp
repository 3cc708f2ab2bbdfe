/*
 * Checks the settings screen: its toggles, the scrolling rows, the word typed into the edit box
 * that asks a server for a save, and the handling of the reply. Replies are passed straight to
 * HTTPRespond, so no network is involved. A reply body is Base64 text around a four-byte length
 * and an LZ4 block, which Packed and Encoded build here. The last test compares the save file's
 * hash around each refused reply and its bytes after the accepted one, so the order in which it
 * builds and restores that file matters.
 */
#include <lz4.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/base64.h"
#include "app/localization.h"
#include "engine/edit_box.h"
#include "engine/http_client.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "records/user_data.h"
#include "save_file.h"
#include "screens/main_settings.h"
#include "screens_fixture.h"
#include "support/game_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
// A packed save image: the length, then one LZ4 block (a length of its own when asked).
std::string Packed(const std::string& raw, long long length = -1)
{
    // LZ4_compressBound gives the worst-case size, so compression cannot run out of room even for
    // data that does not shrink.
    std::vector<char> block(LZ4_compressBound(static_cast<int>(raw.size())) + 1);
    int size = LZ4_compress_default(raw.data(), block.data(), static_cast<int>(raw.size()),
                                    static_cast<int>(block.size()));
    // A negative length means the true one; any other value is written as given, so a case can
    // announce a size that does not match its block.
    uint32_t announced = static_cast<uint32_t>(length < 0 ? raw.size() : length);
    std::string image(4, '\0');
    // Lowest byte first: a length of 4096, 0x1000, becomes the bytes 00 10 00 00.
    for (int i = 0; i < 4; i++)
        image[i] = static_cast<char>(announced >> (8 * i) & 0xFF);
    return image + std::string(block.data(), static_cast<size_t>(size));
}

std::string Encoded(const std::string& bytes)
{
    return Base64::EncodeModified(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
}

class MainSettingsTest : public ScreensTest
{
protected:
    // Saving the account at the end puts a save file on disk before a test reads, hashes or
    // replaces it.
    void Start(int width, int height)
    {
        Boot(width, height);
        m_SceneManager.init();
        g_UserData->SaveUserData();
    }

    c_MainSettings* Open(const char* name = "mainsettings") { return Push<c_MainSettings>(name); }

    // The response lives on the stack, so it is valid only while HTTPRespond runs.
    void Reply(c_MainSettings* settings, int status, const std::string& body)
    {
        eng::HttpResponse response(nullptr, true, status, std::vector<char>(body.begin(), body.end()), "");
        settings->HTTPRespond(nullptr, &response);
    }

    // A row's height on the screen, in pixels down: the rows lie in a scaled window.
    static float RowY(c_MainSettings* settings)
    {
        c_InterfaceTouch* row = settings->FindButton("menusound");
        return -row->getParent()->convertToWorldSpace(row->getPosition()).y;
    }
};

TEST_F(MainSettingsTest, TogglesFollowTheAccountAndTheBoxIsMade)
{
    Start(1280, 720);
    g_UserData->m_MusicOn = false;
    c_MainSettings* settings = Open();
    ASSERT_NE(nullptr, settings);
    EXPECT_STREQ("toggle_on", settings->FindButton("menusound")->m_ResourceName);
    EXPECT_STREQ("toggle_off", settings->FindButton("menumusic")->m_ResourceName);
    // Changed after the screen opened, so this toggle can be right only if update() reads the
    // account again.
    g_UserData->m_ControlSwapped = true;
    settings->update(1.0f / 60.0f);
    EXPECT_STREQ("toggle_on", settings->FindButton("swapcontrol")->m_ResourceName);
    ASSERT_NE(nullptr, settings->m_pEditBox);
    EXPECT_EQ(15, settings->m_pEditBox->getMaxLength());
    EXPECT_FLOAT_EQ(640.0f + 300.0f, settings->m_pEditBox->getPositionX());
    EXPECT_FLOAT_EQ(360.0f - 200.0f, settings->m_pEditBox->getPositionY());
    // Outside a game the tab marks stay as the file has them.
    c_MainSettings* inGame = Open("gamesettings");
    EXPECT_TRUE(Shown(inGame, "menu_exclamation_items_tabs"));
    // From here to the end of the test g_Game exists, and update() sets the tab marks from it. A
    // single new achievement is enough to show the book mark.
    test_support::c_GameFixture game;
    g_Game->m_HasNewItem = false;
    g_Game->m_NewAchievements.set(3);
    inGame->update(1.0f / 60.0f);
    EXPECT_FALSE(Shown(inGame, "menu_exclamation_items_tabs"));
    EXPECT_TRUE(Shown(inGame, "menu_exclamation_book_tabs"));
    EXPECT_FALSE(Shown(inGame, "QuestCompletedMark_tabs"));
}

TEST_F(MainSettingsTest, TheRowsScrollUpToFiveHundredAndTwentyFivePixels)
{
    Start(1280, 720);
    c_MainSettings* settings = Open();
    float rest = RowY(settings);
    settings->InitiateScroll(60);
    EXPECT_EQ(0, settings->m_ScrollOffset) << "a downward drag at the top moves nothing";
    // Set directly, so the rows on the screen have not moved yet. The end is -525: -520 is still
    // short of it, so the next -30 is taken whole and gives -550. From there the drag of 200 leads
    // to -525 and not to -350.
    settings->m_ScrollOffset = -490;
    settings->InitiateScroll(-30);
    EXPECT_EQ(-520, settings->m_ScrollOffset);
    settings->InitiateScroll(-30);
    EXPECT_EQ(-550, settings->m_ScrollOffset) << "the move past the end is made in full";
    settings->InitiateScroll(200);
    EXPECT_EQ(-525, settings->m_ScrollOffset) << "and the next drag brings it back to the end";
    // The drags moved the rows by -30, -30 and +25. The offset of -490 set by hand moved nothing,
    // so it does not count here.
    EXPECT_FLOAT_EQ(rest - 60.0f + 25.0f, RowY(settings));
    settings->InitiateScroll(-10);
    EXPECT_EQ(-525, settings->m_ScrollOffset);
}

TEST_F(MainSettingsTest, AtScaleTwoTheDragIsHalvedButMovesScreenPixels)
{
    Start(1920, 1080);
    ASSERT_EQ(2, g_GlobalScalingInterface);
    c_MainSettings* settings = Open();
    float rest = RowY(settings);
    settings->InitiateScroll(-100);
    // -100 divided by the scale of 2 gives -50, and the row moves the same 50 in screen pixels
    // although its window is scaled.
    EXPECT_EQ(-50, settings->m_ScrollOffset);
    EXPECT_FLOAT_EQ(rest - 50.0f, RowY(settings));
}

TEST_F(MainSettingsTest, TheDownloadWordAsksForTheDatabaseNumber)
{
    Start(1280, 720);
    // The number is read from the second character after the word: "plixo12" skips the 1 and
    // yields 2. No digits give 0, reading stops at the x after -7, and a number too large ends at
    // 2147483647, the largest 32-bit int.
    struct s_Case
    {
        const char* text;
        const char* body;
    } cases[] = {{"plixo 42", "dbvalue=42"}, {"plixo", "dbvalue=0"}, {"plixo12", "dbvalue=2"},
                 {"my plixo", "dbvalue=0"}, {"plixo -7x", "dbvalue=-7"}, {"plixo 99999999999", "dbvalue=2147483647"}};
    c_MainSettings* settings = Open();
    for (const s_Case& c : cases)
    {
        // Called for each case so that the list of sent requests starts empty and exactly one is
        // counted.
        test_support::KeepRequestsLocal();
        settings->m_pEditBox->setText(c.text);
        settings->m_pEditBox->pressReturn();
        std::vector<eng::HttpSentRequest> sent = eng::HttpClient::getInstance()->sentRequests();
        ASSERT_EQ(1u, sent.size()) << c.text;
        EXPECT_NE(std::string::npos, sent[0].url.find("plixo2.php")) << c.text;
        EXPECT_EQ(c.body, std::string(sent[0].body.begin(), sent[0].body.end())) << c.text;
        EXPECT_EQ(c.text, settings->m_pEditBox->getText()) << "the box keeps its text";
    }
    // Other words ask for nothing; in a game the download is refused.
    test_support::KeepRequestsLocal();
    for (const char* other : {"vormak ", "Vormak", "plix o"})
        settings->SupportWord(other);
    // With a game running even the right word sends nothing. The empty list checked below covers
    // this word and the three before it.
    test_support::c_GameFixture game;
    c_MainSettings* inGame = Open("gamesettings");
    ASSERT_NE(nullptr, inGame);
    inGame->SupportWord("plixo 3");
    EXPECT_TRUE(eng::HttpClient::getInstance()->sentRequests().empty());
    // The player is told why.
    c_InterfaceLabel* told = inGame->FindLabel("Explanation");
    ASSERT_NE(nullptr, told);
    EXPECT_TRUE(told->isVisible());
    EXPECT_EQ(LocalizedText("SupportDownloadInGame"), told->getString());
    EXPECT_NE("SupportDownloadInGame", told->getString()) << "the key has its text";
}

TEST_F(MainSettingsTest, OnlyASoundSaveReplacesTheFile)
{
    Start(1280, 720);
    // The server's copy: an account with a man.
    g_UserData->m_Sexe = 2;
    g_UserData->SaveUserData();
    std::string good = save_file::Bytes();
    // The length of 16 makes the string include its closing zero byte, which belongs to the SQLite
    // header.
    ASSERT_EQ(0, good.compare(0, 16, std::string("SQLite format 3\0", 16)));
    std::string damaged = good;
    // Starting at 100 spares the SQLite file header, so the image still looks like a database and
    // its damage shows only in the pages behind it.
    for (size_t i = 100; i < damaged.size(); i += 7)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    // A sound database without the account table. This changes the live file, so the table has to
    // be created again before the local account can be saved.
    ASSERT_TRUE(save_file::Exec("CREATE TABLE Other (x); DROP TABLE UserData;"));
    std::string accountless = save_file::Bytes();
    // The local file: a woman.
    ASSERT_TRUE(save_file::Exec(SaveSchema::k_CreateUserData));
    // The local account holds 1 and the server's copy 2, so this one value tells which save is in
    // use.
    g_UserData->m_Sexe = 1;
    g_UserData->SaveUserData();
    std::string before = save_file::Hash();

    std::string image = Packed(good);
    // The cases go from the outside in: status, Base64, announced length, compressed block, file
    // header, integrity, account table. The cap is 64 MiB, tried with one byte more, and "longer
    // than announced" claims one byte less than its block unpacks to.
    struct s_Case
    {
        const char* what;
        int status;
        std::string body;
    } bad[] = {
        {"status 404", 404, Encoded(image)},
        {"empty body", 200, ""},
        {"not base64", 200, "***"},
        {"3 bytes", 200, Encoded("abc")},
        {"length 0", 200, Encoded(Packed(good, 0))},
        {"length over the cap", 200, Encoded(Packed(good, 64LL * 1024 * 1024 + 1))},
        {"short block", 200, Encoded(image.substr(0, image.size() / 2))},
        {"longer than announced", 200, Encoded(Packed(good, static_cast<long long>(good.size()) - 1))},
        {"not SQLite", 200, Encoded(Packed(std::string(4096, 'x')))},
        {"failing integrity", 200, Encoded(Packed(damaged))},
        {"no account table", 200, Encoded(Packed(accountless))},
    };
    c_MainSettings* settings = Open();
    for (const s_Case& c : bad)
    {
        Reply(settings, c.status, c.body);
        EXPECT_EQ(before, save_file::Hash()) << c.what;
        EXPECT_EQ(1, g_UserData->m_Sexe) << c.what;
        EXPECT_EQ(settings, m_SceneManager.GetTopScene()) << c.what;
        // A refused image must not leave its staging file next to the save.
        EXPECT_FALSE(std::filesystem::exists(m_Writable + "save.db.incoming")) << c.what;
    }
    {
        // A game that started meanwhile keeps its save.
        test_support::c_GameFixture game;
        Reply(settings, 200, Encoded(image));
        EXPECT_EQ(before, save_file::Hash());
    }

    // Loaded beforehand, so that the count of 0 below proves the woman's sheets were dropped when
    // the account became a man's.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/girl_marche.plist");
    Reply(settings, 200, Encoded(image));
    EXPECT_EQ(good, save_file::Bytes());
    EXPECT_EQ(2, g_UserData->m_Sexe);
    EXPECT_EQ(0, SheetsLoaded("girl"));
    EXPECT_EQ(6, SheetsLoaded("boy"));
    // The settings screen is gone from the scene manager after this frame.
    Frame();
    EXPECT_EQ(nullptr, m_SceneManager.Find("mainsettings"));
}
