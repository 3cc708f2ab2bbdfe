/*
 * Runs the dialogue window as a cycle of pages. LoadPage picks the quest or talk text, measures it
 * and has PlacePage hide the controls and lay out the window; update then types the text, and once
 * it is whole ShowWhole brings up the arrow, the close button or the task, and Complete pays a due
 * reward. MenuItemClick accepts an offer or completes a named quest. The quest is looked up again
 * from m_QuestID at each step, so changing that id moves the whole window along the chain.
 */
#include "village/dialog.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "ui/typed_text.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/village_screen.h"
#include "world/map.h"
#include "world/map_object.h"

using screen_measures::Numbered;
using village_screen::PlaceY;

namespace
{
const int k_LastTalkPage = 6;
const int k_QuestTextSystemLanguage = 12;
const int k_DiamondReward = 40;
const int k_TreasureMapReward = 4023;
const int k_RewardBox = 4020;
const int k_ExperienceObject = 35;
const int k_CoinObject = 30;
const int k_TutorialClosing = 12;
const int k_TutorialTalk = 9;
const float k_RewardLife = 2.5f;
const float k_TipSeconds = 4.0f;
const int k_NbShownConditions = 3;

// Hidden at the start of each page; ShowTask brings back what an offer or a named quest needs once
// its text is whole.
const char* const k_Hidden[] = {"menu_yes",         "menu_no",          "menuitem1",
                                 "menuitem2",        "QuestRequirement0", "QuestRequirement1",
                                 "QuestRequirement2", "QuestRequirementAmount0", "QuestRequirementAmount1",
                                 "QuestRequirementAmount2", "reward_quantity_gold", "reward_quantity_exp",
                                 "title_reward",     "Accept",           "menuAccept",
                                 "reward_gold",      "reward_exp"};
const char* const k_Scaled[] = {"QuestRequirement0", "QuestRequirement1", "QuestRequirement2", "reward_gold",
                                "reward_exp"};
// These are shifted by a relative move on the first page alone, since PlacePage does not first put
// them all back in place.
const char* const k_RaisedOnSmall[] = {"QuestRequirement0", "menubackground_small", "QuestRequirement1",
                                       "QuestRequirement2", "reward_gold", "reward_exp", "menuAccept",
                                       "QuestRequirementAmount0", "QuestRequirementAmount1",
                                       "QuestRequirementAmount2", "reward_quantity_gold", "reward_quantity_exp",
                                       "title_reward", "Accept"};
const char* const k_Choices[] = {"menu_yes", "menu_no", "menuitem1", "menuitem2"};
const char* const k_RewardShown[] = {"title_reward", "reward_gold", "reward_quantity_gold", "reward_exp",
                                     "reward_quantity_exp"};

// The window's top offset for 3 to 8 lines.
int TopOffset(int lines)
{
    static const int k_Tops[] = {125, 110, 95, 80, 54, 24};
    return k_Tops[std::clamp(lines, 3, 8) - 3];
}

int Language() { return g_UserData ? g_UserData->m_Language : 0; }

std::string TalkText(int page)
{
    char key[32];
    snprintf(key, sizeof(key), "quest_8_%i", page);
    return LocalizedText(key);
}

c_NPC* Villager(long id)
{
    if (!g_Game || id < INT_MIN || id > INT_MAX)
        return nullptr;
    // find is used because indexing the map would insert an empty entry for an unknown villager.
    auto found = g_Game->m_NPCs.find(static_cast<int>(id));
    return found == g_Game->m_NPCs.end() ? nullptr : found->second;
}

void StoreQuestMapPosition(c_NPC& giver)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map)
        return;
    // The giver's outside position is taken from the map's light respawn point. MenuItemClick does
    // this before it saves, so the save follows the change.
    giver.m_OutsidePosX = map->m_LightRespawnX;
    giver.m_OutsidePosY = map->m_LightRespawnY;
}

// Items the backpack keeps; diamonds and treasure maps go elsewhere.
bool RewardTakesBackpackRoom(const c_Quest& quest)
{
    return quest.m_Item != -1 && quest.m_Item != k_DiamondReward && quest.m_Item != k_TreasureMapReward;
}

// A kill condition shows the monster, any other the item; null when undefined.
const char* ConditionPicture(int type, int value)
{
    // The condition type decides which table the value indexes, so the same number can mean a
    // monster or an object.
    if (type != QuestCondition_MonsterKilled)
    {
        const c_ObjectList* item = FindObjectDefinition(value);
        return item ? item->GetIconResource() : nullptr;
    }
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Monsters.find(value);
    return found == g_Game->m_Monsters.end() ? nullptr : found->second->GetResource();
}

void Tutorial(int kind, int value)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(kind, value, 0, nullptr);
}
}

c_Dialog::c_Dialog(const char* name) : c_Menu(name) {}

c_Dialog::~c_Dialog()
{
    // The two tutorial checks stand on either side of the removal: the closing one runs while the
    // window's children still exist, the talk one after they are gone.
    Tutorial(k_TutorialClosing, m_QuestID);
    removeAllChildrenWithCleanup(true);
    Tutorial(k_TutorialTalk, m_QuestID);
}

c_Dialog* c_Dialog::create(const char* name, long value, bool flag) { return CreateMenu<c_Dialog>(name, value, flag); }

// Null for a talk-only villager, whose m_QuestID holds a negated villager id and must not be
// looked up as a quest.
c_Quest* c_Dialog::Quest() { return m_TalkOnly ? nullptr : FindQuestByID(m_QuestID); }

c_NPC* c_Dialog::Speaker()
{
    // Negated as a long and range-checked by Villager. A window opened for villager 5 gets the
    // value -6, stores -5 and finds 5 again here.
    if (m_TalkOnly)
        return Villager(-static_cast<long>(m_QuestID));
    c_Quest* quest = Quest();
    return quest ? Villager(quest->m_NPCID) : nullptr;
}

// True for the pages that carry a task panel. It accepts null, so talk-only pages can pass through
// the same layout code.
bool c_Dialog::OfferOrNamed(c_Quest* quest) { return quest && (quest->m_GivingQuest || quest->m_NameKey); }

void c_Dialog::Close(const char* stat, int value)
{
    // A null name means an ordinary end of the dialogue; a name reports the missing data that
    // forced the window shut.
    if (stat)
        ReportStatOnce(stat, value);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}

bool c_Dialog::init(long value, bool flag)
{
    // A talk-only villager comes as ~id: the id negated is value + 1. A value
    // outside int names nothing: the quest -1, which closes the window.
    bool inRange = value >= INT_MIN && value <= INT_MAX;
    // The flag is kept apart from the id because villager 0 arrives as -1 and is stored as 0,
    // which alone would look like quest 0.
    m_TalkOnly = inRange && value < 0;
    m_QuestID = !inRange ? -1 : static_cast<int32_t>(m_TalkOnly ? value + 1 : value);
    c_Menu::init(value, flag);
    m_TypeTimer = 0.0f;
    if (c_InterfaceLabel* text = FindLabel("DialogText"))
        text->setVerticalAlignment(eng::TextVAlignment::CENTER);
    if (g_Player)
        g_Player->StopMoving();
    return true;
}

std::string c_Dialog::WholeText()
{
    if (m_TalkOnly)
        return TalkText(m_Page);
    c_Quest* quest = Quest();
    const char* text = quest ? quest->GetText() : nullptr;
    return text ? text : "";
}

void c_Dialog::LoadPage(int page)
{
    c_Quest* quest = nullptr;
    // The talk-only texts end after their seventh page.
    if (m_TalkOnly && page > 0 && m_Page + 1 > k_LastTalkPage)
    {
        Close(nullptr, 0);
        return;
    }
    if (!m_TalkOnly)
    {
        quest = Quest();
        // Page 0 shows the quest the window was opened with; a later page follows m_Next from the
        // current one. An m_Next of -1 is the normal end and closes without a report, while an id
        // that finds no quest is reported. m_QuestID changes only after the next quest is found.
        if (quest && page > 0)
        {
            int next = quest->m_Next;
            quest = next == -1 ? nullptr : FindQuestByID(next);
            if (!quest)
            {
                Close(next == -1 ? nullptr : "DialogNextQuestMissing", next);
                return;
            }
            m_QuestID = next;
        }
        if (!quest)
        {
            Close("DialogQuestMissing", m_QuestID);
            return;
        }
    }
    m_Page = page;
    m_CurrentPage = page;
    c_InterfaceLabel* text = FindLabel("DialogText");
    int lines = 3;
    if (text)
    {
        // The whole text is put in the label so that its lines can be counted, then cleared for
        // typing. In the language with code 12 it is left in place.
        text->setString(WholeText());
        lines = typed_text::LineCount(*text, Language());
        if (Language() != k_QuestTextSystemLanguage)
            text->setString("");
    }
    // Adding 8 pushes the count to the upper clamp: 3 lines become 11 and then 8, so a page with a
    // task gets the tallest window.
    if (OfferOrNamed(quest))
        lines += 8;
    PlacePage(page, std::clamp(lines, 3, 8), quest);
    // Lets update call Complete again for the new page; the quest's own m_Completed still prevents
    // a second payment.
    m_Completed = false;
}

void c_Dialog::PlacePage(int page, int lines, c_Quest* quest)
{
    float s = screen_measures::Scale();
    float half = static_cast<float>(GetVisibleHeight()) / 2.0f;
    // Everything optional is hidden first, so that nothing from the page before stays visible
    // while the new text is typed.
    for (const char* name : k_Hidden)
        SetElementVisible(name, false);
    for (const char* name : k_Scaled)
        village_screen::SetScale(*this, name, 2.0f * s);
    PlaceY(*this, "DialogText", 150.0f * s + half);
    // With 5 lines, a scale of 2 and a half height of 600, top is 2 * 95 + 600 = 790, which puts
    // the portrait frame at 740.
    float top = s * static_cast<float>(TopOffset(lines)) + half;
    // The height is compared without the scale: 1200 at scale 2 counts as 600 and takes the small
    // layout.
    if (GetVisibleHeight() / s < 660.0f)
    {
        // The move is relative, so repeating it on later pages would push these elements another
        // 100 each time. DialogText and top are worked out afresh on each page and need the shift
        // every time.
        if (page == 0)
            for (const char* name : k_RaisedOnSmall)
                village_screen::MoveBy(*this, name, 0.0f, -100.0f);
        village_screen::MoveBy(*this, "DialogText", 0.0f, -100.0f);
        top -= 100.0f;
    }
    PlaceY(*this, "cadre_perso", top - 25.0f * s);
    PlaceY(*this, "icon_perso", top - 21.0f * s);
    for (const char* name : {"arrownext", "menuclose"})
    {
        SetElementVisible(name, false);
        PlaceY(*this, name, top - 20.0f * s);
    }
    if (OfferOrNamed(quest))
    {
        for (const char* name : k_Choices)
            PlaceY(*this, name, top + 180.0f * s);
        // Replaces the position set above. On a small screen top already includes the shift, so it
        // is not applied twice.
        PlaceY(*this, "DialogText", top + 30.0f * s);
    }
    if (quest && quest->m_Self)
    {
        // When m_Self is set there is no portrait, and the text and its background go to a fixed
        // height instead of following top.
        SetElementVisible("cadre_perso", false);
        SetElementVisible("icon_perso", false);
        PlaceY(*this, "DialogText", half - 100.0f * s);
        PlaceY(*this, "menubackground_small", half - 100.0f * s);
        // A relative move is repeatable here because the loop above has just placed both buttons
        // from top.
        village_screen::MoveBy(*this, "arrownext", 0.0f, -250.0f * s);
        village_screen::MoveBy(*this, "menuclose", 0.0f, -250.0f * s);
        if (g_Player)
            g_Player->SetAllImage("Arret_Devant", false, false);
    }
    else if (!village_screen::ShowPortrait(*this, "icon_perso", Speaker(), 2.0f * s))
        ReportStatOnce("DialogSpeakerMissing", m_TalkOnly ? -m_QuestID : (quest ? quest->m_NPCID : -1));
    // A quest page without text keeps the background picture it had. Otherwise the clamped count
    // selects one of the pictures numbered 3 to 8.
    if (m_TalkOnly || (quest && quest->GetText() && quest->GetText()[0]))
    {
        char image[32];
        snprintf(image, sizeof(image), "menu_background_%i", lines);
        village_screen::SetImage(*this, "menubackground_small", image);
    }
}

// --- each frame ---

void c_Dialog::update(float dt)
{
    // An inactive window skips the base update but goes on typing and can still complete its page.
    if (m_Active)
        c_Menu::update(dt);
    if (!m_TalkOnly && !Quest())
        return;
    c_InterfaceLabel* text = FindLabel("DialogText");
    if (!text)
        return;
    std::string whole = WholeText();
    if (typed_text::Step(*text, whole, m_TypeTimer, dt) == typed_text::e_Step::Whole)
        ShowWhole();
    // Compares the label itself, so text filled in by SkipText also counts as read. m_Completed
    // limits this to one call per page.
    if (text->getString() == whole && !m_Completed)
        Complete();
}

void c_Dialog::ShowWhole()
{
    if (m_TalkOnly)
    {
        SetElementVisible("arrownext", m_Page != k_LastTalkPage);
        SetElementVisible("menuclose", m_Page == k_LastTalkPage);
        return;
    }
    c_Quest* quest = Quest();
    if (!quest)
        return;
    bool named = quest->m_NameKey != nullptr;
    // A named quest gets the close button even if another quest follows, because it moves on
    // through MenuItemClick.
    SetElementVisible("arrownext", quest->m_Next != -1 && !named);
    SetElementVisible("menuclose", quest->m_Next == -1 || named);
    if (OfferOrNamed(quest))
        ShowTask(*quest);
}

void c_Dialog::ShowTask(c_Quest& quest)
{
    for (const char* name : k_Choices)
        SetElementVisible(name, false);
    SetElementVisible("menuAccept", true);
    SetElementVisible("Accept", true);
    if (quest.m_NameKey)
        village_screen::SetText(*this, "Accept", "%s", village_screen::Localized("Complete"));
    for (const char* name : k_RewardShown)
        SetElementVisible(name, true);
    // The task comes from the giver's current quest and the reward from the quest with the next
    // id: if the current quest is 20, the conditions are read from 20 and the pay from 21.
    // Complete relies on the same numbering in reverse.
    c_NPC* giver = Villager(quest.m_NPCID);
    c_Quest* named = giver ? FindQuestByID(giver->GetCurrentQuest()) : nullptr;
    c_Quest* reward = named && named->m_ID < INT_MAX ? FindQuestByID(named->m_ID + 1) : nullptr;
    if (!named || !reward)
    {
        ReportStatOnce("DialogTaskMissing", quest.m_ID);
        for (const char* name : k_RewardShown)
            SetElementVisible(name, false);
        // Without both quests the reward labels are hidden again, but the accept button stays
        // visible.
        return;
    }
    ShowRequirements(*named);
    ShowRewardOf(*reward);
}

void c_Dialog::ShowRequirements(c_Quest& named)
{
    int slots[c_Quest::k_NbConditions];
    int count = 0;
    // Gathers the used condition slots without gaps and stops at three, which keeps count within
    // the rows of k_Places.
    for (int i = 0; i < c_Quest::k_NbConditions && count < k_NbShownConditions; ++i)
        if (named.m_ConditionType[i] != QuestCondition_None)
            slots[count++] = i;
    // One condition in the middle; two on both sides; three in all places.
    static const int k_Places[4][3] = {{-1, -1, -1}, {1, -1, -1}, {0, 2, -1}, {0, 1, 2}};
    for (int k = 0; k < count; ++k)
    {
        // Conditions in slots 0 and 1 alone give a count of 2, so slot 0 goes to place 0 and slot
        // 1 to place 2.
        int place = k_Places[count][k];
        int slot = slots[k];
        std::string button = Numbered("QuestRequirement%i", place);
        std::string amount = Numbered("QuestRequirementAmount%i", place);
        int value = named.m_ConditionValue[slot];
        const char* picture = ConditionPicture(named.m_ConditionType[slot], value);
        if (!picture)
        {
            ReportStatOnce("DialogRequirementUnknown", value);
            // The place stays hidden, as PlacePage left it, and the other conditions keep theirs.
            continue;
        }
        village_screen::SetImage(*this, button.c_str(), picture);
        SetElementVisible(button.c_str(), true);
        SetElementVisible(amount.c_str(), true);
        village_screen::SetText(*this, amount.c_str(), "X%i", named.m_ConditionQuantity[slot]);
    }
}

void c_Dialog::ShowRewardOf(c_Quest& reward)
{
    // Coins take precedence: a reward with both coins and an item shows the coins alone. The item
    // otherwise borrows the gold picture and its amount label.
    if (reward.m_Coin != 0)
        village_screen::SetText(*this, "reward_quantity_gold", "%i", reward.m_Coin);
    else
    {
        village_screen::SetText(*this, "reward_quantity_gold", "%i", reward.m_Amount);
        const c_ObjectList* item = FindObjectDefinition(reward.m_Item);
        if (item)
            village_screen::SetImage(*this, "reward_gold", item->GetIconResource());
        else
            SetElementVisible("reward_gold", false);
    }
    village_screen::SetText(*this, "reward_quantity_exp", "%i", reward.m_Exp);
}

// The reward of a follow-up quest is paid once the page has been read: the
// task of the quest just below it is taken. A quest already completed (a
// chain that loops back, a page read again) pays nothing more.
void c_Dialog::Complete()
{
    // Set before any test, so that a failed payment is not retried, nor its tip repeated, on every
    // frame.
    m_Completed = true;
    c_Quest* quest = Quest();
    if (!quest || quest->m_Exp < 1 || quest->m_Completed)
        return;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    // Room is tested before anything is paid or taken, while the task's items still fill their
    // slots. On failure the quest stays uncompleted, so loading the page again can still pay.
    if (RewardTakesBackpackRoom(*quest) && (!backpack || !backpack->CanAddItem(quest->m_Item, quest->m_Amount)))
    {
        village_screen::HudTip("code_24", k_TipSeconds);
        return;
    }
    // The reward quest 21 settles task 20. The task is looked up before GiveRewards, so a missing
    // one pays nothing.
    c_Quest* task = quest->m_ID > INT_MIN ? FindQuestByID(quest->m_ID - 1) : nullptr;
    if (!task)
    {
        ReportStatOnce("DialogTaskMissing", quest->m_ID);
        return;
    }
    quest->GiveRewards();
    task->RemoveItems();
    // Both quests are marked before saving, so that the payment and the flags that block a second
    // one go together.
    task->m_Completed = true;
    quest->m_Completed = true;
    SaveVillagers();
}

void c_Dialog::SaveVillagers()
{
    // The changed flag is raised before SaveGameData, so the save runs with it already set.
    if (g_Game)
        g_Game->m_NPCsChanged = true;
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

void c_Dialog::SkipText()
{
    if (!m_TalkOnly && !Quest())
        return;
    if (c_InterfaceLabel* text = FindLabel("DialogText"))
        text->setString(WholeText());
}

// Tells that the page has been read to its end, not that a reward was paid: it is also true when
// the backpack had no room.
bool c_Dialog::IsCompleted() { return m_Completed; }

// --- accept or complete ---

void c_Dialog::MenuItemClick(int)
{
    // A press that is part of a drag must not accept or complete a quest.
    if (screen_measures::Dragging())
        return;
    village_screen::Click();
    c_Quest* quest = Quest();
    if (!quest)
    {
        Close(m_TalkOnly ? nullptr : "DialogQuestMissing", m_QuestID);
        return;
    }
    // A repeating quest without a name has nothing to accept, so the click closes the window and
    // neither marks nor saves anything.
    if (quest->m_Repeat && !quest->m_NameKey)
    {
        Close(nullptr, 0);
        return;
    }
    c_NPC* giver = Villager(quest->m_NPCID);
    if (!giver)
    {
        Close("DialogGiverMissing", quest->m_NPCID);
        return;
    }
    StoreQuestMapPosition(*giver);
    if (quest->m_NameKey)
    {
        // A named quest is completed and saved before the page turns, since the turn can change
        // m_QuestID.
        quest->m_Completed = true;
        SaveVillagers();
        if (g_SceneManager)
            g_SceneManager->NextPage();
        return;
    }
    // Accepting marks two quests, the giver's current one as started and the offer itself as
    // completed, and one save covers both.
    if (c_Quest* named = FindQuestByID(giver->GetCurrentQuest()))
        named->m_Started = true;
    quest->m_Completed = true;
    SaveVillagers();
    Close(nullptr, 0);
}

// --- the reward pictures ---

void c_Dialog::ShowReward(int exp, int coin, int item, int amount)
{
    village_screen::PlaySound("sound_got_special_item", 80);
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player)
        return;
    int x = g_Player->m_PosX;
    int y = g_Player->m_PosY;
    // The offsets below are in 64ths of a tile: with a tile of 32, -140 gives -70 and 50 gives 25,
    // so the pictures keep their spacing at any scale.
    int tile = g_GlobalScalingGame * g_TileSize;
    c_MapObject* box = map->CreateNewObject(nullptr, FindObjectDefinition(k_RewardBox), 0);
    if (box)
        box->setGlobalZOrder(1.05f);
    map->CreatePickUpAnimation(x, y, box, 1, true, 0, 0, k_RewardLife);
    map->CreatePickUpAnimation(x, y, map->CreateNewObject(nullptr, FindObjectDefinition(k_ExperienceObject), 0), exp,
                               true, static_cast<int>(tile * -140 / 64.0f), 0, k_RewardLife);
    // Coins come before the item, as in ShowRewardOf, and the amount passed below follows the same
    // choice.
    int shown = coin != 0 ? k_CoinObject : item;
    map->CreatePickUpAnimation(x, y - 1, map->CreateNewObject(nullptr, FindObjectDefinition(shown), 0),
                               coin != 0 ? coin : amount, true, static_cast<int>(tile * 50 / 64.0f), 0, k_RewardLife);
}
