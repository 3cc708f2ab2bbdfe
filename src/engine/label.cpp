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

// A line being filled: it holds the characters from start up to the next one put.
struct s_Line
{
    size_t start = 0;
    float pen = 0.0f;
    float ink = 0.0f;
    bool hasInk = false;
    uint32_t last = 0;
};

// Most text is ASCII, which never breaks anywhere: no range tests for it.
bool Breaks(uint32_t code) { return code >= 0x1100 && BreaksAnywhere(code); }

// The text of the characters [begin, end): of ASCII text, the same bytes.
std::string LineText(const std::string& text, const std::vector<uint32_t>& codes, size_t begin, size_t end,
                     bool ascii)
{
    if (ascii)
        return std::string(text, begin, end - begin);
    std::string line;
    for (size_t k = begin; k < end; ++k)
    {
        if (codes[k] < 0x80)
            line += static_cast<char>(codes[k]);
        else
            line += EncodeUtf8(codes[k]);
    }
    return line;
}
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
    }
    layout();
}

void Label::setSystemFontSize(float size)
{
    m_SystemSize = std::max(0.0f, size);
    layout();
}

const std::string& Label::getBMFontFilePath() const
{
    static const std::string k_None;
    return m_Font ? m_Font->getPath() : k_None;
}

Texture2D* Label::getFontTexture() const { return m_Font ? m_Font->getTexture() : nullptr; }

void Label::setString(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    layout();
}

void Label::setString(const char* text)
{
    if (m_Text == text)
        return;
    m_Text.assign(text);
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

// Inline: it runs for every character laid out.
inline float Label::advance(uint32_t code, uint32_t previous) const
{
    if (!m_Font)
        return Breaks(code) ? m_SystemSize : m_SystemSize * 0.5f;
    const BitmapGlyph* glyph = m_Font->glyph(code);
    if (!glyph)
        return 0.0f;
    return static_cast<float>(glyph->xAdvance + (previous ? m_Font->kerning(previous, code) : 0));
}

void Label::wrapParagraph(const std::vector<uint32_t>& codes, size_t begin, size_t end, bool ascii)
{
    const float limit = m_Dimensions.width;
    // Each character's advance after the one before it, as it stands unless a
    // new line starts at it (kept between layouts: a screen lays out thousands
    // of labels as it opens).
    thread_local std::vector<float> measured;
    if (measured.size() < end)
        measured.resize(end);
    const uint32_t* code = codes.data();
    float* steps = measured.data();
    for (size_t k = begin; k < end; ++k)
        steps[k] = advance(code[k], k == begin ? 0 : code[k - 1]);
    s_Line line;
    line.start = begin;
    auto finish = [&](size_t next) {
        m_Lines.push_back(LineText(m_Text, codes, line.start, next, ascii));
        m_LineWidths.push_back(line.ink);
        line = s_Line();
        line.start = next;
    };
    auto put = [&](uint32_t character, float width, bool ink) {
        line.pen += width;
        if (ink)
        {
            line.ink = line.pen;
            line.hasInk = true;
        }
        line.last = character;
    };
    size_t i = begin;
    while (i < end)
    {
        // The character before it is the last one put, or none at the start.
        if (code[i] == ' ')
        {
            put(' ', steps[i], false);
            ++i;
            continue;
        }
        // A word runs to the next space; a character of the scripts without
        // spaces is a word of its own.
        size_t wordEnd = i + 1;
        if (!Breaks(code[i]))
            while (wordEnd < end && code[wordEnd] != ' ' && !Breaks(code[wordEnd]))
                ++wordEnd;
        const uint32_t before = line.last;
        float width = 0.0f;
        for (size_t k = i; k < wordEnd; ++k)
            width += steps[k];
        if (limit > 0 && line.hasInk && line.pen + width > limit + k_Slack)
            finish(i);
        for (size_t k = i; k < wordEnd; ++k)
        {
            // Measured already unless a new line took the kerning away.
            float step = k > i || line.last == before ? steps[k] : advance(code[k], line.last);
            if (limit > 0 && line.hasInk && line.pen + step > limit + k_Slack)
            {
                finish(k);
                step = advance(code[k], 0);
            }
            put(code[k], step, true);
        }
        i = wordEnd;
    }
    finish(end);
}

void Label::layout()
{
    m_Lines.clear();
    m_LineWidths.clear();
    if (!m_Text.empty())
    {
        // Every byte below 0x80 is a character of its own, so a line is a run of the text's bytes.
        unsigned char bits = 0;
        for (char byte : m_Text)
            bits |= static_cast<unsigned char>(byte);
        bool ascii = (bits & 0x80) == 0;
        thread_local std::vector<uint32_t> codes;
        if (ascii)
            codes.assign(m_Text.begin(), m_Text.end());
        else
            DecodeUtf8(m_Text, codes);
        size_t begin = 0;
        const size_t count = codes.size();
        for (size_t k = 0; k < count; ++k)
        {
            if (codes[k] != '\n')
                continue;
            wrapParagraph(codes, begin, k, ascii);
            begin = k + 1;
        }
        wrapParagraph(codes, begin, count, ascii);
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
