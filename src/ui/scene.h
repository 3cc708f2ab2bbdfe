#pragma once
#include <rapidxml/rapidxml.hpp>

#include "ui/progress.h"

// A named screen node: the scene name is the node name and names its scene
// file "kvol_scenes/<name>.data". Inactive when made; while inactive its update
// runs only the loading progress and updates no child.
class c_Scene : public c_Progress
{
public:
    explicit c_Scene(const char* name);

    void update(float dt) override;
    virtual void MenuItemClick(int item);
    virtual void MenuItemInfo(int item);
    virtual void Ready();

    // Sets the content size to the window size and registers the resources
    // the scene file lists (its own file when root is null).
    void Init(rapidxml::xml_node<>* root);

protected:
    // Content size = window size, then the engine node's initialisation.
    void PrepareNode();
};
