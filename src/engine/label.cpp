#include "engine/label.h"

#include <algorithm>
#include <utility>

#include "engine/bitmap_font.h"
#include "engine/utf8.h"

namespace eng
{
namespace
{
// Float sums of advances may overshoot a box they exactly fill.
constexpr float k_Slack = 0.001f;

struct s_Line
{
    std::string text;
    float pen = 0.0f;
    float ink = 0.0f;
    bool hasInk = false;
    uint32_t last = 0;
};
}

Label* Label::create() { return initAndAutorelease(new Label()); }

Label* Label::createWithBMFont(const std::string& fntPath, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth)
{
    return initAndAutorelease(new Label(), [&](Label* label) {
        if (!label->init() || !label->setBMFontFilePath(fntPath))
            return false;
        label->setHorizontalAlignment(alignment);
        label->setDimensions(maxLineWidth, 0);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size)
{
    return initAndAutorelease(new Label(), [&](Label* label) {
        if (!label->init())
            return false;
        label->setSystemFontName(font);
        label->setSystemFontSize(size);
        label->setString(text);
        return true;
    });
}

Label::Label() { m_AnchorPoint = Vec2(0.5f, 0.5f); }

Label::~Label()
{
    if (m_Font)
        m_Font->release();
}

bool Label::setBMFontFilePath(const std::string& path)
{
    BitmapFont* font = BitmapFont::get(path);
    if (!font)
        return false;
    font->retain();
    if (m_Font)
        m_Font->release();
    m_Font = font;
    m_FontPath = path;
    layout();
    return true;
}

void Label::setSystemFontName(const std::string& name)
{
    m_SystemFont = name;
    if (m_Font)
    {
        m_Font->release();
        m_Font = nullptr;
        m_FontPath.clear();
    }
    layout();
}

void Label::setSystemFontSize(float size)
{
    m_SystemSize = std::max(0.0f, size);
    layout();
}

Texture2D* Label::getFontTexture() const { return m_Font ? m_Font->getTexture() : nullptr; }

void Label::setString(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    layout();
}

void Label::setDimensions(float width, float height)
{
    m_Dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    m_HAlignment = h;
    m_VAlignment = v;
}

void Label::setLineSpacing(float spacing)
{
    m_LineSpacing = spacing;
    layout();
}

int Label::getStringLength() const { return static_cast<int>(CountUtf8Characters(m_Text)); }

float Label::getLineHeight() const { return m_Font ? static_cast<float>(m_Font->getLineHeight()) : m_SystemSize; }

float Label::advance(uint32_t code, uint32_t previous) const
{
    if (!m_Font)
        return BreaksAnywhere(code) ? m_SystemSize : m_SystemSize * 0.5f;
    const BitmapGlyph* glyph = m_Font->glyph(code);
    if (!glyph)
        return 0.0f;
    return static_cast<float>(glyph->xAdvance + (previous ? m_Font->kerning(previous, code) : 0));
}

void Label::wrapParagraph(const std::vector<uint32_t>& codes)
{
    const float limit = m_Dimensions.width;
    s_Line line;
    auto finish = [&] {
        m_Lines.push_back(std::move(line.text));
        m_LineWidths.push_back(line.ink);
        line = s_Line();
    };
    auto put = [&](uint32_t code, float width, bool ink) {
        if (code < 0x80)
            line.text += static_cast<char>(code);
        else
            line.text += EncodeUtf8(code);
        line.pen += width;
        if (ink)
        {
            line.ink = line.pen;
            line.hasInk = true;
        }
        line.last = code;
    };
    // A word's advances as measured, each after the character before it.
    std::vector<float> steps;
    steps.reserve(codes.size());
    size_t i = 0;
    while (i < codes.size())
    {
        if (codes[i] == ' ')
        {
            put(' ', advance(' ', line.last), false);
            ++i;
            continue;
        }
        // A word runs to the next space; a character of the scripts without
        // spaces is a word of its own.
        size_t end = i + 1;
        if (!BreaksAnywhere(codes[i]))
            while (end < codes.size() && codes[end] != ' ' && !BreaksAnywhere(codes[end]))
                ++end;
        const uint32_t before = line.last;
        steps.clear();
        float width = 0.0f;
        for (size_t k = i; k < end; ++k)
        {
            steps.push_back(advance(codes[k], k == i ? before : codes[k - 1]));
            width += steps.back();
        }
        if (limit > 0 && line.hasInk && line.pen + width > limit + k_Slack)
            finish();
        for (size_t k = i; k < end; ++k)
        {
            // Measured already unless a new line took the kerning away.
            float step = line.last == (k == i ? before : codes[k - 1]) ? steps[k - i] : advance(codes[k], line.last);
            if (limit > 0 && line.hasInk && line.pen + step > limit + k_Slack)
            {
                finish();
                step = advance(codes[k], 0);
            }
            put(codes[k], step, true);
        }
        i = end;
    }
    finish();
}

void Label::layout()
{
    m_Lines.clear();
    m_LineWidths.clear();
    if (!m_Text.empty())
    {
        std::vector<uint32_t> codes = DecodeUtf8(m_Text);
        std::vector<uint32_t> paragraph;
        paragraph.reserve(codes.size());
        for (uint32_t code : codes)
        {
            if (code != '\n')
            {
                paragraph.push_back(code);
                continue;
            }
            wrapParagraph(paragraph);
            paragraph.clear();
        }
        wrapParagraph(paragraph);
    }
    float widest = 0.0f;
    for (float width : m_LineWidths)
        widest = std::max(widest, width);
    float lines = static_cast<float>(m_Lines.size());
    float height = lines > 0 ? lines * getLineHeight() + (lines - 1) * m_LineSpacing : 0.0f;
    Node::setContentSize(Size(m_Dimensions.width > 0 ? m_Dimensions.width : widest,
                              m_Dimensions.height > 0 ? m_Dimensions.height : std::max(0.0f, height)));
}
}
