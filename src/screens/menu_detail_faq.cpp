/*
 * Shows one question and its answer by building two text keys from the FAQ id it was opened with:
 * id 3 reads FAQ3 and FAQAnswer3.
 */
#include "screens/menu_detail_faq.h"

#include <climits>
#include <cstdio>

#include "app/localization.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"

c_MenuDetailFAQ::c_MenuDetailFAQ(const char* name) : c_Menu(name) {}

c_MenuDetailFAQ::~c_MenuDetailFAQ() = default;

c_MenuDetailFAQ* c_MenuDetailFAQ::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuDetailFAQ>(name, value, flag);
}

bool c_MenuDetailFAQ::init(long value, bool flag)
{
    // An id that doesn't fit an int becomes question 0 instead of being cut to some other number.
    m_FAQID = value > INT_MAX || value < INT_MIN ? 0 : static_cast<int>(value);
    c_Menu::init(value, flag);
    // Room for the longest key: FAQAnswer, an 11-character int and the terminator take 21 bytes.
    char key[32];
    snprintf(key, sizeof(key), "FAQ%i", m_FAQID);
    if (c_InterfaceLabel* title = FindLabel("menu_Title"))
        title->setString(LocalizedText(key));
    snprintf(key, sizeof(key), "FAQAnswer%i", m_FAQID);
    if (c_InterfaceLabel* answer = FindLabel("Desciption"))
        answer->setString(LocalizedText(key));
    return true;
}

void c_MenuDetailFAQ::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
