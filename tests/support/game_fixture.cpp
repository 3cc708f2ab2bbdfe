/*
 * Fills the global g_Game with definitions made by hand, so code under test can look them up by
 * id. Each Add function takes the id's slot in the scene by reference, deletes what it held,
 * stores a new definition there and returns it for further changes. The scene keeps ownership, so
 * a pointer returned earlier dangles once its id is added again.
 */
#include "support/game_fixture.h"

#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/tile_template.h"

namespace test_support
{
// The game scene owns and deletes its definitions.
c_GameFixture::c_GameFixture() { g_Game = new c_Game("game"); }

c_GameFixture::~c_GameFixture()
{
    delete g_Game;
    g_Game = nullptr;
}

c_ObjectList* c_GameFixture::AddItem(int id, int maxStack, int hp, const std::string& label)
{
    c_ObjectList*& slot = g_Game->m_Objects[id];
    delete slot;
    slot = new c_ObjectList(id);
    slot->m_MaxStack = maxStack;
    slot->m_HP = hp;
    // A label longer than the field is cut to fit and still ends in a null.
    snprintf(slot->m_Label, sizeof(slot->m_Label), "%s", label.c_str());
    return slot;
}

c_MonsterList* c_GameFixture::AddMonster(int id, const std::string& resource, bool rare, bool boss)
{
    c_MonsterList*& slot = g_Game->m_Monsters[id];
    delete slot;
    slot = new c_MonsterList(id);
    snprintf(slot->m_Resource, sizeof(slot->m_Resource), "%s", resource.c_str());
    slot->m_Rare = rare;
    slot->m_Boss = boss;
    return slot;
}

c_TileTemplate* c_GameFixture::AddTile(int id, int type, bool block)
{
    c_TileTemplate*& slot = g_Game->m_TileTemplates[id];
    // The Empty ids of a loaded content pack share their templates.
    if (slot != g_Game->m_EmptyTileTemplate && slot != g_Game->m_EmptySecondLayerTileTemplate)
        delete slot;
    // Only this id's slot changes; other ids that pointed to a shared empty template keep it.
    slot = new c_TileTemplate(id);
    slot->m_Type = static_cast<uint8_t>(type);
    slot->m_Block = block;
    return slot;
}

c_MapTemplate* c_GameFixture::AddMapTemplate(int id, int type, int wall, int empty, int entrance)
{
    c_MapTemplate*& slot = g_Game->m_MapTemplates[id];
    delete slot;
    slot = new c_MapTemplate(id, 1, false);
    slot->m_Type = type;
    slot->m_TileWall = wall;
    slot->m_TileEmpty = empty;
    slot->m_TileEntrance = entrance;
    return slot;
}
}
