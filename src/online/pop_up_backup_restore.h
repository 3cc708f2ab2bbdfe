#pragma once
#include <cstddef>

#include "online/cloud.h"
#include "ui/menu.h"

// The chooser's receiver: the metadata slot's answer shows the date of the
// last backup, a sign-in asks for it again, and a failed sign-in closes a
// backup popup that has not started. It holds nothing of its own.
class BRCloudListener final : public LoadingCloudListener
{
public:
    void LoginSuccessful() override;
    void LoginUnsuccessful() override;
    void LoadSuccessful(char* data, int length) override;
    void LoadUnsuccessful(const char* message) override;
};

// The backup and restore chooser (scene "popupbackuprestore", over the saved
// games): shows when the last backup was made, offers the backup and the
// restore while the device is online, and starts the cloud sign-in when no
// account is signed in.
class c_PopUpBackupRestore : public c_Menu
{
public:
    explicit c_PopUpBackupRestore(const char* name);
    ~c_PopUpBackupRestore() override;
    static c_PopUpBackupRestore* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    virtual void TryToBackup();
    virtual void TryRestoreBackup();

    // "LastBackupResult" shows the date of the time (seconds since 1970), or
    // the text of "Never" for a time below 1.
    void ShowLastBackup(long long time);
    // The date in the device's time zone as "%d-%02d-%02d", or the text of "Never".
    static void LastBackupText(long long time, char* text, size_t size);

    BRCloudListener* m_pCloudListener = nullptr;

private:
    // Offline: the tip of the key. Not signed in: the sign-in. Else the popup
    // opens over the chooser.
    void OpenSignedIn(const char* offlineKey, const char* popup);
};
