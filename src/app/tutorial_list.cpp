/*
 * Decides whether a tutorial's moment has come and supplies its popup text. init turns the trigger
 * word into a number; IsReady compares that number with the event's code and passes over tutorials
 * already read, then ConditionHolds tests the event's arguments or the live game state. The small
 * helpers above the class read that state and answer -1, 0, null or false when the game, map or
 * player record is absent. The text is looked up and wrapped on first request and then kept.
 */
#include "app/tutorial_list.h"

#include <cstdio>
#include <cstring>

#include "app/localization.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "ui/owned_text.h"
#include "ui/text_wrap.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// Kind n is the word at index n - 1.
const char* const k_TriggerWords[] = {
    "gamestart",       "firstpickup",      "enoughmaterial",
    "aftercreate",     "afterplace",       "enterzone",
    "firsttime",       "firstdeath",       "talk",
    "thirddeath",      "firstmissingingredient", "questcompleted",
    "hplow",           "outofitem",        "lowlight",
    "firstseed",       "firsttimehouse",   "firsttimecave",
    "firsttimefood",   "hungerlevellow",   "afterequip",
    "afterplacehotbar", "lightnotequiped", "backpackfull",
    "enterbackpack",   "multiplecraftingrecipe", "afterequiptool",
    "requireworkbench", "firstspike",      "metaldetector",
    "firstplacedocoration", "firstcraftpotion", "firsttimebox",
    "firsttimesmarttransfer", "toofar",    "firstequipplaceitem",
    "firstlesson",
};
// The case numbers in ConditionHolds follow the order of the words, so a new word belongs at the
// end; one inserted earlier would shift the meaning of those after it.
const int k_NbTriggerWords = sizeof(k_TriggerWords) / sizeof(k_TriggerWords[0]);

// The picked-up "object" 3000 is not an item the player learns from.
const int k_NotAnItem = 3000;
const int k_LightSlot = 10;

// The type of object id's definition, or -1 when it has none.
int ObjectType(int id)
{
    c_ObjectList* object = FindObjectDefinition(id);
    return object ? object->m_Type : -1;
}

c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

// The type of the current map's template, or -1.
int CurrentMapType()
{
    c_MapTemplate* mapTemplate = CurrentMapTemplate();
    return mapTemplate ? mapTemplate->m_Type : -1;
}

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }
c_Chest* Equipment() { return g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr; }

// The answer is -1 also without equipment, so a caller that takes -1 for an empty slot has to
// check Equipment() itself.
int LightItem()
{
    c_Chest* equipment = Equipment();
    return equipment ? equipment->SlotItem(k_LightSlot) : -1;
}

int LightAmount()
{
    c_Chest* equipment = Equipment();
    return equipment ? equipment->SlotAmount(k_LightSlot) : 0;
}

int BackpackAmount(int id)
{
    c_Chest* backpack = Backpack();
    return backpack ? backpack->GetItemAmountTotal(id) : 0;
}

// Health and hunger as shares of the maximum; none without a player record
// or with no maximum to divide by.
bool HealthShareBelow(float share)
{
    if (!g_GamePlayerData || g_GamePlayerData->m_MaxHP <= 0)
        return false;
    // The comparison is strict: at a share of 0.4 and a maximum of 100, 39 health counts as below
    // and 40 does not.
    return static_cast<float>(g_GamePlayerData->m_Hp) / static_cast<float>(g_GamePlayerData->m_MaxHP) < share;
}

bool HungerShareBelow(double share)
{
    if (!g_GamePlayerData || g_GamePlayerData->m_MaxHP <= 0)
        return false;
    // Hunger has no maximum of its own here; it is measured against m_MaxHP.
    return g_GamePlayerData->m_Hunger / g_GamePlayerData->m_MaxHP < share;
}

bool LightRunningOut()
{
    int light = LightItem();
    // True for the last piece of item 4001 or 4002, and then only near its end. Without a player
    // record LightItem gives -1 and the function returns here, which is why the next line uses the
    // record unchecked.
    if ((light != 4001 && light != 4002) || LightAmount() != 1)
        return false;
    return g_GamePlayerData->GetCandleTimeLeft() <= 45.0f;
}

bool RecipeCraftable(int recipeID)
{
    c_RecipeList* recipe = g_Game ? g_Game->GetRecipe(recipeID) : nullptr;
    return recipe && recipe->CanCreate(1);
}

bool CurrentMapNamed(const char* name)
{
    c_Map* map = CurrentMap();
    return map && map->getName() == name;
}

bool FewFreeSlots()
{
    c_Chest* backpack = Backpack();
    // With a bag size of 20, a count of 17 is enough and 16 is not.
    return backpack && backpack->GetNumberOfItem() > backpack->m_BagSize - 4;
}

bool CanPlace(int id)
{
    c_ObjectList* object = FindObjectDefinition(id);
    return object && object->m_CanPlace;
}
}

c_TutorialList::c_TutorialList() = default;

c_TutorialList::~c_TutorialList()
{
    // Both texts are arrays this object owns; either may still be null, which delete[] accepts.
    delete[] m_Text;
    delete[] m_TextKey;
}

void c_TutorialList::init(int id, int next, int posY, bool noflash, bool slowOutput, const char* textKey,
                          const char* triggerWord, int value, int value2, const char* valueText)
{
    // The shorter init clears the trigger fields, so it has to run before they are set.
    init(id, next, posY, noflash, slowOutput, textKey);
    // An unknown word becomes 0, and the tutorial then never fires.
    m_TriggerType = TriggerKind(triggerWord);
    m_Value = value;
    m_Value2 = value2;
    // A longer text is cut to fit the array. Null leaves the present text in place.
    if (valueText)
        snprintf(m_ValueText, sizeof(m_ValueText), "%s", valueText);
}

void c_TutorialList::init(int id, int next, int posY, bool noflash, bool slowOutput, const char* textKey)
{
    m_ID = id;
    m_Next = next;
    m_PosY = posY;
    m_NoFlash = noflash;
    m_SlowOutput = slowOutput;
    ReplaceText(m_TextKey, textKey);
    // A tutorial set up without a trigger word cannot start from an event, since kind 0 meets no
    // condition.
    m_TriggerType = 0;
    m_Value = 0;
    m_Value2 = 0;
}

void c_TutorialList::InitCorner(int left, int top, int right, int bottom)
{
    m_Corner[0] = left;
    m_Corner[1] = top;
    m_Corner[2] = right;
    m_Corner[3] = bottom;
    m_HasCorners = true;
}

void c_TutorialList::CreateString(const char* text)
{
    // Measured in the font of the popup's "TutorialText".
    ReplaceText(m_Text, WrapText(text ? text : "", "font_small").c_str());
}

const char* c_TutorialList::GetText()
{
    // Later calls return the same array, which stays this object's property and lasts until
    // CreateString replaces it.
    if (!m_Text)
        CreateString(m_TextKey ? LocalizedText(m_TextKey) : "");
    return m_Text;
}

int c_TutorialList::TriggerKind(const char* word)
{
    if (!word)
        return 0;
    for (int i = 0; i < k_NbTriggerWords; i++)
    {
        // The match is exact, case included. "gamestart" gives 1, which leaves 0 free to mean no
        // trigger.
        if (strcmp(k_TriggerWords[i], word) == 0)
            return i + 1;
    }
    return 0;
}

// What a and b mean depends on the kind of trigger. The text argument is not used: the zone
// trigger compares the current map's name instead.
bool c_TutorialList::IsReady(int code, int a, int b, const char*)
{
    // m_ID indexes m_TutorialsRead below, so its range is checked first.
    if (!g_UserData || m_ID < 0 || m_ID >= c_UserData::k_NbTutorials)
        return false;
    if (g_UserData->m_TutorialsRead[m_ID] || code != m_TriggerType)
        return false;
    return ConditionHolds(a, b);
}

bool c_TutorialList::ConditionHolds(int a, int b) const
{
    switch (m_TriggerType)
    {
    case 2:
        // Item 3000 is refused even when m_Value asks for it.
        return a == m_Value && a != k_NotAnItem;
    case 3:
        // The event's arguments play no part: what counts is whether one piece can be made now.
        return RecipeCraftable(m_Value);
    case 4:
    case 5:
    case 9:
    case 21:
    case 22:
    case 28:
        // These want the exact id named in the tutorial's data, whereas 7, 26 and 35 treat m_Value
        // as a threshold: with 3, an argument of 3 or more fires.
        return a == m_Value;
    case 6:
        return CurrentMapNamed(m_ValueText);
    case 7:
    case 26:
    case 35:
        return a >= m_Value;
    case 8:
    case 11:
    case 12:
    case 16:
    case 30:
    case 34:
        // For these the event itself is the whole condition.
        return true;
    case 13:
        return HealthShareBelow(0.4f);
    case 14:
        // BackpackAmount gives 0 also when there is no backpack, so without the first test a
        // missing one would count as having run out.
        return Backpack() && BackpackAmount(m_Value) == 0;
    case 15:
        return LightRunningOut();
    case 17:
        // Without a map template the type is -1, which matches none of the map triggers.
        return CurrentMapType() == 2 || CurrentMapType() == 3 || CurrentMapType() == 18;
    case 18:
        return CurrentMapType() == 1;
    case 19:
        return a != k_NotAnItem && ObjectType(a) == 14;
    case 20:
        return HungerShareBelow(0.25);
    case 23:
        // Needs at least one 4001 in the backpack and an empty light slot. The Equipment() test
        // keeps missing equipment from passing for an empty slot.
        return BackpackAmount(4001) >= 1 && Equipment() && LightItem() == -1;
    case 24:
        return FewFreeSlots();
    case 25:
        // Seven is the first count that fires.
        return Backpack() && Backpack()->GetNumberOfItem() > 6;
    case 27:
        return g_GamePlayerData && (g_GamePlayerData->m_CurrentItem == 2808 || g_GamePlayerData->m_CurrentItem == 2809);
    case 29:
        // The one condition that looks at b: 62 fires and 63 does not, and only on a map of type
        // 13.
        return b < 63 && CurrentMapType() == 13;
    case 31:
        return ObjectType(a) == 9;
    case 32:
        return a != -1 && ObjectType(a) == 35;
    case 33:
        // Holds while a scene named "personalchest" can be found, whatever the arguments.
        return g_SceneManager && g_SceneManager->Find("personalchest");
    case 36:
        return CanPlace(a);
    case 37:
        return a != -1 && ObjectType(a) == 37;
    default:
        // 0, 1 and 10 never fire.
        return false;
    }
}
