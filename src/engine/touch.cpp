/*
 * Tracks a touch's current, previous and starting points; moveTo saves the current point before
 * overwriting it.
 */
#include "engine/touch.h"

namespace eng
{
Touch::Touch(int id, const Vec2& location, int buttons)
    : m_ID(id), m_Location(location), m_StartLocation(location), m_PreviousLocation(location), m_Buttons(buttons)
{
}

void Touch::moveTo(const Vec2& location, int buttons)
{
    m_PreviousLocation = m_Location;
    m_Location = location;
    m_Buttons = buttons;
}
}
