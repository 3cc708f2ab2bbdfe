// A stored block of the inferno tower's level, as the generator reads it to
// take the old level's villagers out of the game before making it anew.
//
// Input: the block's text.
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

#include "app/xml_reader.h"
#include "fuzz_target.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "village/npc.h"

HM_FUZZ_TARGET(tower_villagers)
{
    fuzz::BeginRun();
    {
        fuzz::c_ContentGameScope scope;
        for (int id = 0; id < 4; id++)
            g_Game->m_NPCs[id] = new c_NPC(id);
        std::string text(reinterpret_cast<const char*>(data), size);
        rapidxml::xml_document<> doc;
        std::vector<c_NPC*> retired;
        if (XmlReader::Parse(doc, &text[0]))
            c_MapGenerator::RetireNamedVillagers(doc.first_node(), retired);
        fuzz::Expect(retired.size() + g_Game->m_NPCs.size() == 4, "each villager either kept or retired, once");
        for (c_NPC* villager : retired)
            delete villager;
        for (auto& entry : g_Game->m_NPCs)
            delete entry.second;
        g_Game->m_NPCs.clear();
    }
    fuzz::EndRun();
}
