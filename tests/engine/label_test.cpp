/*
 * Checks how labels break text into lines, measure themselves and cope with damaged fonts and
 * UTF-8. The fixture writes a generated font description with known advances to a writable folder,
 * so line breaks and sizes can be worked out by hand. Labels load that file by path and lay text
 * out again when the string, box or spacing changes; the tests read back lines, counts and sizes.
 * The last tests also go below the label, to the font's clamped numbers and the UTF-8 functions.
 */
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/texture2d.h"
#include "engine/utf8.h"
#include "engine_fixture.h"
#include "support/harness.h"

namespace
{
// Letters advance 10, the space 5; lines 20 high; "AV" kerns by -4.
std::string FontText()
{
    std::string text = "info face=\"test\" size=20\ncommon lineHeight=20 base=16 scaleW=128 scaleH=128 pages=1\n"
                       "page id=0 file=\"test.png\"\nchars count=3\n"
                       "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    // The run from 65 to 122 holds both letter cases and the six signs between them, all of one
    // width.
    for (char c = 'A'; c <= 'z'; ++c)
        text += "char id=" + std::to_string(static_cast<int>(c)) +
                " x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n";
    text += "kernings count=1\nkerning first=65 second=86 amount=-4\n";
    return text;
}

class LabelTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string text = FontText();
        eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()), m_Font);
    }
    std::string m_Font = test_support::FreshWritableFolder("fonts") + "test.fnt";
};
}

TEST_F(LabelTest, WrappingAndLineCounts)
{
    struct Case
    {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 turns wrapping off. Spaces may hang past the edge: "ab " measures 25 yet stays whole
    // in 20, because "ab" alone fits. Empty text has no line at all, while a closing newline opens
    // an empty second one.
    const Case cases[] = {
        {"", 100, {}},
        {"abc", 0, {"abc"}},
        {"abc def", 0, {"abc def"}},
        {"abc def", 65, {"abc def"}},         // 30 + 5 + 30 fits exactly
        {"abc def", 64, {"abc ", "def"}},     // the word moves down, the space stays
        {"abc def ghi", 70, {"abc def ", "ghi"}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}}, // a word wider than the line is cut
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\n", 0, {"ab", ""}},
        {"ab   ", 25, {"ab   "}},             // spaces never break a line by themselves
        {"a  b", 25, {"a  ", "b"}},
        {"ab cd", 20, {"ab ", "cd"}},
    };
    for (const Case& c : cases)
    {
        eng::Label* label = eng::Label::createWithBMFont(m_Font, "", eng::TextHAlignment::LEFT, c.width);
        ASSERT_NE(nullptr, label);
        label->setString(c.text);
        EXPECT_EQ(c.lines, label->getLines()) << '"' << c.text << "\" in " << c.width;
        EXPECT_EQ(static_cast<int>(c.lines.size()), label->getStringNumLines()) << c.text;
    }
}

TEST_F(LabelTest, SystemFontMetricCjkAndUtf8)
{
    // The character count is in code points, not bytes: "caf\xC3\xA9" is five bytes and four
    // characters, while the damaged bytes of a cut sequence count one each.
    struct Case
    {
        const char* text;
        float width;
        int lines;
        int characters;
    };
    // Size 20: narrow characters 10, CJK characters 20.
    const Case cases[] = {
        {"hello world", 60, 2, 11},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87", 40, 3, 5}, // five CJK, two a line
        {"ok\xE6\x97\xA5\xE6\x9C\xAC", 40, 2, 4},  // "ok" + two CJK: breaks before the second
        {"caf\xC3\xA9", 0, 1, 4},
        {"\xE6\x97", 0, 1, 2},                      // a cut sequence: two damaged bytes
    };
    for (const Case& c : cases)
    {
        eng::Label* label = eng::Label::createWithSystemFont("", "Comic Sans MS", 20);
        label->setDimensions(c.width, 0);
        label->setString(c.text);
        EXPECT_EQ(c.lines, label->getStringNumLines()) << c.text;
        EXPECT_EQ(c.characters, label->getStringLength()) << c.text;
    }
    eng::Label* plain = eng::Label::create();
    EXPECT_FALSE(plain->usesBitmapFont());
    EXPECT_FLOAT_EQ(12.0f, plain->getSystemFontSize());
    EXPECT_EQ(nullptr, plain->getFontTexture());
}

TEST_F(LabelTest, ContentSizeFollowsTextBoxAndSpacing)
{
    eng::Label* label = eng::Label::createWithBMFont(m_Font, "AV ab");
    EXPECT_EQ(eng::Size(41, 20), label->getContentSize()); // 10 + 10 − 4 (kerning) + 5 + 20
    // At width 20 the text splits at the space. Spacing applies between lines, so the height is 20
    // + 20 − 5 = 35, until a set box height of 100 replaces it.
    label->setDimensions(20, 0);
    label->setLineSpacing(-5);
    EXPECT_EQ(2, label->getStringNumLines());
    EXPECT_EQ(eng::Size(20, 35), label->getContentSize());
    label->setDimensions(20, 100);
    EXPECT_EQ(eng::Size(20, 100), label->getContentSize());
    label->setString("");
    EXPECT_EQ(0, label->getStringNumLines());
    label->setDimensions(0, 0);
    EXPECT_EQ(eng::Size(0, 0), label->getContentSize());

    ASSERT_NE(nullptr, label->getFontTexture());
    label->getFontTexture()->setAliasTexParameters();
    EXPECT_FALSE(label->getFontTexture()->isAntiAliased());
    EXPECT_FALSE(label->getFontTexture()->hasPixels()); // no test.png beside the font
}

TEST_F(LabelTest, BuiltOneByteAtATimeTheCountOnlyGrows)
{
    // The dialogue wrapper feeds a label one byte at a time, cut UTF-8 included.
    eng::Label* label = eng::Label::createWithBMFont(m_Font, "", eng::TextHAlignment::LEFT, 100);
    std::string text = "Hello there traveller, the \xC3\xA9 road north is long and dark at night";
    std::string built;
    int previous = 0;
    for (char c : text)
    {
        built += c;
        label->setString(built);
        EXPECT_GE(label->getStringNumLines(), previous);
        previous = label->getStringNumLines();
    }
    // The text's 51 letters at 10 each are 510 units, which need at least six lines of 100, so
    // more than 3 is a loose bound.
    EXPECT_GT(previous, 3);
    for (float width : label->getLineWidths())
        EXPECT_LE(width, 100.0f);
}

TEST_F(LabelTest, BrokenFontFilesAreRefused)
{
    std::string folder = test_support::FreshWritableFolder("badfonts");
    // Returns the full path, so a file can be written inside the call that loads it.
    auto write = [&](const char* name, const std::string& text) {
        eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()), folder + name);
        return folder + name;
    };
    eng::Label* label = eng::Label::createWithBMFont(m_Font, "ab");
    EXPECT_FALSE(label->setBMFontFilePath(folder + "missing.fnt"));
    EXPECT_FALSE(label->setBMFontFilePath(write("nocommon.fnt", "info face=\"x\"\nchar id=65 xadvance=10\n")));
    // A refused file leaves the label on the font it had.
    EXPECT_EQ(m_Font, label->getBMFontFilePath());
    EXPECT_EQ(eng::Label::createWithBMFont(folder + "missing.fnt", "x"), nullptr);

    // Out-of-range numbers are clamped; a page outside the package is refused.
    std::string odd = write("odd.fnt", "common lineHeight=99999999 base=-5 scaleW=-3\npage id=0 file=\"../../x.png\"\n"
                                       "char id=-7 xadvance=3\nchar id=66 xadvance=99999999\n");
    eng::BitmapFont* font = eng::BitmapFont::get(odd);
    ASSERT_NE(nullptr, font);
    // 4096 is the upper limit for line height and advance, and a negative base becomes 0. The
    // refused page does not fail the font: its texture exists but holds no pixels.
    EXPECT_EQ(4096, font->getLineHeight());
    EXPECT_EQ(0, font->getBase());
    EXPECT_EQ(4096, font->glyph('B')->xAdvance);
    ASSERT_NE(nullptr, font->getTexture());
    EXPECT_FALSE(font->getTexture()->hasPixels());
}

TEST(Utf8, DecodesAndCountsDamagedText)
{
    // One sequence of each length from one to four bytes. C3 A9 gives 3 × 64 + 0x29 = 0xE9.
    EXPECT_EQ((std::vector<uint32_t>{'a', 0xE9, 0x65E5, 0x1F600}), eng::DecodeUtf8("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"));
    // C0 AF would decode to '/' (0x2F), which fits in one byte; the long form is rejected and each
    // byte becomes U+FFFD, leaving 'x' intact.
    EXPECT_EQ((std::vector<uint32_t>{0xFFFD, 0xFFFD, 'x'}), eng::DecodeUtf8("\xC0\xAFx")); // overlong
    // One whole character, then FF and a stray continuation byte, counted one each.
    EXPECT_EQ(3u, eng::CountUtf8Characters("\xE6\x97\xA5\xFF\x80"));
    EXPECT_EQ("\xE6\x97\xA5", eng::EncodeUtf8(0x65E5));
    EXPECT_TRUE(eng::BreaksAnywhere(0x65E5));
    EXPECT_FALSE(eng::BreaksAnywhere('a'));
}
