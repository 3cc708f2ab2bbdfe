#include "screens/character_creation.h"

#include "ui/menu_factory.h"

c_CharacterCreation::c_CharacterCreation(const char* name) : c_Menu(name) {}

c_CharacterCreation* c_CharacterCreation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CharacterCreation>(name, value, flag);
}

void c_CharacterCreation::Accept() {}

void c_CharacterCreation::Random() {}

void c_CharacterCreation::ChangeCaracteristic(int, int) {}
