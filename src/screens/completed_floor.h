#pragma once
#include "ui/menu.h"

// The tower floor's result ("popupcompletedfloor"), value score x 1,000,000 +
// the floor's seconds: the score, the time, the floor's best score, the
// tokens the floor earned, the floor number and, for a new best, a success line.
class c_CompletedFloor : public c_Menu
{
public:
    explicit c_CompletedFloor(const char* name);
    ~c_CompletedFloor() override;
    static c_CompletedFloor* create(const char* name, long value, bool flag);

    void update(float dt) override;
    bool init(long value, bool flag) override;
};
