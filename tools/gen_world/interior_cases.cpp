#include "interior_cases.h"

#include <algorithm>

#include "game/map_template.h"
#include "generator/map_generator.h"

const s_InteriorCase k_InteriorCases[] = {
    {MapTemplateType_Cave, 1, 60, 60, 30, 50, true},
    {MapTemplateType_Tipi, 10, 30, 30, 15, 20, true},
    {MapTemplateType_House, 11, 30, 30, 15, 24, true},
    {MapTemplateType_MerchantHouse, 12, 40, 30, 20, 26, true},
    {MapTemplateType_Temple, 4015, 80, 80, 20, 74, true},
    {MapTemplateType_Crypt, 5003, 60, 70, 30, 64, true},
    {MapTemplateType_LavaCave, 3050, 65, 65, 32, 40, false},
    {MapTemplateType_DesertTower, 13, 37, 95, 18, 89, true},
    {MapTemplateType_Basement, 14, 35, 65, 17, 40, false},
    {MapTemplateType_Tower, 15, 19, 24, 9, 21, true},
    {MapTemplateType_DesertLabyrinth, 16, 45, 62, 22, 8, false},
    {MapTemplateType_Predefined, 17, 30, 30, 15, 26, true},
    {MapTemplateType_CastleBasement, 18, 18, 71, 3, 65, true},
    {MapTemplateType_FinalLabyrinth, 150000, 80, 80, 20, 74, true},
    {MapTemplateType_FinalDesert, 150010, 37, 95, 18, 89, false},
    {MapTemplateType_FinalBasement, 150030, 18, 71, 3, 65, false},
    {MapTemplateType_FinalBossRoom, 150040, 19, 24, 9, 14, false},
    {MapTemplateType_Castle, 23, 60, 30, 30, 26, true},
    {MapTemplateType_InfernalTower, 300100, 30, 30, 15, 26, true},
};
const int k_InteriorCaseCount = (int)(sizeof(k_InteriorCases) / sizeof(k_InteriorCases[0]));

namespace
{
const s_InteriorCase k_FinalLabyrinthBelow = {MapTemplateType_FinalLabyrinth, 150020, 65, 65, 32, 12, false};
// The stairs of a tower floor lead into the room of the next one.
const s_InteriorCase k_TowerFloorAbove = {MapTemplateType_Tower, 15, 19, 24, 8, 11, true};
}

namespace
{
// The hand-made maps whose doors the world's structures make at their own
// size and arrival (the castle's cellar, the ships' holds, the inferno
// tower's lobby); any other takes its Type's case.
const s_InteriorCase k_PredefinedDoors[] = {
    {MapTemplateType_Predefined, 200000, 21, 24, 11, 19, true},
    {MapTemplateType_Predefined, 8006, 15, 24, 7, 19, true},
    {MapTemplateType_Predefined, 8007, 15, 24, 7, 19, true},
    {MapTemplateType_Predefined, 300000, 30, 30, 15, 21, true},
};
}

const s_InteriorCase* InteriorCaseOfTemplate(int type, int templateID)
{
    for (const s_InteriorCase& c : k_PredefinedDoors)
        if (c.templateID == templateID)
            return &c;
    return InteriorCaseOf(type);
}

void ArrivalOnLevel(const s_InteriorCase& c, int level, int sizeX, int sizeY, int& entryX, int& entryY)
{
    // A castle's upper floors are reached by the way up of the floor below.
    const int k_UpperX = 42;
    const int k_UpperY = 14;
    if (c.type == MapTemplateType_Castle && level != 0 && k_UpperX < sizeX && k_UpperY < sizeY)
    {
        entryX = k_UpperX;
        entryY = k_UpperY;
    }
}

const s_InteriorCase* InteriorCaseBelow(int type)
{
    if (type == MapTemplateType_FinalLabyrinth)
        return &k_FinalLabyrinthBelow;
    return type == MapTemplateType_Tower ? &k_TowerFloorAbove : InteriorCaseOf(type);
}

const s_InteriorCase* InteriorCaseOf(int type)
{
    for (const s_InteriorCase& c : k_InteriorCases)
        if (c.type == type)
            return &c;
    return nullptr;
}

void ArrivalAt(const s_InteriorCase& c, int sizeX, int sizeY, int& entryX, int& entryY)
{
    entryX = c.entryX;
    entryY = c.entryY;
    switch (c.type)
    {
    case MapTemplateType_Cave:
    case MapTemplateType_Temple:
    case MapTemplateType_Crypt:
    case MapTemplateType_LavaCave:
    case MapTemplateType_Basement:
    case MapTemplateType_DesertLabyrinth:
    case MapTemplateType_FinalLabyrinth:
        entryX = c.entryX * sizeX / c.sizeX;
        // An entry in the upper half keeps its distance to the top.
        entryY = 2 * c.entryY < c.sizeY ? c.entryY : sizeY - (c.sizeY - c.entryY);
        break;
    default:
        break;
    }
    entryX = std::max(0, std::min(entryX, sizeX - 1));
    entryY = std::max(0, std::min(entryY, sizeY - 1));
}
