/*
 * Packs the save database, stores it in the cloud as a metadata slot followed by chunks, then
 * polls the slots until none has a change pending. Answers drive the work: each stored slot makes
 * SlotStored send the next one, and after the last the same counters are reset and
 * SlotSynchronised walks all slots again. The receiver looks the popup up anew for each answer, so
 * an answer that comes while another menu is on top does nothing. An existing receiver also marks
 * a backup as started.
 */
#include "online/pop_up_backup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "app/network_binary_data.h"
#include "app/save_image.h"
#include "engine/clock.h"
#include "online/backup_reader.h"
#include "online/cloud_tips.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const char k_Popup[] = "popupbackup";
const char k_Games[] = "menumygames";
const char k_Cover[] = "menutransparentspinning";

// Null when the top menu is not this popup, so each caller tests the result.
c_PopUpBackup* Popup() { return dynamic_cast<c_PopUpBackup*>(CloudTips::TopMenuNamed(k_Popup)); }

template <size_t Size>
std::string BoundedText(const char (&field)[Size])
{
    // strnlen stops at the array's end, so a field filled to its last byte without a zero is still
    // read within bounds.
    return std::string(field, strnlen(field, Size));
}

// A getter's new[] text as a field value ("0" for null); the copy is freed.
std::string TakeField(char* text)
{
    std::string value = text ? text : "0";
    delete[] text;
    return value;
}
}

void SaveCloudListener::SaveSuccessful()
{
    if (c_PopUpBackup* popup = Popup())
        popup->SlotStored();
}

void SaveCloudListener::SaveUnsuccessful(const char* message)
{
    if (c_PopUpBackup* popup = Popup())
        popup->StoreFailed(message);
}

void SaveCloudListener::NoChangePending()
{
    if (c_PopUpBackup* popup = Popup())
        popup->SlotSynchronised();
}

void SaveCloudListener::ChangePending()
{
    if (c_PopUpBackup* popup = Popup())
        popup->SlotPending();
}

c_PopUpBackup::c_PopUpBackup(const char* name) : c_Menu(name) {}

c_PopUpBackup::~c_PopUpBackup()
{
    delete[] m_pPackedData;
    // Cleared before the receiver is deleted, so that the static pointer does not keep a freed
    // object.
    c_Cloud::m_pListener = nullptr;
    delete m_pCloudListener;
}

c_PopUpBackup* c_PopUpBackup::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpBackup>(name, value, flag);
}

int c_PopUpBackup::BackupSizeMb(int packedSize)
{
    const long long mebibyte = 1048576;
    long long size = packedSize > 0 ? packedSize : 0;
    // Rounds up before doubling: 1 byte gives 1 MiB and shows 2, 1572864 bytes give 2 MiB and show
    // 4, and 0 stays 0. The sum is made in long long because it could overflow an int for sizes
    // near 2 GiB.
    return static_cast<int>((size + mebibyte - 1) / mebibyte * 2);
}

bool c_PopUpBackup::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    delete[] m_pPackedData;
    m_PackedSize = 0;
    // This image only serves the size label; Backup packs the database again and StoreImage then
    // frees this one. A failed packing shows the size 0.
    m_pPackedData = SaveImage::PackDatabase(m_PackedSize);
    if (!m_pPackedData)
        m_PackedSize = 0;
    if (c_InterfaceLabel* size = FindLabel("BackupSize"))
    {
        char text[300];
        snprintf(text, sizeof(text), "%.120s: %i %.120s", CloudTips::Text("Backup size"), BackupSizeMb(m_PackedSize),
                 CloudTips::Text("Mb"));
        size->setString(text);
    }
    if (c_InterfaceTouch* cover = FindButton(k_Cover))
        cover->setVisible(false);
    return true;
}

void c_PopUpBackup::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_PopUpBackup::Backup()
{
    // The spinner covers the popup while a backup runs: nothing starts twice.
    if (m_pCloudListener)
        return;
    // Comes first, since the receiver is what turns away a second press.
    Listen();
    if (g_UserData)
    {
        // The chooser falls back on this time when the metadata slot cannot be loaded. It is saved
        // before the database is packed.
        g_UserData->m_LastBackup = static_cast<int64_t>(eng::Clock::now());
        g_UserData->SaveUserData();
    }
    int packedSize = 0;
    uint32_t checksum = 0;
    char* packed = SaveImage::PackDatabase(packedSize, &checksum);
    if (!packed)
    {
        Fail("pack");
        return;
    }
    StoreImage(packed, packedSize, checksum);
}

void c_PopUpBackup::StoreImage(char* packed, int packedSize, uint32_t checksum)
{
    // Does nothing after Backup, but StoreImage is public and can also be the first call.
    Listen();
    delete[] m_pPackedData;
    m_pPackedData = packed;
    m_PackedSize = packedSize;
    m_NbChunk = c_BackupReader::ChunkCountOf(m_PackedSize, c_BackupReader::k_ChunkSize);
    m_ChunkIndex = -1;
    // One slot more than the chunks, for the metadata: 2 chunks make 3 slots. The index -1 stands
    // for the metadata, so its answer raises it to 0, the first chunk. The counters are set before
    // the first save because its answer works on them.
    m_SlotsLeft = m_SlotCount = m_NbChunk + 1;
    int length = 0;
    char* metadata = c_BackupReader::WriteMetadata(m_PackedSize, checksum, length);
    c_Cloud::Save(c_BackupReader::k_MetadataSlot, metadata, length);
    delete[] metadata;
    SendSaveCopy();
    DisplaySpinningWheel(true);
}

void c_PopUpBackup::Listen()
{
    if (m_pCloudListener)
        return;
    m_pCloudListener = new SaveCloudListener();
    c_Cloud::m_pListener = m_pCloudListener;
}

void c_PopUpBackup::HTTPRespondNotNeeded(eng::HttpClient*, eng::HttpResponse*) {}

void c_PopUpBackup::StoreChunk(int index, int length)
{
    int offset = index * c_BackupReader::k_ChunkSize;
    // Compares by subtraction, so that no sum of offset and length can overflow. A range that runs
    // past the end of the image is not stored.
    if (!m_pPackedData || index < 0 || length <= 0 || offset > m_PackedSize - length)
        return;
    char slot[40];
    c_BackupReader::ChunkSlot(index, slot, sizeof(slot));
    c_Cloud::Save(slot, m_pPackedData + offset, length);
}

void c_PopUpBackup::SlotStored()
{
    // With 2 chunks the count starts at 3: the metadata's answer finds 3 and sends chunk 0, the
    // next finds 2 and sends chunk 1, the last finds 1 and starts the polling. At 0 nothing is
    // under way and the answer is ignored.
    int left = m_SlotsLeft;
    if (left <= 0)
        return;
    m_SlotsLeft = left - 1;
    int index = ++m_ChunkIndex;
    if (left == 1)
    {
        AskFromTheStart();
        return;
    }
    int offset = index * c_BackupReader::k_ChunkSize;
    // Two slots left means that this chunk is the last one; it takes what remains of the image,
    // which may be less than a full chunk.
    StoreChunk(index, left == 2 ? m_PackedSize - offset : c_BackupReader::k_ChunkSize);
}

void c_PopUpBackup::AskFromTheStart()
{
    m_SlotsLeft = m_SlotCount;
    m_ChunkIndex = -1;
    c_Cloud::HasChangePending(c_BackupReader::k_MetadataSlot);
}

void c_PopUpBackup::SlotSynchronised()
{
    if (m_SlotsLeft <= 0)
        return;
    // Counts as SlotStored does, but asks about slots instead of storing them: the metadata's
    // answer leads to chunk 0, and when the count reaches 0 every slot has been found synchronised
    // in one unbroken pass.
    m_SlotsLeft -= 1;
    m_ChunkIndex += 1;
    if (m_SlotsLeft > 0)
    {
        char slot[40];
        c_BackupReader::ChunkSlot(m_ChunkIndex, slot, sizeof(slot));
        c_Cloud::HasChangePending(slot);
        return;
    }
    DisplaySpinningWheel(false);
    CloudTips::Show(k_Games, "code_48", false);
    // Closes this popup and the chooser under it, where Fail closes the popup alone.
    if (g_SceneManager)
        g_SceneManager->PopMenu(2);
}

void c_PopUpBackup::SlotPending()
{
    // One pending slot restarts the pass at the metadata, even if earlier slots were already
    // synchronised. A count of 0 means that no image has been handed to StoreImage yet.
    if (m_SlotCount > 0)
        AskFromTheStart();
}

void c_PopUpBackup::StoreFailed(const char* message) { Fail(message); }

void c_PopUpBackup::Fail(const char* statistic)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat("FailedSaveCloud", statistic ? statistic : "", nullptr);
    DisplaySpinningWheel(false);
    CloudTips::Show(k_Games, "code_47", true);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}

void SendSaveCopy()
{
    if (!g_Hollowmere)
        return;
    int length = 0;
    // Packs an image of its own, so this upload does not depend on the popup's buffer or on the
    // progress of the slots.
    char* packed = SaveImage::PackDatabase(length);
    if (!packed)
        return;
    s_NetworkBinaryData upload;
    upload.m_Path = "vormak2.php";
    upload.m_Data = reinterpret_cast<const unsigned char*>(packed);
    upload.m_Size = static_cast<uint32_t>(length);
    upload.m_Fields["PlayerName"] = TakeField(c_Cloud::GetDisplayName());
    upload.m_Fields["PlayerID"] = TakeField(c_Cloud::GetPlayerID());
    upload.m_Fields["PlayerGameName"] = g_UserData ? BoundedText(g_UserData->m_UserName) : std::string();
    upload.m_Fields["PlayerEmail"] = TakeField(c_Cloud::GetPlayerEmail());
    upload.m_Fields["OS"] = "Android";
    upload.m_Fields["game"] = "99";
    upload.m_Fields["Version"] = BoundedText(g_Hollowmere->m_Version);
    // The request gets a target and a callback only when the backup popup is on top; otherwise
    // both are null together.
    c_PopUpBackup* popup = g_SceneManager ? dynamic_cast<c_PopUpBackup*>(g_SceneManager->GetTopScene()) : nullptr;
    g_Hollowmere->SendBinaryRequest(upload, popup, popup ? &c_PopUpBackup::HTTPRespondNotNeeded : nullptr);
    delete[] packed;
}
