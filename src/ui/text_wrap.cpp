#include "ui/text_wrap.h"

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
    explicit c_Wrapper(const std::string& text) : m_Text(text), m_Label("test", false)
    {
        m_Label.SetFont("font_extra_small");
        m_Label.setString("test");
        m_Label.setScale(static_cast<float>(g_GlobalScalingInterface));
        m_Label.setDimensions(k_WrapWidth, m_Label.getContentSize().height);
        m_Label.setAlignment(eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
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
    int Lines(const std::string& text)
    {
        m_Label.setString(text);
        return m_Label.getStringNumLines();
    }

    // One byte of the text; false when the output is full.
    bool Step()
    {
        if (m_Out.size() >= k_MaxWrapped)
            return false;
        int before = m_Label.getStringNumLines();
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
        return RestartWord(at, before);
    }

    // The word being written crossed the line end: it starts again after a
    // second blank. A word that began its line is wider than the line: the
    // label cuts it, and the copy goes on.
    bool RestartWord(size_t at, int linesBefore)
    {
        size_t wordStart = m_Out[m_LastSpace] == ' ' ? m_LastSpace + 1 : m_LastSpace;
        if (wordStart <= m_LineStart || m_LastSpace + 2 >= k_MaxWrapped)
        {
            m_LineStart = at;
            ++m_In;
            return true;
        }
        m_In -= at - m_LastSpace - 1;
        m_Out.resize(m_LastSpace + 1);
        m_Out.push_back(' ');
        m_Out.push_back(m_Text[m_In]);
        if (Lines(m_Out) > linesBefore)
            m_LineStart = m_Out.size() - 1;
        m_LastSpace += 1;
        ++m_In;
        return true;
    }

    const std::string& m_Text;
    c_InterfaceLabel m_Label;
    std::string m_Out;
    size_t m_In = 0;
    size_t m_LastSpace = 0;
    size_t m_LineStart = 0;
};
}

std::string WrapText(const std::string& text)
{
    if (c_InterfaceLabel::IsSystemFontLanguage(c_InterfaceLabel::CurrentLanguage()))
        return text;
    return c_Wrapper(text).Run();
}
