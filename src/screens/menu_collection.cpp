/*
 * Fills a grid with one collection's items and shows which have been found. The page value picks a
 * row of k_Collections, from which init takes the texts and the id range to build m_CollectionList
 * and the empty slots. SetActive then draws the cells, cell n showing entry n of that list, and in
 * doing so uses up the items' new marks in g_Game.
 */
#include "screens/menu_collection.h"

#include <climits>
#include <set>

#include "game/game.h"
#include "inventory/inventory_layout.h"
#include "records/global_stats.h"
#include "screens/book_page.h"
#include "screens/screen_measures.h"
#include "ui/clipping_node.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

using screen_measures::Numbered;

namespace
{
// found points to a member, so each row names its own set in c_GlobalStats and no switch is
// needed. Ids run from first to first + count - 1: rings are 8600 to 8629.
struct s_Collection
{
    const char* title;
    const char* description;
    int first;
    int count;
    const char* background;
    std::set<int> c_GlobalStats::*found;
};

// A row's position is also the page value, the hub's tab number and the first index into
// m_NewCollections, so the rows can't be reordered on their own.
const s_Collection k_Collections[] = {
    {"Rings", "code_74", 8600, 30, "collection_background_ring_large", &c_GlobalStats::m_RingsFound},
    {"Runes", "code_75", 8650, 30, "collection_background_rune_large", &c_GlobalStats::m_RunesFound},
    {"Containers", "code_76", 8700, 20, "collection_background_container_large", &c_GlobalStats::m_ContainersFound},
    {"Fish", "code_77", 8750, 20, "collection_background_fish_large", &c_GlobalStats::m_FishsFound},
    {"Scrolls", "code_71", 8800, 20, "collection_background_scroll_large", &c_GlobalStats::m_ScrollsFound},
    {"Pendants", "code_70", 8500, 20, "collection_background_amulet_large", &c_GlobalStats::m_AmuletsFound},
    {"Books", "code_72", 8550, 20, "collection_background_book_large", &c_GlobalStats::m_BooksFound},
    {"Weapons", "code_73", 8850, 5, "collection_background_weapon_large", &c_GlobalStats::m_WeaponsFound},
};
const int k_NbCollections = sizeof(k_Collections) / sizeof(k_Collections[0]);

// What a value outside 0 to 7 shows: the pendants' ids, nothing else.
const int k_StrayFirst = 8500;
const int k_StrayCount = 20;
const int k_Columns = 5;
const int k_FullCollection = 30;
const float k_Missing = 0.4f;

const s_Collection* CollectionOf(int k) { return k >= 0 && k < k_NbCollections ? &k_Collections[k] : nullptr; }
}

c_MenuCollection::c_MenuCollection(const char* name) : c_DynamicInventory(name) {}

c_MenuCollection* c_MenuCollection::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCollection>(name, value, flag);
}

bool c_MenuCollection::init(long value, bool flag)
{
    c_DynamicInventory::init(value, flag);
    m_CollectionList.clear();
    book_page::PlaceGridPage(*this, {"backpack_background", "backpack_clipper", "menuclose", "menu_Title",
                                     "menu_description"});
    // Checked before narrowing, as a long may be wider than an int; a value that doesn't fit
    // becomes -1 and gets the stray range.
    int k = value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    const s_Collection* collection = CollectionOf(k);
    int first = collection ? collection->first : k_StrayFirst;
    int count = collection ? collection->count : k_StrayCount;
    if (collection)
    {
        village_screen::SetText(*this, "menu_Title", "%s", village_screen::Localized(collection->title));
        village_screen::SetText(*this, "menu_description", "%s", village_screen::Localized(collection->description));
    }
    for (int id = first; id < first + count; id++)
        m_CollectionList.push_back(id);
    CreateEmptySlots(1, count, k_Columns);
    m_Collection = k;
    // The shift follows the number of grid rows: 20 items make 4 rows and give 35 scaled units, 5
    // items make 1 row and give 140. For 30 items the formula would give -35, so that size stays
    // in place.
    if (count != k_FullCollection)
        MoveElement(*this, "backpack_clipper", 0.0f,
                    35.0f * static_cast<float>(k_Columns - count / k_Columns) * screen_measures::Scale());
    return true;
}

// Cells are drawn for either value of active, and drawing clears the new marks, so a second call
// hides the marks the first one showed.
void c_MenuCollection::SetActive(bool active)
{
    c_DynamicInventory::SetActive(active);
    int cells = static_cast<int>(m_CollectionList.size());
    for (int cell = 0; cell < cells && cell < m_SlotCount; cell++)
        DrawCell(cell, m_CollectionList[cell]);
}

void c_MenuCollection::DrawCell(int cell, int id)
{
    const s_Collection* collection = CollectionOf(m_Collection);
    c_InterfaceTouch* picture = FindButton(Numbered("SlotItem_%i", cell).c_str());
    c_InterfaceTouch* frame = FindButton(Numbered("InterfaceSlot_%i", cell).c_str());
    if (picture)
        picture->SetImage(Numbered("collection_%i", id).c_str(), false, true);
    if (frame && collection)
        frame->SetImage(collection->background, false, true);
    bool found = collection && g_GlobalStats && (g_GlobalStats->*collection->found).count(id) > 0;
    // The second index is the item's place in its collection: fish 8753 uses
    // m_NewCollections[3][3]. A stray page has no such row, so the pointer stays null.
    bool* mark = collection && g_Game ? &g_Game->m_NewCollections[m_Collection][id - collection->first] : nullptr;
    SetElementVisible(Numbered("NewItem_%i", cell).c_str(), mark && *mark);
    if (mark)
        *mark = false;
    float opacity = found ? 1.0f : k_Missing;
    if (picture)
    {
        // Black tints the picture into a silhouette; white brings the colours back for an item
        // found since the last draw.
        picture->setColor(found ? eng::Color3B(255, 255, 255) : eng::Color3B(0, 0, 0));
        picture->SetOpacity(opacity);
    }
    if (frame)
        frame->SetOpacity(opacity);
}

void c_MenuCollection::update(float dt)
{
    if (!m_Active)
        return;
    // An inactive page has returned by now, so it can't take the highlight from the page in view.
    book_page::HighlightTab(m_Collection);
    c_DynamicInventory::update(dt);
}
