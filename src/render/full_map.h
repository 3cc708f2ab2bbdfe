#pragma once
#include "ui/menu.h"

// The full-screen map (scene "fullmap"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the map screens.
class c_FullMap : public c_Menu
{
public:
    explicit c_FullMap(const char* name);
    static c_FullMap* create(const char* name, long value, bool flag);

    // Clamps the zoom to 0.3..2 and keeps it in the game scene for the next opening.
    void SetZoom(float zoom);

    // Near-view scale of the map picture.
    float m_Zoom = 1.0f;
    // The word handlers call these; their work comes with the screen's own work.
    virtual void AddPin();
    virtual void Zoom_in();
    virtual void Zoom_out();
};
