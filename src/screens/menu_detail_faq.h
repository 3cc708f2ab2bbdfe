#pragma once
#include "ui/menu.h"

// A help answer ("menufaqdetail"), opened with its FAQ id: the question and its answer.
class c_MenuDetailFAQ : public c_Menu
{
public:
    explicit c_MenuDetailFAQ(const char* name);
    ~c_MenuDetailFAQ() override;
    static c_MenuDetailFAQ* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    int m_FAQID = 0;
};
