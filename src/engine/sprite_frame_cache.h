#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// Sprite frames by name, fed from XML plist sprite sheets (formats 0 to 3:
// frame rectangle, offset, rotated flag, source size; the texture file comes
// from the sheet's metadata, else the sheet's name with ".png", next to the
// sheet). Lookups are hash lookups: probing many names each frame is cheap.
// - A sheet that cannot be read is logged and skipped (false).
// - The sheet's PNG is read when it exists; otherwise its frames share a
//   texture without pixels (drawn as solid colours by the render texture).
// - A name that is registered already keeps its first frame.
// - Frames whose numbers are out of range (negative, beyond the texture, not
//   finite) are logged and left out.
namespace eng
{
class SpriteFrame;
class Texture2D;

class SpriteFrameCache
{
public:
    static SpriteFrameCache* getInstance();

    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Removes the frames that the sheet registered.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Retains the frame and gives it the name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_Frames.size(); }
    // Changes whenever a frame is added or removed: a holder of looked-up
    // frames knows when to look again.
    unsigned getGeneration() const { return m_Generation; }

private:
    SpriteFrameCache() = default;
    Texture2D* sheetTexture(const std::string& plist, const std::string& textureFile, int width, int height);

    std::unordered_map<std::string, SpriteFrame*> m_Frames;
    std::unordered_map<std::string, std::vector<std::string>> m_Sheets;
    unsigned m_Generation = 0;
};
}
