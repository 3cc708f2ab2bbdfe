// The player's side of combat: the damage taken, the melee hit with its kill
// rewards, and whether the player counts as fighting.
#include <algorithm>
#include <climits>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_monster.h"
#include "inventory/main_interface_state.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Has to be the current item before a hit on a plain chicken lands. IsInCombat uses it too, so
// that a chicken about to be caught does not count as a fight.
const int k_CatchingItem = 2835;
const int k_FinalBoss = 30000;
const int k_ExpPicture = 35;
const int k_ChickenHit = 100000;
const int k_MinHit = 15;
const int k_MinBossHit = 30;
const int k_DeathTutorial = 2;
const int k_LevelCap = 60;
const int k_LevelTier = 6;
const float k_HitShown = 0.1f;
const float k_CombatTime = 1.5f;
const float k_PoisonTime = 5.0f;
const float k_PoisonTick = 0.5f;
const int k_ShakeFrames = 11;
const int k_Lunge = 8;


// Null stands for no monster, no spawn, no g_Game or an unknown id. Attack stops on it, so past
// that point the monster, its m_Spawn and g_Game are known to be set, and Kill and its helpers
// rely on this.
c_MonsterList* Definition(const c_MapMonster* monster)
{
    if (!monster || !monster->m_Spawn || !g_Game)
        return nullptr;
    auto found = g_Game->m_Monsters.find(monster->m_Spawn->GetMonsterID(true));
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}

// Levels past 60 count as 60, so there are ten tiers of six at most. Without player data the level
// is 0.
int CappedLevel() { return std::min(g_GamePlayerData ? g_GamePlayerData->m_Level : 0, k_LevelCap); }

void PushMenu(const char* name)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(name, 0, true, false, nullptr);
}

// Without user data the tutorial counts as unread, which sends Die to PlayerDied instead of a
// popup.
bool DeathTutorialRead() { return g_UserData && g_UserData->m_TutorialsRead[k_DeathTutorial]; }

// Armour a third, less 15 a tier for each tier the monster lies below the
// player (one tier of grace in hardcore worlds); never on tower floors.
int ArmourShare(const c_MonsterList* monster)
{
    // Reads g_GamePlayerData unchecked: GetAttacked has tested it first, and a new caller must do
    // the same.
    int r = g_GamePlayerData->GetDamageReduction(false, false) / 3;
    if (!monster || OnTowerFloor())
        return r;
    int tiers = CappedLevel() / k_LevelTier;
    int t = monster->m_MinLevel;
    bool hardcore = g_GameData && g_GameData->GetHardcore();
    int grace = hardcore ? 1 : 0;
    // At level 60 (tier 10) against a monster of m_MinLevel 7, a share of 100 loses 15 * 3 and
    // becomes 55. In a hardcore world the grace leaves two tiers, so it becomes 70. The result can
    // drop below zero.
    if (t < tiers - grace)
        r -= k_MinHit * (tiers - grace - t);
    return r;
}

// Tower floors divide the raw damage and have no minimum hit; elsewhere the armour share is
// subtracted and a minimum applies. ignoreArmour matters only off the tower.
int DamageTaken(int a, const c_MonsterList* monster, bool ignoreArmour)
{
    int r = ArmourShare(monster);
    if (OnTowerFloor())
    {
        int divisor = r + 100;
        // With a share of 25, a raw value of 5000 becomes 5000 / 125 = 40. The zero test avoids a
        // division by zero when the share is -100.
        int damage = divisor == 0 ? 0 : a / divisor;
        if (g_Game)
            g_Game->m_TowerDamageTaken += damage;
        return damage;
    }
    // A negative share counts as none, so a monster far below the player's tier never hits for
    // more than its raw damage on that account.
    long long d = ignoreArmour ? a : static_cast<long long>(a) - std::max(r, 0);
    long long damage = std::max<long long>(d, k_MinHit);
    // Tests d, not the value already raised to 15. Raw damage 40 against a share of 30 leaves 10,
    // which becomes 15 from an ordinary monster and 30 from a boss.
    if (monster && monster->m_Boss && d < k_MinBossHit)
        damage = k_MinBossHit;
    return static_cast<int>(std::min<long long>(damage, INT_MAX));
}

// Both sides of the edge between the avatar's cell and (x, y) are open for
// the facing d (the avatar's own cell always is).
void CountKillStatistics(const c_MapMonster* monster, const c_MonsterList* definition)
{
    if (g_Stats)
        g_Stats->AddMonsterKilled(monster->m_Spawn->GetMonsterID(true));
    if (!g_GlobalStats)
        return;
    c_GlobalStats& account = *g_GlobalStats;
    account.m_NbMonsterKilled += 1;
    if (definition->m_Boss)
    {
        if (g_Stats)
            g_Stats->m_NbBossMonsterKilled += 1;
        account.m_NbBossMonsterKilled += 1;
    }
    // Tested apart from m_Boss, so a monster with both flags adds to both counts.
    if (definition->m_Rare)
    {
        if (g_Stats)
            g_Stats->m_NbRareMonsterKilled += 1;
        account.m_NbRareMonsterKilled += 1;
    }
    if (definition->m_ID == k_FinalBoss)
        account.m_NbFinalBossKilled += 1;
    account.m_Changed = true;
    account.CheckForCompletion();
}

void ShowExperience(c_Map* map, const c_MapMonster* monster, int exp)
{
    auto found = g_Game->m_Objects.find(k_ExpPicture);
    c_ObjectList* picture = found == g_Game->m_Objects.end() ? nullptr : found->second;
    c_MapObject* object = map->CreateNewObject(nullptr, picture, exp);
    if (!object)
        return;
    // Scales with the drawn cell: a side of 64 gives -40, a side of 96 gives -60.
    int offset = -static_cast<int>(40.0 * g_GlobalScalingGame * g_TileSize / 64.0);
    map->CreatePickUpAnimation(monster->m_PosX, monster->m_PosY, object, exp, false, offset, 0, -1.0f);
}

// Only action types 0 to 2 pull a lever here, and one already activated is pulled again only if it
// has m_Repeat.
void FireMonsterCondition(c_Player& player, c_Map* map, int x, int y)
{
    c_MonstersCondition* condition = map->IsMonsterConditionFilled(x, y);
    if (!condition || condition->m_ActionType < 0 || condition->m_ActionType > 2)
        return;
    c_Levers* lever = map->GetLever(condition->m_ActionID);
    if (lever && (lever->m_Repeat || !lever->m_Activated))
        player.ActivateLever(condition, lever);
}
}

void c_Player::GetAttacked(int damage, c_MonsterList* monster, bool ignoreArmour)
{
    if (!g_GamePlayerData)
        return;
    int dealt = DamageTaken(damage, monster, ignoreArmour);
    // Worked out in 64 bits and held at INT_MIN, so a huge hit on low HP cannot wrap round to a
    // positive value.
    long long hp = static_cast<long long>(g_GamePlayerData->m_Hp) - dealt;
    g_GamePlayerData->SetHp(static_cast<int>(std::max<long long>(hp, INT_MIN)));
    player_rules::RecordDeed(player_rules::e_Deed::Hurt, dealt, g_GamePlayerData->m_Hp, 0);
    if (m_HitSprite)
    {
        m_HitSprite->m_AnimationDuration = k_HitShown;
        m_HitSprite->SetImage("attack", false, false);
        m_HitSprite->setVisible(false);
    }
    m_HitTimer = k_HitShown;
    // Starvation alone hits with no attacker and past the armour.
    if (g_GamePlayerData->m_Hp < 1)
        Die(!monster && ignoreArmour);
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(13, 0, 0, nullptr);
    m_ShakeFrames = k_ShakeFrames;
}

void c_Player::Die(bool starving)
{
    m_DiedInDarkness = false;
    if (g_Game)
        g_Game->m_DeathCount += 1;
    // Runs after the death is counted, and also without g_Game; only the screens below need that.
    player_rules::SaveGame();
    if (!g_Game)
        return;
    // Starving on a tower floor ends with the plain death screen: no revive there.
    if (starving && OnTowerFloor())
    {
        PushMenu("popupdied");
        return;
    }
    // A pending revive pause or a boss fight leads to the plain death popup rather than
    // "popupdiewatchmovie". m_InBossCombat is cleared only after it has been read here.
    if (g_Game->m_ReviveOfferPause != 0.0f || m_InBossCombat)
    {
        if (DeathTutorialRead())
            PushMenu("popupdied");
        else
            g_Game->PlayerDied(false);
        SetInBossCombat(false);
        return;
    }
    if (DeathTutorialRead())
        PushMenu("popupdiewatchmovie");
    else
        g_Game->PlayerDied(false);
}

// False means that nothing was struck: a closed edge, no known monster, or a chicken without the
// catching item. Those exits come before the fishing state is reset, so a failed blow leaves it
// alone.
bool c_Player::Attack(int x, int y)
{
    if (!player_rules::EdgeOpen(m_PosX, m_PosY, x, y, m_Direction) || !g_GamePlayerData)
        return false;
    int dmg = g_GamePlayerData->GetDamage(false);
    c_Tile* cell = player_rules::CellAt(x, y);
    c_MapMonster* monster = cell ? cell->m_Monster : nullptr;
    c_MonsterList* definition = Definition(monster);
    if (!definition)
        return false;
    bool chicken = player_rules::IsPlainChicken(monster);
    if (chicken && g_GamePlayerData->m_CurrentItem != k_CatchingItem)
    {
        ShowTip("code_18");
        return false;
    }
    if (chicken)
        dmg = k_ChickenHit;
    m_FishingTimer = 0.0f;
    m_FishCaught = false;
    bool tower = OnTowerFloor();
    int gap = CappedLevel() - k_LevelTier * definition->m_MinLevel;
    // The factor is 1 at a gap of 6. Level 60 against m_MinLevel 8 is a gap of 12, hence 1.09, and
    // 150 damage becomes 163 after truncation.
    if (gap >= 1 && !tower)
        dmg = static_cast<int>(dmg * (1.0 + 0.015 * (gap - 6)));
    if (!chicken)
        Poison(monster);
    // Must come before the HP is lowered, as it adds only what exceeds the HP left: 50 against 30
    // adds 20.
    if (tower && dmg > monster->m_HP && g_Game)
        g_Game->m_TowerDamageDealt += dmg - monster->m_HP;
    monster->m_HP -= dmg;
    if (!chicken)
    {
        monster->doDamageFlash();
        if (g_Sound)
            g_Sound->playSound("slime_attack", 50);
    }
    // Must come before Kill, which ends boss combat for a dead boss; the other way round the flag
    // would stay set after the fight.
    if (definition->m_Boss)
        StartBossHit(tower);
    if (!chicken)
        Lunge();
    if (monster->m_HP <= 0)
        Kill(monster, definition, x, y, chicken);
    if (chicken)
        return true;
    monster->IsAttacked();
    m_IsAttacking = true;
    // Keeps IsInCombat true while it is above zero, even with no monster beside the player.
    // Catching a chicken has returned before this.
    m_CombatTimer = k_CombatTime;
    return true;
}

void c_Player::Poison(c_MapMonster* monster)
{
    int potion = g_GamePlayerData->m_ActivePotion;
    if (potion == -1 || !g_Game)
        return;
    auto found = g_Game->m_Objects.find(potion);
    if (found == g_Game->m_Objects.end() || !found->second || found->second->m_PoisonDamage == 0)
        return;
    monster->m_PoisonTime = k_PoisonTime;
    monster->m_PoisonTick = k_PoisonTick;
    // Built on the plain GetDamage, not on the level-scaled blow: damage 90 with a potion value of
    // 5 gives 30. Each new hit starts the full poison time again.
    monster->m_PoisonDamage = g_GamePlayerData->GetDamage(false) * found->second->m_PoisonDamage / 15;
}

void c_Player::StartBossHit(bool tower)
{
    m_InBossCombat = true;
    if (!tower && g_Sound)
        g_Sound->SetAmbient("music_6", 70);
}

void c_Player::Lunge()
{
    SetAllImage(player_rules::AttackPicture(m_Direction), false, false);
    // Only a rider in a visible vehicle is shifted. m_LungeX or m_LungeY keeps the same offset as
    // the move, with the signs of k_Sides in IsInCombat.
    if (!m_VehicleSprite || !m_VehicleSprite->isVisible() || !m_TopNode)
        return;
    float x = m_TopNode->getPositionX();
    float y = m_TopNode->getPositionY();
    switch (m_Direction)
    {
    case 0:
        m_LungeY = -k_Lunge;
        SetAllPositionY(y - k_Lunge);
        break;
    case 1:
        m_LungeX = k_Lunge;
        SetAllPositionX(x + k_Lunge);
        break;
    case 2:
        m_LungeY = k_Lunge;
        SetAllPositionY(y + k_Lunge);
        break;
    case 3:
        m_LungeX = -k_Lunge;
        SetAllPositionX(x - k_Lunge);
        break;
    default:
        break;
    }
}

void c_Player::Kill(c_MapMonster* monster, c_MonsterList* definition, int x, int y, bool chicken)
{
    c_Map* map = player_rules::CurrentMap();
    bool tower = OnTowerFloor();
    // Copied before ClearCells, so HasBeenKilled gets the place held at the moment of the blow.
    int mx = monster->m_PosX;
    int my = monster->m_PosY;
    c_Tile* cell = player_rules::CellAt(x, y);
    if (cell)
        cell->SetMonster(nullptr, false, true);
    // Hit on the cell it steps into, it still holds the one it steps from.
    monster->ClearCells(map);
    monster->m_Spawn->HasBeenKilled(mx, my, tower || chicken);
    if (map && !chicken && !tower)
        ShowExperience(map, monster, definition->GetExp());
    if (map)
        map->CreateDeadAnimation(x, y, monster);
    if (g_Game)
        g_Game->AddKillForQuest(monster->m_Spawn->GetMonsterID(false));
    // A chicken's experience is added as well, although no picture is shown for it; tower kills
    // give none.
    if (!tower && g_GamePlayerData)
        g_GamePlayerData->SetExp(g_GamePlayerData->m_Exp + definition->GetExp());
    CountKillStatistics(monster, definition);
    if (definition->m_Boss)
        SetInBossCombat(false);
    if (map)
        FireMonsterCondition(*this, map, x, y);
    // Comes last, so that experience, statistics and any lever pulled are settled before the save.
    if (definition->m_Boss || definition->m_Rare)
        player_rules::SaveGame();
}

bool c_Player::IsInCombat() const
{
    // Comes before the timer, so a flight ends combat at once.
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
        return false;
    if (m_CombatTimer > 0.0f)
        return true;
    static const int k_Sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    c_MapMonster* monster = own ? own->m_Monster : nullptr;
    // The player's own cell goes first and needs no edge test. A monster on a side counts only
    // through an open edge, so one behind a wall is no fight.
    for (int d = 0; d < 4 && !monster; ++d)
    {
        int x = m_PosX + k_Sides[d][0];
        int y = m_PosY + k_Sides[d][1];
        c_Tile* side = player_rules::CellAt(x, y);
        if (side && side->m_Monster && player_rules::EdgeOpen(m_PosX, m_PosY, x, y, d))
            monster = side->m_Monster;
    }
    if (!monster)
        return false;
    bool caught = player_rules::IsPlainChicken(monster) && g_GamePlayerData &&
                  g_GamePlayerData->m_CurrentItem == k_CatchingItem;
    return !caught;
}
