#pragma once
#include <cstddef>
#include <cstdint>

#include "app/save_image.h"

// The backup layout in the cloud store, for the backup that writes it and the
// restore that reads it back. The packed save image is cut into chunk slots
// "HollowmereSaveGame0", "HollowmereSaveGame1", ... of one chunk size each (the
// last holds the rest), described by the metadata slot
// "HollowmereSaveGameMetaData": root > SaveInfo with the decimal attributes
// NbChunk, Version, TotalSize (the image's length) and Checksum (CRC-32 of the
// file; older backups have none, and unknown attributes are ignored). Version 1,
// or none, means chunks of 2,000,000 bytes; any other version 1,000,000.
//
// A backup read back is outside input: every number is checked before anything
// is allocated from it, every chunk must fill its place exactly, and the
// assembled image must unpack to its announced length (and checksum).
class c_BackupReader
{
public:
    static const char* const k_MetadataSlot;
    static constexpr int k_MaxMetadataLength = 4096;
    // What this writer makes.
    static constexpr int k_Version = 2;
    static constexpr int k_ChunkSize = 1000000;
    static constexpr int k_OldChunkSize = 2000000;

    static int ChunkSizeOf(int version);
    // The chunks an image of totalSize bytes fills, the last one partly.
    static int ChunkCountOf(int totalSize, int chunkSize);
    // "HollowmereSaveGame%i" of the chunk.
    static void ChunkSlot(int index, char* slot, size_t size);
    // The metadata document of an image of this writer's version; new[] text.
    static char* WriteMetadata(int totalSize, uint32_t checksum, int& length);

    // Reads a metadata slot's bytes into the fields; None when a restore can go on.
    SaveImage::e_Refusal ReadMetadata(const char* bytes, int length);
    // The place of a chunk in the image, and the length it must have.
    int ChunkOffset(int index) const;
    int ChunkLength(int index) const;
    SaveImage::e_Refusal CheckChunk(int index, int length) const;
    // The file of the assembled image (m_TotalSize bytes) as new[] bytes, or
    // null with the refusal.
    char* Unpack(const char* packed, int& rawLength, SaveImage::e_Refusal& refusal) const;

    int m_NbChunk = 0;
    int m_TotalSize = 0;
    int m_Version = 1;
    bool m_HasChecksum = false;
    uint32_t m_Checksum = 0;
};
