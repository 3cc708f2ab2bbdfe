/*
 * Turns plist sheets into named frames. Each entry is first read into a plain spec and checked, so
 * the extent of the accepted frames is known before the texture is obtained; only then are frames
 * made and registered. m_Frames holds one reference for each name, so a frame with aliases is
 * retained several times. m_Sheets lists the names a sheet really added, and its key alone marks
 * the sheet as loaded.
 */
#include "engine/sprite_frame_cache.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/plist_reader.h"
#include "engine/sprite_frame.h"
#include "engine/texture2d.h"
#include "engine/texture_cache.h"

namespace eng
{
namespace
{
// What one plist entry says, kept apart from SpriteFrame because the texture can be sized only
// after the entries have been read.
struct s_FrameSpec
{
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

bool ReadFormat0(const PlistValue& dict, s_FrameSpec& spec)
{
    double x, y, w, h, ox = 0, oy = 0, ow = 0, oh = 0;
    if (!dict.getNumber("x", x) || !dict.getNumber("y", y) || !dict.getNumber("width", w) ||
        !dict.getNumber("height", h))
        return false;
    // Optional, so the results are ignored. An original size left at zero is replaced by the
    // rectangle's size in addSpriteFramesWithFile.
    dict.getNumber("offsetX", ox);
    dict.getNumber("offsetY", oy);
    dict.getNumber("originalWidth", ow);
    dict.getNumber("originalHeight", oh);
    spec.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    spec.offset = Vec2(static_cast<float>(ox), static_cast<float>(oy));
    // A negative original size counts by its magnitude: -64 becomes 64.
    spec.originalSize = Size(static_cast<float>(std::abs(ow)), static_cast<float>(std::abs(oh)));
    return true;
}

// Formats 1 and 2, and format 3, hold the same four facts under other keys.
struct s_FrameKeys
{
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* source;
};
const s_FrameKeys k_Format2Keys = {"frame", "offset", "rotated", "sourceSize"};
const s_FrameKeys k_Format3Keys = {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

bool ReadKeyed(const PlistValue& dict, const s_FrameKeys& keys, s_FrameSpec& spec)
{
    // Only the rectangle is required; an entry without the other keys is still accepted.
    if (!dict.getRect(keys.rect, spec.rect))
        return false;
    dict.getPoint(keys.offset, spec.offset);
    dict.getBoolean(keys.rotated, spec.rotated);
    dict.getSize(keys.source, spec.originalSize);
    if (const PlistValue* aliases = dict.get("aliases"))
        for (const PlistValue& alias : aliases->items())
            if (alias.getType() == PlistValue::Type::STRING)
                spec.aliases.push_back(alias.text());
    return true;
}

// The region a frame covers in its texture (turned for rotated frames).
Rect RegionOf(const s_FrameSpec& spec)
{
    if (!spec.rotated)
        return spec.rect;
    // The stored size is that of the upright picture: a rotated 30 by 50 frame at (10, 20) covers
    // 50 by 30 in the texture, up to (60, 50).
    return Rect(spec.rect.origin.x, spec.rect.origin.y, spec.rect.size.height, spec.rect.size.width);
}

// Every test is written as a comparison that must hold, so a NaN fails it. An original size below
// zero passes, because the caller then puts the rectangle's size in its place.
bool SaneFrame(const s_FrameSpec& spec)
{
    const Rect& r = spec.rect;
    float limit = static_cast<float>(Image::MAX_SIDE);
    return r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0 && r.getMaxX() <= limit &&
           r.getMaxY() <= limit && spec.originalSize.width <= limit &&
           spec.originalSize.height <= limit && std::abs(spec.offset.x) <= limit && std::abs(spec.offset.y) <= limit;
}

std::string TextureFileOf(const std::string& plist, const PlistValue* metadata)
{
    std::string name;
    if (metadata && !metadata->getString("textureFileName", name))
        metadata->getString("realTextureFileName", name);
    if (name.empty())
    {
        // Swaps the extension and keeps the folder: ui/menu.plist gives ui/menu.png.
        size_t dot = plist.rfind('.');
        std::string stem = dot == std::string::npos ? plist : plist.substr(0, dot);
        return stem + ".png";
    }
    if (!FileUtils::isSafeRelativePath(name))
    {
        eng::log("sprite sheet %s: texture name '%s' refused", plist.c_str(), name.c_str());
        // The empty name makes sheetTexture go straight to a texture without pixels, so the
        // sheet's frames are still registered.
        return std::string();
    }
    return FileUtils::folderOf(plist) + name;
}
}

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Made on the first call and not deleted, so the frames it holds are not released at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

Texture2D* SpriteFrameCache::sheetTexture(const std::string& plist, const std::string& textureFile, int width,
                                          int height)
{
    // The file is looked for first so that a sheet without a picture does not log a read error. A
    // file that exists but is no readable PNG also ends in the size-only texture below.
    if (!textureFile.empty() && FileUtils::getInstance()->isFileExist(textureFile))
        if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile))
            return texture;
    // No picture: the frames share a size-only texture (autoreleased; frames retain it).
    Texture2D* texture = new Texture2D();
    // A rotated frame can reach past MAX_SIDE although its upright rectangle passed SaneFrame.
    // Without the clamp initWithoutPixels would refuse the size and leave the texture 0 by 0.
    texture->initWithoutPixels(std::min(width, Image::MAX_SIDE), std::min(height, Image::MAX_SIDE));
    texture->setPath(textureFile.empty() ? plist : textureFile);
    texture->autorelease();
    return texture;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // A sheet is read once; a sheet that failed is not recorded, so the next call tries it again.
    if (isSpriteFramesWithFileLoaded(plist))
        return true;
    std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    PlistValue root;
    if (text.empty() || !PlistValue::parse(text, root) || root.getType() != PlistValue::Type::DICT)
    {
        eng::log("sprite sheet %s: missing or unreadable, skipped", plist.c_str());
        return false;
    }
    const PlistValue* metadata = root.get("metadata");
    // Stays 0 without metadata, and the entries are then read as format 0.
    double format = 0;
    if (metadata)
        metadata->getNumber("format", format);
    const PlistValue* frames = root.get("frames");
    std::vector<s_FrameSpec> specs;
    float extentX = 0, extentY = 0;
    // Without a frames dictionary the loop runs over an empty list, and the sheet still counts as
    // loaded, with no names.
    for (const auto& entry : frames ? frames->entries() : std::vector<std::pair<std::string, PlistValue>>())
    {
        s_FrameSpec spec;
        spec.name = entry.first;
        bool read = format >= 3 ? ReadKeyed(entry.second, k_Format3Keys, spec)
                    : format >= 1 ? ReadKeyed(entry.second, k_Format2Keys, spec)
                                  : ReadFormat0(entry.second, spec);
        if (!read || !SaneFrame(spec))
        {
            eng::log("sprite sheet %s: frame '%s' is malformed, left out", plist.c_str(), spec.name.c_str());
            continue;
        }
        // One missing side replaces both: 0 by 40 gives way to the whole rectangle size.
        if (spec.originalSize.width <= 0 || spec.originalSize.height <= 0)
            spec.originalSize = spec.rect.size;
        extentX = std::max(extentX, RegionOf(spec).getMaxX());
        extentY = std::max(extentY, RegionOf(spec).getMaxY());
        specs.push_back(spec);
    }
    Size declared;
    // A declared size counts when it holds every frame and fits a picture.
    float side = static_cast<float>(Image::MAX_SIDE);
    // If the frames reach (500, 200), a declared 512 by 256 is used, while a declared 256 by 256
    // is ignored and the extent stands.
    if (metadata && metadata->getSize("size", declared) && declared.width >= extentX && declared.height >= extentY &&
        declared.width <= side && declared.height <= side)
    {
        extentX = declared.width;
        extentY = declared.height;
    }
    Texture2D* texture = sheetTexture(plist, TextureFileOf(plist, metadata), static_cast<int>(extentX),
                                      static_cast<int>(extentY));
    // Creates the entry even if no frame gets in, which is what marks the sheet as loaded. The
    // reference stays valid through the loop because addSpriteFrame does not touch m_Sheets.
    std::vector<std::string>& names = m_Sheets[plist];
    for (const s_FrameSpec& spec : specs)
    {
        Rect region = RegionOf(spec);
        // hasPicture asks for the size only; hasPixels would decode the PNG here.
        if (texture->hasPicture() &&
            (region.getMaxX() > texture->getPixelsWide() || region.getMaxY() > texture->getPixelsHigh()))
        {
            eng::log("sprite sheet %s: frame '%s' lies outside its texture", plist.c_str(), spec.name.c_str());
            continue;
        }
        std::vector<std::string> all = spec.aliases;
        // The entry's own name goes first because addSpriteFrame names a frame after the first
        // name it is registered under. If that name is taken, the first free alias becomes the
        // frame's name.
        all.insert(all.begin(), spec.name);
        // A frame whose every name an earlier sheet gave is not made at all.
        bool known =
            std::all_of(all.begin(), all.end(), [this](const std::string& name) { return m_Frames.count(name) != 0; });
        if (known)
            continue;
        SpriteFrame* frame = SpriteFrame::create(texture, spec.rect, spec.rotated, spec.offset, spec.originalSize);
        for (const std::string& name : all)
        {
            // Also catches a name repeated within this sheet. Only names added here are listed, so
            // removing the sheet leaves alone the names that earlier sheets gave.
            if (m_Frames.count(name))
                continue;
            addSpriteFrame(frame, name);
            names.push_back(name);
        }
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return m_Sheets.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = m_Sheets.find(plist);
    if (sheet == m_Sheets.end())
        return;
    // Removal goes by name: a frame put under the name later goes too, and a name already removed
    // is passed over.
    for (const std::string& name : sheet->second)
        removeSpriteFrameByName(name);
    m_Sheets.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    ++m_Generation;
    // Retained before the old frame is released, since both may be the same object and the release
    // could otherwise destroy it.
    frame->retain();
    if (frame->getName().empty())
        frame->setName(name);
    auto found = m_Frames.find(name);
    if (found != m_Frames.end())
        found->second->release();
    m_Frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    // The frame is returned without a retain, so a caller that keeps it past a removal needs its
    // own reference.
    auto found = m_Frames.find(name);
    return found == m_Frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto found = m_Frames.find(name);
    if (found == m_Frames.end())
        return;
    ++m_Generation;
    found->second->release();
    m_Frames.erase(found);
}

void SpriteFrameCache::removeSpriteFrames()
{
    ++m_Generation;
    for (auto& entry : m_Frames)
        entry.second->release();
    m_Frames.clear();
    // Forgetting the sheets as well lets addSpriteFramesWithFile read them again.
    m_Sheets.clear();
}
}
