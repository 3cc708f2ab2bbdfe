// Texts typed out character by character (dialogue, tutorial), at 1/32 s a
// frame: a character every 2 frames (0.04 s), 16 frames (0.5 s) after a stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/interface_label.h"
#include "ui/typed_text.h"

namespace
{
// 1/32 is exact in binary floating point, so the summed frame times carry no rounding error: 16
// frames are exactly 0.5 s, and the first multiple past 0.04 s is 2 frames.
const float k_Frame = 1.0f / 32.0f;

struct s_Typing
{
    std::vector<int> typedAt;  // the frame of each character
    int wholeAt = -1;          // the frame reporting the whole text
    std::string shown;
};

// Calls Step once a frame with the same label and timer, which carry the progress from one call to
// the next. If the whole text is not reported within maxFrames, wholeAt stays -1 instead of the
// loop running on.
s_Typing Type(const std::string& whole, int maxFrames = 10000)
{
    c_InterfaceLabel label("typed", false);
    float timer = 0.0f;
    s_Typing result;
    for (int frame = 1; frame <= maxFrames && result.wholeAt < 0; ++frame)
    {
        typed_text::e_Step step = typed_text::Step(label, whole, timer, k_Frame);
        if (step == typed_text::e_Step::Typed)
            result.typedAt.push_back(frame);
        if (step == typed_text::e_Step::Whole)
            result.wholeAt = frame;
    }
    result.shown = label.getString();
    return result;
}
}

// The whole text is reported one pause after the last character. "ab." types at 2, 4 and 6, and
// the stop's 16 frames lead to 22; in "a? b" the pause falls between the mark at 4 and the blank
// at 20. The cut character's two bytes appear together at 6, and an empty text still waits out the
// first 2 frames.
TEST(TypedText, CharactersAppearWholeWithTheirPauses)
{
    struct
    {
        const char* what;
        std::string text;
        std::vector<int> typedAt;
        int wholeAt;
    } cases[] = {
        {"a full stop pauses 0.5 s", "ab.", {2, 4, 6}, 22},
        {"a question mark inside", "a? b", {2, 4, 20, 22}, 24},
        {"the ideographic full stop, three bytes at once", "\xE3\x80\x82", {2}, 18},
        {"the danda", "\xE0\xA5\xA4", {2}, 18},
        {"full-width stops", "\xEF\xBC\x81\xEF\xBC\x9F\xEF\xBC\x8E", {2, 18, 34}, 50},
        {"a four-byte character", "\xF0\x9F\x98\x80", {2}, 4},
        {"a cut last character ends the text", "ab\xE3\x80", {2, 4, 6}, 8},
        {"an empty text is whole at once", "", {}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_Typing typed = Type(c.text);
        EXPECT_EQ(c.typedAt, typed.typedAt);
        EXPECT_EQ(c.wholeAt, typed.wholeAt);
        EXPECT_EQ(c.text, typed.shown);
    }
}

TEST(TypedText, ALongTextIsTypedToItsEnd)
{
    std::string text(1500, 'x');
    s_Typing typed = Type(text);
    EXPECT_EQ(1500u, typed.typedAt.size());
    // 1500 characters at 2 frames each end at frame 3000, and the report follows 2 frames later.
    EXPECT_EQ(3002, typed.wholeAt);
    EXPECT_EQ(text, typed.shown);
}

TEST(TypedText, AShownTextThatIsNoPrefixBecomesTheWholeText)
{
    EXPECT_EQ("abc", typed_text::Grow("abc", "x"));
    EXPECT_EQ("abc", typed_text::Grow("abc", "abcd"));
    // From a true prefix the text grows by one whole character, here both bytes of "é".
    EXPECT_EQ("a\xC3\xA9", typed_text::Grow("a\xC3\xA9z", "a"));
}

// In these languages the label's own breaks are not counted: the three short lines at the end are
// 3 in language 0 but 1 in language 12. An empty text still counts as one line.
TEST(TypedText, LinesAreEstimatedFromCharactersInTheSystemFontLanguages)
{
    c_InterfaceLabel label("lines", false);
    struct
    {
        int language;
        int characters;
        int lines;
    } cases[] = {{1, 41, 3}, {9, 20, 1}, {9, 0, 1}, {8, 26, 2}, {20, 46, 2}, {12, 130, 3}, {12, 60, 1}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.language);
        label.setString(std::string(c.characters, 'w'));
        EXPECT_EQ(c.lines, typed_text::LineCount(label, c.language));
    }
    label.setString("one\ntwo\nthree");
    EXPECT_EQ(3, typed_text::LineCount(label, 0)) << "the label's own lines";
    EXPECT_EQ(1, typed_text::LineCount(label, 12));
}
