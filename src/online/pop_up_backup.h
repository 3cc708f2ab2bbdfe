#pragma once
#include <cstdint>

#include "online/cloud.h"
#include "ui/menu.h"

namespace eng
{
class HttpClient;
class HttpResponse;
}

// The backup's receiver: it carries the answers of each stored slot and of the
// synchronisation poll to the backup popup, which is the top menu for the
// whole transfer. It holds nothing of its own.
class SaveCloudListener final : public CloudListener
{
public:
    void ChangePending() override;
    void NoChangePending() override;
    void LoginSuccessful() override {}
    void LoginUnsuccessful() override {}
    void SaveSuccessful() override;
    void SaveUnsuccessful(const char* message) override;
    void LoadSuccessful(char* data, int) override { delete[] data; }
    void LoadUnsuccessful(const char*) override {}
};

// The cloud backup popup (scene "popupbackup", over the chooser): shows the
// backup's size, then on "Backup" stores the packed save database as the
// metadata slot and its chunks strictly one after another, each only once the
// previous one was stored, polls until every slot is synchronised, and posts a
// copy of the database to the web server meanwhile. Closing it at any time
// drops the answers still under way.
class c_PopUpBackup : public c_Menu
{
public:
    explicit c_PopUpBackup(const char* name);
    ~c_PopUpBackup() override;
    static c_PopUpBackup* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    virtual void Backup();
    // The slots of a packed image (owned from then on), from the metadata on;
    // Backup calls it with the image of save.db.
    void StoreImage(char* packed, int packedSize, uint32_t checksum);
    void HTTPRespondNotNeeded(eng::HttpClient* client, eng::HttpResponse* response);

    // The number the size label shows: twice the packed size in whole MiB, rounded up.
    static int BackupSizeMb(int packedSize);

    // The receiver's answers.
    void SlotStored();
    void SlotSynchronised();
    void SlotPending();
    void StoreFailed(const char* message);

    char* m_pPackedData = nullptr;
    int m_PackedSize = 0;
    SaveCloudListener* m_pCloudListener = nullptr;
    int m_NbChunk = 0;
    int m_ChunkIndex = -1;
    int m_SlotsLeft = 0;
    int m_SlotCount = 0;

private:
    // Makes the receiver current (once).
    void Listen();
    void StoreChunk(int index, int length);
    void AskFromTheStart();
    // The backup ends unfinished: the popup closes, the chooser stays.
    void Fail(const char* statistic);
};

// Posts a packed copy of save.db with the account's names to the web server
// ("vormak2.php"); its reply is not read.
void SendSaveCopy();
