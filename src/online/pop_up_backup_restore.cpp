/*
 * Shows when the last backup was made and leads to the backup and restore popups. On opening, the
 * metadata slot is loaded as a probe: if it arrives, the cloud's backup time is shown, otherwise
 * the time kept in the user data. Both choices pass through OpenSignedIn, which checks the
 * connection first and the account second. A successful sign-in only loads the slot again to
 * refresh the date, so the player has to choose once more to open a popup.
 */
#include "online/pop_up_backup_restore.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/hollowmere.h"
#include "online/backup_reader.h"
#include "online/cloud_tips.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const char k_Chooser[] = "popupbackuprestore";
const char k_Result[] = "LastBackupResult";

c_PopUpBackupRestore* Chooser() { return dynamic_cast<c_PopUpBackupRestore*>(CloudTips::TopMenuNamed(k_Chooser)); }

bool Online() { return g_Hollowmere && g_Hollowmere->m_IsConnectedToInternet; }

void SetShown(c_Interface& screen, const char* name, bool shown)
{
    // The name may belong to a button, a label or both; whichever is absent is skipped.
    if (c_InterfaceTouch* button = screen.FindButton(name))
        button->setVisible(shown);
    if (c_InterfaceLabel* label = screen.FindLabel(name))
        label->setVisible(shown);
}
}

void BRCloudListener::LoadSuccessful(char* data, int)
{
    // Only the slot's presence matters: the cloud account keeps the date.
    delete[] data;
    if (c_PopUpBackupRestore* chooser = Chooser())
        chooser->ShowLastBackup(c_Cloud::GetLastBackupTime());
}

void BRCloudListener::LoadUnsuccessful(const char*)
{
    // Without user data the time is 0, which is shown as the text of "Never".
    if (c_PopUpBackupRestore* chooser = Chooser())
        chooser->ShowLastBackup(g_UserData ? g_UserData->m_LastBackup : 0);
}

void BRCloudListener::LoginSuccessful() { c_Cloud::Load(c_BackupReader::k_MetadataSlot); }

void BRCloudListener::LoginUnsuccessful()
{
    if (!CloudTips::TopMenuNamed("popupbackup"))
        return;
    CloudTips::Show("menumygames", "code_47", true);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}

c_PopUpBackupRestore::c_PopUpBackupRestore(const char* name) : c_Menu(name) {}

c_PopUpBackupRestore::~c_PopUpBackupRestore()
{
    // The static pointer is cleared first, so that it does not outlast the receiver.
    c_Cloud::m_pListener = nullptr;
    delete m_pCloudListener;
}

c_PopUpBackupRestore* c_PopUpBackupRestore::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpBackupRestore>(name, value, flag);
}

bool c_PopUpBackupRestore::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    if (Online())
        SetShown(*this, "NoInternet", false);
    // Answers are posted: this one arrives once the receiver below is in place.
    c_Cloud::Load(c_BackupReader::k_MetadataSlot);
    for (const char* name : {"menu_yes", "menu_no"})
    {
        if (c_InterfaceLabel* label = FindLabel(name))
            label->setLineSpacing(-15.0f);
    }
    SetShown(*this, "menutransparentspinning", true);
    // The result stays hidden under the spinner until ShowLastBackup has a text for it.
    SetShown(*this, k_Result, false);
    DisplaySpinningWheel(true);
    delete m_pCloudListener;
    m_pCloudListener = new BRCloudListener();
    c_Cloud::m_pListener = m_pCloudListener;
    return true;
}

void c_PopUpBackupRestore::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_PopUpBackupRestore::TryToBackup() { OpenSignedIn("code_45", "popupbackup"); }

void c_PopUpBackupRestore::TryRestoreBackup()
{
    c_InterfaceLabel* result = FindLabel(k_Result);
    // The label itself is the record of whether a backup exists: LastBackupText writes this same
    // text for a time below 1, so both places must use the same key. With a date, or before the
    // answer has come, the restore may go on.
    if (result && result->getString() == CloudTips::Text("Never"))
        return;
    OpenSignedIn("code_49", "popuprestorebackup");
}

void c_PopUpBackupRestore::OpenSignedIn(const char* offlineKey, const char* popup)
{
    if (!Online())
    {
        SetExplanation(CloudTips::Text(offlineKey), 4.0f, false);
        return;
    }
    // The sign-in ends elsewhere, through the receiver, so this call returns without opening the
    // popup.
    if (!c_Cloud::IsSignedIn())
    {
        c_Cloud::Signin();
        return;
    }
    if (g_SceneManager)
        g_SceneManager->PushMenu(popup, 0, true, true, nullptr);
}

void c_PopUpBackupRestore::ShowLastBackup(long long time)
{
    // Stopped before the label is looked up, so the spinner goes even in a scene without that
    // label.
    DisplaySpinningWheel(false);
    c_InterfaceLabel* result = FindLabel(k_Result);
    if (!result)
        return;
    char text[100];
    LastBackupText(time, text, sizeof(text));
    result->setString(text);
    result->setVisible(true);
}

void c_PopUpBackupRestore::LastBackupText(long long time, char* text, size_t size)
{
    time_t seconds = static_cast<time_t>(time);
    struct tm local;
    // localtime_r fills the caller's own struct and returns null when the time cannot be
    // converted, for example when its year does not fit; that case also reads "Never".
    if (time < 1 || !localtime_r(&seconds, &local))
    {
        snprintf(text, size, "%s", CloudTips::Text("Never"));
        return;
    }
    // tm_year counts from 1900 and tm_mon from 0: the fields 124, 0 and 5 give 2024-01-05.
    snprintf(text, size, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
