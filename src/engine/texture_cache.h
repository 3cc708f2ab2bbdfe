#pragma once
#include <string>
#include <unordered_map>

// Textures read from PNG files, one per path (the director's getTextureCache()).
namespace eng
{
class Texture2D;

class TextureCache
{
public:
    // The cached texture of the file, read on first use; null when the file is
    // missing or is not a readable PNG. The cache holds a reference.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

private:
    std::unordered_map<std::string, Texture2D*> m_Textures;
};
}
