#include "village/quest.h"

#include "ui/owned_text.h"

c_Quest::~c_Quest() { delete[] m_NameKey; }

void c_Quest::Init(const char*, const char* nameKey, int, bool repeat, bool)
{
    ReplaceText(m_NameKey, nameKey);
    m_Repeat = repeat;
}
