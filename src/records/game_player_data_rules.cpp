// The rules that change the player record during play and the values derived
// from it (experience, health, lessons, combat values, light, potions, treasure
// maps, pins, tower scores).
#include <cmath>
#include <cstdio>

#include "app/firebase_event.h"
#include "app/hollowmere.h"
#include "app/tutorial_list.h"
#include "engine/java_bridge.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "online/game_network_listener.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// Reaching this level fixes the experience at 0, and from then on SetExp returns at once.
const int k_MaxLevel = 99;
const int k_TreasureMapType = 18;
const int k_Torch = 4001;
const int k_Candle = 4002;
const int k_Lamp = 4005;
const int k_HeldItemTutorialKind = 36;

// Taking a placeable item in hand for the first time explains placing. This
// search opens the popup itself, whatever the kind's usual redirects.
void OpenHeldItemTutorial(int itemID)
{
    if (!g_Hollowmere)
        return;
    // The first ready tutorial ends the search, so a call opens at most one popup even when
    // several match the item.
    for (c_TutorialList* tutorial : g_Hollowmere->m_TutorialList)
    {
        if (!tutorial || !tutorial->IsReady(k_HeldItemTutorialKind, itemID, 0, nullptr))
            continue;
        if (g_Player)
            g_Player->StopMoving();
        if (g_SceneManager)
            g_SceneManager->PushMenu("tutorial", tutorial->m_ID, true, true, nullptr);
        return;
    }
}

// The named slots 7, 8 and 10 lie within the range 1 to 13 that GetDamageReduction sums, so the
// items there count towards armour besides their own effect.
enum e_EquipmentSlot
{
    k_WeaponSlot = 0,
    k_AttackSpeedSlot = 7,
    k_SpeedSlot = 8,
    k_LightSlot = 10,
    k_LastArmourSlot = 13,
};

// The definition of the item in an equipment slot; null for an empty slot or an unknown item.
c_ObjectList* Equipped(c_Chest* equipment, int slot)
{
    // A missing equipment chest reads as an empty slot, so callers have a single null case to
    // handle.
    int id = equipment ? equipment->SlotItem(slot) : -1;
    return id == -1 ? nullptr : FindObjectDefinition(id);
}

int EquippedID(c_Chest* equipment, int slot) { return equipment ? equipment->SlotItem(slot) : -1; }

// v + ⌈v / divisor⌉, in single precision as the game has always counted it.
// The combat formulas' results stay within int (ClampToInt): the bonuses and
// lessons of a stored record may be anything a damaged save holds, as the
// checks before a save bound only some of them.
int AddShare(int value, float divisor)
{
    float v = (float)value;
    // The added share is rounded up: 35 with divisor 4 gives 35 + 9 = 44, and 52 with divisor 8
    // gives 52 + 7 = 59.
    return ClampToInt(v + std::ceil(v / divisor));
}

// The percentage is an increase on top of the value: 44 with 50 percent becomes 66, and 0 percent
// leaves it as it was.
int ApplyPercent(int value, int percent) { return ClampToInt((1.0f + (float)percent / 100.0f) * (float)value); }

// Null while there is no game or it has no interface; callers test it, so the record can change
// without a screen to redraw.
c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

void SaveAccount()
{
    if (g_UserData)
        g_UserData->SaveUserData();
}

// The level milestone event with a number; skipped where the app lacks the method.
void SendLevelMilestone(const char* name, int level)
{
    eng::JniMethodInfo method;
    // The signature string must match the Java method exactly, a String and an int returning void,
    // or the lookup fails and no event is sent.
    if (!eng::JavaBridge::getStaticMethodInfo(method, "org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                              "(Ljava/lang/String;I)V"))
        return;
    eng::JavaString* javaName = eng::JavaBridge::newStringUTF(name);
    eng::JavaBridge::callStaticVoidMethod(method, {eng::JavaBridge::arg(javaName), eng::JavaValue::Int(level)});
    // The local reference is released by hand, since native code that runs long without returning
    // to Java would otherwise pile them up.
    eng::JavaBridge::deleteLocalRef(javaName);
}

// Level 2 and every fifth level send the general event. The numbered milestone goes out for level
// 2 and for 5, 10 and so on up to 60; level 65 sends the general event alone, and level 7 sends
// nothing.
void SendLevelEvents(int level)
{
    char text[20];
    snprintf(text, sizeof(text), "%i", level);
    if (level == 2)
    {
        FirebaseEvent::SendEventCustom("Level", text);
        SendLevelMilestone("Level2", 2);
    }
    if (level % 5 != 0)
        return;
    FirebaseEvent::SendEventCustom("Level", text);
    if (level < 5 || level > 60)
        return;
    char name[20];
    snprintf(name, sizeof(name), "Level%i", level);
    SendLevelMilestone(name, level);
}

void AddLesson(int& counter, int cap)
{
    // A negative cap means no limit. A counter already at or above its cap is left alone, not
    // pulled down to it.
    if (cap < 0 || counter < cap)
        counter++;
}

// The treasure maps and the pins stand one a cell: the first entry on (x, y).
template <typename Entry>
Entry* EntryAt(const std::vector<Entry*>& entries, int x, int y)
{
    // Entries are dereferenced unchecked, so the lists must never hold a null pointer.
    for (Entry* entry : entries)
        if (entry->PosX == x && entry->PosY == y)
            return entry;
    return nullptr;
}

// Deletes the first entry on (x, y); false when none stands there.
template <typename Entry>
bool DeleteEntryAt(std::vector<Entry*>& entries, int x, int y)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if ((*it)->PosX != x || (*it)->PosY != y)
            continue;
        delete *it;
        // Erasing invalidates the iterator, so the function has to return here and not go on with
        // the loop.
        entries.erase(it);
        return true;
    }
    return false;
}
}

int c_GamePlayerData::GetExpRequiredForNextLevel()
{
    int level = m_Level < 0 ? 0 : m_Level;
    // Up to level 59 the need is 250 x (level / 6)^1.5 + 50, cut down to a multiple of ten: level
    // 0 asks for 50, level 6 for 300, and level 10 for 580 (from 587).
    if (level <= 59)
    {
        float power = std::pow((float)level / 6.0f, 1.5f);
        int value = (int)std::fma(power, 250.0f, 50.0f);
        return value / 10 * 10;
    }
    // From level 60 on a much steeper curve applies, without the rounding to tens: level 60 gives
    // 1.2^8 x 2300, about 9890.
    float ratio = (float)level / 50.0f;
    // A stored level far past the last one asks for all there is.
    return ClampToInt(std::pow((double)ratio, 8.0) * 2300.0);
}

// Takes the new total within the current level, not an amount to add. One call raises the level at
// most once, and the remainder carries over: at level 6, a total of 350 against the 300 required
// leaves level 7 with 50.
void c_GamePlayerData::SetExp(int total)
{
    if (m_Level >= k_MaxLevel)
        return;
    m_Exp = total;
    int required = GetExpRequiredForNextLevel();
    // A total that exactly meets the requirement does not raise the level yet. This path returns
    // without saving, so plain experience gains wait for a later save.
    if (total <= required)
        return;
    int oldLevel = m_Level;
    // The requirement was read before the level rises; asking again after the increment would
    // subtract the next level's larger figure.
    m_Exp = total - required;
    m_Level++;
    if (oldLevel >= 6 && g_UserData)
    {
        g_UserData->m_TutorialsRead[22] = true;
        SaveAccount();
    }
    SendLevelEvents(m_Level);
    // The remainder is dropped at the last level, where no further one can use it.
    if (m_Level == k_MaxLevel)
        m_Exp = 0;
    if (g_SceneManager)
        g_SceneManager->PushMenu("levelup", 0, true, true, nullptr);
    // From level 61 on the gains are given here directly: five diamonds on the account, full
    // health, and 2 points each of extra attack and defence.
    if (m_Level >= 61)
    {
        if (g_UserData)
        {
            g_UserData->m_Diamonds += 5;
            SaveAccount();
        }
        m_Hp = m_MaxHP;
        m_ExtraBonusAttack += 2;
        m_ExtraBonusDefense += 2;
        if (Hud())
            Hud()->UpdateHeart();
    }
    // Saving comes last so that the stored record holds the new level together with its remainder
    // and bonuses.
    SaveGame();
}

// Current health and hunger are not adjusted here. Both bars are redrawn because the maximum
// bounds hunger as well as health.
void c_GamePlayerData::SetMaxHP(int value)
{
    m_MaxHP = value;
    if (!Hud())
        return;
    Hud()->UpdateHeart();
    Hud()->UpdateHungerBarBackground();
}

void c_GamePlayerData::SetHp(int value)
{
    // Only the upper end is bounded; a value below zero is stored as given.
    m_Hp = value < m_MaxHP ? value : m_MaxHP;
    if (Hud())
        Hud()->UpdateHeart();
}

void c_GamePlayerData::SetHunger(double value)
{
    // Hunger runs from 0 to the maximum health, so a larger m_MaxHP also makes room for more
    // hunger.
    m_Hunger = value < 0 ? 0 : (value > m_MaxHP ? m_MaxHP : value);
    if (Hud())
        Hud()->UpdateHungerBarBackground();
}

// Each call adds 30 to the maximum health whatever the value passed, so it must be called once per
// rank gained. It does not save.
void c_GamePlayerData::SetBonusHeart(int value)
{
    m_BonusHeart = value;
    // The maximum has to rise first, because SetHp cuts health to m_MaxHP; in the other order the
    // player would stay 30 short of full.
    SetMaxHP(m_MaxHP + 30);
    SetHp(m_MaxHP);
}

void c_GamePlayerData::AddLessonAttack()
{
    // Attack, defence and tool lessons have no cap, while the others stop at 10, or at 5 for plant
    // speed. Each of these methods saves even when the counter did not move.
    AddLesson(m_LessonAttack, -1);
    SaveGame();
}

void c_GamePlayerData::AddLessonDefense()
{
    AddLesson(m_LessonDefense, -1);
    SaveGame();
}

void c_GamePlayerData::AddLessonHunger()
{
    AddLesson(m_LessonHunger, 10);
    SaveGame();
}

void c_GamePlayerData::AddLessonToolHP()
{
    AddLesson(m_LessonToolHP, -1);
    SaveGame();
}

void c_GamePlayerData::AddLessonAttackSpeed()
{
    AddLesson(m_LessonAttackSpeed, 10);
    SaveGame();
}

void c_GamePlayerData::AddLessonFoodHeal()
{
    AddLesson(m_LessonFoodHeal, 10);
    SaveGame();
}

void c_GamePlayerData::AddLessonShopRebate()
{
    AddLesson(m_LessonShopRebate, 10);
    SaveGame();
}

void c_GamePlayerData::AddLessonPlantSpeed()
{
    AddLesson(m_LessonPlantSpeed, 5);
    SaveGame();
}

// With no weapon, attack rank 2, 3 extra points and one lesson: 35 + 20 + 3 + 2 = 60, a quarter
// more makes 75, and a tower bonus of 20 percent makes 90.
int c_GamePlayerData::GetDamage(bool weaponOnly)
{
    c_ObjectList* weapon = Equipped(m_Equipment, k_WeaponSlot);
    int damage = weapon ? weapon->m_Damage : 35;
    if (weaponOnly)
        return damage;
    // The sum is made in double, so extreme stored bonuses cannot overflow an int before the
    // clamp.
    damage = ClampToInt((double)damage + 10.0 * m_BonusAttack + m_ExtraBonusAttack + 2.0 * m_LessonAttack);
    damage = AddShare(damage, 4.0f);
    if (OnTowerFloor())
        damage = ApplyPercent(damage, m_TowerExtraBonusAttack);
    return damage;
}

// The steps build on each other: the armour sum, then the permanent bonuses, then the share, then
// the potion's and the tower's percentages. Armour 40 with one defence rank and one lesson is 52,
// which becomes 65 with the quarter share or 59 with the eighth.
int c_GamePlayerData::GetDamageReduction(bool equipmentOnly, bool quarterShare)
{
    double armour = 0;
    for (int slot = 1; slot <= k_LastArmourSlot; slot++)
    {
        c_ObjectList* piece = Equipped(m_Equipment, slot);
        if (piece)
            armour += piece->m_DamRed;
    }
    int reduction = ClampToInt(armour);
    if (equipmentOnly)
        return reduction;
    reduction = ClampToInt((double)reduction + 10.0 * m_BonusDefense + m_ExtraBonusDefense + 2.0 * m_LessonDefense);
    reduction = AddShare(reduction, quarterShare ? 4.0f : 8.0f);
    c_ObjectList* potion = m_ActivePotion != -1 ? FindObjectDefinition(m_ActivePotion) : nullptr;
    if (potion && potion->m_DamRed != 0)
        reduction = ApplyPercent(reduction, potion->m_DamRed);
    // The tower percentage works on the result already raised by the potion, so the two multiply:
    // 100 with 50 and 50 percent ends at 225, not 200.
    if (OnTowerFloor())
        reduction = ApplyPercent(reduction, m_TowerExtraBonusDefense);
    return reduction;
}

int c_GamePlayerData::GetSpeedIncrease()
{
    c_ObjectList* item = Equipped(m_Equipment, k_SpeedSlot);
    c_ObjectList* potion = m_ActivePotion != -1 ? FindObjectDefinition(m_ActivePotion) : nullptr;
    // The base of 25 applies with nothing worn and no potion; a missing item or potion adds 0.
    return ClampToInt((item ? (double)item->m_SpeedIncrease : 0.0) + 25 + (potion ? (double)potion->m_SpeedIncrease : 0.0));
}

int c_GamePlayerData::GetAttackSpeedIncrease()
{
    c_ObjectList* item = Equipped(m_Equipment, k_AttackSpeedSlot);
    c_ObjectList* potion = m_ActivePotion != -1 ? FindObjectDefinition(m_ActivePotion) : nullptr;
    // The base is 15 and each lesson adds 2, so the ten lessons AddLessonAttackSpeed allows are
    // worth 20.
    return ClampToInt((item ? (double)item->m_AttackSpeedIncrease : 0.0) + 15 +
                 (potion ? (double)potion->m_AttackSpeedIncrease : 0.0) + 2.0 * m_LessonAttackSpeed);
}

// Each kind of light keeps its own remaining time, so swapping lights does not lose it. Any item
// other than the lamp or torch, and an empty slot, reads the candle's time.
float c_GamePlayerData::GetCandleTimeLeft()
{
    int light = EquippedID(m_Equipment, k_LightSlot);
    if (light == k_Lamp)
        return (float)m_OilTimeLeft;
    if (light == k_Torch)
        return (float)m_TorchTimeLeft;
    return (float)m_CandleTimeLeft;
}

void c_GamePlayerData::SetCandleTimeLeft(float seconds, int lightItemID)
{
    // With -1 the light is chosen as in GetCandleTimeLeft, so a value set this way is the one read
    // back while the equipment stays the same. An id that is none of the three lights changes
    // nothing.
    if (lightItemID == -1)
    {
        int light = EquippedID(m_Equipment, k_LightSlot);
        lightItemID = light == k_Lamp || light == k_Torch ? light : k_Candle;
    }
    if (lightItemID == k_Torch)
        m_TorchTimeLeft = seconds;
    else if (lightItemID == k_Candle)
        m_CandleTimeLeft = seconds;
    else if (lightItemID == k_Lamp)
        m_OilTimeLeft = seconds;
}

// The lamp shares the candle's 480, as does an empty slot.
int c_GamePlayerData::GetCandleLife() { return EquippedID(m_Equipment, k_LightSlot) == k_Torch ? 180 : 480; }

void c_GamePlayerData::SetActivePotion(int potionID)
{
    m_ActivePotion = potionID;
    // The timer restarts at 15 on each call, also when the same potion is taken again; time left
    // over is not added.
    m_ActivePotionTimer = 15.0;
    SaveGame();
}

void c_GamePlayerData::SetHotBarItem(int slot, int itemID)
{
    if (slot < 0 || slot >= k_NbHotBarSlots)
        return;
    m_HotBarItems[slot] = itemID;
    SaveGame();
}

void c_GamePlayerData::SetCurrentItem(int itemID)
{
    // An id of -1 means an empty hand, which has no tutorial. The search runs before m_CurrentItem
    // changes.
    if (itemID != -1)
        OpenHeldItemTutorial(itemID);
    m_CurrentItem = itemID;
    // Changing the held item ends a cast.
    if (g_Player && g_Player->m_FishingTimer > 0)
    {
        g_Player->m_FishingTimer = 0;
        g_Player->m_FishCaught = false;
        g_Player->StopMoving();
    }
    SaveGame();
}

void c_GamePlayerData::SetPet(int monsterID)
{
    m_Pet = monsterID;
    SaveGame();
}

void c_GamePlayerData::SetNetworkPlayerID(uint64_t playerID)
{
    m_NetworkPlayerID = playerID;
    SaveGame();
}

void c_GamePlayerData::SetKnowInventory(int objectID, bool known)
{
    if (!ValidObjectID(objectID))
        return;
    // The record itself is not saved here; the new mark reaches the file with the next whole-game
    // save.
    m_ObjectsFound[objectID] = known;
    if (objectID == 50 && g_UserData)
    {
        g_UserData->m_TutorialsRead[24] = true;
        SaveAccount();
    }
}

bool c_GamePlayerData::HasTreasureMap()
{
    // Looks for an object of the treasure map type among those marked as found; the list
    // m_TreasureMaps is not consulted. The definition is looked up only for found ids, which
    // spares most of the 10000 lookups.
    for (int id = 0; id < k_NbObjects; id++)
    {
        if (!m_ObjectsFound[id])
            continue;
        c_ObjectList* definition = FindObjectDefinition(id);
        if (definition && definition->m_Type == k_TreasureMapType)
            return true;
    }
    return false;
}

void c_GamePlayerData::AddTreasureMap()
{
    if (!g_Game || !g_Game->m_WorldMap)
        return;
    // One size per six levels, rounded up and held between 3 and 8: level 18 and below give 3,
    // level 19 gives 4, and level 43 and above give 8.
    int size = (int)std::ceil((float)m_Level / 6.0f);
    size = size < 3 ? 3 : (size > 8 ? 8 : size);
    int x = 0;
    int y = 0;
    g_Game->m_WorldMap->GetTreasureMapLocation(size, x, y, 0);
    // An x still at 0 means no location was found, and no map is added.
    if (x == 0)
        return;
    s_TreasureMap* map = new s_TreasureMap();
    map->Level = (int8_t)size;
    map->PosX = x;
    map->PosY = y;
    // The remainder adds 0, 1 or 2 to a base of 3 for a non-negative draw, so a map has three to
    // five parts.
    map->NbPart = (int8_t)(3 + eng::Random::next() % 3);
    map->CurrentPart = 1;
    m_TreasureMaps.push_back(map);
    g_Game->m_HasNewTreasureMap = true;
}

bool c_GamePlayerData::HasTreasureChest(int x, int y) { return GetTreasureMap(x, y) != nullptr; }

// The returned pointer still belongs to m_TreasureMaps and dangles once DestroyTreasureMap removes
// that entry; callers must not delete or keep it.
s_TreasureMap* c_GamePlayerData::GetTreasureMap(int x, int y) { return EntryAt(m_TreasureMaps, x, y); }

void c_GamePlayerData::DestroyTreasureMap(int x, int y) { DeleteEntryAt(m_TreasureMaps, x, y); }

void c_GamePlayerData::AddMiniMapPin(int color, int x, int y, std::string text)
{
    // A pin already on the cell is reused and takes the new colour and text, which keeps the list
    // at one pin a cell.
    s_MiniMapPin* pin = EntryAt(m_MiniMapPins, x, y);
    if (!pin)
    {
        pin = new s_MiniMapPin();
        pin->PosX = x;
        pin->PosY = y;
        m_MiniMapPins.push_back(pin);
    }
    pin->Color = color;
    pin->Text = text;
    SaveGame();
}

void c_GamePlayerData::DestroyMiniMapPin(int x, int y)
{
    // Saves only if a pin was really removed; a call on an empty cell costs no write.
    if (DeleteEntryAt(m_MiniMapPins, x, y))
        SaveGame();
}

int64_t c_GamePlayerData::GetInfernoScore()
{
    int64_t total = 0;
    // Every floor in the list adds 25 times its index, even one with score 0. A list holding only
    // 400 on floor 3 totals 400 + 25 + 50 + 75 = 550. The sum is 64-bit so that many high scores
    // cannot overflow it.
    for (size_t floor = 0; floor < m_InfernoScores.size(); floor++)
        total += (int64_t)m_InfernoScores[floor] + 25 * (int64_t)floor;
    return total;
}

int c_GamePlayerData::FloorTokens(int floor)
{
    if (floor < 1)
        return 0;
    double f = floor;
    // Tokens grow more slowly than the floor number: floor 1 gives 6 and floor 10 gives 26 (from
    // 26.8). Widening 0.35f keeps its single-precision value, which differs slightly from the
    // double 0.35 and could shift a result lying near a whole number.
    return static_cast<int>(6.0 / pow(f, static_cast<double>(0.35f)) * f);
}

void c_GamePlayerData::SetInfernoLevelScore(int floor, int score, int time)
{
    if (floor < 0)
        return;
    if ((size_t)floor >= m_InfernoScores.size())
    {
        // Both lists grow together so that one floor index fits either; skipped floors are filled
        // with 0.
        m_InfernoScores.resize(floor + 1, 0);
        m_InfernoBestTimes.resize(floor + 1, 0);
    }
    // The new score and time replace the stored ones without a comparison, so a caller that wants
    // to keep the best must check first.
    m_InfernoScores[floor] = score;
    m_InfernoBestTimes[floor] = time;
    if (g_Game)
        g_Game->ClearLinkState();
    // A link that is not open drops it; the next score or login sends the total again.
    SendInfernoScore(GetInfernoScore());
}
