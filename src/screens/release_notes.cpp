#include "screens/release_notes.h"

#include "ui/menu_factory.h"

c_ReleaseNotes::c_ReleaseNotes(const char* name) : c_Menu(name) {}

c_ReleaseNotes* c_ReleaseNotes::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ReleaseNotes>(name, value, flag);
}
