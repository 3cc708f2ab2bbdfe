// The typed-out texts' word wrap: each word is written on the line where it
// ends up, so that typing it out character by character never makes it jump,
// and no run of blanks is added for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/display_scale.h"
#include "engine/file_utils.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "ui/interface_label.h"
#include "ui/text_wrap.h"

namespace
{
// The measuring label the wrap uses: the dialogue's width, in the font given.
class c_Measure
{
public:
    // The width and the font together decide where the label breaks its lines, so both have to
    // agree with what WrapText measures with; otherwise the lines counted here would say nothing
    // about its breaks.
    explicit c_Measure(const char* font) : m_Label("measure", false)
    {
        m_Label.SetFont(font);
        m_Label.setDimensions(500, 0);
    }
    // The line each byte of the text lies on (a line break on the line it ends).
    std::vector<int> LineOfEachByte(const std::string& text)
    {
        m_Label.setString(text);
        std::vector<int> lines;
        int line = 0;
        for (const std::string& part : m_Label.getLines())
        {
            lines.insert(lines.end(), part.size(), line);
            // The parts come without their line breaks, so the byte after a part is looked up in
            // the text: a '\n' gets the number of the line it closes, while a line the label broke
            // by itself adds no entry. "ab\ncd" gives 0,0,0,1,1, one entry per byte, which is what
            // lets the callers index by byte position.
            if (lines.size() < text.size() && text[lines.size()] == '\n')
                lines.push_back(line);
            ++line;
        }
        return lines;
    }
    int Lines(const std::string& text)
    {
        m_Label.setString(text);
        return m_Label.getStringNumLines();
    }

private:
    c_InterfaceLabel m_Label;
};

// Walks from lead byte to lead byte: the lead gives the length, and the bytes after it must have
// the form 10xxxxxx. "é" is C3 A9, so C3 gives 2 and A9 passes. A text cut after C3 fails because
// i + length passes its end, a stray following byte because its length is 0. An empty text is
// valid.
bool ValidUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        unsigned char lead = (unsigned char)text[i];
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if (((unsigned char)text[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The text with the wrap's line breaks back to the blanks they replaced.
std::string Unwrapped(std::string text)
{
    // One byte replaces one byte, so sizes and positions stay comparable with the source. It only
    // restores sources without line breaks of their own, like the ones used here.
    for (char& byte : text)
        if (byte == '\n')
            byte = ' ';
    return text;
}

const char k_Font[] = "font_extra_small";

// Adds whole pieces until the size is reached, so no character is cut and the result can be longer
// than asked: "é " has 3 bytes, and 5000 gives 5001. The piece must not be empty, or the loop
// would not end.
std::string Repeat(const std::string& piece, size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}
}

class TextWrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        g_GlobalScalingInterface = 2;
        m_User.m_Language = 0;
        g_UserData = &m_User;
    }
    // m_User dies with the fixture, so the global must not keep pointing at it.
    void TearDown() override { g_UserData = nullptr; }
    c_UserData m_User;
};

TEST_F(TextWrapTest, EachWordIsWrittenOnTheLineWhereItEnds)
{
    const std::string story = "The old miller by the river asks whether you could bring him a few sacks of wheat "
                              "before the winter comes, since his own fields were flooded in the spring.";
    const std::string wide = "Look: " + std::string(120, 'w') + " is a word wider than any line.";
    const std::string accents = Repeat("Déjà vu, l'été à la forêt égarée. ", 300);
    struct s_Case
    {
        const char* what;
        std::string text;
        bool wraps;
    } cases[] = {
        {"a short text", "Hello there!", false},
        {"a story over several lines", story, true},
        {"a word wider than the line", wide, true},
        {"multi-byte characters", accents, true},
        {"an empty text", "", false},
    };
    // The dialogue's font and the tutorial popup's.
    for (const char* font : {k_Font, "font_small"})
    {
        for (const s_Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " in " + font);
            c_Measure measure(font);
            std::string wrapped = WrapText(c.text, font);
            ASSERT_LE(wrapped.size(), 1999u);
            EXPECT_TRUE(ValidUtf8(wrapped));
            EXPECT_EQ(std::string::npos, wrapped.find("  "));
            // Comparing with a prefix of the source holds for an output stopped at the limit too;
            // the equality further down rules out lost text for the sources that fit.
            EXPECT_EQ(c.text.substr(0, Unwrapped(wrapped).size()), Unwrapped(wrapped));
            if (!c.wraps)
                EXPECT_EQ(c.text, wrapped);
            else
                EXPECT_GT(measure.Lines(wrapped), 1);
            if (c.wraps && c.text.size() < 1999)
            {
                EXPECT_EQ(c.text, Unwrapped(wrapped));
            }
            // Typed out: every byte already stands on its final line, a word wider
            // than a line aside (the label cuts it).
            std::vector<int> final = measure.LineOfEachByte(wrapped);
            // Below 500 bytes every prefix length is tried; from there the step is 2 and grows by
            // one each 500 bytes. Only the last byte of each prefix is compared with its final
            // line.
            for (size_t typed = 1; typed <= wrapped.size(); typed += 1 + typed / 500)
            {
                std::vector<int> now = measure.LineOfEachByte(wrapped.substr(0, typed));
                if (c.text == wide && wrapped[typed - 1] == 'w')
                    continue;
                ASSERT_EQ(final[typed - 1], now[typed - 1]) << "byte " << typed - 1;
            }
        }
    }
}

TEST_F(TextWrapTest, AWordCrossingTheLineEndStartsANewLine)
{
    std::string text = "The old miller by the river asks whether you could bring him a few sacks of wheat.";
    std::string wrapped = WrapText(text, k_Font);
    EXPECT_NE(std::string::npos, wrapped.find('\n'));
    EXPECT_EQ(std::string::npos, wrapped.find("  "));
    EXPECT_EQ(text, Unwrapped(wrapped));
    // The label must find exactly the lines the breaks make. One line more would mean that it had
    // to break a line the wrap left too long.
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '\n') + 1, c_Measure(k_Font).Lines(wrapped));
}

TEST_F(TextWrapTest, TheOutputStopsAt1999BytesOnACharacterBoundary)
{
    for (const std::string& piece : {std::string("abc "), std::string("é "), std::string("日本 ")})
    {
        SCOPED_TRACE(piece);
        std::string wrapped = WrapText(Repeat(piece, 5000), k_Font);
        EXPECT_LE(wrapped.size(), 1999u);
        // The lower bound leaves room for a last character that no longer fits: 285 times "日本 " is
        // 1995 bytes, the next "日" makes 1998, and "本" would pass 1999.
        EXPECT_GE(wrapped.size(), 1995u);
        EXPECT_TRUE(ValidUtf8(wrapped));
    }
}

TEST_F(TextWrapTest, TheSystemFontLanguagesTakeTheTextAsItStands)
{
    std::string text = Repeat("ことばの森 ", 3000);
    for (int language : {1, 8, 9, 12, 20})
    {
        m_User.m_Language = language;
        // The text is longer than 1999 bytes and still comes back whole, so these languages skip
        // the limit as well as the breaks.
        EXPECT_EQ(text, WrapText(text, k_Font)) << language;
    }
    // The counter-check: in a language outside that list the same text does not come back
    // unchanged.
    m_User.m_Language = 2;
    EXPECT_NE(text, WrapText(text, k_Font));
}
