/*
 * Builds a bestiary page, a grid of monster pictures in which those not yet found are dark.
 * ListMonsters picks the page's monsters from g_Game, sorts them and keeps one per picture; init
 * makes a slot for each and turns the page value into m_Kind, the hub's tab number. SetActive then
 * draws the cells in m_IdList order, and DrawCell uses m_Kind to choose which statistics to ask.
 * Drawing also takes the monster off the game's new list.
 */
#include "screens/menu_monster.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>
#include <utility>

#include "game/game.h"
#include "game/monster_list.h"
#include "inventory/inventory_layout.h"
#include "records/global_stats.h"
#include "screens/book_page.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

using screen_measures::Numbered;

namespace
{
const int k_TopLevel = 69;
const int k_TutorialRat = 75;
// These get no cell on the boss page and, being bosses, none on the normal page.
const int k_HiddenBosses[] = {20057, 20135, 25070, 25090, 25095};
const char* const k_Titles[] = {"Monsters", "Rare monsters", "Boss monsters"};
const float k_Silhouette = 0.3f;

// The pages may overlap: a monster that is both rare and a boss can be on pages 1 and 2. A rare
// chicken that is no boss is on none.
bool OnPage(long page, const c_MonsterList& monster)
{
    switch (page)
    {
    case 0:
        return monster.m_ID != k_TutorialRat && !monster.m_Boss && !monster.m_Rare;
    case 1:
        return monster.m_Rare && !monster.m_Chicken;
    case 2:
        return monster.m_Boss &&
               std::find(std::begin(k_HiddenBosses), std::end(k_HiddenBosses), monster.m_ID) == std::end(k_HiddenBosses);
    default:
        return false;
    }
}

void Silhouette(c_InterfaceTouch* picture)
{
    if (!picture)
        return;
    picture->setColor(eng::Color3B(0, 0, 0));
    picture->SetOpacity(k_Silhouette);
}
}

c_MenuMonster::c_MenuMonster(const char* name) : c_DynamicInventory(name) {}

c_MenuMonster* c_MenuMonster::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMonster>(name, value, flag);
}

std::vector<int> c_MenuMonster::ListMonsters(long page)
{
    std::vector<int> ids;
    if (!g_Game || page < 0 || page > 2)
        return ids;
    // (level, id) of every monster of the page, levels 1 to 69, by level then id.
    std::vector<std::pair<int, int>> listed;
    for (const auto& entry : g_Game->m_Monsters)
    {
        const c_MonsterList* monster = entry.second;
        if (!monster || !OnPage(page, *monster))
            continue;
        int level = monster->GetLevel();
        // A level outside 1 to 69 keeps a monster off all pages.
        if (level >= 1 && level <= k_TopLevel)
            listed.emplace_back(level, entry.first);
    }
    // Compares levels alone; the stable sort leaves monsters of one level in the order the loop
    // met them.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    // One cell per picture: the first monster met in that order keeps it.
    std::unordered_set<std::string> pictures;
    for (const auto& entry : listed)
    {
        // insert reports true for a picture not seen before. If monsters of level 3 and level 12
        // share one, the level 3 monster gets the cell.
        if (pictures.insert(g_Game->m_Monsters[entry.second]->GetResource()).second)
            ids.push_back(entry.second);
    }
    return ids;
}

bool c_MenuMonster::init(long value, bool flag)
{
    c_DynamicInventory::init(value, flag);
    m_IdList.clear();
    book_page::PlaceGridPage(*this, {"backpack_background", "backpack_clipper", "menuclose", "menu_Title"});
    m_IdList = ListMonsters(value);
    CreateEmptySlots(1, static_cast<int>(m_IdList.size()), CompactLayout() ? 5 : 6);
    // The test also guards the index into k_Titles.
    if (value >= 0 && value <= 2)
        village_screen::SetText(*this, "menu_Title", "%s", village_screen::Localized(k_Titles[value]));
    // Page 1 becomes 11, the hub's tab for rare monsters. The margin of 10 keeps the sum within an
    // int.
    m_Kind = value >= INT_MIN + 10 && value <= INT_MAX - 10 ? static_cast<int>(value) + 10 : -1;
    return true;
}

void c_MenuMonster::SetActive(bool active)
{
    c_DynamicInventory::SetActive(active);
    if (!g_Game)
        return;
    int cells = std::min(static_cast<int>(m_IdList.size()), m_SlotCount);
    for (int cell = 0; cell < cells; cell++)
    {
        // Unlike operator[], find adds no empty entry for an id that isn't there.
        auto found = g_Game->m_Monsters.find(m_IdList[cell]);
        if (found != g_Game->m_Monsters.end() && found->second)
            DrawCell(cell, *found->second);
    }
}

void c_MenuMonster::DrawCell(int cell, const c_MonsterList& monster)
{
    c_InterfaceTouch* picture = FindButton(Numbered("SlotItem_%i", cell).c_str());
    std::string background = Numbered("MonsterBackground_%i", cell);
    std::string mark = Numbered("NewItem_%i", cell);
    const char* resource = monster.GetResource();
    SetElementVisible(mark.c_str(), false);
    // Stays false without statistics or on a stray page. The lookups go by picture name, matching
    // the one cell per picture, while the new mark below goes by id.
    bool met = false;
    if (g_GlobalStats && m_Kind == 10)
        met = g_GlobalStats->IsMonsterFound(resource);
    else if (g_GlobalStats && m_Kind == 11)
        met = g_GlobalStats->IsRareMonsterFound(resource);
    else if (g_GlobalStats && m_Kind == 12)
        met = g_GlobalStats->IsBossMonsterFound(resource);
    if (!met)
        Silhouette(picture);
    else if (m_Kind == 11)
        SetElementPicture(*this, background.c_str(), "rare_monster_background");
    else if (m_Kind == 12)
        SetElementPicture(*this, background.c_str(), "boss_monster_background");
    // g_Game needs no test here because SetActive returns before drawing when it is null.
    if (!g_Game->HasNewMonster(monster.m_ID))
        return;
    SetElementVisible(mark.c_str(), true);
    // The mark just shown stays until the next draw, which starts by hiding it.
    g_Game->RemoveNewMonster(monster.m_ID);
}

void c_MenuMonster::update(float dt)
{
    if (!m_Active)
        return;
    book_page::HighlightTab(m_Kind);
    c_DynamicInventory::update(dt);
}
