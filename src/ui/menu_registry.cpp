/*
 * Turns a scene name into an open menu. The table pairs each name with a function that makes the
 * menu's class, and all these functions share one signature, so CreateNewMenu can call them
 * without knowing the class. It reads the name, value and flag stored in the scene manager, finds
 * the row, makes the menu and hands it to OpenMenu. If a sub-menu name is stored as well, it goes
 * round again for that one. The table is constant and also answers Count and Name.
 */
#include <cstring>

#include "app/hollowmere.h"
#include "ui/menu_registry.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "inventory/backpack.h"
#include "inventory/equipment.h"
#include "inventory/loot_chest.h"
#include "inventory/menu_item_detail.h"
#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "online/advertisement.h"
#include "online/choose_reward.h"
#include "online/pop_up_backup.h"
#include "online/pop_up_backup_restore.h"
#include "online/pop_up_restore_backup.h"
#include "online/pop_up_wheel.h"
#include "render/detail_map.h"
#include "render/full_map.h"
#include "render/locate_treasure.h"
#include "render/menu_map.h"
#include "render/pop_up_add_pin.h"
#include "render/portal.h"
#include "render/quest_map.h"
#include "screens/character_creation.h"
#include "screens/character_detail.h"
#include "screens/completed_floor.h"
#include "screens/confirm_reset.h"
#include "screens/continue_game.h"
#include "screens/credits.h"
#include "screens/custom_game_menu.h"
#include "screens/final_cutscene.h"
#include "screens/intro.h"
#include "screens/level_up.h"
#include "screens/main_menu.h"
#include "screens/main_settings.h"
#include "screens/menu_achievement.h"
#include "screens/menu_book.h"
#include "screens/menu_collection.h"
#include "screens/menu_detail_faq.h"
#include "screens/menu_faq.h"
#include "screens/menu_language.h"
#include "screens/menu_monster.h"
#include "screens/menu_monster_detail.h"
#include "screens/menu_my_games.h"
#include "screens/menu_select_tower_floor.h"
#include "screens/menu_watch_video.h"
#include "screens/movement_selection.h"
#include "screens/new_game_menu.h"
#include "screens/pause.h"
#include "screens/pop_up_delete_game.h"
#include "screens/pop_up_died.h"
#include "screens/pop_up_no_energy.h"
#include "screens/release_notes.h"
#include "screens/reset_location.h"
#include "screens/tutorial.h"
#include "village/buy_quantity.h"
#include "village/dialog.h"
#include "village/menu_creation.h"
#include "village/menu_creation_detail.h"
#include "village/menu_npc_shop.h"
#include "village/menu_quest.h"
#include "village/menu_quest_detail.h"

namespace
{
using t_MenuFactory = c_Menu* (*)(const char* name, long value, bool flag);

// Each class's own create, seen as a menu.
template <class T>
c_Menu* Create(const char* name, long value, bool flag)
{
    // The result converts to c_Menu* here, so T must derive from c_Menu and have a static create
    // that takes these three arguments. Rows with the same class share this function and differ
    // only in the name passed, as detailitem and detailartifact do.
    return T::create(name, value, flag);
}

// The title menu has no create of its own: it is made the same way in place.
c_Menu* CreateMainMenu(const char* name, long value, bool flag) { return CreateMenu<c_MainMenu>(name, value, flag); }

struct s_MenuRow
{
    // Serves both as the search key and as the scene name given to the new menu. The rows use
    // string literals, so the pointer stays valid for the whole run.
    const char* name;
    t_MenuFactory create;
};

// Every menu and popup by scene name (exact, case-sensitive). A class with
// several names builds a different screen from each name's scene file.
const s_MenuRow k_Menus[] = {
    {"detailmap", Create<c_DetailMap>},
    {"fullmap", Create<c_FullMap>},
    {"locatetreasure", Create<c_LocateTreasure>},
    {"menumap", Create<c_MenuMap>},
    {"popupaddpin", Create<c_PopUpAddPin>},
    {"portal", Create<c_Portal>},
    {"questmap", Create<c_QuestMap>},
    {"backpack", Create<c_Backpack>},
    {"equipment", Create<c_Equipment>},
    {"lootchest", Create<c_LootChest>},
    {"detailartifact", Create<c_MenuItemDetail>},
    {"detailitem", Create<c_MenuItemDetail>},
    {"detaillessons", Create<c_MenuItemDetail>},
    {"detailsell", Create<c_MenuSell>},
    {"personalchest", Create<c_PersonalChest>},
    {"buyquantity", Create<c_BuyQuantity>},
    {"buyquantitytoken", Create<c_BuyQuantity>},
    {"dialog", Create<c_Dialog>},
    {"menucreation", Create<c_MenuCreation>},
    {"detailcreation", Create<c_MenuCreationDetail>},
    {"menunpcshop", Create<c_MenuNPCShop>},
    {"menuquest", Create<c_MenuQuest>},
    {"detailquest", Create<c_MenuQuestDetail>},
    {"charactercreation", Create<c_CharacterCreation>},
    {"characterdetail", Create<c_CharacterDetail>},
    {"popupcompletedfloor", Create<c_CompletedFloor>},
    {"helplocatetreasuremap", Create<c_ConfirmReset>},
    {"pausedinterstitial", Create<c_ConfirmReset>},
    {"popupconfirmteleport", Create<c_ConfirmReset>},
    {"popupdeleteitem", Create<c_ConfirmReset>},
    {"popupdeletelootchest", Create<c_ConfirmReset>},
    {"popupdiewatchmovie", Create<c_ConfirmReset>},
    {"popuphelpbackup", Create<c_ConfirmReset>},
    {"popuphelpbook", Create<c_ConfirmReset>},
    {"popuphelpcreateonlinegame", Create<c_ConfirmReset>},
    {"popuphelpforce", Create<c_ConfirmReset>},
    {"popuphelphardcore", Create<c_ConfirmReset>},
    {"popuplowdiskspace", Create<c_ConfirmReset>},
    {"popuprategame", Create<c_ConfirmReset>},
    {"popupwarningdatacorrupted", Create<c_ConfirmReset>},
    {"popupwarningunabletosave", Create<c_ConfirmReset>},
    {"smarttransferexplanation", Create<c_ConfirmReset>},
    {"popupchoosecavedetail", Create<c_ContinueGame>},
    {"popupcontinuegame", Create<c_ContinueGame>},
    {"popuphelpcavedetail", Create<c_ContinueGame>},
    {"popuphelpinfernoscore", Create<c_ContinueGame>},
    {"popuphelpnoconnectionserver", Create<c_ContinueGame>},
    {"popuphelpweather", Create<c_ContinueGame>},
    {"popupwarningdeletequest", Create<c_ContinueGame>},
    {"popupwarningremovehouse", Create<c_ContinueGame>},
    {"credits", Create<c_Credits>},
    {"menucustommap", Create<c_CustomGameMenu>},
    {"finalcutscene", Create<c_FinalCutscene>},
    {"intro", Create<c_Intro>},
    {"levelup", Create<c_LevelUp>},
    {"mainmenu", CreateMainMenu},
    {"gamesettings", Create<c_MainSettings>},
    {"mainsettings", Create<c_MainSettings>},
    {"menuachievement", Create<c_MenuAchievement>},
    {"menubook", Create<c_MenuBook>},
    {"menucollection", Create<c_MenuCollection>},
    {"menufaqdetail", Create<c_MenuDetailFAQ>},
    {"menufaq", Create<c_MenuFAQ>},
    {"languageselection", Create<c_MenuLanguage>},
    {"menumonster", Create<c_MenuMonster>},
    {"detailmonster", Create<c_MenuMonsterDetail>},
    {"menumygames", Create<c_MenuMyGames>},
    {"menuselecttowerfloor", Create<c_MenuSelectTowerFloor>},
    {"menuwatchvideo", Create<c_MenuWatchVideo>},
    {"movementselection", Create<c_MovementSelection>},
    {"menunewgame", Create<c_NewGameMenu>},
    {"paused", Create<c_Pause>},
    {"popupwarningdeletegame", Create<c_PopUpDeleteGame>},
    {"popupdied", Create<c_PopUpDied>},
    {"popupnoenergy", Create<c_PopUpNoEnergy>},
    {"releasenotes", Create<c_ReleaseNotes>},
    {"popupresetlocation", Create<c_ResetLocation>},
    {"tutorial", Create<c_Tutorial>},
    {"popupadvertisement", Create<c_Advertisement>},
    {"choosereward", Create<c_ChooseReward>},
    {"popupbackup", Create<c_PopUpBackup>},
    {"popupbackuprestore", Create<c_PopUpBackupRestore>},
    {"popuprestorebackup", Create<c_PopUpRestoreBackup>},
    {"popupwheel", Create<c_PopUpWheel>},
};
// Taken from the array itself, so a new row is counted without another change.
const int k_NbMenus = sizeof(k_Menus) / sizeof(k_Menus[0]);

// Searches from the top and stops at the first match, so a second row with the same name would
// never be reached. The name must not be null. The name menubook finds a row, MenuBook does not.
const s_MenuRow* FindRow(const char* name)
{
    for (const s_MenuRow& row : k_Menus)
    {
        if (strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}
}

namespace menu_registry
{
int Count() { return k_NbMenus; }

// Valid positions run from 0 to Count() - 1: 0 gives detailmap, while -1 and Count() give null.
const char* Name(int index) { return index >= 0 && index < k_NbMenus ? k_Menus[index].name : nullptr; }
}

// Opens the requested menu and, if one is waiting, its sub-menu. With menubook as the name and
// detailitem as the sub-menu, the first round opens the book and copies detailitem over the name;
// the second opens the detail and ends, unless a further sub-menu was named meanwhile. Each round
// uses the m_MenuValue and m_MenuFlag found at that time.
void c_SceneManager::CreateNewMenu()
{
    for (;;)
    {
        const s_MenuRow* row = FindRow(m_MenuName);
        // An unknown name ends the call with no menu and no report.
        if (!row)
            return;
        // Passes the table's name rather than m_MenuName, because that buffer is overwritten when
        // a sub-menu follows.
        c_Menu* menu = row->create(row->name, m_MenuValue, m_MenuFlag);
        // CreateMenu gives null when the allocation or init failed. The call ends here, so the
        // sub-menu is not opened without the menu beneath it.
        if (!menu)
        {
            if (g_Hollowmere)
                g_Hollowmere->SendStat("MenuIsNull", row->name, nullptr);
            return;
        }
        OpenMenu(menu);
        // Read only after OpenMenu, so a sub-menu named while the first was being made or opened
        // is still picked up.
        if (!m_SubMenuName[0])
            return;
        // The sub-menu opens on top of the first one in the same update.
        memcpy(m_MenuName, m_SubMenuName, sizeof(m_MenuName));
        // Cleared after the copy, or every round would find the same sub-menu and open it again
        // without end.
        m_SubMenuName[0] = 0;
    }
}
