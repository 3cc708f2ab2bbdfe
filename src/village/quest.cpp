#include "village/quest.h"

#include "ui/owned_text.h"

c_Quest::~c_Quest() { delete[] m_NameKey; }

void c_Quest::SetNameKey(const char* key) { ReplaceText(m_NameKey, key); }
