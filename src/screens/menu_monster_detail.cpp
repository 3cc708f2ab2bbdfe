/*
 * Fills one bestiary page from a monster's definition and the player's global records. init turns
 * the passed value into an id, looks the definition up and either empties the page or sets
 * picture, level and description. The records then decide whether the picture keeps its colours
 * and whether ShowDrops runs. The destructor hands control back to the grid screen if one is open.
 */
#include "screens/menu_monster_detail.h"

#include <climits>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "records/global_stats.h"
#include "screens/menu_monster.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

namespace
{
const char* const k_Drops[] = {"Drop1", "Drop2", "Drop3"};
const char* const k_DropElements[] = {"Drop1", "Drop2", "Drop3", "Reward"};
const float k_Unmet = 0.4f;

// The three records are asked by picture name, not by id, and a hit in one is enough. Without
// loaded records a monster counts as unmet.
bool Met(const c_MonsterList& monster)
{
    const char* picture = monster.GetResource();
    return g_GlobalStats && (g_GlobalStats->IsMonsterFound(picture) || g_GlobalStats->IsRareMonsterFound(picture) ||
                             g_GlobalStats->IsBossMonsterFound(picture));
}

const c_MonsterList* Definition(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Monsters.find(id);
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}
}

c_MenuMonsterDetail::c_MenuMonsterDetail(const char* name) : c_Menu(name) {}

// The page can close with no grid open, as when a quest opened it, so a null grid is skipped.
c_MenuMonsterDetail::~c_MenuMonsterDetail()
{
    if (c_MenuMonster* grid = inventory::OpenScreen<c_MenuMonster>("menumonster"))
        grid->SetActive(true);
}

c_MenuMonsterDetail* c_MenuMonsterDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMonsterDetail>(name, value, flag);
}

bool c_MenuMonsterDetail::init(long value, bool flag)
{
    // The range is tested before narrowing: where long has 64 bits, 4294967297 would otherwise
    // become id 1 and show the wrong monster. A value out of range becomes -1 instead.
    m_MonsterId = value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    c_Menu::init(value, flag);
    float s = screen_measures::Scale();
    for (const char* drop : k_Drops)
        ScaleElement(*this, drop, 2.0f * s);
    const c_MonsterList* monster = Definition(m_MonsterId);
    c_InterfaceTouch* icon = FindButton("item_icon");
    if (!monster)
    {
        // An id a stored quest names without a definition: the page stays empty.
        SetElementVisible("item_icon", false);
        SetElementVisible("Level", false);
        for (const char* name : k_DropElements)
            SetElementVisible(name, false);
        return true;
    }
    if (icon)
    {
        icon->setVisible(true);
        icon->setScale(2.0f * s);
        icon->m_AnimationDuration = 0.0f;
        icon->SetImage(monster->GetResource(), false, true);
    }
    village_screen::SetText(*this, "Level", "%s: %i", village_screen::Localized("Level"), monster->GetLevel());
    if (monster->m_Description && monster->m_Description[0])
        village_screen::SetText(*this, "Description", "%s", monster->m_Description);
    bool met = Met(*monster);
    if (!met && icon)
    {
        // The black tint leaves just the picture's outline, and the opacity of 0.4 fades it.
        icon->setColor(eng::Color3B(0, 0, 0));
        icon->SetOpacity(k_Unmet);
    }
    // Met rare and boss monsters keep their colours but take the else branch, so their drops stay
    // hidden like those of an unmet one.
    if (met && !monster->m_Boss && !monster->m_Rare)
        ShowDrops(*monster);
    else
        for (const char* name : k_DropElements)
            SetElementVisible(name, false);
    return true;
}

void c_MenuMonsterDetail::ShowDrops(const c_MonsterList& monster)
{
    // Which places the drops take, by their number; four or more fill none.
    static const int k_Places[4][3] = {{-1, -1, -1}, {1, -1, -1}, {0, 2, -1}, {0, 1, 2}};
    size_t count = monster.m_DropID.size();
    if (count > 3)
        return;
    if (count == 0)
    {
        // Reward has to go here as well; the loop at the end of the method covers just the three
        // drop places.
        for (const char* name : k_DropElements)
            SetElementVisible(name, false);
        return;
    }
    bool used[3] = {false, false, false};
    for (size_t i = 0; i < count; i++)
    {
        // With two drops the row is {0, 2, -1}: the first goes to Drop1, the second to Drop3, and
        // Drop2 is hidden below. The -1 entries are not read, because i stays under count.
        int place = k_Places[count][i];
        used[place] = true;
        c_InterfaceTouch* drop = FindButton(k_Drops[place]);
        const c_ObjectList* item = FindObjectDefinition(monster.m_DropID[i]);
        if (drop && item)
            drop->SetImage(item->GetIconResource(), false, true);
        // A drop without a definition has no icon to show.
        if (drop && !item)
            drop->setVisible(false);
    }
    for (int place = 0; place < 3; place++)
        if (!used[place])
            SetElementVisible(k_Drops[place], false);
}

void c_MenuMonsterDetail::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
