/*
 * Measures what one population run added to the world and holds it against fixed rules. Begin
 * notes how many chests and villagers exist and the next villager id; Check then runs one pass
 * each over objects, monsters, chests and villagers. The first two passes read the generator's own
 * records, while the other two compare the global game state with the noted numbers and then move
 * those numbers forward, so a second Check sees only what came later. A broken rule goes to the
 * callback and checking goes on, and the public totals add up over the calls.
 */
#include "population_checks.h"

#include <set>

#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "village/npc.h"

namespace
{
bool InRange(int id, int first, int last) { return id >= first && id <= last; }

bool Ring(int id) { return InRange(id, 8600, 8629); }
bool Rune(int id) { return InRange(id, 8650, 8679); }

bool Boss(int monster)
{
    auto found = g_Game->m_Monsters.find(monster);
    return found != g_Game->m_Monsters.end() && found->second && found->second->m_Boss;
}

// Both corners belong to the rectangle, so a single cell (equal corners) passes and a right edge
// equal to m_SizeX does not.
bool RectOnMap(const c_MapGenerator& gen, const s_GenerateSpawn& s)
{
    return s.topleftX >= 0 && s.topleftY >= 0 && s.bottomrightX < gen.m_SizeX && s.bottomrightY < gen.m_SizeY &&
           s.topleftX <= s.bottomrightX && s.topleftY <= s.bottomrightY;
}

// The most coins a chest of that grade can hold: 114 % of the table's top.
int MostCoins(int chest)
{
    // Multiplying before the integer division keeps the fraction until the end: grade 1 gives 1026
    // / 100 = 10 coins, grade 3 (4015) 3078 / 100 = 30 and grade 6 (4017) 6156 / 100 = 61.
    int grade = chest == 4015 ? 3 : chest == 4017 ? 6 : 1;
    return 9 * grade * 114 / 100;
}
}

// Has to run before the map is populated: whatever is made earlier counts as already there and is
// not checked.
void c_PopulationChecks::Begin()
{
    m_ChestsBefore = g_GameData->GetChestList().size();
    m_VillagersBefore = g_Game->m_NPCs.size();
    m_NextVillagerBefore = g_GameData->GetNextNPCID();
}

void c_PopulationChecks::Check(const c_MapGenerator& gen)
{
    CheckObjects(gen);
    CheckMonsters(gen);
    CheckChests(gen);
    CheckVillagers(gen);
}

void c_PopulationChecks::CheckObjects(const c_MapGenerator& gen)
{
    bool overworld = gen.m_TemplateID == 0;
    int first = overworld ? 100000 : 0;
    m_Objects += gen.m_Objects.size();
    for (size_t i = 0; i < gen.m_Objects.size(); i++)
    {
        const s_GenerateObject& o = gen.m_Objects[i];
        // The id is tied to the position in the list: on the world map the record at index 5 must
        // be 100005, in an interior 5. One gap or repeat therefore faults the records after it
        // too.
        if (o.id != first + (int)i)
            m_Fault("object spawn ids do not run from the first one, each once");
        bool beyond = overworld ? o.id >= 119900 : o.id > 189;
        // On the world map object 3000 and the rings may take any id past the limit; in an
        // interior a rune may go one past it, to 190, and no further.
        bool excepted = overworld ? o.ObjectId == 3000 || Ring(o.ObjectId) : Rune(o.ObjectId) && o.id <= 190;
        if (beyond && !excepted)
            m_Fault("an object spawn id is beyond the limit");
        if (!RectOnMap(gen, o))
            m_Fault("an object spawn rectangle is not on the map in order");
        if (!FindObjectDefinition(o.ObjectId))
            m_Fault("an object spawn names an undefined object");
        // -1 in both coordinates marks a cell not chosen yet.
        if (!o.posRandom && (o.posX != -1 || o.posY != -1))
            m_Fault("a fixed object spawn has a cell before the game chose one");
    }
}

void c_PopulationChecks::CheckMonsters(const c_MapGenerator& gen)
{
    bool overworld = gen.m_TemplateID == 0;
    int first = overworld ? 100000 : 0;
    c_MapTemplate* templ = g_Game->GetMapTemplate(gen.m_TemplateID);
    bool infernal = templ && templ->m_Type == MapTemplateType_InfernalTower;
    int fixed = 0;
    m_Monsters += gen.m_Monsters.size();
    for (size_t i = 0; i < gen.m_Monsters.size(); i++)
    {
        const s_GenerateMonster& m = gen.m_Monsters[i];
        if (m.id != first + (int)i)
            m_Fault("monster spawn ids do not run from the first one, each once");
        bool beyond = overworld ? m.id >= 120000 : m.id > 199;
        // Bosses are exempt on any map, and in an infernal tower every monster is. An unknown
        // template leaves infernal false, so the limit then applies.
        if (beyond && !Boss(m.MonsterId) && !infernal)
            m_Fault("a monster spawn id is beyond the limit");
        if (g_Game->m_Monsters.count(m.MonsterId) == 0)
            m_Fault("a monster spawn names an undefined monster");
        // A random spawn is judged by its rectangle and a fixed one by its cell, since each uses
        // only its own kind of position.
        if (m.posRandom && !RectOnMap(gen, m))
            m_Fault("a monster spawn rectangle is not on the map in order");
        if (!m.posRandom && !gen.Inside(m.posX, m.posY))
            m_Fault("a fixed monster spawn is off the map");
        fixed += !m.posRandom;
        // An empty m_Entrances means no way leads deeper, which is how the last level is told.
        if (m.HeartChestDrop && (m.posRandom || !gen.m_Entrances.empty()))
            m_Fault("a heart chest drops from a monster that is no boss of the last level");
    }
    if (!overworld && fixed > 1)
        m_Fault("an interior has more than one boss");
}

void c_PopulationChecks::CheckChests(const c_MapGenerator& gen)
{
    std::vector<c_Chest*>& chests = g_GameData->GetChestList();
    std::set<std::pair<int, int>> cells;
    // New chests are expected at the end of the list, so the walk starts at the number noted
    // before.
    for (size_t i = m_ChestsBefore; i < chests.size(); i++)
    {
        const c_Chest* chest = chests[i];
        m_Chests++;
        const c_ObjectList* def = FindObjectDefinition(chest->m_BagItemID);
        // The order matters: the cell must be known to lie on the map before it indexes m_Deco.
        if (!def || !gen.Inside(chest->m_PosX, chest->m_PosY) ||
            gen.m_Deco[gen.Index(chest->m_PosX, chest->m_PosY)] != def->m_Tiles)
            m_Fault("a chest's cell does not show its picture");
        if (!cells.insert({chest->m_PosX, chest->m_PosY}).second)
            m_Fault("two chests share a cell");
        if (chest->m_BagSize != 8 || chest->m_Type != 2)
            m_Fault("a loot chest is not of 8 slots");
        if (chest->m_Coin < 0 || chest->m_Coin > MostCoins(chest->m_BagItemID))
            m_Fault("a chest's coins are outside the table");
        // A fresh set for each chest: the same item may lie in two chests, but not in two slots of
        // one.
        std::set<int> items;
        for (int slot = 0; slot < chest->m_BagSize; slot++)
        {
            int item = chest->SlotItem(slot);
            if (item == -1)
                continue;
            if (!FindObjectDefinition(item))
                m_Fault("a chest holds an undefined item");
            if (!items.insert(item).second)
                m_Fault("a chest holds an item twice");
            if (chest->SlotAmount(slot) < 1)
                m_Fault("a chest holds an amount below 1");
        }
    }
    m_ChestsBefore = chests.size();
}

void c_PopulationChecks::CheckVillagers(const c_MapGenerator& gen)
{
    size_t made = g_Game->m_NPCs.size() - m_VillagersBefore;
    m_Villagers += made;
    // A larger rise is accepted: with 3 villagers made from counter 10, anything from 13 up
    // passes.
    if (g_GameData->GetNextNPCID() < m_NextVillagerBefore + (int)made)
        m_Fault("the villager counter is not raised by the villagers made");
    for (int i = 0; i < gen.m_SizeX * gen.m_SizeY; i++)
    {
        const c_NPC* npc = gen.m_NPCs[i];
        if (!npc)
            continue;
        auto found = g_Game->m_NPCs.find(npc->m_ID);
        // Pointers are compared, so another villager registered under the same id is a fault as
        // well.
        if (found == g_Game->m_NPCs.end() || found->second != npc)
            m_Fault("a villager on the map is not the game's under its id");
    }
    m_VillagersBefore = g_Game->m_NPCs.size();
    m_NextVillagerBefore = g_GameData->GetNextNPCID();
}
