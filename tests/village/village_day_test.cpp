// A whole day of game time over a village of one villager of each type, the
// dialogue open at times: every whole-game save the villagers ask for passes
// its checks.
#include <cstring>

#include "engine/clock.h"
#include "engine/director.h"
#include "inventory/chest.h"
#include "ui/menu.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village_fixture.h"
#include "world/map.h"

class VillageDayTest : public VillageTest
{
};

// Seed 31337, a frame of 0.25 s.
TEST_F(VillageDayTest, TwentyFourHoursOfVillagersSaveSoundly)
{
    UseContentPack();
    // The NPCs row has to exist before the first frame, since the saves during the day write to it
    // and StoredNPCs reads it back at the end.
    CreateGameTables();
    SmallMap("Zone1", 8, 8, true);
    m_World.SetGameName("Village");
    m_Player.m_Level = 20;
    // With no scripted source, draws come from the seeded generator. The four draws per villager
    // below shift what the rest of the day gets, so adding or reordering one changes the whole
    // run.
    eng::Random::setSource(nullptr);
    eng::Random::seed(31337);
    for (int type = 0; type < c_NPC::k_NbTypes; ++type)
    {
        c_NPC* npc = Villager(type + 1, type);
        npc->m_Sexe = (int16_t)(1 + eng::Random::next() % 2);
        npc->m_Body = (int16_t)(eng::Random::next() % 5);
        npc->m_Hair = (int16_t)(eng::Random::next() % 8);
        npc->m_HairColor = (int16_t)(eng::Random::next() % 10);
        npc->m_Tile = m_Game->m_CurrentMap->GetTile(type, 2);
        npc->GenerateVisual();
        npc->AddChild(npc->m_Tile);
    }
    // Ids are type + 1, so id 1 is the villager of type 0.
    c_NPC* giver = m_Game->m_NPCs[1];
    const float dt = 0.25f;
    const int frames = (int)(86400 / dt);
    c_Menu* dialog = nullptr;
    int chains = 0, fillers = 0, held = 0;
    std::string last;
    for (int frame = 0; frame < frames; ++frame)
    {
        int second = (int)(frame * dt);
        // Open for the 60 seconds from half past each hour, which is 240 frames at 0.25 s. Over 24
        // hours that makes the 5760 frames expected of held below.
        bool open = second % 3600 >= 1800 && second % 3600 < 1860;
        if (open && !dialog)
        {
            dialog = new c_Menu("dialog");
            m_SceneManager.addChild(dialog);
            dialog->release();
        }
        if (!open && dialog)
        {
            m_SceneManager.removeChild(dialog, true);
            dialog = nullptr;
        }
        held += open;
        // Now and then the player goes through the giver's chain: accepted at
        // :10, all of it done at :40.
        if (frame % 240 == 0 && second % 3600 == 600)
        {
            int offer = giver->GetQuest();
            c_Quest* quest = FindQuestByID(offer);
            if (quest && quest->m_GivingQuest)
            {
                quest->m_Completed = true;
                if (c_Quest* story = FindQuestByID(giver->GetCurrentQuest()))
                    story->m_Started = true;
            }
        }
        if (frame % 240 == 0 && second % 3600 == 2400)
            for (int id : giver->m_QuestIDs)
                FindQuestByID(id)->m_Completed = true;
        m_Game->UpdateNPCs(dt);
        ASSERT_STRNE("popupwarningunabletosave", m_SceneManager.m_MenuName) << "frame " << frame;
        ASSERT_FALSE(eng::Director::getInstance()->isEnded()) << "frame " << frame;
        // Remembering the last kind seen counts changes rather than frames: a chain that stays for
        // thousands of frames adds one, and another chain counts only after a filler has been seen
        // in between.
        if (giver->m_QuestIDs.size() == 4 && FindQuestByID(giver->m_QuestIDs.front())->m_GivingQuest &&
            !FindQuestByID(giver->m_QuestIDs.front())->m_Completed && last != "chain")
        {
            ++chains;
            last = "chain";
        }
        c_Quest* first = giver->m_QuestIDs.empty() ? nullptr : FindQuestByID(giver->m_QuestIDs.front());
        if (first && strncmp(first->m_TextKey, "quest_5_", 8) == 0 && last != "filler")
        {
            ++fillers;
            last = "filler";
        }
    }
    EXPECT_EQ(0, StatCount("SavingBadFile"));
    EXPECT_TRUE(m_Game->ValidNPCsData());
    // The chain is accepted and completed once an hour, so 24 rounds are possible and the bound
    // leaves room for a few that do not come about.
    EXPECT_GE(chains, 20);
    EXPECT_GE(fillers, 20);
    EXPECT_EQ(24 * 60 * 4, held);
    // The row holds what the scene holds.
    std::string stored = StoredNPCs();
    for (auto& entry : m_Game->m_NPCs)
        EXPECT_NE(std::string::npos, stored.find("<NPC id=\"" + std::to_string(entry.first) + "\""));
    for (int type = 1; type <= 4; ++type)
        EXPECT_FALSE(m_Game->m_NPCs[type + 1]->m_Shop.empty()) << type;
}
