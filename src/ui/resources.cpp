/*
 * Keeps a register of named resources and answers whether the sprite frame cache has a picture for
 * a name. Resources are stored under a hash of the name, and the name itself is compared on every
 * lookup, since hashes can clash. c_Resources owns the entries and deletes them, so pointers from
 * its methods end with it.
 */
#include "ui/resources.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "ui/owned_text.h"

c_Resources* g_Resources = nullptr;

namespace
{
const size_t k_PathLimit = 199;
}

c_Resource::c_Resource(const char* name, const char* path, unsigned int type)
    : m_Name(CopyText(name)), m_Hash(KeyOf(name)), m_Type(type), m_Path(CopyText(path))
{
    if (m_Type == 2)
        eng::AudioEngine::preload(m_Path);
}

c_Resource::~c_Resource()
{
    delete[] m_Name;
    delete[] m_Path;
}

uint32_t c_Resource::KeyOf(const char* name)
{
    return static_cast<uint32_t>(std::hash<std::string>()(name ? name : ""));
}

c_Resources::~c_Resources()
{
    for (auto& entry : m_Resources)
        delete entry.second;
    m_Resources.clear();
    // The global is cleared only if it points here, so another register stays reachable.
    if (g_Resources == this)
        g_Resources = nullptr;
}

c_Resource* c_Resources::LoadResource(const char* name, const char* path, unsigned int type)
{
    if (!name || !path)
        return nullptr;
    // For type 1 the first folder is dropped: images/hud/a.png is kept as hud/a.png. The length
    // limit applies to what is kept.
    const char* slash = type == 1 ? strchr(path, '/') : nullptr;
    const char* kept = slash ? slash + 1 : path;
    if (strlen(kept) > k_PathLimit)
    {
        eng::androidLog(eng::LOG_WARN, "resources", "path of %.60s too long, not registered", name);
        return nullptr;
    }
    // Scenes register their resources at every set-up: a known name stays.
    if (c_Resource* known = FindResourceByName(name))
        return known;
    c_Resource* resource = new c_Resource(name, kept, type);
    // An equal key goes after the entries already there.
    m_Resources.insert({resource->m_Hash, resource});
    return resource;
}

c_Resource* c_Resources::FindResourceByName(const char* name)
{
    if (!name)
        return nullptr;
    auto range = m_Resources.equal_range(c_Resource::KeyOf(name));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        // Two names may share a key.
        if (strcmp(entry->second->m_Name, name) == 0)
            return entry->second;
    }
    return nullptr;
}

bool c_Resources::IsImageExist(const char* name)
{
    if (!name)
        return false;
    // Layered character parts ("m_..." and "f_...") exist only as bottom halves.
    bool layered = (name[0] == 'f' || name[0] == 'm') && name[1] == '_';
    // For chest the tries are chest.png, chest_001.png, chest_bottom.png and chest_bottom_001.png.
    // For m_hair the first try is m_hair_bottom_001.png, and m_hair.png is never asked for.
    const char* forms[] = {layered ? "%s_bottom_001.png" : "%s.png", "%s_001.png", "%s_bottom.png",
                           "%s_bottom_001.png"};
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    char frame[500];
    for (const char* form : forms)
    {
        int written = snprintf(frame, sizeof(frame), form, name);
        // A cut-off name could match a different frame, so the search stops.
        if (written < 0 || static_cast<size_t>(written) >= sizeof(frame))
            return false;
        if (cache->getSpriteFrameByName(frame))
            return true;
    }
    return false;
}
