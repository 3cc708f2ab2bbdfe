/*
 * Fills the character sheet once, in init, from the player record: texts through village_screen,
 * icon sizes through ScaleElement and the ranks through the code shared with the level-up screen.
 * update writes no values, so a change to the record while the sheet is open does not appear.
 */
#include "screens/character_detail.h"

#include "inventory/inventory_layout.h"
#include "records/game_player_data.h"
#include "screens/level_up.h"
#include "screens/screen_measures.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

c_CharacterDetail::c_CharacterDetail(const char* name) : c_Menu(name) {}

c_CharacterDetail* c_CharacterDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CharacterDetail>(name, value, flag);
}

bool c_CharacterDetail::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    c_GamePlayerData* player = g_GamePlayerData;
    // Without a player record the screen still opens, with its elements as the base class set them
    // up.
    if (!player)
        return true;
    float s = screen_measures::Scale();
    // With 40 points of 100 needed, the text is the localized word followed by ": 40/100".
    village_screen::SetText(*this, "Experience", "%s: %i/%i", village_screen::Localized("Experience"), player->m_Exp,
                            player->GetExpRequiredForNextLevel());
    for (const char* name : {"IconHeart", "IconAttack", "IconDefense"})
        ScaleElement(*this, name, 2.0f * s);
    ScaleElement(*this, "Seal", 1.5f * s);
    c_LevelUp::ShowRanks(*this);
    // Pairs each result label with its lesson counter. A new lesson needs one more row here and a
    // label of that name in the scene.
    const struct
    {
        const char* label;
        int count;
    } lessons[] = {{"Fighting result", player->m_LessonAttack},     {"Swift result", player->m_LessonAttackSpeed},
                   {"Defense result", player->m_LessonDefense},     {"Craftsman result", player->m_LessonToolHP},
                   {"Cooking result", player->m_LessonFoodHeal},    {"Bargaining result", player->m_LessonShopRebate},
                   {"Gardening result", player->m_LessonPlantSpeed}};
    for (const auto& lesson : lessons)
        village_screen::SetText(*this, lesson.label, "%i", lesson.count);
    // Hidden on every opening with a player record, whatever its values.
    SetElementVisible("Survival", false);
    SetElementVisible("Survival result", false);
    village_screen::SetText(*this, "Level", "%i", player->m_Level);
    return true;
}

void c_CharacterDetail::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
