#include "screens/movement_selection.h"

#include "ui/menu_factory.h"

c_MovementSelection::c_MovementSelection(const char* name) : c_Menu(name) {}

c_MovementSelection* c_MovementSelection::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MovementSelection>(name, value, flag);
}
