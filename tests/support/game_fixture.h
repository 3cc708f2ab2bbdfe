#pragma once
#include <string>

class c_MapTemplate;
class c_MonsterList;
class c_ObjectList;
class c_TileTemplate;

// A running game for tests of code that looks items and monsters up in the game
// scene's definitions: g_Game exists while the fixture lives.
namespace test_support
{
class c_GameFixture
{
public:
    c_GameFixture();
    ~c_GameFixture();
    c_GameFixture(const c_GameFixture&) = delete;
    c_GameFixture& operator=(const c_GameFixture&) = delete;

    // Defines an item (replacing an earlier one of the id) and returns it for more fields.
    c_ObjectList* AddItem(int id, int maxStack, int hp, const std::string& label = "");
    c_MonsterList* AddMonster(int id, const std::string& resource, bool rare, bool boss);
    // A tile template of that kind (TileType), replacing an earlier one of the id.
    c_TileTemplate* AddTile(int id, int type, bool block);
    // A map template of that kind (MapTemplateType) with its three wall ids.
    c_MapTemplate* AddMapTemplate(int id, int type, int wall, int empty, int entrance);
};
}
