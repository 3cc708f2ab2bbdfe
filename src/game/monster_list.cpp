/*
 * Describes a kind of monster and works out its health, damage, experience and loot. Init copies
 * the basics and may draw a coin amount; InitDrops can replace that amount, so it has to run after
 * Init. The stat getters store nothing: they combine the stored level and modifiers with the
 * current map, difficulty and player level on each call. On infernal tower maps health and damage
 * come from the tower floor instead of the monster's own level.
 */
#include "game/monster_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/localization.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/game_records.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "ui/owned_text.h"
#include "ui/resources.h"

namespace
{
const int k_CoinObjectType = 2;
const int k_KindLootType = 38;
const int k_MaxCountedPlayerLevel = 60;

// Modifier factors for -3 .. 3; other modifiers use the fallback.
const float k_ExpFactor[7] = {0.8f, 0.87f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f};
const float k_HPFactor[7] = {0.7f, 0.8f, 0.9f, 1.0f, 1.15f, 1.25f, 1.4f};
const float k_DamageFactor[7] = {0.85f, 0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f};
const float k_BossDamageFactor[7] = {0.88f, 0.93f, 0.97f, 1.0f, 1.03f, 1.06f, 1.1f};

// Coins by MinLevel 1 to 10.
const int k_CoinAmount[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Modifiers -3 to 3 map to entries 0 to 6, so 2 in k_HPFactor gives 1.25.
float Factor(const float (&table)[7], int modifier, float fallback)
{
    return (modifier < -3 || modifier > 3) ? fallback : table[modifier + 3];
}

void CopyText(char* field, size_t size, const char* value)
{
    if (value)
        snprintf(field, size, "%s", value);
}

bool OnDungeonMap()
{
    const c_MapTemplate* map = CurrentMapTemplate();
    return map && map->m_Dungeon;
}

bool OnTowerMap()
{
    const c_MapTemplate* map = CurrentMapTemplate();
    return map && map->m_Type == MapTemplateType_InfernalTower;
}

bool ImageMissing(const char* name) { return g_Resources && !g_Resources->IsImageExist(name); }

// Multiplied in despite its name: about 0.769, the same as dividing by 1.3.
const float k_HPDivisor = (float)(1 / 1.3);
}

c_MonsterList::c_MonsterList(int id)
    : m_Resource(), m_MovementResource(), m_AttackSound(nullptr), m_MoveSound(nullptr), m_Description(nullptr),
      m_Label(), m_ID(id), m_HP(0), m_Damage(0), m_Speed(0.0f), m_AnimationSpeed(0.0), m_AnimationSpeedMove(0.0),
      m_Water(false), m_Flying(false), m_MinLevel(0), m_MaxLevel(0), m_CoinAmount(0), m_CoinChance(100),
      m_OffsetX(0), m_OffsetY(0), m_Boss(false), m_Rare(false), m_Swap(false), m_Big(false), m_Bigger(false),
      m_ExtraBig(false), m_UseTop(false), m_Chicken(false), m_AutoLoot(false), m_BoundingBox(DefaultBoundingBox()),
      m_SpawnTimer(60), m_Size(32)
{
}

// These three texts are owned and must come from new[]. The constructor sets them to null, on
// which delete[] does nothing.
c_MonsterList::~c_MonsterList()
{
    delete[] m_AttackSound;
    delete[] m_MoveSound;
    delete[] m_Description;
}

void c_MonsterList::Init(const s_MonsterBasics& basics)
{
    CopyText(m_Resource, sizeof(m_Resource), basics.m_Resource);
    CopyText(m_MovementResource, sizeof(m_MovementResource), basics.m_MovementResource);
    CopyText(m_Label, sizeof(m_Label), basics.m_Label);
    m_MinLevel = basics.m_MinLevel;
    m_MaxLevel = basics.m_MaxLevel;
    m_AnimationSpeed = basics.m_AnimationSpeed;
    m_AnimationSpeedMove = basics.m_AnimationSpeedMove;
    m_HP = basics.m_HP;
    m_Damage = basics.m_Damage;
    m_Speed = (float)basics.m_Speed;
    m_Water = basics.m_Water;
    m_Flying = basics.m_Flying;
    m_Boss = basics.m_Boss;
    m_Rare = basics.m_Rare;
    m_Swap = basics.m_Swap;
    m_Big = basics.m_Big;
    m_Bigger = basics.m_Bigger;
    m_ExtraBig = basics.m_ExtraBig;
    m_Chicken = basics.m_Chicken;
    m_UseTop = basics.m_UseTop;
    m_Size = basics.m_Size == -1 ? 32 : basics.m_Size;
    if (GameRecords::Hardcore() && m_Speed != 0.0f && !m_Chicken)
        m_Speed += 0.6f;
    // Needs the level, rare and boss values set above, since DrawCoins reads them. Class 0 leaves
    // the coins as they were.
    if (basics.m_Coin != 0)
        DrawCoins(basics.m_Coin);
}

void c_MonsterList::DrawCoins(int coinClass)
{
    int amount = 0;
    int chance = 100;
    if (m_MinLevel >= 1 && m_MinLevel <= 10)
    {
        amount = k_CoinAmount[m_MinLevel - 1];
        chance = m_MinLevel == 1 ? 50 : 100;
    }
    if (m_Rare)
    {
        chance = 100;
        amount *= 3;
    }
    if (m_Boss)
    {
        chance = 100;
        amount *= 5;
    }
    static const int k_ClassBonus[4] = {0, 5, 10, 20};
    // A spread in percent, -25 to 24 plus the class bonus. A rare level 5 monster of class 2
    // starts from 4 * 3 = 12; a draw of 7 gives r = 17, and 12 * 117 / 100 is cut to 14.
    int r = eng::Random::next() % 50 - 25;
    if (coinClass >= 1 && coinClass <= 3)
        r += k_ClassBonus[coinClass];
    amount = (int)((float)amount * (float)(r + 100) / 100.0f);
    // Level 1 shifts its chance, capped at 100: class 3 turns 50 into 80. Classes outside 1 to 3
    // use r, which may lower it.
    if (m_MinLevel == 1)
    {
        static const int k_ChanceBonus[4] = {0, 10, 20, 30};
        int bonus = (coinClass >= 1 && coinClass <= 3) ? k_ChanceBonus[coinClass] : r;
        chance = std::min(100, chance + bonus);
    }
    m_CoinAmount = amount;
    m_CoinChance = chance;
}

void c_MonsterList::SetDescription(const char* key)
{
    // The old text is freed before key is read, so key must not point into it. Without a
    // localization the key itself becomes the text.
    delete[] m_Description;
    m_Description = nullptr;
    if (!key)
        return;
    const char* text = g_Localization ? g_Localization->GetString(key, false) : key;
    m_Description = CopyText(text ? text : "");
}

void c_MonsterList::SetSounds(const char* attackSound, const char* moveSound)
{
    if (attackSound)
        ReplaceText(m_AttackSound, attackSound);
    if (moveSound)
        ReplaceText(m_MoveSound, moveSound);
}

void c_MonsterList::InitTiles(rapidxml::xml_node<>* element)
{
    for (rapidxml::xml_node<>* tile = RecordXml::Child(element, "tilePossible"); tile; tile = RecordXml::Next(tile))
    {
        TileList entry;
        entry.m_ID = RecordXml::ReadInt(tile, "id", 0);
        m_TilePossible.push_back(entry);
    }
}

void c_MonsterList::InitDrops(rapidxml::xml_node<>* element)
{
    for (rapidxml::xml_node<>* drop = RecordXml::Child(element, "drop"); drop; drop = RecordXml::Next(drop))
    {
        int id = RecordXml::ReadInt(drop, "id", 0);
        int chance = RecordXml::ReadInt(drop, "chance", 0);
        int nb = RecordXml::ReadInt(drop, "Nb", 0);
        const c_ObjectList* object = FindObjectDefinition(id);
        // A drop of the coin type replaces the amount and chance instead of joining the list, and
        // the last one wins. An id without a definition does join it; FindLoot reports such ids.
        if (object && object->m_Type == k_CoinObjectType)
        {
            m_CoinAmount = nb;
            m_CoinChance = chance;
            continue;
        }
        m_DropID.push_back(id);
        m_DropChance.push_back(chance);
        m_DropNb.push_back(nb);
    }
}

const char* c_MonsterList::GetResource() const
{
    if (ImageMissing(m_Resource))
        ReportStat("ImageCorrupted", 1);
    return m_Resource;
}

const char* c_MonsterList::GetResourceMoving() const
{
    const char* name = m_MovementResource[0] ? m_MovementResource : m_Resource;
    if (ImageMissing(name))
        ReportStat("ImageCorrupted", m_MovementResource[0] ? 3 : 2);
    return name;
}

bool c_MonsterList::CanMoveTo(int tileID) const
{
    // No list, or a chicken, means no limit; 99 in the list admits every tile.
    if (m_TilePossible.empty() || m_Chicken)
        return true;
    for (const TileList& tile : m_TilePossible)
        if (tile.m_ID == tileID || tile.m_ID == 99)
            return true;
    return false;
}

// One MinLevel is worth six levels and the modifiers shift the sum: 5 with modifiers 1 and 2 gives
// 1 + 30 + 4 = 35.
int c_MonsterList::GetLevel() const { return std::max(1, m_HP + 6 * m_MinLevel + 2 * m_Damage); }

int c_MonsterList::GetExp() const
{
    int level = m_MinLevel;
    // Level 4 gives 4 * 8 + 3 = 35. Further down m_HP and m_Damage serve as modifiers, not as
    // amounts.
    float e = (float)ceil(4.0 * pow((double)level, 1.5) + 3.0);
    if (OnDungeonMap())
        e *= 1.1f;
    if (m_Rare)
        e *= 1.5f;
    if (m_Boss)
        e *= 2.0f;
    e *= Factor(k_ExpFactor, m_HP, 1.0f);
    e *= Factor(k_ExpFactor, m_Damage, 1.0f);
    if (!m_DropID.empty() && !m_Rare && !m_Boss)
        e *= 0.7f;
    if (m_Chicken)
        e *= 0.75f;
    int gap = std::min(GameRecords::PlayerLevel(), k_MaxCountedPlayerLevel) - 6 * level;
    // Player level 39 against level 4 is a gap of 39 - 24 = 15, so 35 is divided by 4 / 1.8 and
    // ends as 15. Player levels above 60 don't widen the gap.
    if (gap >= 1)
        e = (float)((double)e / (sqrt((double)gap + 1.0) / (double)1.8f));
    return (int)e;
}

float c_MonsterList::StrengthLevel(bool tower) const
{
    if (!tower)
        return (float)m_MinLevel;
    // Half a level per floor: floor 7 counts as 3.5.
    return (float)GameRecords::TowerFloor() * 0.5f;
}

namespace
{
// The hit-point curve before the modifiers: a * b * k / 1.3 at level L.
struct s_StrengthCurve
{
    float k;
    float a;
    float b;
};

s_StrengthCurve Curve(float level)
{
    s_StrengthCurve curve;
    curve.k = (float)(level * 0.05 + 1.0);
    // At level 0 or below, a and b are held at their level 1 values; k still follows the level.
    if (level > 0.0f)
    {
        curve.a = (float)((level - 1.0f) * 0.4 + 4.0);
        curve.b = (level - 1.0f) * 19.0f + 50.0f + (level - 1.0f) * 20.0f;
        return curve;
    }
    curve.a = 4.0f;
    curve.b = 50.0f;
    return curve;
}
}

int c_MonsterList::GetHP() const
{
    bool tower = OnTowerMap();
    s_StrengthCurve curve = Curve(StrengthLevel(tower));
    // Level 1 gives 4 * 50 * 1.05 / 1.3, cut to 161. The tower result returns before modifiers,
    // difficulty and rare apply, while a boss's factor of 8 counts in both cases.
    int64_t base = (int64_t)((double)curve.a * (((double)curve.b * (double)curve.k) * (double)k_HPDivisor));
    if (tower)
        return (int)(m_Boss ? base * 8 : base);
    float f = Factor(k_HPFactor, m_HP, 1.0f);
    if (GameRecords::Hardcore())
        f *= 2.0f;
    else if (GameRecords::Difficulty() == 0)
        f *= 0.9f;
    else if (GameRecords::Difficulty() == 1)
        f *= 1.2f;
    else if (GameRecords::Difficulty() == 2)
        f *= 1.5f;
    if (m_Rare)
        f *= 2.0f;
    if (m_Boss)
        f *= 8.0f;
    return (int)(int64_t)(f * (float)base);
}

int c_MonsterList::GetDamage() const
{
    bool tower = OnTowerMap();
    float level = StrengthLevel(tower);
    if (tower)
    {
        s_StrengthCurve curve = Curve(level);
        // Tower damage is ten times the health curve: floor 2 is level 1, about 1615. Boss, rare
        // and m_Damage play no part.
        return (int)(curve.a * (curve.b * curve.k * k_HPDivisor) * 10.0f);
    }
    float m = level - 1.0f;
    float base = (float)(int)(m * 30.0f + 35.0f);
    // How far the monster is ahead of the player, the opposite direction to GetExp. Level 3
    // against player level 5 gives 18 - 5 - 7 = 6, which becomes a factor of 1.36 below.
    int gap = (int)(6.0f * level - (float)std::min(GameRecords::PlayerLevel(), k_MaxCountedPlayerLevel) - 7.0f);
    float f;
    if (m_Boss)
    {
        // For a boss, rare counts just as the fallback for a modifier outside the table.
        f = Factor(k_BossDamageFactor, m_Damage, m_Rare ? 1.03f : 1.0f);
        if (GameRecords::Hardcore())
            f *= 1.25f;
        else if (GameRecords::Difficulty() == 1)
            f *= 1.08f;
        else if (GameRecords::Difficulty() == 2)
            f *= 1.12f;
    }
    else
    {
        f = Factor(k_DamageFactor, m_Damage, 1.0f);
        // The hardcore factor fades with level: 1.33 at level 1, 1.15 at level 10.
        if (GameRecords::Hardcore())
            f = (float)(f * ((double)1.35f - 0.02 * level));
        else if (GameRecords::Difficulty() == 0)
            f *= 0.95f;
        else if (GameRecords::Difficulty() == 1)
            f = (float)(f * ((double)1.1f - 0.003 * level));
        else if (GameRecords::Difficulty() == 2)
            f = (float)(f * ((double)1.2f - 0.007 * level));
        if (m_Rare)
            f *= 1.05f;
    }
    if (level > 2.0f && gap >= 1)
        f = (float)((1.0 + 0.06 * gap) * f);
    return (int)((level > 0.0f ? base : 35.0f) * f);
}

int c_MonsterList::Dropcurrency() const
{
    int roll = eng::Random::next();
    int coins = m_CoinAmount;
    if (OnDungeonMap())
        coins = (int)(coins * 1.1);
    // From 6 coins up the amount varies: 10 gives 10 - 2 plus 0 to 4, so 8 to 12. The limit also
    // keeps coins / 2 from being 0 in the modulo.
    if (coins >= 6)
        coins = coins - coins / 4 + eng::Random::next() % (coins / 2);
    return roll % 100 < m_CoinChance ? coins : 0;
}

int c_MonsterList::FindLoot(bool kind38) const
{
    // The first entry to pass is returned, so order matters: with two otherwise eligible entries
    // at 50 percent, the second comes out 1 time in 4. Each entry reached draws its own number
    // before its tests, and the amount in m_DropNb isn't looked at here.
    for (size_t i = 0; i < m_DropID.size(); ++i)
    {
        unsigned int draw = (unsigned int)eng::Random::next();
        int id = m_DropID[i];
        const c_ObjectList* object = FindObjectDefinition(id);
        if (!object)
        {
            ReportStat("FindLootNotExist", id);
            continue;
        }
        if (draw % 100 >= (unsigned int)m_DropChance[i])
            continue;
        if (object->m_Max != -1 && GameRecords::ObjectsReceived(id) >= object->m_Max)
            continue;
        // One call considers kind 38 objects or the others, never both.
        if ((object->m_Type == k_KindLootType) != kind38)
            continue;
        return id;
    }
    return -1;
}
