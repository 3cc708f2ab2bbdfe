#include "screens/character_detail.h"

#include "ui/menu_factory.h"

c_CharacterDetail::c_CharacterDetail(const char* name) : c_Menu(name) {}

c_CharacterDetail* c_CharacterDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CharacterDetail>(name, value, flag);
}
