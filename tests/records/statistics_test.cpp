/*
 * Checks two statistics records, one kept per game and one kept per account, by calling them
 * directly and by passing their XML through a write and a read. Kills counted in the game record
 * reach the account's bestiary through g_GlobalStats, and news about them lands in lists on
 * g_Game. Notices are read from the text of a HUD hung on g_Game, and random choices come from a
 * scripted list, so expected results can be worked out by hand. Both fixtures clear the globals
 * they set before the base fixture is torn down.
 */
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records_fixture.h"
#include "support/game_fixture.h"

namespace
{
// The record hands back a buffer from new[] and its length. The string copies exactly that many
// characters, so the buffer can be freed here and callers have nothing to release.
template <typename Record>
std::string Generate(Record& record)
{
    int length = 0;
    char* text = record.GenerateXML(length);
    std::string document(text, length);
    delete[] text;
    return document;
}

// The text is taken by value so that the parser gets a buffer of its own: whatever it does to the
// characters, the caller's string can be parsed again or compared.
template <typename Record>
void Parse(Record& record, std::string text)
{
    record.ParseXML(&text[0], (int)text.size());
}

// Adds up the three lists, so a test can tell that a kill was announced once or not at all,
// whichever list it went to.
size_t NewMonsters()
{
    return g_Game->m_NewNormalMonsters.size() + g_Game->m_NewRareMonsters.size() + g_Game->m_NewBossMonsters.size();
}

class GameStatistics : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Recording a kill reaches the bestiary through this pointer. It refers to a member of the
        // fixture, so TearDown has to clear it before the fixture is destroyed.
        g_GlobalStats = &m_Global;
    }
    void TearDown() override
    {
        g_GlobalStats = nullptr;
        RecordsTest::TearDown();
    }
    c_Stats m_Stats;
    c_GlobalStats m_Global;
};

TEST_F(GameStatistics, CountsAndTheirSums)
{
    EXPECT_EQ(0, m_Stats.GetNbCreated() + m_Stats.GetNbMonsterKilled() + m_Stats.GetNbObjectReceived() +
                     m_Stats.GetNbFoodconsumed() + m_Stats.GetNbSeedPlanted());
    // Amounts for the same ID add up: 3 + 2 gives 5 under ID 5, and the 1 under ID 6 brings the
    // total to 6. Food and seeds take no amount and count one per call.
    m_Stats.AddCreation(5, 3);
    m_Stats.AddCreation(5, 2);
    m_Stats.AddCreation(6, 1);
    m_Stats.AddObjectReceived(7, 4);
    m_Stats.AddFoodconsumed(8);
    m_Stats.AddFoodconsumed(8);
    m_Stats.AddSeedPlanted(9);
    EXPECT_EQ(5, m_Stats.m_ObjectsCreated[5]);
    EXPECT_EQ(6, m_Stats.GetNbCreated());
    EXPECT_EQ(4, m_Stats.GetNbObjectReceived());
    EXPECT_EQ(2, m_Stats.GetNbFoodconsumed());
    EXPECT_EQ(1, m_Stats.GetNbSeedPlanted());
}

TEST_F(GameStatistics, KillsFillTheBestiary)
{
    test_support::c_GameFixture game;
    // The two flags are rare and boss, in that order, as the checks below show. The first monster
    // has both and is filed as rare but not as boss, so rare takes precedence.
    game.AddMonster(10, "bat_rare", true, true);
    game.AddMonster(11, "dragon", false, true);
    game.AddMonster(75, "chicken", false, false);
    game.AddMonster(12, "slime", false, false);
    m_Stats.AddMonsterKilled(10);
    EXPECT_TRUE(m_Global.IsRareMonsterFound("bat_rare"));
    EXPECT_EQ(1u, g_Game->m_NewRareMonsters.size());
    EXPECT_FALSE(m_Global.IsBossMonsterFound("bat_rare"));
    EXPECT_EQ(1u, NewMonsters());
    // A repeated kill raises the counter to 2, but the name is already in the bestiary, so nothing
    // new is announced.
    m_Stats.AddMonsterKilled(10);
    EXPECT_EQ(2, m_Stats.m_MonstersKilled[10]);
    EXPECT_EQ(1u, NewMonsters());
    m_Stats.AddMonsterKilled(11);
    EXPECT_TRUE(m_Global.IsBossMonsterFound("dragon"));
    // ID 75 enters the bestiary without being announced: the total stays at 2, from the bat and
    // the dragon. The slime has the same flags and does raise it, to 3, so the exception hangs on
    // the ID or the name.
    m_Stats.AddMonsterKilled(75);
    EXPECT_TRUE(m_Global.IsMonsterFound("chicken"));
    EXPECT_EQ(2u, NewMonsters());
    m_Stats.AddMonsterKilled(12);
    EXPECT_EQ(3u, NewMonsters());
    // A new bestiary entry marks the account record as changed, which is what makes a later game
    // save store the account as well.
    EXPECT_TRUE(m_Global.m_Changed);
    // A monster without a definition only counts.
    m_Stats.AddMonsterKilled(999);
    EXPECT_EQ(1, m_Stats.m_MonstersKilled[999]);
    EXPECT_EQ(3u, NewMonsters());
}

TEST_F(GameStatistics, DocumentRoundTripsAndReadingKeepsFirstCounts)
{
    // More decimals than the document keeps. It is written with six, as 1234.567890, so the value
    // read back is 1234.56789 and not this one.
    m_Stats.m_TimePlayed = 1234.5678901;
    m_Stats.m_GoldCoinGathered = 11;
    m_Stats.m_NbExplosion = 7;
    m_Stats.m_NbRockRemoved = 9;
    m_Stats.m_NbFishCaptured = 3;
    m_Stats.m_MonstersKilled[4] = 2;
    // A negative ID has to survive the trip as well, so keys must be written and read as signed
    // numbers.
    m_Stats.m_ObjectsReceived[-3] = 5;
    m_Stats.m_SeedsPlanted[100] = 1;
    std::string doc = Generate(m_Stats);
    EXPECT_NE(std::string::npos, doc.find("<MainStats TimePlayed=\"1234.567890\" GoldCoinGathered=\"11\" "
                                          "NbQuestCompleted=\"0\""));
    // A map without entries still gets its element, just an empty one.
    EXPECT_NE(std::string::npos, doc.find("<FoodsConsumed/>"));

    c_Stats back;
    Parse(back, doc);
    EXPECT_DOUBLE_EQ(1234.56789, back.m_TimePlayed);
    EXPECT_EQ(7, back.m_NbExplosion);
    EXPECT_EQ(9, back.m_NbRockRemoved);
    EXPECT_EQ(3, back.m_NbFishCaptured);
    EXPECT_EQ(m_Stats.m_MonstersKilled, back.m_MonstersKilled);
    EXPECT_EQ(m_Stats.m_ObjectsReceived, back.m_ObjectsReceived);
    EXPECT_EQ(m_Stats.m_SeedsPlanted, back.m_SeedsPlanted);

    // Reading merges into what the record already holds. ID 1 keeps its 40 against the document's
    // 2, and of the two entries for ID 3 the first wins, giving 5 and not 6.
    c_Stats held;
    held.m_ObjectsReceived[1] = 40;
    Parse(held, "<root><ObjectsReceived><ObjectReceived ObjectID=\"1\" Value=\"2\"/>"
                "<ObjectReceived ObjectID=\"3\" Value=\"5\"/><ObjectReceived ObjectID=\"3\" Value=\"6\"/>"
                "<Other ObjectID=\"4\" Value=\"1\"/></ObjectsReceived></root>");
    EXPECT_EQ(40, held.m_ObjectsReceived[1]);
    EXPECT_EQ(5, held.m_ObjectsReceived[3]);
    // The entry for ID 4 sits in an element of another name and is skipped, which leaves IDs 1 and
    // 3.
    EXPECT_EQ(2u, held.m_ObjectsReceived.size());
}

class AccountStatistics : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // g_Game must already point at a game here, since the HUD is hung on it without a check.
        g_Game->m_Interface = &m_Hud;
    }
    void TearDown() override
    {
        g_Game->m_Interface = nullptr;
        // The random source is set through a static call, so a scripted list left behind would
        // feed the tests that run after this one.
        eng::Random::setSource(nullptr);
        RecordsTest::TearDown();
    }
    // Tells whether the check wrote a notice, not how many it wrote. The text is cleared first, so
    // that one left by an earlier check is not taken for a new one.
    int NoticesAfterCheck()
    {
        m_Hud.m_ExplanationText.clear();
        m_Stats.CheckForCompletion();
        return m_Hud.m_ExplanationText.empty() ? 0 : 1;
    }
    // Draws come from this list in order.
    void Draws(std::vector<int> values)
    {
        // The position is shared through a pointer so that copies of the function advance the same
        // counter. The list wraps round: with the single value 37, each further draw gives 37
        // again.
        auto shared = std::make_shared<std::vector<int>>(values);
        auto index = std::make_shared<size_t>(0);
        eng::Random::setSource([shared, index] { return (*shared)[(*index)++ % shared->size()]; });
    }

    test_support::c_GameFixture m_Game;
    c_MainInterface m_Hud;
    c_GlobalStats m_Stats;
};

TEST_F(AccountStatistics, AchievementRowsBecomeClaimable)
{
    m_Stats.m_NbMonsterKilled = 499;
    EXPECT_EQ(0, NoticesAfterCheck());
    EXPECT_FALSE(g_Game->m_NewAchievements[0]);
    m_Stats.m_NbMonsterKilled = 500;  // the threshold itself counts
    EXPECT_EQ(1, NoticesAfterCheck());
    EXPECT_EQ("An achievement reward is waiting!", m_Hud.m_ExplanationText);
    EXPECT_TRUE(g_Game->m_NewAchievements[0]);
    // Still claimable: flagged, no second notice.
    EXPECT_EQ(0, NoticesAfterCheck());
    EXPECT_TRUE(g_Game->m_NewAchievements[0]);
    // Collected: the flag goes unless the next step is reached too.
    m_Stats.m_Collected[0][0] = true;
    // With 500 kills and the first step collected, the next step is not reached yet, so the check
    // has to take the flag down again.
    EXPECT_EQ(0, NoticesAfterCheck());
    EXPECT_FALSE(g_Game->m_NewAchievements[0]);
    // 60000 reaches at least one step beyond the two collected, so the row becomes claimable again
    // and brings a fresh notice.
    m_Stats.m_NbMonsterKilled = 60000;
    m_Stats.m_Collected[0][1] = true;
    EXPECT_EQ(1, NoticesAfterCheck());
    for (bool& step : m_Stats.m_Collected[0])
        step = true;
    EXPECT_EQ(0, NoticesAfterCheck());
    EXPECT_FALSE(g_Game->m_NewAchievements[0]);

    // The hardcore row has one step.
    m_Stats.m_NbHardcoreCompleted = 3;
    // Row 0 is fully collected by now and stays quiet however high its counter is, so this notice
    // comes from row 14.
    EXPECT_EQ(1, NoticesAfterCheck());
    EXPECT_TRUE(g_Game->m_NewAchievements[14]);
    m_Stats.m_Collected[14][0] = true;
    EXPECT_EQ(0, NoticesAfterCheck());
    EXPECT_FALSE(g_Game->m_NewAchievements[14]);
}

TEST_F(AccountStatistics, CollectionItemsAreRecordedOnce)
{
    m_Game.AddItem(8500, 1, 0, "amulet_label");
    m_Game.AddItem(8650, 1, 0, "rune_label");
    m_Stats.SetCollectionFound(8650);
    // A rune is recorded and flagged without a notice, while the amulet below does announce
    // itself.
    EXPECT_EQ(1u, m_Stats.m_RunesFound.count(8650));
    EXPECT_TRUE(g_Game->m_NewCollections[1][0]);
    EXPECT_EQ("", m_Hud.m_ExplanationText);
    EXPECT_TRUE(m_Stats.m_Changed);

    m_Stats.SetCollectionFound(8500);
    EXPECT_TRUE(g_Game->m_NewCollections[5][0]);
    // A result of 0 means that the notice starts with these words; what follows them is left open.
    EXPECT_EQ(0u, m_Hud.m_ExplanationText.find("New: "));
    m_Hud.m_ExplanationText.clear();
    m_Stats.SetCollectionFound(8500);
    EXPECT_EQ("", m_Hud.m_ExplanationText);
    // Outside every range, or a collection item without a definition: no notice, no crash.
    m_Stats.SetCollectionFound(8520);
    m_Stats.SetCollectionFound(8853);
    EXPECT_EQ(1u, m_Stats.m_WeaponsFound.count(8853));
    // The second index is the offset inside the kind's range: 8853 - 8850 = 3. The flag is set
    // although the item has no definition to take a label from.
    EXPECT_TRUE(g_Game->m_NewCollections[7][3]);
    // The two are 8500 and 8650. ID 8520, one past the last amulet 8519, must not have slipped
    // into a neighbouring set.
    EXPECT_EQ(2u, m_Stats.m_AmuletsFound.size() + m_Stats.m_RunesFound.size() + m_Stats.m_BooksFound.size());
}

TEST_F(AccountStatistics, CollectionHandOut)
{
    for (int id = 8500; id < 8509; id++)
        m_Stats.m_AmuletsFound.insert(id);
    Draws({37});
    // 37 % 20 = 17, so the answer is 8517. Below ten found, one draw decides over the whole range.
    EXPECT_EQ(8500 + 37 % 20, m_Stats.FindNewCollectionAmulet());  // 9 found: any of the 20
    m_Stats.m_AmuletsFound.insert(8509);
    // From ten found on, the first draw picks the group and the second a zero-based place in it.
    // The owned ones are 8500 to 8509, so place 3 is 8503; the missing ones start at 8510, so
    // there it is 8513.
    Draws({4, 13});  // even: an owned one, the 13 % 10 = 3rd
    EXPECT_EQ(8503, m_Stats.FindNewCollectionAmulet());
    Draws({5, 13});  // odd: a new one, the 13 % 10 = 3rd not found
    EXPECT_EQ(8513, m_Stats.FindNewCollectionAmulet());
    for (int id = 8510; id < 8520; id++)
        m_Stats.m_AmuletsFound.insert(id);
    // Nothing is missing any more, so one draw over the whole range is enough: 45 % 20 = 5 gives
    // 8505.
    Draws({45});
    EXPECT_EQ(8505, m_Stats.FindNewCollectionAmulet());  // all found: any

    for (int id = 8800; id < 8815; id++)
        m_Stats.m_ScrollsFound.insert(id);
    // Scrolls favour owned ones three to one. With 15 owned, 20 % 15 = 5 gives 8805; a first draw
    // of 7 turns to the missing ones, which begin at 8815.
    Draws({6, 20});  // 6 % 4 = 2 < 3: owned
    EXPECT_EQ(8805, m_Stats.FindNewCollectionScroll());
    Draws({7, 20});  // 7 % 4 = 3: new
    EXPECT_EQ(8815, m_Stats.FindNewCollectionScroll());

    EXPECT_EQ(8850, m_Stats.FindNewCollectionWeapon());
    // Weapons come in ID order and not by lot: the gap at 8851 is filled before anything after
    // 8852.
    m_Stats.m_WeaponsFound = {8850, 8852};
    EXPECT_EQ(8851, m_Stats.FindNewCollectionWeapon());

    // A stored set with ids outside its kind cannot make the draw read outside it.
    for (int id = 0; id < 30; id++)
        m_Stats.m_FishsFound.insert(id);
    Draws({1, 3});
    EXPECT_EQ(0, m_Stats.FindNewCollectionFish());
}

TEST_F(AccountStatistics, BestiarySets)
{
    // The result says whether the name was new to that set. The three sets are separate, so the
    // same name can be new again as a rare monster and still be unknown as a boss.
    EXPECT_TRUE(m_Stats.SetMonsterFound("wolf"));
    EXPECT_FALSE(m_Stats.SetMonsterFound("wolf"));
    EXPECT_TRUE(m_Stats.SetRareMonsterFound("wolf"));
    EXPECT_TRUE(m_Stats.IsMonsterFound("wolf") && m_Stats.IsRareMonsterFound("wolf"));
    EXPECT_FALSE(m_Stats.IsBossMonsterFound("wolf"));
}

TEST_F(AccountStatistics, DocumentRoundTripsAndReadingAdds)
{
    m_Stats.m_GoldCoinGathered = 5;
    m_Stats.m_NbHardcoreCompleted = 2;
    m_Stats.m_NbSeedPlanted = 8;
    m_Stats.SetBossMonsterFound(std::string(120, 'b').c_str());
    // Quotes, an ampersand and angle brackets have a meaning in XML, so the name comes back whole
    // only if writing escapes them and reading undoes it.
    m_Stats.SetMonsterFound("wolf \"grey\" & <big>");
    m_Stats.m_RingsFound = {8601, 8629};
    m_Stats.m_ScrollsFound = {8800};
    m_Stats.m_Collected[3][6] = m_Stats.m_Collected[14][0] = true;
    std::string doc = Generate(m_Stats);
    // Writing the document clears the changed flag, so whoever generates it must also store it or
    // the change is forgotten.
    EXPECT_FALSE(m_Stats.m_Changed);
    EXPECT_NE(std::string::npos, doc.find("<MainStats GoldCoinGathered=\"5\" NbQuestCompleted=\"0\""));
    EXPECT_NE(std::string::npos, doc.find("<AmuletsFound/>"));
    EXPECT_NE(std::string::npos, doc.find("<Collected Achievement=\"3\" Step=\"6\"/>"));

    c_GlobalStats back;
    // Held before reading, while the document has an empty amulet list. The ID must still be there
    // afterwards, because reading adds to the sets and does not replace them.
    back.m_AmuletsFound = {8505};
    Parse(back, doc);
    EXPECT_EQ(5, back.m_GoldCoinGathered);
    EXPECT_EQ(2, back.m_NbHardcoreCompleted);
    EXPECT_EQ(8, back.m_NbSeedPlanted);
    // The name set above has 120 characters and is found by its first 99, which shows the length
    // names are cut to.
    EXPECT_TRUE(back.IsBossMonsterFound(std::string(99, 'b').c_str()));
    EXPECT_TRUE(back.IsMonsterFound("wolf \"grey\" & <big>"));
    EXPECT_EQ(m_Stats.m_RingsFound, back.m_RingsFound);
    EXPECT_EQ(m_Stats.m_ScrollsFound, back.m_ScrollsFound);
    EXPECT_EQ(1u, back.m_AmuletsFound.count(8505));
    EXPECT_TRUE(back.m_Collected[3][6] && back.m_Collected[14][0]);
    // Loading must not look like a change, or a game save after a load would store the account for
    // nothing.
    EXPECT_FALSE(back.m_Changed);

    // An empty MainStats zeroes every counter but the hardcore one; none keeps them all.
    Parse(back, "<root><CollectedList><Collected Achievement=\"15\" Step=\"2\"/>"
                "<Collected Achievement=\"2\" Step=\"7\"/></CollectedList></root>");
    EXPECT_EQ(5, back.m_GoldCoinGathered);
    Parse(back, "<root><MainStats/></root>");
    EXPECT_EQ(0, back.m_GoldCoinGathered);
    EXPECT_EQ(2, back.m_NbHardcoreCompleted);
}
}
