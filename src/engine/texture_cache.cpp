/*
 * Keeps one texture for each path. The reference a texture is created with becomes the map's, and
 * removal releases it; callers get the pointer without a retain and need their own reference to
 * outlast a removal.
 */
#include "engine/texture_cache.h"

#include "engine/image.h"
#include "engine/texture2d.h"

namespace eng
{
Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path))
        return cached;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithPngFile(path))
    {
        // A failure is not remembered, so the next call reads the file again.
        texture->release();
        return nullptr;
    }
    texture->setPath(path);
    m_Textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto found = m_Textures.find(path);
    return found == m_Textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    auto found = m_Textures.find(path);
    if (found == m_Textures.end())
        return;
    found->second->release();
    m_Textures.erase(found);
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : m_Textures)
        entry.second->release();
    m_Textures.clear();
}
}
