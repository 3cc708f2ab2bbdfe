#pragma once
#include "engine/geometry.h"
#include "engine/ref.h"

// One finger (or the mouse pointer) on the view. Ids are the slots 0, 1, … that
// the host or a test gives when injecting (GLView). Locations are view
// coordinates, y up. The button state carries the mouse buttons held while the
// touch lasts: primary 1, secondary 2, tertiary 4 (0 for a finger).
namespace eng
{
class Touch : public Ref
{
public:
    enum Button
    {
        BUTTON_PRIMARY = 1,
        BUTTON_SECONDARY = 2,
        BUTTON_TERTIARY = 4,
    };

    Touch(int id, const Vec2& location, int buttons);

    int getID() const { return m_ID; }
    const Vec2& getLocation() const { return m_Location; }
    const Vec2& getStartLocation() const { return m_StartLocation; }
    const Vec2& getPreviousLocation() const { return m_PreviousLocation; }
    Vec2 getDelta() const { return m_Location - m_PreviousLocation; }
    int getButtonState() const { return m_Buttons; }

    // The view moves the touch on.
    void moveTo(const Vec2& location, int buttons);

private:
    int m_ID;
    Vec2 m_Location;
    Vec2 m_StartLocation;
    Vec2 m_PreviousLocation;
    int m_Buttons;
};
}
