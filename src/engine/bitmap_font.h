#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ref.h"

// Bitmap fonts in the text BMFont format (.fnt): line height, base, glyphs
// with their atlas rectangles, offsets and advances, kerning pairs, and the
// atlas of page 0 next to the file. Fonts are read once and cached by path.
// The file is outside input: numbers out of range are clamped or the glyph is
// left out, and the page file must stay inside the package.
namespace eng
{
class Texture2D;

struct BitmapGlyph
{
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BitmapFont : public Ref
{
public:
    // The cached font of the file; null when it is missing or has no
    // "common" line. The cache holds the reference.
    static BitmapFont* get(const std::string& path);
    // The cache lets go of the font of that file, so the next get reads the
    // file again; labels showing it keep their own reference.
    static void purgeCachedFont(const std::string& path);
    // Reads .fnt text; false without a usable "common" line.
    bool parse(const std::string& text);
    ~BitmapFont() override;

    // Inline for ASCII: a label measures every character it lays out.
    const BitmapGlyph* glyph(uint32_t code) const { return code < 128 ? m_Ascii[code] : otherGlyph(code); }
    int kerning(uint32_t first, uint32_t second) const { return m_Kerning.empty() ? 0 : kerningPair(first, second); }
    // The file the font was read from (its cache key).
    const std::string& getPath() const { return m_Path; }
    int getLineHeight() const { return m_LineHeight; }
    int getBase() const { return m_Base; }
    const std::string& getPageFile() const { return m_PageFile; }
    // The atlas: pixels when its PNG exists, otherwise a size-only texture.
    Texture2D* getTexture() const { return m_Texture; }

private:
    void loadTexture(const std::string& fontPath);
    const BitmapGlyph* otherGlyph(uint32_t code) const;
    int kerningPair(uint32_t first, uint32_t second) const;

    std::string m_Path;

    int m_LineHeight = 0;
    int m_Base = 0;
    int m_ScaleW = 0;
    int m_ScaleH = 0;
    std::string m_PageFile;
    std::unordered_map<uint32_t, BitmapGlyph> m_Glyphs;
    // The ASCII glyphs by code, into m_Glyphs: most text is laid out from these.
    const BitmapGlyph* m_Ascii[128] = {};
    std::unordered_map<uint64_t, int> m_Kerning;
    Texture2D* m_Texture = nullptr;
};
}
