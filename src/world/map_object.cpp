#include "world/map_object.h"

c_MapObject::c_MapObject(c_SpawnList* spawn, c_ObjectList* definition, int amount, int value, const char* picture)
    : m_Spawn(spawn), m_Definition(definition), m_Amount(amount), m_Value(value)
{
    if (picture)
        SetImage(picture, false, false);
}
