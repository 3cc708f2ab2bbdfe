#pragma once
#include "engine/node.h"

// A named screen node. The loading progress and the resource list of the
// scene file come with the screen framework; until then a scene is its name
// and its active flag.
class c_Scene : public eng::Node
{
public:
    explicit c_Scene(const char* name)
    {
        if (name)
            setName(name);
    }

    virtual void SetActive(bool active) { m_Active = active; }
    virtual void MenuItemClick(int) {}
    virtual void MenuItemInfo(int) {}
    virtual void Ready() {}

    bool m_Active = false;
};
