#pragma once
#include <cstdint>
#include <map>

// The resource registry: short names ("sound_menu_click") mapped to the files
// that the scene files give them. Sounds (type 2) are preloaded when they are
// registered; images and atlases are type 1. Lookups compare a 32-bit key of
// the name, then the name itself.
class c_Resource
{
public:
    // Copies both texts; a sound is handed to the audio engine's preload.
    c_Resource(const char* name, const char* path, unsigned int type);
    ~c_Resource();
    c_Resource(const c_Resource&) = delete;
    c_Resource& operator=(const c_Resource&) = delete;

    // The low 32 bits of the standard string hash of the name.
    static uint32_t KeyOf(const char* name);

    char* m_Name = nullptr;
    uint32_t m_Hash = 0;
    uint32_t m_Type = 0;
    char* m_Path = nullptr;
};

class c_Resources
{
public:
    c_Resources() = default;
    ~c_Resources();
    c_Resources(const c_Resources&) = delete;
    c_Resources& operator=(const c_Resources&) = delete;

    // Registers a name once: a name already known returns its first record.
    // Type 1 keeps the path after its first '/'. Null for a path of more than
    // 199 characters (after the cut) or a missing name.
    c_Resource* LoadResource(const char* name, const char* path, unsigned int type);
    c_Resource* FindResourceByName(const char* name);
    // Whether the sprite-frame cache holds the image in one of the sheets'
    // naming forms ("%s.png", "%s_001.png", "%s_bottom.png", "%s_bottom_001.png").
    bool IsImageExist(const char* name);

    std::multimap<uint32_t, c_Resource*> m_Resources;
};

extern c_Resources* g_Resources;
