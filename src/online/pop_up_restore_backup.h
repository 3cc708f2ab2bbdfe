#pragma once
#include "online/backup_reader.h"
#include "online/cloud.h"
#include "ui/menu.h"

// The restore's receiver: the metadata slot, then each chunk in turn, go to
// the restore popup while it is the top menu. It holds nothing of its own.
class LoadCloudListener final : public LoadingCloudListener
{
public:
    void LoginSuccessful() override;
    void LoginUnsuccessful() override;
    void LoadSuccessful(char* data, int length) override;
    void LoadUnsuccessful(const char* message) override;
};

// The cloud restore popup (scene "popuprestorebackup", over the chooser): on
// "RestoreBackup" it reads the metadata slot, then the chunks one by one, each
// asked for once the previous one arrived, assembles the packed image, and puts
// the file it unpacks to in place of save.db (only when every check passes),
// reloads the account and swaps the character's sheets for a changed sex.
// Whatever fails leaves save.db as it was and closes only this popup.
class c_PopUpRestoreBackup : public c_Menu
{
public:
    explicit c_PopUpRestoreBackup(const char* name);
    ~c_PopUpRestoreBackup() override;
    static c_PopUpRestoreBackup* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    virtual void RestoreBackup();
    // Allocates the image of size bytes that count chunks will fill; false
    // when it cannot be allocated.
    bool PrepareDataBuffer(int size, int count);
    // One chunk, copied to its place; the last one completes the restore.
    void SetData(const char* bytes, int length);

    // The receiver's answers.
    void Loaded(const char* bytes, int length);
    void LoadFailed(const char* message);

    LoadCloudListener* m_pCloudListener = nullptr;
    char* m_pPackedData = nullptr;
    int m_ChunksLeft = 0;
    int m_TotalSize = 0;
    int m_ChunkIndex = 0;
    int m_Version = 0;
    // The metadata's numbers and the limits every answer is held to.
    c_BackupReader m_Reader;

private:
    void ReadMetadata(const char* bytes, int length);
    void AskForChunk(int index);
    void Complete(const char* file, int length);
    // A check failed: reported, then the failure steps.
    void Refuse(SaveImage::e_Refusal refusal);
    // The restore ends without touching save.db.
    void Fail(const char* key, bool red);
};
