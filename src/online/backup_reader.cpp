/*
 * Describes a packed save image cut into chunks, checks such a description on the way back and
 * unpacks the joined image. A restore has to call ReadMetadata first, because ChunkOffset,
 * ChunkLength, CheckChunk and Unpack work from the fields it fills. The fields are set before the
 * last checks, so they count only when it returned None. WriteMetadata needs no object and uses
 * this writer's own version and chunk size.
 */
#include "online/backup_reader.h"

#include <cstdio>

#include "records/record_xml.h"

using SaveImage::e_Refusal;

const char* const c_BackupReader::k_MetadataSlot = "HollowmereSaveGameMetaData";

namespace
{
// A whole decimal number of at most max: digits only, no sign, no blank, no
// trailing text.
bool WholeDecimal(const char* text, uint64_t max, uint64_t& value)
{
    if (!text || !*text)
        return false;
    uint64_t number = 0;
    for (const char* at = text; *at; ++at)
    {
        if (*at < '0' || *at > '9')
            return false;
        number = number * 10 + static_cast<uint64_t>(*at - '0');
        // Testing after each digit keeps number at or below max, so the next multiplication by ten
        // cannot overflow 64 bits with the limits used here.
        if (number > max)
            return false;
    }
    value = number;
    return true;
}

// An attribute that is absent reads absent; a present one must be a whole decimal.
bool ReadNumber(RecordXml::Node* node, const char* name, uint64_t max, uint64_t absent, uint64_t& value, bool* present)
{
    const char* text = RecordXml::Value(node, name);
    if (present)
        *present = text != nullptr;
    if (!text)
    {
        value = absent;
        return true;
    }
    return WholeDecimal(text, max, value);
}
}

int c_BackupReader::ChunkSizeOf(int version) { return version == 1 ? k_OldChunkSize : k_ChunkSize; }

int c_BackupReader::ChunkCountOf(int totalSize, int chunkSize)
{
    if (totalSize <= 0 || chunkSize <= 0)
        return 0;
    // Rounds up without a sum that could overflow: 2,500,000 bytes make 3 chunks of 1,000,000, or
    // 2 of 2,000,000.
    return totalSize / chunkSize + (totalSize % chunkSize != 0 ? 1 : 0);
}

void c_BackupReader::ChunkSlot(int index, char* slot, size_t size) { snprintf(slot, size, "HollowmereSaveGame%i", index); }

char* c_BackupReader::WriteMetadata(int totalSize, uint32_t checksum, int& length)
{
    RecordXml::Document doc;
    RecordXml::Node* root = RecordXml::StartDocument(doc);
    RecordXml::Node* info = RecordXml::AddElement(doc, root, "SaveInfo");
    RecordXml::AddInt(doc, info, "NbChunk", ChunkCountOf(totalSize, k_ChunkSize));
    RecordXml::AddInt(doc, info, "Version", k_Version);
    RecordXml::AddInt(doc, info, "TotalSize", totalSize);
    RecordXml::AddU64(doc, info, "Checksum", checksum);
    return RecordXml::Print(doc, length);
}

e_Refusal c_BackupReader::ReadMetadata(const char* bytes, int length)
{
    if (!bytes || length < 1 || length > k_MaxMetadataLength)
        return e_Refusal::MetadataLength;
    RecordXml::c_Reader reader(bytes, length);
    RecordXml::Node* info = RecordXml::Child(reader.Root(), "SaveInfo");
    if (!info)
        return e_Refusal::MetadataXml;
    const uint64_t intMax = 0x7fffffff;
    uint64_t count = 0;
    uint64_t total = 0;
    uint64_t version = 1;
    uint64_t checksum = 0;
    // A missing NbChunk or TotalSize reads as 0 and is refused by the range checks below. A
    // missing Checksum is accepted and only leaves m_HasChecksum false.
    if (!ReadNumber(info, "NbChunk", intMax, 0, count, nullptr) || !ReadNumber(info, "TotalSize", intMax, 0, total, nullptr) ||
        !ReadNumber(info, "Version", intMax, 1, version, nullptr) ||
        !ReadNumber(info, "Checksum", 0xffffffffu, 0, checksum, &m_HasChecksum))
        return e_Refusal::MetadataNumber;
    m_NbChunk = static_cast<int>(count);
    m_TotalSize = static_cast<int>(total);
    m_Version = static_cast<int>(version);
    m_Checksum = static_cast<uint32_t>(checksum);
    if (m_TotalSize < 5 || m_TotalSize > SaveImage::MaxPackedLength())
        return e_Refusal::TotalSize;
    // The count must follow from the size, so a valid index gives an offset below m_TotalSize,
    // which fits an int.
    if (m_NbChunk < 1 || m_NbChunk != ChunkCountOf(m_TotalSize, ChunkSizeOf(m_Version)))
        return e_Refusal::ChunkCount;
    return e_Refusal::None;
}

int c_BackupReader::ChunkOffset(int index) const { return index * ChunkSizeOf(m_Version); }

int c_BackupReader::ChunkLength(int index) const
{
    if (index < 0 || index >= m_NbChunk)
        return 0;
    // For 2,500,000 bytes in version 2, chunk 2 starts at 2,000,000 and has 500,000 left, which is
    // less than a full chunk.
    int rest = m_TotalSize - ChunkOffset(index);
    int size = ChunkSizeOf(m_Version);
    return rest < size ? rest : size;
}

e_Refusal c_BackupReader::CheckChunk(int index, int length) const
{
    if (index < 0 || index >= m_NbChunk || length != ChunkLength(index))
        return e_Refusal::ChunkLength;
    return e_Refusal::None;
}

char* c_BackupReader::Unpack(const char* packed, int& rawLength, e_Refusal& refusal) const
{
    char* raw = SaveImage::Unpack(packed, m_TotalSize, rawLength, &refusal);
    // The checksum covers the unpacked bytes, not the packed ones. On a mismatch the buffer is
    // freed here, as the caller gets only null and the refusal.
    if (raw && m_HasChecksum && SaveImage::Checksum(raw, rawLength) != m_Checksum)
    {
        delete[] raw;
        refusal = e_Refusal::Checksum;
        return nullptr;
    }
    return raw;
}
