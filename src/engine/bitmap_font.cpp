/*
 * Turns .fnt text into glyph and kerning tables plus an atlas texture, and keeps each font in a
 * process-wide map keyed by path. A lookup that misses reads the file, parses it line by line,
 * then loads the texture; parsing comes first because the texture step needs the page name and
 * sheet size it stores. Only a font that parsed enters the map, so a failed path is read again on
 * the next request. Glyph pointers handed out point into the font's own table and last no longer
 * than the font.
 */
#include "engine/bitmap_font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture2d.h"
#include "engine/texture_cache.h"

namespace eng
{
namespace
{
constexpr long k_MaxMetric = 4096;
constexpr size_t k_MaxGlyphs = 65536;

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> Fields(const std::string& line)
{
    std::map<std::string, std::string> fields;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t equals = line.find('=', i);
        size_t space = line.find(' ', i);
        // A word without an equals sign of its own is skipped, which is how the tag drops out: in
        // "common lineHeight=32" the space is at 6 and the equals sign at 17, so scanning resumes
        // at 6.
        if (equals == std::string::npos || (space != std::string::npos && space < equals))
        {
            i = space == std::string::npos ? line.size() : space;
            continue;
        }
        std::string key = line.substr(i, equals - i);
        size_t start = equals + 1;
        size_t end;
        if (start < line.size() && line[start] == '"')
        {
            end = line.find('"', start + 1);
            end = end == std::string::npos ? line.size() : end;
            fields[key] = line.substr(start + 1, end - start - 1);
            // Steps past the closing quote. If that quote is missing, the value runs to the end of
            // the line and i lands one beyond it, which still ends the loop.
            i = end + 1;
            continue;
        }
        end = line.find(' ', start);
        end = end == std::string::npos ? line.size() : end;
        fields[key] = line.substr(start, end - start);
        i = end;
    }
    return fields;
}

// A missing key gives 0 without clamping. Text that is no number reads as 0, and strtol saturates
// on overflow, so a huge value ends at the nearer bound.
long Number(const std::map<std::string, std::string>& fields, const char* key, long low, long high)
{
    auto found = fields.find(key);
    if (found == fields.end())
        return 0;
    return std::clamp(strtol(found->second.c_str(), nullptr, 10), low, high);
}

std::unordered_map<std::string, BitmapFont*>& Cache()
{
    // Allocated once and never deleted, so no destructor tears the map down at program exit.
    static std::unordered_map<std::string, BitmapFont*>* cache = new std::unordered_map<std::string, BitmapFont*>();
    return *cache;
}
}

BitmapFont* BitmapFont::get(const std::string& path)
{
    auto found = Cache().find(path);
    if (found != Cache().end())
        return found->second;
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    auto* font = new BitmapFont();
    if (text.empty() || !font->parse(text))
    {
        eng::log("bitmap font %s: missing or unreadable", path.c_str());
        font->release();
        return nullptr;
    }
    font->loadTexture(path);
    font->m_Path = path;
    Cache()[path] = font;
    return font;
}

void BitmapFont::purgeCachedFont(const std::string& path)
{
    auto found = Cache().find(path);
    if (found == Cache().end())
        return;
    found->second->release();
    Cache().erase(found);
}

BitmapFont::~BitmapFont()
{
    if (m_Texture)
        m_Texture->release();
}

bool BitmapFont::parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    bool common = false;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        std::map<std::string, std::string> fields = Fields(line);
        if (tag == "common")
        {
            m_LineHeight = static_cast<int>(Number(fields, "lineHeight", 0, k_MaxMetric));
            m_Base = static_cast<int>(Number(fields, "base", 0, k_MaxMetric));
            m_ScaleW = static_cast<int>(Number(fields, "scaleW", 0, Image::MAX_SIDE));
            m_ScaleH = static_cast<int>(Number(fields, "scaleH", 0, Image::MAX_SIDE));
            common = m_LineHeight > 0;
        }
        else if (tag == "page" && Number(fields, "id", 0, 1) == 0 && fields.count("file"))
            m_PageFile = fields["file"];
        else if (tag == "char" && m_Glyphs.size() < k_MaxGlyphs)
        {
            // The low bound of -1 keeps negative ids recognisable: -7 becomes -1 and is dropped,
            // where a bound of 0 would have made it glyph 0.
            long id = Number(fields, "id", -1, 0x10FFFF);
            if (id < 0)
                continue;
            BitmapGlyph glyph;
            glyph.x = static_cast<int>(Number(fields, "x", 0, Image::MAX_SIDE));
            glyph.y = static_cast<int>(Number(fields, "y", 0, Image::MAX_SIDE));
            glyph.width = static_cast<int>(Number(fields, "width", 0, Image::MAX_SIDE));
            glyph.height = static_cast<int>(Number(fields, "height", 0, Image::MAX_SIDE));
            glyph.xOffset = static_cast<int>(Number(fields, "xoffset", -k_MaxMetric, k_MaxMetric));
            glyph.yOffset = static_cast<int>(Number(fields, "yoffset", -k_MaxMetric, k_MaxMetric));
            glyph.xAdvance = static_cast<int>(Number(fields, "xadvance", -k_MaxMetric, k_MaxMetric));
            m_Glyphs[static_cast<uint32_t>(id)] = glyph;
        }
        else if (tag == "kerning" && m_Kerning.size() < k_MaxGlyphs)
        {
            uint64_t first = static_cast<uint64_t>(Number(fields, "first", 0, 0x10FFFF));
            uint64_t second = static_cast<uint64_t>(Number(fields, "second", 0, 0x10FFFF));
            // Both codes share one 64-bit key, first in the upper half, so the pair (65, 86) and
            // the pair (86, 65) stay distinct. kerningPair must build the key the same way.
            m_Kerning[(first << 32) | second] = static_cast<int>(Number(fields, "amount", -k_MaxMetric, k_MaxMetric));
        }
    }
    // Runs after the last line, when the glyph table is complete. Pointers to unordered_map
    // elements survive rehashing, but erasing a glyph would leave its entry here dangling.
    for (uint32_t code = 0; code < 128; ++code)
    {
        auto found = m_Glyphs.find(code);
        m_Ascii[code] = found == m_Glyphs.end() ? nullptr : &found->second;
    }
    return common;
}

void BitmapFont::loadTexture(const std::string& fontPath)
{
    std::string page;
    if (FileUtils::isSafeRelativePath(m_PageFile))
        page = FileUtils::folderOf(fontPath) + m_PageFile;
    else if (!m_PageFile.empty())
        eng::log("bitmap font %s: page '%s' refused", fontPath.c_str(), m_PageFile.c_str());
    Texture2D* texture = nullptr;
    if (!page.empty() && FileUtils::getInstance()->isFileExist(page))
        texture = Director::getInstance()->getTextureCache()->addImage(page);
    // The destructor releases m_Texture, so a texture shared with the texture cache needs a
    // reference of its own; the one created below already carries the reference from new.
    if (texture)
        texture->retain();
    else
    {
        texture = new Texture2D();
        texture->initWithoutPixels(m_ScaleW, m_ScaleH);
        texture->setPath(page.empty() ? fontPath : page);
    }
    m_Texture = texture;
}

const BitmapGlyph* BitmapFont::otherGlyph(uint32_t code) const
{
    auto found = m_Glyphs.find(code);
    return found == m_Glyphs.end() ? nullptr : &found->second;
}

int BitmapFont::kerningPair(uint32_t first, uint32_t second) const
{
    auto found = m_Kerning.find((static_cast<uint64_t>(first) << 32) | second);
    return found == m_Kerning.end() ? 0 : found->second;
}
}
