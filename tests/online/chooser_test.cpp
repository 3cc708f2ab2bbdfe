/*
 * Opens the backup chooser over the saved games and checks the date, the tips and the Java calls
 * that come of it. Fakes for the Java cloud class and the values in g_UserData must be in place
 * before OpenChooser, because opening the popup already asks for the last backup. Recorded calls
 * are cleared between opening and tapping, so that what is found afterwards comes from the tap.
 */
#include <string>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "cloud_popups_fixture.h"
#include "records/user_data.h"

namespace
{
std::string Text(const char* key) { return g_Localization->GetString(key); }
}

class ChooserTest : public CloudPopupsTest
{
protected:
    // Back to the saved games, from the chooser or a popup over it.
    void CloseChooser()
    {
        // The chooser lies directly on the saved games: one menu goes when it is on top, two when
        // a single popup covers it.
        g_SceneManager->PopMenu(Top("popupbackuprestore") ? 1 : 2);
        Engine().step(2);
        ASSERT_TRUE(Top("menumygames"));
    }
};

TEST_F(ChooserTest, ShowsTheDateOfTheLastBackupOrNever)
{
    // After a successful load the cloud's time counts, after a failed one the local record, and 0
    // reads as Never. So the second case shows Never despite a local backup, and the last despite
    // a cloud time. 1700000000 is 22:13:20 UTC, so a zone two hours ahead would show the 15th.
    struct s_Case
    {
        bool loaded;
        long long cloudTime;
        long long localBackup;
        const char* shown;
    } cases[] = {
        {true, 1700000000LL, 0, "2023-11-14"},
        {true, 0, 1700000000LL, nullptr},
        {false, 1700000000LL, 1700000000LL, "2023-11-14"},
        {false, 1700000000LL, 0, nullptr},
    };
    for (const s_Case& c : cases)
    {
        g_UserData->m_LastBackup = c.localBackup;
        Fake("jnicall_Load", "(Ljava/lang/String;)V", [&c](const eng::JavaArgs&) {
            if (c.loaded)
                eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadSuccessful", "([BI)V",
                                              {eng::JavaValue::Bytes({'<', 'r', '/', '>'}), eng::JavaValue::Int(4)});
            else
                eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadUnsuccessful", "(Ljava/lang/String;)V",
                                              {eng::JavaValue::String("no network")});
            return eng::JavaValue();
        });
        Fake("jnicall_GetLastBackupTime", "()J", [&c](const eng::JavaArgs&) { return eng::JavaValue::Long(c.cloudTime); });
        OpenChooser();
        std::string expected = c.shown ? c.shown : Text("Never");
        EXPECT_EQ(expected, Label("popupbackuprestore", "LastBackupResult")) << c.cloudTime << " " << c.localBackup;
        EXPECT_TRUE(LabelShown("popupbackuprestore", "LastBackupResult"));
        EXPECT_EQ(nullptr, Engine().find("menutransparentspinning")) << "the spinner goes with the answer";

        eng::JavaBridge::clearCalls();
        Tap("menuitemno");
        // Either outcome counts as acting: without an account the tap signs in, with one it opens
        // the restore popup.
        bool acted = eng::JavaBridge::wasCalled(k_Cloud, "jnicall_Signin") || Top("popuprestorebackup");
        EXPECT_EQ(c.shown != nullptr, acted) << "with Never shown, the restore does nothing";
        CloseChooser();
    }
}

TEST_F(ChooserTest, OfflineTheChooserOnlyTellsWhyNot)
{
    OpenChooser();
    EXPECT_FALSE(LabelShown("popupbackuprestore", "NoInternet"));
    CloseChooser();

    g_Hollowmere->m_IsConnectedToInternet = false;
    // With a backup on record, the refusal to restore comes from the missing connection and not
    // from a date of Never.
    g_UserData->m_LastBackup = k_Now;
    Fake("jnicall_Load", "(Ljava/lang/String;)V", [](const eng::JavaArgs&) {
        eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadUnsuccessful", "(Ljava/lang/String;)V", {eng::JavaValue::String("")});
        return eng::JavaValue();
    });
    OpenChooser();
    EXPECT_TRUE(LabelShown("popupbackuprestore", "NoInternet"));
    eng::JavaBridge::clearCalls();
    Tap("menuitemyes");
    EXPECT_EQ(Text("code_45"), Tip("popupbackuprestore"));
    EXPECT_FALSE(TipRed("popupbackuprestore"));
    Tap("menuitemno");
    EXPECT_EQ(Text("code_49"), Tip("popupbackuprestore"));
    EXPECT_TRUE(Top("popupbackuprestore"));
    EXPECT_FALSE(eng::JavaBridge::wasCalled(k_Cloud, "jnicall_Signin"));
    // Not even the account is asked about: the connection is judged first.
    EXPECT_FALSE(eng::JavaBridge::wasCalled(k_Cloud, "jnicall_IsSignedIn"));
}

TEST_F(ChooserTest, WithoutAnAccountTheFirstTapSignsInAndAsksAgain)
{
    OpenChooser();
    eng::JavaBridge::clearCalls();
    Tap("menuitemyes");
    EXPECT_TRUE(eng::JavaBridge::wasCalled(k_Cloud, "jnicall_Signin"));
    EXPECT_EQ(std::vector<std::string>{"HollowmereSaveGameMetaData"}, SlotsAskedOf("jnicall_Load"))
        << "the signed-in account's date is asked for";
    EXPECT_TRUE(Top("popupbackuprestore"));
    Tap("menuitemyes");
    EXPECT_TRUE(Top("popupbackup")) << "signed in, the backup opens over the chooser";
    EXPECT_TRUE(Open("popupbackuprestore"));

    // A sign-in that fails while the backup has not started closes the backup popup.
    Answer("CloudLoginUnsuccessful", "()V");
    Engine().step(2);
    EXPECT_TRUE(Top("popupbackuprestore"));
    // The failure is told on the saved games screen, although the chooser is the top menu again.
    EXPECT_EQ(Text("code_47"), Tip("menumygames"));
    EXPECT_TRUE(TipRed("menumygames"));
}
