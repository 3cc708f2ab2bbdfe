/*
 * Loads a backup from the cloud slot by slot and replaces the save database with it. The metadata
 * slot comes first and gives the total size and the number of chunks; after that each accepted
 * chunk leads to the request for the next. Whether m_pPackedData is set tells Loaded which kind of
 * slot it has received. The database is replaced only after every chunk has been accepted and the
 * whole image unpacked. Success and failure both clear the receiver pointer, free the buffer and
 * close the popup.
 */
#include "online/pop_up_restore_backup.h"

#include <cstring>
#include <new>

#include "app/hollowmere.h"
#include "engine/log.h"
#include "online/cloud_tips.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

using SaveImage::e_Refusal;

namespace
{
const char k_Popup[] = "popuprestorebackup";
const char k_Cover[] = "menutransparentspinning";

c_PopUpRestoreBackup* Popup() { return dynamic_cast<c_PopUpRestoreBackup*>(CloudTips::TopMenuNamed(k_Popup)); }

// A sign-in ended while a menu waited with its spinner: the spinner goes.
void StopTopSpinner()
{
    // Takes whatever menu is on top, not just this popup, since the sign-in may end under another
    // one. A menu without the cover is left alone.
    c_Menu* top = g_SceneManager ? dynamic_cast<c_Menu*>(g_SceneManager->GetTopScene()) : nullptr;
    c_InterfaceTouch* cover = top ? top->FindButton(k_Cover) : nullptr;
    if (!cover)
        return;
    cover->setVisible(false);
    top->DisplaySpinningWheel(false);
}
}

void LoadCloudListener::LoadSuccessful(char* data, int length)
{
    if (c_PopUpRestoreBackup* popup = Popup())
        popup->Loaded(data, length);
    // The receiver owns the data and frees it even when the popup is no longer on top; the popup
    // copies a chunk's bytes before this point.
    delete[] data;
}

void LoadCloudListener::LoadUnsuccessful(const char* message)
{
    if (c_PopUpRestoreBackup* popup = Popup())
        popup->LoadFailed(message);
}

void LoadCloudListener::LoginSuccessful() { StopTopSpinner(); }

void LoadCloudListener::LoginUnsuccessful() { StopTopSpinner(); }

c_PopUpRestoreBackup::c_PopUpRestoreBackup(const char* name) : c_Menu(name) {}

c_PopUpRestoreBackup::~c_PopUpRestoreBackup()
{
    // Cleared before the delete, so that the static pointer does not keep a freed receiver.
    c_Cloud::m_pListener = nullptr;
    delete m_pCloudListener;
    delete[] m_pPackedData;
}

c_PopUpRestoreBackup* c_PopUpRestoreBackup::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpRestoreBackup>(name, value, flag);
}

bool c_PopUpRestoreBackup::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_Version = 1;
    if (c_InterfaceTouch* cover = FindButton(k_Cover))
        cover->setVisible(false);
    return true;
}

void c_PopUpRestoreBackup::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_PopUpRestoreBackup::RestoreBackup()
{
    // The spinner covers the popup while a restore runs: nothing starts twice.
    if (m_pCloudListener)
        return;
    // In place before the load, so that the answer finds it. A failed restore does not reset it,
    // so one popup runs one restore and a new try needs a new popup.
    m_pCloudListener = new LoadCloudListener();
    c_Cloud::m_pListener = m_pCloudListener;
    c_Cloud::Load(c_BackupReader::k_MetadataSlot);
    DisplaySpinningWheel(true);
}

bool c_PopUpRestoreBackup::PrepareDataBuffer(int size, int count)
{
    delete[] m_pPackedData;
    // The size comes from the metadata, so a failed allocation must return null here instead of
    // throwing; ReadMetadata turns it into a refusal. A size of 0 or less takes the same way.
    m_pPackedData = size > 0 ? new (std::nothrow) char[size] : nullptr;
    if (!m_pPackedData)
        return false;
    m_ChunksLeft = count;
    m_TotalSize = size;
    m_ChunkIndex = 0;
    return true;
}

void c_PopUpRestoreBackup::Loaded(const char* bytes, int length)
{
    // An empty slot: nothing was backed up there.
    if (length <= 0)
    {
        Fail("code_52", false);
        return;
    }
    // No buffer yet means that this is the answer to the metadata request; ReadMetadata creates
    // the buffer, and later answers are taken as chunks.
    if (!m_pPackedData)
    {
        ReadMetadata(bytes, length);
        return;
    }
    SetData(bytes, length);
    // SetData may have completed or refused the restore. Both free the buffer and set it to null,
    // so this test keeps a finished restore from asking for another chunk.
    if (m_pPackedData && m_ChunksLeft > 0)
        AskForChunk(m_ChunkIndex);
}

void c_PopUpRestoreBackup::ReadMetadata(const char* bytes, int length)
{
    e_Refusal refusal = m_Reader.ReadMetadata(bytes, length);
    if (refusal != e_Refusal::None)
    {
        Refuse(refusal);
        return;
    }
    m_Version = m_Reader.m_Version;
    if (!PrepareDataBuffer(m_Reader.m_TotalSize, m_Reader.m_NbChunk))
    {
        Refuse(e_Refusal::NoMemory);
        return;
    }
    AskForChunk(0);
}

void c_PopUpRestoreBackup::AskForChunk(int index)
{
    char slot[40];
    c_BackupReader::ChunkSlot(index, slot, sizeof(slot));
    c_Cloud::Load(slot);
}

void c_PopUpRestoreBackup::SetData(const char* bytes, int length)
{
    if (!m_pPackedData)
        return;
    // Checked before the copy, so that a refused length does not reach memcpy.
    e_Refusal refusal = m_Reader.CheckChunk(m_ChunkIndex, length);
    if (refusal != e_Refusal::None)
    {
        Refuse(refusal);
        return;
    }
    memcpy(m_pPackedData + m_Reader.ChunkOffset(m_ChunkIndex), bytes, static_cast<size_t>(length));
    // With 3 chunks the counters start at 3 left and index 0. The first chunk makes them 2 and 1,
    // and Loaded then asks for chunk 1; the third leaves 0, and the image is unpacked below.
    m_ChunksLeft -= 1;
    m_ChunkIndex += 1;
    if (m_ChunksLeft > 0)
        return;
    int fileLength = 0;
    char* file = m_Reader.Unpack(m_pPackedData, fileLength, refusal);
    if (!file)
    {
        Refuse(refusal);
        return;
    }
    // The unpacked file is a buffer apart from the packed one, which Complete frees, so it is
    // deleted here whether the replacement succeeds or not.
    Complete(file, fileLength);
    delete[] file;
}

void c_PopUpRestoreBackup::Complete(const char* file, int length)
{
    e_Refusal refusal = e_Refusal::None;
    // A failed replacement goes through Refuse, which also frees the packed buffer and closes the
    // popup, so nothing below may run after it.
    if (!SaveImage::ReplaceDatabase(file, length, &refusal))
    {
        Refuse(refusal);
        return;
    }
    // Done: nothing more is asked, and nothing late may start anew.
    c_Cloud::m_pListener = nullptr;
    CloudTips::Show("menumygames", "code_51", false);
    DisplaySpinningWheel(false);
    SaveImage::ReloadAccount();
    delete[] m_pPackedData;
    m_pPackedData = nullptr;
    // Both this popup and the chooser close, which is why the tip above names the saved games
    // menu; after Fail the chooser stays and gets the tip.
    if (g_SceneManager)
        g_SceneManager->PopMenu(2);
}

void c_PopUpRestoreBackup::LoadFailed(const char* message)
{
    if (g_Hollowmere)
    {
        // The statistic carries the message when there is one, and the number 0 for a null or
        // empty message.
        if (message && *message)
            g_Hollowmere->SendStat("FailedLoadCloud", message, nullptr);
        else
            g_Hollowmere->SendStat("FailedLoadCloud", 0, nullptr);
    }
    Fail("code_50", true);
}

void c_PopUpRestoreBackup::Refuse(e_Refusal refusal)
{
    // The statistic gets the refusal as a number, the log gets its name; the player sees the same
    // tip as for a failed load.
    if (g_Hollowmere)
        g_Hollowmere->SendStat("WrongCloudBackup", static_cast<int>(refusal), nullptr);
    eng::androidLog(eng::LOG_WARN, "cloud", "cloud restore refused: %s", SaveImage::RefusalName(refusal));
    Fail("code_50", true);
}

void c_PopUpRestoreBackup::Fail(const char* key, bool red)
{
    // Comes first, so that a late answer is no longer delivered. With the buffer gone, Loaded
    // would take such an answer for metadata and begin the restore again.
    c_Cloud::m_pListener = nullptr;
    DisplaySpinningWheel(false);
    CloudTips::Show("popupbackuprestore", key, red);
    delete[] m_pPackedData;
    m_pPackedData = nullptr;
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
