#include "ui/text_wrap.h"

#include <vector>

#include "app/display_scale.h"
#include "ui/interface_label.h"

namespace
{
const size_t k_MaxWrapped = 1999;
const float k_WrapWidth = 500.0f;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Drops a character left incomplete at the end of the output.
void CutToCharacter(std::string& output)
{
    size_t end = output.size();
    size_t start = end;
    while (start > 0 && IsContinuation(output[start - 1]))
        --start;
    if (start == 0)
        return;
    unsigned char lead = static_cast<unsigned char>(output[start - 1]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (end - (start - 1) < length)
        output.resize(start - 1);
}

class c_Wrapper
{
public:
    c_Wrapper(const std::string& text, const char* font) : m_Text(text), m_Label("test", false)
    {
        m_Label.SetFont(font);
        m_Label.setString("test");
        m_Label.setScale(static_cast<float>(g_GlobalScalingInterface));
        m_Label.setDimensions(k_WrapWidth, m_Label.getContentSize().height);
        m_Label.setAlignment(eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
        m_Lines = m_Label.getStringNumLines();
    }

    std::string Run()
    {
        while (m_In < m_Text.size())
        {
            if (!Step())
                break;
        }
        CutToCharacter(m_Out);
        return m_Out;
    }

private:
    // The line count of the output. Lines behind the last two never change
    // again (the label breaks greedily), so only the text from the start of
    // the last-but-one line is laid out: a 1,999-byte text stays within a frame.
    int Lines(const std::string& text)
    {
        m_Label.setString(text.substr(m_Base));
        m_Lines = m_BaseLines + m_Label.getStringNumLines();
        MoveBase();
        return m_Lines;
    }

    void MoveBase()
    {
        const std::vector<std::string>& lines = m_Label.getLines();
        if (lines.size() < 3)
            return;
        std::string settled;
        for (size_t k = 0; k + 2 < lines.size(); ++k)
        {
            settled += lines[k];
            // A line the text breaks itself is followed by its break.
            size_t next = m_Base + settled.size();
            if (next < m_Out.size() && m_Out[next] == '\n')
                settled += '\n';
        }
        // A damaged character does not lay out byte for byte: then the
        // window stays where it is.
        if (m_Out.compare(m_Base, settled.size(), settled) != 0)
            return;
        m_Base += settled.size();
        m_BaseLines += (int)lines.size() - 2;
    }

    // One byte of the text; false when the output is full.
    bool Step()
    {
        if (m_Out.size() >= k_MaxWrapped)
            return false;
        int before = m_Lines;
        m_Out.push_back(m_Text[m_In]);
        int after = Lines(m_Out);
        size_t at = m_Out.size() - 1;
        if (before == 0 || after == before)
        {
            if (m_Text[m_In] == ' ')
                m_LastSpace = at;
            ++m_In;
            return true;
        }
        if (at > 0 && m_Out[at - 1] == ' ')
        {
            // The new line begins with this byte.
            m_LastSpace = at;
            m_LineStart = at;
            ++m_In;
            return true;
        }
        return RestartWord(at);
    }

    // The word being written crossed the line end: the blank before it
    // becomes a line break and the word is written again after it. A word
    // that began its line is wider than the line: the label cuts it, and the
    // copy goes on.
    bool RestartWord(size_t at)
    {
        size_t wordStart = m_Out[m_LastSpace] == ' ' ? m_LastSpace + 1 : m_LastSpace;
        if (wordStart <= m_LineStart)
        {
            m_LineStart = at;
            ++m_In;
            return true;
        }
        m_In -= at - wordStart;
        m_Out.resize(wordStart);
        m_Out[m_LastSpace] = '\n';
        m_LineStart = wordStart;
        // The measured window starts no later than the line the break ends.
        if (m_Base > m_LastSpace)
        {
            m_Base = 0;
            m_BaseLines = 0;
        }
        Lines(m_Out);
        return true;
    }

    const std::string& m_Text;
    c_InterfaceLabel m_Label;
    std::string m_Out;
    size_t m_In = 0;
    size_t m_LastSpace = 0;
    size_t m_LineStart = 0;
    // The measured window: the output from m_Base on, m_BaseLines lines before it.
    size_t m_Base = 0;
    int m_BaseLines = 0;
    int m_Lines = 0;
};
}

std::string WrapText(const std::string& text, const char* font)
{
    if (c_InterfaceLabel::IsSystemFontLanguage(c_InterfaceLabel::CurrentLanguage()))
        return text;
    return c_Wrapper(text, font).Run();
}
