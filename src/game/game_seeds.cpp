// The planted seeds of the game: every seed of every loaded map grows each
// frame; the Seeds row holds those of the world map's crop cells.
#include <algorithm>
#include <cmath>
#include <climits>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using XmlNode = RecordXml::Node;

// Limits for ValidSeedData; reading the row does not apply them.
const int k_MaxSeedPosition = 1000;
const int k_LowestSeedTimer = -2;
const int k_HighestSeedTimer = 1000;

// A stored time left in whole seconds; one that no int holds reads as 0.
int StoredSeconds(XmlNode* element)
{
    double time = RecordXml::ReadDouble(element, "CurrentTime", 0.0);
    // NaN, infinity and values outside the int range must be caught before the cast, whose result
    // would be undefined. A normal time loses its fraction: 12.9 becomes 12.
    if (std::isfinite(time) && time > INT_MIN && time < INT_MAX)
        return static_cast<int>(time);
    ReportStatOnce("SeedsRowWrongTime", 0);
    return 0;
}
}

// Does not look for duplicates; ReadSeeds does that before it calls.
void c_Game::AddSeed(c_SeedList* seed) { m_Seeds.push_back(seed); }

// Takes the first seed at this position off the list. The seed object is not freed, here or in
// ForgetSeed.
void c_Game::RemoveSeed(int x, int y)
{
    auto found = std::find_if(m_Seeds.begin(), m_Seeds.end(),
                              [x, y](c_SeedList* seed) { return seed->m_PosX == x && seed->m_PosY == y; });
    if (found != m_Seeds.end())
        m_Seeds.erase(found);
}

// Goes by pointer, not position, and drops every entry of it; the seed itself is not read.
void c_Game::ForgetSeed(c_SeedList* seed) { m_Seeds.erase(std::remove(m_Seeds.begin(), m_Seeds.end(), seed), m_Seeds.end()); }

void c_Game::InitSeeds()
{
    if (!g_Hollowmere)
        return;
    int length = 0;
    char* text = g_Hollowmere->LoadData("Seeds", g_Hollowmere->m_CurrentGameID, "Data", nullptr, length);
    if (!text)
    {
        ReportStat("NoSeedFile", 0);
        return;
    }
    ReadSeeds(text, length);
    delete[] text;
}

// Creates no seeds: each element is matched to the seed its world map tile already holds, so the
// map's tiles must be in place first. Elements whose tile or seed is gone are passed over.
void c_Game::ReadSeeds(const char* text, int length)
{
    if (!m_WorldMap)
        return;
    RecordXml::c_Reader reader(text, length);
    XmlNode* first = RecordXml::Child(RecordXml::Child(reader.Root(), "Seeds"), "Seed");
    for (XmlNode* element = first; element; element = element->next_sibling())
    {
        // next_sibling() without a name also returns nodes that are not elements, such as comments
        // or text.
        if (element->type() != rapidxml::node_element)
            continue;
        int x = RecordXml::ReadInt(element, "PosX", 0);
        int y = RecordXml::ReadInt(element, "PosY", 0);
        c_Tile* tile = m_WorldMap->GetTile(x, y);
        c_SeedList* seed = tile ? tile->m_Seed : nullptr;
        // A seed read twice would stay listed after its first removal.
        if (!seed || std::find(m_Seeds.begin(), m_Seeds.end(), seed) != m_Seeds.end())
            continue;
        int seedID = RecordXml::ReadInt(element, "SeedID", 0);
        c_ObjectList* definition = FindObjectDefinition(seedID);
        // -1 is accepted as a seed without a definition. Any other unknown id is reported, yet the
        // seed is still listed below with the plant values it had.
        if (seedID != -1 && !definition)
            ReportStatOnce("SeedsRowUnknownSeed", seedID);
        if (definition)
        {
            // The growth values come from the object definition, not the row, so a changed
            // definition also applies to seeds planted earlier.
            seed->m_SeedID = seedID;
            seed->m_Plant = definition->m_Plant;
            seed->m_PlantTimer = definition->m_PlantTimer;
            seed->m_NbSteps = definition->m_NbSteps;
            seed->StartGrowth(StoredSeconds(element), RecordXml::ReadTrue(element, "ObjectTaken", false));
        }
        AddSeed(seed);
    }
}

bool c_Game::SaveSeeds()
{
    if (!g_Hollowmere)
        return false;
    RecordXml::Document doc;
    XmlNode* root = RecordXml::StartDocument(doc);
    XmlNode* seeds = RecordXml::AddElement(doc, root, "Seeds");
    for (c_SeedList* seed : m_Seeds)
        seed->Save(doc, seeds);
    int length = 0;
    char* text = RecordXml::Print(doc, length);
    bool saved = g_Hollowmere->SaveData("Seeds", g_Hollowmere->m_CurrentGameID, nullptr, "Data", text, length);
    // The printed text is released whether or not the save worked.
    delete[] text;
    return saved;
}

// Stops at the first bad seed, so one call reports only that seed's problem. An empty list is
// valid.
bool c_Game::ValidSeedData()
{
    for (c_SeedList* seed : m_Seeds)
    {
        if (seed->m_SeedID != -1 && !FindObjectDefinition(seed->m_SeedID))
        {
            ReportStat("WrongSeed", seed->m_SeedID);
            return false;
        }
        // The cast drops the fraction before the range check, so -2.5 is tested as -2.
        int timer = static_cast<int>(seed->m_CurrentTime);
        if (!CheckRanges({{"WrongSeedPosX", seed->m_PosX, 0, k_MaxSeedPosition},
                          {"WrongSeedPosY", seed->m_PosY, 0, k_MaxSeedPosition},
                          {"WrongSeedTimer", timer, k_LowestSeedTimer, k_HighestSeedTimer}}))
            return false;
    }
    return true;
}
