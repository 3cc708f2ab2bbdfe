/*
 * Tests monster definitions by loading small XML snippets and comparing the derived figures
 * (experience, level, coins, hit points, damage) with results worked out by hand. Objects have to
 * be loaded before monsters wherever a drop matters, because the drop's object decides whether it
 * counts as coins or loot. Random outcomes are pinned with FixDraws, and strength also depends on
 * the current map, which EnterMap swaps. The expected numbers are truncated, not rounded.
 */
#include "content_fixture.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "ui/resources.h"
#include "world/map.h"

using MonsterDefinitions = ContentTest;

namespace
{
// Builds one element with the attributes these tests rarely care about already filled in. The
// resource is derived from the id, so monster 3 has the image name "m3" that later checks look
// for.
std::string Monster(int id, const std::string& attributes, const std::string& children = "")
{
    return "<Monster id=\"" + std::to_string(id) + "\" Resource=\"m" + std::to_string(id) + "\" Label=\"l\" " +
           attributes + ">" + children + "</Monster>";
}
}

TEST_F(MonsterDefinitions, ExperienceOfTheWorkedExamples)
{
    LoadObjects("<Object id=\"7\" Resource=\"bone\" Label=\"bone\" Max=\"-1\"/>");
    LoadMonsters(Monster(1, "MinLevel=\"5\"") + Monster(2, "MinLevel=\"5\"", "<drop id=\"7\" chance=\"50\" Nb=\"1\"/>") +
                 Monster(3, "MinLevel=\"5\" rare=\"true\" HP=\"4\" Damage=\"-1\"") +
                 Monster(4, "MinLevel=\"5\" chicken=\"true\""));
    EXPECT_EQ(48, m_Game->m_Monsters[1]->GetExp()) << "a player far below the monster";
    // 48 x 0.7 = 33.6 is cut to 33, and 48 x 1.5 x 0.95 = 68.4 below is cut to 68. The chicken's
    // 36 is three quarters of 48.
    EXPECT_EQ(33, m_Game->m_Monsters[2]->GetExp()) << "48 x 0.7 with a loot drop";
    EXPECT_EQ(68, m_Game->m_Monsters[3]->GetExp()) << "48 x 1.5 x 1 (modifier 4) x 0.95";
    EXPECT_EQ(36, m_Game->m_Monsters[4]->GetExp());
    EXPECT_EQ(30, m_Game->m_Monsters[1]->GetLevel());
    // The hit point modifier 4 is added once and the damage modifier -1 counts double, giving 32
    // against the plain monster's 30.
    EXPECT_EQ(32, m_Game->m_Monsters[3]->GetLevel()) << "4 + 30 + 2 x -1";
}

TEST_F(MonsterDefinitions, CoinsOfTheCoinClassAndOfACoinDrop)
{
    LoadObjects("<Object id=\"30\" Resource=\"coin\" Label=\"coin\" Type=\"2\"/>");
    // The draw must be fixed before loading, because coin amount and chance are rolled while the
    // definitions are read.
    FixDraws({25});
    LoadMonsters(Monster(1, "MinLevel=\"1\" Coin=\"1\"") + Monster(2, "MinLevel=\"4\" Coin=\"3\" rare=\"true\"") +
                 Monster(3, "MinLevel=\"1\"", "<drop id=\"30\" chance=\"40\" Nb=\"5\"/>") +
                 Monster(4, "MinLevel=\"12\" Coin=\"2\" boss=\"true\"") + Monster(5, "MinLevel=\"1\" Coin=\"7\""));
    // r = 25 % 50 - 25 = 0 plus the class bonus.
    EXPECT_EQ(1, m_Game->m_Monsters[1]->m_CoinAmount) << "1 x 105 / 100";
    EXPECT_EQ(60, m_Game->m_Monsters[1]->m_CoinChance) << "50 + 10";
    // 10.8 is cut to 10 by integer division, just as 1.05 becomes 1 for the first monster.
    EXPECT_EQ(10, m_Game->m_Monsters[2]->m_CoinAmount) << "3 x 3 x 120 / 100";
    EXPECT_EQ(100, m_Game->m_Monsters[2]->m_CoinChance);
    EXPECT_EQ(5, m_Game->m_Monsters[3]->m_CoinAmount) << "class 0 with a drop of Type 2";
    EXPECT_EQ(40, m_Game->m_Monsters[3]->m_CoinChance);
    EXPECT_TRUE(m_Game->m_Monsters[3]->m_DropID.empty()) << "a coin drop is no loot";
    EXPECT_EQ(0, m_Game->m_Monsters[4]->m_CoinAmount) << "no coins above level 10";
    EXPECT_EQ(50, m_Game->m_Monsters[5]->m_CoinChance) << "an unknown class adds r = 0 to the chance";

    const c_MonsterList* dropper = m_Game->m_Monsters[3];
    // The roll must be strictly below the chance of 40: 39 pays and 40 does not. The amount of 5
    // comes out exact, since it lies under the 6 coins from which the spread applies.
    FixDraws({39});
    EXPECT_EQ(5, dropper->Dropcurrency());
    FixDraws({40});
    EXPECT_EQ(0, dropper->Dropcurrency());
    // The first draw passes the chance and the second sets the spread: 7 % 5 = 2, so 10 - 2 + 2 =
    // 10.
    FixDraws({0, 7});
    EXPECT_EQ(10, m_Game->m_Monsters[2]->Dropcurrency()) << "10 - 2 + 7 % 5 from 6 coins up";
}

TEST_F(MonsterDefinitions, WalkableTiles)
{
    LoadMonsters(Monster(1, "", "<tilePossible id=\"2\"/><tilePossible id=\"3\"/>") +
                 Monster(2, "", "<tilePossible id=\"99\"/>") + Monster(3, "") +
                 Monster(4, "chicken=\"true\"", "<tilePossible id=\"2\"/>"));
    const c_MonsterList* land = m_Game->m_Monsters[1];
    EXPECT_FALSE(land->CanMoveTo(0));
    EXPECT_TRUE(land->CanMoveTo(3));
    // Listing tile 99 lifts the restriction, as does having no list. The chicken below ignores its
    // list altogether.
    EXPECT_TRUE(m_Game->m_Monsters[2]->CanMoveTo(12345));
    EXPECT_TRUE(m_Game->m_Monsters[3]->CanMoveTo(0));
    EXPECT_TRUE(m_Game->m_Monsters[4]->CanMoveTo(7));
    EXPECT_EQ(-1, land->m_TilePossible[0].m_WallLevel);
}

TEST_F(MonsterDefinitions, LootRollsInDropOrder)
{
    LoadObjects("<Object id=\"1\" Resource=\"a\" Label=\"a\" Max=\"-1\"/>"
                "<Object id=\"2\" Resource=\"b\" Label=\"b\"/>"
                "<Object id=\"3\" Resource=\"c\" Label=\"c\" Max=\"-1\" Type=\"38\"/>");
    LoadMonsters(Monster(1, "", "<drop id=\"9\" chance=\"100\" Nb=\"1\"/><drop id=\"2\" chance=\"100\" Nb=\"1\"/>"
                                "<drop id=\"3\" chance=\"100\" Nb=\"1\"/><drop id=\"1\" chance=\"30\" Nb=\"2\"/>") +
                 Monster(2, ""));
    const c_MonsterList* monster = m_Game->m_Monsters[1];
    // One draw is used up per drop, even for a drop that is passed over. Otherwise the last drop
    // would see a 0 in the second script as well and succeed, instead of failing on 30.
    FixDraws({0, 0, 0, 29});
    EXPECT_EQ(1, monster->FindLoot(false)) << "no definition, no Max, kind 38 passed over, then 29 < 30";
    EXPECT_EQ(1, StatCount("FindLootNotExist", "9"));
    FixDraws({0, 0, 0, 30});
    EXPECT_EQ(-1, monster->FindLoot(false));
    FixDraws({0});
    // With true, the kind 38 object is accepted. The first two drops remain excluded, so the third
    // one wins.
    EXPECT_EQ(3, monster->FindLoot(true));
    EXPECT_EQ(-1, m_Game->m_Monsters[2]->FindLoot(false));
}

TEST_F(MonsterDefinitions, AttributesAsRead)
{
    LoadMonsters(Monster(1, "size=\"-1\" MovementResource=\"walk\" Speed=\"2\" animationSpeed=\"0.25\" "
                            "attacksound=\"hit\" SpawnTimer=\"-1\" autoloot=\"true\" bbL=\"8\" offsetY=\"3\"") +
                 Monster(2, "size=\"48\"") + Monster(1, "size=\"10\"") + Monster(3, ""));
    const c_MonsterList* first = m_Game->m_Monsters[1];
    // Size -1 gives the default 32. It also shows that the later element with id 1 and size 10 did
    // not overwrite the first.
    EXPECT_EQ(32, first->m_Size);
    EXPECT_STREQ("walk", first->GetResourceMoving());
    EXPECT_STREQ("m1", first->GetResource());
    EXPECT_FLOAT_EQ(2.0f, first->m_Speed);
    EXPECT_DOUBLE_EQ(0.25, first->m_AnimationSpeed);
    EXPECT_STREQ("hit", first->m_AttackSound);
    EXPECT_EQ(nullptr, first->m_MoveSound);
    EXPECT_EQ(-1, first->m_SpawnTimer);
    EXPECT_TRUE(first->m_AutoLoot);
    EXPECT_EQ(3, first->m_OffsetY);
    EXPECT_EQ(48, m_Game->m_Monsters[2]->m_Size);
    EXPECT_EQ(32, m_Game->m_Monsters[3]->m_Size);
    // Without a movement image the standing one is used for moving too.
    EXPECT_STREQ("m3", m_Game->m_Monsters[3]->GetResourceMoving());
    EXPECT_EQ(60, m_Game->m_Monsters[3]->m_SpawnTimer);
    EXPECT_EQ(100, m_Game->m_Monsters[3]->m_CoinChance);
}

namespace
{
// The player stands on a map of that template (the scene deletes the map).
void EnterMap(c_Game& game, int templateID)
{
    // The old map is freed here because the scene only deletes the one it points to at the end. On
    // the first call the pointer is null and the delete does nothing.
    delete game.m_CurrentMap;
    c_Map* map = new c_Map("Zone1");
    map->m_TemplateID = templateID;
    game.m_CurrentMap = map;
}
}

TEST_F(MonsterDefinitions, StrengthOnOrdinaryDungeonAndTowerMaps)
{
    WriteData("mapstemplate.data", "<Template id=\"1\" Type=\"Cave\" Dungeon=\"true\"/>"
                                   "<Template id=\"5\" Type=\"InfernalTower\"/>");
    m_Game->InitMapsTemplate();
    LoadMonsters(Monster(1, "MinLevel=\"1\"") + Monster(5, "MinLevel=\"5\"") + Monster(6, "MinLevel=\"5\" boss=\"true\"") +
                 Monster(7, "MinLevel=\"5\" HP=\"-3\" Damage=\"3\""));
    const c_MonsterList* small = m_Game->m_Monsters[1];
    const c_MonsterList* ordinary = m_Game->m_Monsters[5];
    const c_MonsterList* boss = m_Game->m_Monsters[6];
    // A fresh game: difficulty 0 (hit points x 0.9, damage x 0.95), a level-1 player.
    EXPECT_EQ(144, small->GetHP()) << "161 x 0.9";
    EXPECT_EQ(998, ordinary->GetHP()) << "1109 x 0.9";
    EXPECT_EQ(7984, boss->GetHP()) << "1109 x (0.9 x 8 in single precision)";
    // A modifier of -3 takes three tenths off: 1109 x 0.7 x 0.9 = 698.67, cut to 698.
    EXPECT_EQ(698, m_Game->m_Monsters[7]->GetHP()) << "1109 x 0.7 x 0.9";
    EXPECT_EQ(341, ordinary->GetDamage()) << "155 x 0.95 x (1 + 0.06 x 22)";
    // The boss is spared the 0.95 of difficulty 0, so 155 x 2.32 = 359.6 becomes 359.
    EXPECT_EQ(359, boss->GetDamage()) << "155 x 1 x 2.32";

    EnterMap(*m_Game, 1);
    EXPECT_EQ(52, ordinary->GetExp()) << "48 x 1.1 in a dungeon";
    // The dungeon flag raises experience only; hit points stay as they were outside.
    EXPECT_EQ(998, ordinary->GetHP());

    EnterMap(*m_Game, 5);
    EXPECT_EQ(153, ordinary->GetHP()) << "the tower floor's curve (floor 0), no difficulty";
    // The boss factor of 8 still holds in the tower: 153 x 8 = 1224.
    EXPECT_EQ(1224, boss->GetHP());
    EXPECT_EQ(1538, ordinary->GetDamage());
}

TEST_F(MonsterDefinitions, MissingImagesAreReportedAtEveryRequest)
{
    c_Resources registry;
    // The empty registry makes every image lookup fail. It lives on this test's stack, so the
    // global must be cleared again before the function returns.
    g_Resources = &registry;
    LoadMonsters(Monster(1, "MovementResource=\"walk\"") + Monster(2, ""));
    m_Game->m_Monsters[1]->GetResource();
    m_Game->m_Monsters[1]->GetResource();
    m_Game->m_Monsters[1]->GetResourceMoving();
    m_Game->m_Monsters[2]->GetResourceMoving();
    g_Resources = nullptr;
    // Four requests yield 2 + 1 + 1 = 4 reports, so an earlier report does not silence a repeat.
    EXPECT_EQ(2, StatCount("ImageCorrupted", "1"));
    EXPECT_EQ(1, StatCount("ImageCorrupted", "3"));
    EXPECT_EQ(1, StatCount("ImageCorrupted", "2"));
}
