#pragma once
#include <string>
#include <vector>

#include "engine/node.h"

// Text. Either a bitmap font (.fnt, bitmap_font.h) or a system font by name
// and size; with a system font every character advances half the font size,
// characters of the scripts written without spaces (CJK) a whole size, and a
// line is one size high. The default is the system font "Arial" at 12.
// Layout is redone on every change and is the same on every machine:
// - setDimensions(w, h): w = 0 means no wrapping; lines break at '\n', words
//   wrap at spaces, a CJK character may start a line anywhere, and a word
//   longer than a line is cut between characters (at least one per line).
// - getStringNumLines(): lines after wrapping; 0 for an empty text.
// - Content size: the box width when set, else the widest line; the box height
//   when set, else lines × line height + (lines − 1) × line spacing (spacing
//   may be negative; never below 0).
// - getStringLength(): UTF-8 characters (a damaged byte counts as one).
// Drawing (label_draw.cpp), into a render texture: a bitmap font draws its
// glyphs from its page's picture, a system font one filled box a line (the
// line's width, the middle of its height); both in the label's colour and
// opacity, placed by the horizontal and vertical alignment in the content box.
namespace eng
{
class BitmapFont;
class Texture2D;

enum class TextHAlignment
{
    LEFT,
    CENTER,
    RIGHT,
};

enum class TextVAlignment
{
    TOP,
    CENTER,
    BOTTOM,
};

class Label : public Node
{
public:
    static Label* create();
    static Label* createWithBMFont(const std::string& fntPath, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size);
    Label();
    ~Label() override;

    // False, and the font unchanged, when the file cannot be read.
    bool setBMFontFilePath(const std::string& path);
    // Empty for a system font.
    const std::string& getBMFontFilePath() const;
    // A system font name drops the bitmap font.
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return m_SystemFont; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_SystemSize; }
    bool usesBitmapFont() const { return m_Font != nullptr; }
    // The bitmap font's atlas (its filtering can be set); null for a system font.
    Texture2D* getFontTexture() const;

    void setString(const std::string& text);
    // The same without a copy of the text in between.
    void setString(const char* text);
    const std::string& getString() const { return m_Text; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_Dimensions; }
    void setWidth(float width) { setDimensions(width, m_Dimensions.height); }
    void setHorizontalAlignment(TextHAlignment alignment) { m_HAlignment = alignment; }
    TextHAlignment getHorizontalAlignment() const { return m_HAlignment; }
    void setVerticalAlignment(TextVAlignment alignment) { m_VAlignment = alignment; }
    TextVAlignment getVerticalAlignment() const { return m_VAlignment; }
    void setAlignment(TextHAlignment h) { m_HAlignment = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_LineSpacing; }

    int getStringNumLines() const { return static_cast<int>(m_Lines.size()); }
    int getStringLength() const;
    float getLineHeight() const;
    // The wrapped lines, as text.
    const std::vector<std::string>& getLines() const { return m_Lines; }
    // The width of each wrapped line (trailing spaces not counted).
    const std::vector<float>& getLineWidths() const { return m_LineWidths; }

    void draw(DrawList& list, const AffineTransform& transform) override;

private:
    // Where line i starts, from the content box's left and bottom (y up).
    float lineLeft(size_t line) const;
    float lineTop(size_t line) const;
    void drawGlyphs(DrawList& list, const AffineTransform& transform, size_t line) const;
    void drawLineBox(DrawList& list, const AffineTransform& transform, size_t line) const;
    float advance(uint32_t code, uint32_t previous) const;
    void layout();
    // Lays out the paragraph codes[begin, end); ascii: the codes are the text's bytes.
    void wrapParagraph(const std::vector<uint32_t>& codes, size_t begin, size_t end, bool ascii);

    std::string m_Text;
    BitmapFont* m_Font = nullptr;
    std::string m_SystemFont = "Arial";
    float m_SystemSize = 12.0f;
    Size m_Dimensions;
    TextHAlignment m_HAlignment = TextHAlignment::LEFT;
    TextVAlignment m_VAlignment = TextVAlignment::TOP;
    float m_LineSpacing = 0.0f;
    std::vector<std::string> m_Lines;
    std::vector<float> m_LineWidths;
};
}
