// The damage the avatar takes, its hit on a monster and whether it fights.
#include <string>
#include <vector>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

namespace
{
// Open ground five cells wide and four high. The avatar is put on (2, 2), so its four neighbours
// and its diagonals all lie on the map; (2, 3) is in the last row.
const std::vector<std::string> k_Field = {
    ".....",
    ".....",
    ".....",
    ".....",
};
// A map with this template is a tower floor in these tests. It must differ from 0, since the
// damage table takes a non-zero template to mean that the tower counter moves.
const int k_TowerTemplate = 300001;

class PlayerCombatTest : public PlayerTest
{
protected:
    // Armour making GetDamageReduction / 3 exactly r (searched: the share
    // rules of the record decide the raw value).
    void Armour(int r)
    {
        // Tries raw bonuses upwards and leaves the first match in the record, where the next
        // attack finds it. The division drops the remainder, so a reduction of 150, 151 or 152
        // serves for r 50. The search reads the record as it stands, which is why the level and
        // the hardcore flag are set before the call.
        for (int bonus = 0; bonus < 5000; ++bonus)
        {
            g_GamePlayerData->m_ExtraBonusDefense = bonus;
            if (g_GamePlayerData->GetDamageReduction(false, false) / 3 == r)
                return;
        }
        // FAIL returns from this helper alone; the calling test runs on with the last bonus tried.
        FAIL() << "no armour gives " << r;
    }
    c_MonsterList* Monster(int id) { return g_Game->m_Monsters.at(id); }
    // Empty when no menu is pending, which lets a case with an empty name expect that no popup was
    // asked for.
    std::string Requested() const { return m_SceneManager.m_CreatePending ? m_SceneManager.m_MenuName : ""; }
};

// Off the tower the reduction is subtracted flat and a minimum applied: 100 against r 50 costs 50,
// while 20 against r 50 would fall below zero and costs 15. The level penalty comes off r first:
// 200 - 120 leaves 80, and 200 - 80 costs 120. With r 50 that penalty goes below zero, so r counts
// as 0 and the full 100 lands.
TEST_F(PlayerCombatTest, DamageTakenByArmourLevelBossAndTower)
{
    struct s_Case
    {
        const char* name;
        int damage;
        int monster;  // 0: none
        bool ignoreArmour;
        int templateID;
        int level;
        bool hardcore;
        // The reduction after the division by 3, as Armour searches for it.
        int r;
        // 0 stands for the ordinary minimum of 15, as in the last row, where 200 - 200 leaves
        // nothing.
        int expected;
    };
    const s_Case cases[] = {
        {"armour never below 15", 20, 0, false, 0, 1, false, 50, 15},
        {"armour takes its share", 100, 0, false, 0, 1, false, 50, 50},
        {"a boss at least 30", 40, 5, false, 0, 1, false, 50, 30},
        {"starvation ignores armour", 100, 0, true, 0, 1, false, 50, 100},
        {"starvation at least 15", 10, 0, true, 0, 1, false, 50, 15},
        {"tower 250 with r 50", 250, 0, false, k_TowerTemplate, 1, false, 50, 1},
        {"tower: no minimum, no level penalty", 250, 2, false, k_TowerTemplate, 60, false, 50, 1},
        {"level 60 on MinLevel 2: r - 120", 200, 2, false, 0, 60, false, 200, 120},
        {"hardcore grants a tier: r - 105", 200, 2, false, 0, 60, true, 200, 105},
        {"a negative r counts as none", 100, 1, false, 0, 60, false, 50, 100},
        {"a monster of the player's tier costs nothing", 200, 3, false, 0, 18, false, 200, 0},
    };
    Load(k_Field, 2, 2);
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Map->m_TemplateID = c.templateID;
        g_GameData->m_Hardcore = c.hardcore ? 1 : 0;
        g_GamePlayerData->m_Level = c.level;
        Armour(c.r);
        // The hit points are far above the largest expected loss of 120, so no case reaches the
        // death path and the loss can be read as a plain difference.
        g_GamePlayerData->m_MaxHP = 100000;
        g_GamePlayerData->m_Hp = 50000;
        // Cleared so that the value checked below comes from this case's hit alone.
        g_Game->m_TowerDamageTaken = 0;
        g_Player->GetAttacked(c.damage, c.monster ? Monster(c.monster) : nullptr, c.ignoreArmour);
        int expected = c.expected ? c.expected : 15;
        EXPECT_EQ(50000 - expected, g_GamePlayerData->m_Hp);
        EXPECT_EQ(c.templateID ? expected : 0, g_Game->m_TowerDamageTaken);
        EXPECT_EQ(11, g_Player->m_ShakeFrames);
        EXPECT_FLOAT_EQ(0.1f, g_Player->m_HitTimer);
        EXPECT_FALSE(g_Player->m_HitSprite->isVisible());
        EXPECT_EQ(0, g_Game->m_DeathCount);
    }
}

// With the tutorial flag unset no popup is asked for. With it set, a boss fight or a running offer
// pause gives the plain death popup, and otherwise the revive is offered. The tower rows expect
// the same answers as their world map counterparts.
TEST_F(PlayerCombatTest, DeathCountsSavesAndOffersTheReviveOnce)
{
    struct s_Case
    {
        int templateID;
        bool tutorialRead;
        float reviveWait;
        bool boss;
        const char* menu;
    };
    const s_Case cases[] = {{0, true, 0.0f, false, "popupdiewatchmovie"},
                            {0, true, 20.0f, false, "popupdied"},
                            {0, true, 0.0f, true, "popupdied"},
                            {0, false, 0.0f, false, ""},
                            // A tower floor's death by a monster or a cell is no other.
                            {k_TowerTemplate, true, 0.0f, false, "popupdiewatchmovie"},
                            {k_TowerTemplate, true, 0.0f, true, "popupdied"},
                            {k_TowerTemplate, false, 0.0f, false, ""}};
    Load(k_Field, 2, 2);
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.templateID));
        m_Map->m_TemplateID = c.templateID;
        // Otherwise the menu of the case before would still be pending, and a case expecting none
        // would read it.
        m_SceneManager.m_CreatePending = false;
        g_Game->m_DeathCount = 0;
        g_UserData->m_TutorialsRead[2] = c.tutorialRead;
        g_Game->m_ReviveOfferPause = c.reviveWait;
        g_Player->m_InBossCombat = c.boss;
        // Set beforehand, so that finding it false afterwards shows that this death cleared it.
        g_Player->m_DiedInDarkness = true;
        g_GamePlayerData->m_Hp = 10;
        g_Player->GetAttacked(100000, nullptr, false);
        EXPECT_EQ(1, g_Game->m_DeathCount);
        EXPECT_FALSE(g_Player->m_DiedInDarkness);
        EXPECT_EQ(c.menu, Requested());
        EXPECT_FALSE(c.boss && g_Player->m_InBossCombat) << "boss combat ends with the death";
        EXPECT_LT(0, QueryInt("SELECT COUNT(*) FROM Players")) << "saved before any popup";
    }
}

// The factor does not simply grow with the gap: gap 0 and gap 6 leave the hit whole, gap 1 lowers
// it to 0.925 and gap 14 raises it to 1.12. The product is cut to a whole number: damage 50 at
// level 7 is 46.25 and takes 46 hit points. On a tower floor the same hit takes 50.
TEST_F(PlayerCombatTest, TheHitScalesByTheLevelGap)
{
    struct s_Case
    {
        int level;
        int monster;
        int templateID;
        double factor;
    };
    // MinLevel 1: gap = level - 6.
    const s_Case cases[] = {{12, 1, 0, 1.0},
                            {7, 1, 0, 0.925},
                            {6, 1, 0, 1.0},
                            {20, 1, 0, 1.12},
                            {7, 1, k_TowerTemplate, 1.0}};
    Load(k_Field, 2, 2);
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        m_Map->m_TemplateID = c.templateID;
        // The monster of the case before leaves the cell here; the fixture still lists it and
        // deletes it at tear-down.
        Tile(3, 2)->m_Monster = nullptr;
        g_GamePlayerData->m_Level = c.level;
        g_Player->m_Direction = 1;
        c_MapMonster* monster = PutMonster(3, 2, c.monster);
        // Enough to survive the hit, so the loss can be read and no kill reward comes into play.
        monster->m_HP = 1000000;
        // Read once the level is set, since this is the base the factor multiplies.
        int dmg = g_GamePlayerData->GetDamage(false);
        ASSERT_TRUE(g_Player->Attack(3, 2));
        EXPECT_EQ(1000000 - static_cast<int>(dmg * c.factor), monster->m_HP);
        EXPECT_TRUE(g_Player->m_IsAttacking);
        EXPECT_FLOAT_EQ(1.5f, g_Player->m_CombatTimer);
        EXPECT_STREQ("Attack_Droit", g_Player->m_CurrentAnim);
    }
}

TEST_F(PlayerCombatTest, NothingIsHitThroughAClosedEdgeOrOnAnEmptyCell)
{
    Load(k_Field, 2, 2);
    g_Player->m_Direction = 1;
    EXPECT_FALSE(g_Player->Attack(3, 2));
    c_MapMonster* monster = PutMonster(3, 2, 1);
    monster->m_HP = 500;
    // Direction 1 is east and 3 is west, so this flag and the one set below on the avatar's cell
    // are the two sides of the same edge. Either one alone stops the hit.
    Tile(3, 2)->m_CantCross[3] = true;
    EXPECT_FALSE(g_Player->Attack(3, 2));
    Tile(3, 2)->m_CantCross[3] = false;
    Tile(2, 2)->m_CantCross[1] = true;
    EXPECT_FALSE(g_Player->Attack(3, 2));
    EXPECT_EQ(500, monster->m_HP);
    EXPECT_FALSE(g_Player->IsInCombat()) << "the edge is closed";
    Tile(2, 2)->m_CantCross[1] = false;
    EXPECT_TRUE(g_Player->IsInCombat());
}

// Without the net the hit is refused with a tip, yet the chicken counts as an opponent; with the
// net in hand both answers turn round.
TEST_F(PlayerCombatTest, AChickenIsCaughtOnlyWithTheNetAndGivesNoLootPicture)
{
    Load(k_Field, 2, 2);
    g_Player->m_Direction = 1;
    c_MapMonster* chicken = PutMonster(3, 2, 6);
    chicken->m_HP = 50;
    EXPECT_FALSE(g_Player->Attack(3, 2));
    EXPECT_EQ(Text("code_18"), Tip());
    EXPECT_TRUE(g_Player->IsInCombat()) << "an unnetted chicken beside counts";

    Give(2835, 1);
    // Giving the net only puts it in the backpack; the current item is what the avatar holds.
    g_GamePlayerData->m_CurrentItem = 2835;
    EXPECT_FALSE(g_Player->IsInCombat()) << "a chicken to catch is no fight";
    int exp = g_GamePlayerData->m_Exp;
    int killed = g_GlobalStats->m_NbMonsterKilled;
    ASSERT_TRUE(g_Player->Attack(3, 2));
    // The net takes 100000 whatever the avatar's own damage is. No frame has run since the kill,
    // so the monster can still be read.
    EXPECT_EQ(50 - 100000, chicken->m_HP);
    EXPECT_EQ(nullptr, Tile(3, 2)->m_Monster);
    EXPECT_EQ(exp + Monster(6)->GetExp(), g_GamePlayerData->m_Exp) << "experience all the same";
    EXPECT_EQ(killed + 1, g_GlobalStats->m_NbMonsterKilled);
    EXPECT_FALSE(g_Player->m_IsAttacking);
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_CombatTimer);
    EXPECT_TRUE(m_Map->m_PickUpAnimations.empty()) << "no experience picture";
}

// Two hits are needed: the first, on a boss that survives, opens boss combat, and the second kills
// it at 1 hit point and closes it. With a single killing hit, a false flag could also mean that
// boss combat had not begun.
TEST_F(PlayerCombatTest, ABossKillEndsBossCombatCountsAndSaves)
{
    Load(k_Field, 2, 2);
    g_Player->m_Direction = 2;
    c_MapMonster* boss = PutMonster(2, 3, 9);
    boss->m_HP = 1000000;
    ASSERT_TRUE(g_Player->Attack(2, 3));
    EXPECT_TRUE(g_Player->m_InBossCombat);
    boss->m_HP = 1;
    int bosses = g_GlobalStats->m_NbBossMonsterKilled;
    int rares = g_GlobalStats->m_NbRareMonsterKilled;
    ASSERT_TRUE(g_Player->Attack(2, 3));
    EXPECT_FALSE(g_Player->m_InBossCombat);
    EXPECT_EQ(bosses + 1, g_GlobalStats->m_NbBossMonsterKilled);
    EXPECT_EQ(rares + 1, g_GlobalStats->m_NbRareMonsterKilled);
    // The set-up makes these statistics anew, so the count is absolute, while the global ones are
    // compared with their values before the kill.
    EXPECT_EQ(1, g_Stats->m_NbBossMonsterKilled);
    EXPECT_EQ(nullptr, Tile(2, 3)->m_Monster);
    EXPECT_FALSE(m_Map->m_PickUpAnimations.empty()) << "the experience rises";
    EXPECT_LT(0, QueryInt("SELECT COUNT(*) FROM Players"));
}

TEST_F(PlayerCombatTest, OnATowerFloorAKillGivesNoExperienceAndItsOverkillCounts)
{
    Load(k_Field, 2, 2, "Tower", k_TowerTemplate);
    g_Player->m_Direction = 1;
    c_MapMonster* monster = PutMonster(3, 2, 1);
    monster->m_HP = 1;
    int exp = g_GamePlayerData->m_Exp;
    g_Game->m_TowerDamageDealt = 0;
    int dmg = g_GamePlayerData->GetDamage(false);
    ASSERT_TRUE(g_Player->Attack(3, 2));
    // The tally takes what goes beyond the last hit point: damage 40 on 1 hit point records 39.
    EXPECT_EQ(dmg - 1, g_Game->m_TowerDamageDealt);
    EXPECT_EQ(exp, g_GamePlayerData->m_Exp);
}

TEST_F(PlayerCombatTest, APoisonPotionPoisonsTheMonsterHit)
{
    Load(k_Field, 2, 2);
    int potion = -1;
    // Any potion with poison will do, so the content is searched instead of fixing an id here.
    // Entries without a definition are passed over and the last match is kept.
    for (const auto& entry : g_Game->m_Objects)
        if (entry.second && entry.second->m_PoisonDamage != 0)
            potion = entry.first;
    ASSERT_NE(-1, potion) << "the content has a poison potion";
    g_GamePlayerData->m_ActivePotion = potion;
    g_Player->m_Direction = 1;
    c_MapMonster* monster = PutMonster(3, 2, 1);
    monster->m_HP = 1000000;
    // The multiplication comes before the division by 15, and the result is cut to a whole number:
    // damage 40 with poison 10 gives 400 / 15, kept as 26.
    int expected = g_GamePlayerData->GetDamage(false) * g_Game->m_Objects.at(potion)->m_PoisonDamage / 15;
    ASSERT_TRUE(g_Player->Attack(3, 2));
    EXPECT_FLOAT_EQ(5.0f, monster->m_PoisonTime);
    EXPECT_FLOAT_EQ(0.5f, monster->m_PoisonTick);
    EXPECT_EQ(expected, monster->m_PoisonDamage);
}

TEST_F(PlayerCombatTest, OnlyOrthogonalNeighboursCountForCombat)
{
    Load(k_Field, 2, 2);
    PutMonster(3, 3, 1);
    EXPECT_FALSE(g_Player->IsInCombat()) << "the diagonal";
    // The diagonal monster stays where it is, so this one alone turns the answer; both are still
    // there when the balloon turns it back.
    PutMonster(2, 2, 1);
    EXPECT_TRUE(g_Player->IsInCombat()) << "the avatar's own cell";
    g_GamePlayerData->m_IsInBalloon = true;
    EXPECT_FALSE(g_Player->IsInCombat()) << "never while flying";
}

// A monster killed mid-step on the cell it steps into also leaves the cell it
// steps from: once its fade ends nothing may point at it any more.
TEST_F(PlayerCombatTest, AMonsterKilledOnTheCellItStepsIntoLeavesTheCellItCameFrom)
{
    struct s_Case
    {
        const char* name;
        int fromX;
        int fromY;
    };
    // Each case starts on a different neighbour of (3, 2). The remaining one, to the west, is the
    // avatar's own cell.
    const s_Case cases[] = {{"stepping south", 3, 1}, {"stepping west", 4, 2}, {"stepping north", 3, 3}};
    Load(k_Field, 2, 2);
    g_Player->m_Direction = 1;
    int spawnID = 900;
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_SpawnMonster spawn(spawnID++);
        spawn.m_MonsterID = 1;
        // Made through the map and not with PutMonster: the map frees this monster when its fade
        // ends, and the fixture would delete it a second time at tear-down. The spawn is local to
        // the loop body and so outlasts the fade run below.
        ASSERT_TRUE(m_Map->CreateNewMonster(&spawn, c.fromX, c.fromY));
        c_MapMonster* monster = Tile(c.fromX, c.fromY)->m_Monster;
        // Builds a step in progress by hand: the monster is marked as moving to (3, 2), and both
        // the cell it leaves and the cell it enters point at it.
        monster->m_TargetX = 3;
        monster->m_TargetY = 2;
        monster->m_Moving = true;
        Tile(3, 2)->SetMonster(monster, true, true);
        monster->m_HP = 1;
        ASSERT_TRUE(g_Player->Attack(3, 2));
        EXPECT_EQ(nullptr, Tile(3, 2)->m_Monster);
        EXPECT_EQ(nullptr, Tile(c.fromX, c.fromY)->m_Monster);
        m_Map->UpdateDisapearMonster(1.0f);
        // Under the sanitizer a cell still holding the freed monster fails here.
        Tile(c.fromX, c.fromY)->GetBoundingBox(-1);
    }
}
}
