// The map's levers and monster-area conditions: read from the MainInfo row,
// built and removed during play, and the test of a condition. Pulling a lever
// is the player's.
#include <algorithm>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "records/game_data.h"
#include "records/record_xml.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

using RecordXml::Child;
using RecordXml::Has;
using RecordXml::ReadInt;
using RecordXml::ReadTrue;

namespace
{
using XmlNode = rapidxml::xml_node<>;

template <class Visit>
void ForEachNamed(XmlNode* parent, const char* name, Visit visit)
{
    // Next is taken from the child only after visit has returned, so a visitor must leave its
    // element in the tree.
    for (XmlNode* child = Child(parent, name); child; child = RecordXml::Next(child))
        visit(child);
}

bool IsBoss(c_MapMonster* monster)
{
    // Without the game or a spawn there is nothing to look up, and the monster counts as an
    // ordinary one. So does a monster whose id the game's list lacks.
    if (!g_Game || !monster->m_Spawn)
        return false;
    auto found = g_Game->m_Monsters.find(monster->m_Spawn->GetMonsterID(true));
    return found != g_Game->m_Monsters.end() && found->second->m_Boss;
}

// Whether the monster left in the area keeps a condition of that type open.
bool AllowedToStay(int actionType, c_MapMonster* monster)
{
    bool boss = IsBoss(monster);
    // Type 0 lets only bosses stay, type 1 only monsters that are no boss, and type 2 matches both
    // tests and lets nobody stay. With another type value every monster may stay.
    if ((actionType == 0 || actionType == 2) && !boss)
        return false;
    if ((actionType == 1 || actionType == 2) && boss)
        return false;
    return true;
}
}

// Runs from ReadTransitions in step 7, once the blocks have filled the grid, because a lever is
// hung on the tile that GetTile returns.
void c_Map::InitLevers(XmlNode* root)
{
    ForEachNamed(Child(root, "levers"), "lever", [this](XmlNode* element) {
        c_Levers* lever = new c_Levers();
        // The list owns the lever, and RemoveLever deletes it. The pointer on the tile is only a
        // second reference.
        m_Levers.push_back(lever);
        lever->m_ID = ReadInt(element, "ID", 0);
        lever->m_PosX = ReadInt(element, "PosX", 0);
        lever->m_PosY = ReadInt(element, "PosY", 0);
        // A stored PosX of -1 means a lever on no cell: it stays in the list and is found by its
        // ID alone. When two levers name one cell, the last one read gets the tile.
        if (lever->m_PosX != -1)
            if (c_Tile* tile = GetTile(lever->m_PosX, lever->m_PosY))
                tile->m_Lever = lever;
        lever->m_TileOn = ReadInt(element, "TileOn", 0);
        lever->m_TileOff = ReadInt(element, "TileOff", 0);
        lever->m_ObjectRequired = ReadInt(element, "ObjectRequired", 0);
        lever->SetSound(RecordXml::Value(element, "Sound"));
        lever->m_Repeat = ReadTrue(element, "Repeat", false);
        lever->m_Activated = ReadTrue(element, "Activated", false);
        if (XmlNode* entrance = Child(element, "Entrance"))
            lever->SetEntranceInfo(ReadInt(entrance, "PosX", 0), ReadInt(entrance, "PosY", 0),
                                   ReadInt(entrance, "LeadX", 0), ReadInt(entrance, "LeadY", 0),
                                   ReadInt(entrance, "DungeonTemplateID", 0), ReadInt(entrance, "EntranceSizeX", 0),
                                   ReadInt(entrance, "EntranceSizeY", 0), ReadInt(entrance, "Artifact", 0));
        // The effect's position counts only together with VisualEffect; without that attribute the
        // three fields keep what the constructor gave them.
        if (Has(element, "VisualEffect"))
        {
            lever->m_VisualEffect = ReadInt(element, "VisualEffect", 0);
            lever->m_VisualEffectPosX = ReadInt(element, "VisualEffectPosX", 0);
            lever->m_VisualEffectPosY = ReadInt(element, "VisualEffectPosY", 0);
        }
        // One element is one cell to change, and both names may repeat within a lever.
        ForEachNamed(element, "TilesOn", [lever](XmlNode* tile) {
            lever->AddTilesOn(ReadInt(tile, "TemplateID", 0), ReadInt(tile, "PosX", 0), ReadInt(tile, "PosY", 0));
        });
        ForEachNamed(element, "TilesOff", [lever](XmlNode* tile) {
            lever->AddTilesOff(ReadInt(tile, "TemplateID", 0), ReadInt(tile, "PosX", 0), ReadInt(tile, "PosY", 0));
        });
    });
}

// The order of the row is kept, and it matters: IsMonsterConditionFilled returns the first
// condition that passes. The rectangles are stored as read, and AreaAllows cuts them to the map at
// each test.
void c_Map::InitMonstersCondition(XmlNode* root)
{
    ForEachNamed(Child(root, "MonstersCondition"), "MonsterCondition", [this](XmlNode* element) {
        c_MonstersCondition* condition = new c_MonstersCondition();
        condition->m_ID = ReadInt(element, "ID", 0);
        condition->m_TopLeftX = ReadInt(element, "TopLeftX", 0);
        condition->m_TopLeftY = ReadInt(element, "TopLeftY", 0);
        condition->m_BottomRightX = ReadInt(element, "BottomRightX", 0);
        condition->m_BottomRightY = ReadInt(element, "BottomRightY", 0);
        condition->m_ActionType = ReadInt(element, "ActionType", 0);
        // Looked up as a lever's m_ID by IsMonsterConditionFilled.
        condition->m_ActionID = ReadInt(element, "ActionID", 0);
        m_MonstersConditions.push_back(condition);
    });
}

// The lever joins the list even when GetTile finds no cell. A lever already on the cell loses the
// tile's pointer but remains in m_Levers.
void c_Map::CreateNewLever(int x, int y, int tileOn, int tileOff, bool repeat, const char* sound, int objectRequired)
{
    c_Levers* lever = new c_Levers();
    m_Levers.push_back(lever);
    if (c_Tile* tile = GetTile(x, y))
        tile->m_Lever = lever;
    // The counter moves on at once so that the next lever gets another id: with the counter at 12
    // this lever takes 12 and leaves 13. GetLever and RemoveLever stop at the first match and so
    // depend on distinct ids.
    if (g_GameData)
    {
        lever->m_ID = g_GameData->GetNextLeverID();
        g_GameData->SetNextLeverID(lever->m_ID + 1);
    }
    lever->m_PosX = x;
    lever->m_PosY = y;
    lever->m_TileOn = tileOn;
    lever->m_TileOff = tileOff;
    lever->m_ObjectRequired = objectRequired;
    lever->SetSound(sound);
    lever->m_Activated = false;
    lever->m_Repeat = repeat;
}

// An unknown id changes nothing. The tile's pointer and the list entry go before the delete, so
// neither is left pointing at freed memory.
void c_Map::RemoveLever(int id)
{
    auto found = std::find_if(m_Levers.begin(), m_Levers.end(), [id](c_Levers* lever) { return lever->m_ID == id; });
    if (found == m_Levers.end())
        return;
    c_Levers* lever = *found;
    // A cell that holds another lever (one built later on it) keeps that one.
    c_Tile* tile = GetTile(lever->m_PosX, lever->m_PosY);
    if (tile && tile->m_Lever == lever)
        tile->m_Lever = nullptr;
    m_Levers.erase(found);
    delete lever;
}

// The pointer stays the list's property and is valid until RemoveLever is called for that id. Null
// means that no lever has the id.
c_Levers* c_Map::GetLever(int id)
{
    for (c_Levers* lever : m_Levers)
        if (lever->m_ID == id)
            return lever;
    return nullptr;
}

c_MonstersCondition* c_Map::IsMonsterConditionFilled(int x, int y)
{
    // Shared by the whole loop, so several rectangles reaching off the map give one report between
    // them.
    bool reported = false;
    for (c_MonstersCondition* condition : m_MonstersConditions)
    {
        // Both corners belong to the area: a rectangle from 5 to 9 holds 5 and 9.
        if (x < condition->m_TopLeftX || x > condition->m_BottomRightX || y < condition->m_TopLeftY ||
            y > condition->m_BottomRightY)
            continue;
        bool filled = true;
        // Only a lever that does not repeat and has been activated closes the condition; an
        // ActionID without a lever leaves it open. This test comes before AreaAllows and saves the
        // walk over the area.
        c_Levers* lever = GetLever(condition->m_ActionID);
        if (lever && !lever->m_Repeat)
            filled = !lever->m_Activated;
        if (filled && AreaAllows(*condition, reported))
            return condition;
    }
    return nullptr;
}

// The monsters left in the area, walked over the part of it that lies on the
// map: a stored rectangle can be far larger than any map. The first corner off
// the map is reported, once a call.
bool c_Map::AreaAllows(const c_MonstersCondition& condition, bool& reported)
{
    // On a map 100 wide, a stored 90 to 250 becomes 90 to 99. A rectangle wholly outside, such as
    // 120 to 130, becomes 120 to 99, so the loops never run and the area counts as free.
    int left = std::max(condition.m_TopLeftX, 0);
    int top = std::max(condition.m_TopLeftY, 0);
    int right = std::min(condition.m_BottomRightX, m_SizeX - 1);
    int bottom = std::min(condition.m_BottomRightY, m_SizeY - 1);
    bool cut = left != condition.m_TopLeftX || top != condition.m_TopLeftY || right != condition.m_BottomRightX ||
               bottom != condition.m_BottomRightY;
    if (cut && !reported)
    {
        reported = true;
        // CheckPosition is called for its report, not its answer. The second corner is tried only
        // when the first lies on the map, which keeps it to one report.
        if (CheckPosition(condition.m_TopLeftX, condition.m_TopLeftY))
            CheckPosition(condition.m_BottomRightX, condition.m_BottomRightY);
    }
    for (int i = left; i <= right; ++i)
    {
        for (int j = top; j <= bottom; ++j)
        {
            size_t index = static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(m_SizeX);
            // A cell without a tile counts as one without a monster.
            c_Tile* tile = index < m_Tiles.size() ? m_Tiles[index] : nullptr;
            if (tile && tile->m_Monster && !AllowedToStay(condition.m_ActionType, tile->m_Monster))
                return false;
        }
    }
    return true;
}
