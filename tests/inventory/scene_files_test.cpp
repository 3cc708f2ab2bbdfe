// The scene files of the inventory windows hold every element the windows
// address by name, with the words their buttons carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "host/scene_listing.h"
#include "support/harness.h"

namespace
{
// One element a scene listing has to hold. Kind and word are kept as plain pointers, so they must
// outlive the element; string literals do.
struct s_Element
{
    const char* kind; // "button", "label" or "window"
    // A std::string, unlike its neighbours, because Numbered builds names at run time.
    std::string name;
    const char* word; // a button's action word, "-" none, null: any
};

// Makes one element per number from 0 to count - 1, with the same kind and word: prefix
// "SlotItem_" and count 8 give SlotItem_0 to SlotItem_7.
std::vector<s_Element> Numbered(const char* kind, const char* prefix, int count, const char* word)
{
    std::vector<s_Element> elements;
    for (int i = 0; i < count; i++)
        elements.push_back({kind, prefix + std::to_string(i), word});
    return elements;
}

// Takes the first list by value, so it can be extended and handed back without touching the
// caller's. An empty second list leaves the first as it is.
std::vector<s_Element> Join(std::vector<s_Element> a, const std::vector<s_Element>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Finds the element's own line by its beginning, then judges the action word on that line only.
bool Listed(const std::vector<std::string>& lines, const s_Element& element)
{
    // The closing space ends the name. Without it "EquipmentBackground" could stop at
    // EquipmentBackground0, "EquipmentItem1" at EquipmentItem10, and "ResultIcon" at
    // ResultIconBackground.
    std::string start = std::string("  ") + element.kind + " " + element.name + " ";
    for (const std::string& line : lines)
    {
        // A line shorter than the beginning sought compares as different, so short or blank lines
        // are passed over.
        if (line.compare(0, start.size(), start) != 0)
            continue;
        // The first line with this kind and name decides, and later ones are not read. A null word
        // is satisfied by the line's existence; otherwise the text after "action=" has to start
        // with the word.
        return !element.word || line.find(std::string("action=") + element.word) != std::string::npos;
    }
    // Reached when no line names the element, which includes an empty listing.
    return false;
}

// The three detail windows share their icons and labels and differ in one button, its word and its
// text label, which are the parameters. A null word leaves the button's action unchecked, as for
// the artifact window.
std::vector<s_Element> DetailElements(const char* button, const char* word, const char* text)
{
    return {{"button", "item_icon", nullptr}, {"button", "map_icon", nullptr},       {"label", "menu_Title", nullptr},
            {"label", "Desciption", nullptr}, {"label", "CurrentEquipped", nullptr}, {"button", button, word},
            {"label", text, nullptr}};
}
}

// Compares hand-kept lists of names with the listings of nine scenes. A name is spelled as the
// scene file spells it, "CoinAmont" and "Desciption" included, since lookups go by exact text.
TEST(InventoryScenes, EveryElementTheWindowsNameIsListedWithItsWord)
{
    struct s_Scene
    {
        // Both the argument of ListScene and the start of the failure message.
        const char* name;
        // One flat list whichever way it was put together: the equipment scene has 18 single
        // elements and two runs of 14, 46 in total, and the loot chest 9 and three runs of 8, 33
        // in total.
        std::vector<s_Element> elements;
    } scenes[] = {
        {"backpack",
         {{"button", "backpack_background", nullptr},
          {"window", "backpack_clipper", nullptr},
          {"button", "backpackicon", nullptr},
          {"button", "Coin", nullptr},
          {"label", "CoinAmont", nullptr},
          {"button", "SmartTransfer", "SmartTransfer"},
          {"button", "Delete", nullptr},
          {"label", "ItemName", nullptr},
          {"button", "menu_tab_backpack", "LoadTabMenu"},
          {"button", "menu_tab_craft", "LoadTabMenu"},
          {"button", "menu_tab_quest", "LoadTabMenu"},
          {"button", "menu_tab_treasure", "LoadTabMenu"},
          {"button", "menu_tab_settings", "LoadTabMenu"},
          {"button", "menu_tab_book", "LoadTabMenu"},
          {"button", "menu_tab_exit", "CloseMenu"},
          {"button", "menu_exclamation_items_tabs", nullptr},
          {"button", "menu_exclamation_craft_tabs", nullptr},
          {"button", "menu_exclamation_treasure_tabs", nullptr},
          {"button", "menu_exclamation_book_tabs", nullptr},
          {"button", "QuestCompletedMark_tabs", nullptr}}},
        {"equipment", Join(Join(Join({{"button", "equipment_background", nullptr},
                                      {"button", "menuclose", "CloseMenu"},
                                      {"button", "EquipmentBackground", nullptr},
                                      {"button", "CharacterDetail", nullptr},
                                      {"label", "Title", nullptr},
                                      {"button", "Damage_icon", nullptr},
                                      {"button", "Defense_icon", nullptr},
                                      {"label", "Damage", nullptr},
                                      {"label", "Dam_Reduction", nullptr},
                                      {"button", "stat_background1", nullptr},
                                      {"button", "stat_background2", nullptr},
                                      {"button", "DamageTooltip_text_tooltip", nullptr},
                                      {"button", "DefenseTooltip_text_tooltip", nullptr},
                                      {"label", "DamageTooltip_text", nullptr},
                                      {"label", "DefenseTooltip_text", nullptr},
                                      {"label", "EquipmentNumber10", nullptr},
                                      {"label", "EquipmentNumber12", nullptr},
                                      {"label", "EquipmentNumber13", nullptr}},
                                     Numbered("button", "EquipmentBackground", 14, "SelectEquipmentItem")),
                                Numbered("button", "EquipmentItem", 14, nullptr)),
                           {})},
        {"lootchest", Join(Join(Join({{"button", "background_loot", nullptr},
                                      {"button", "crafting_background", nullptr},
                                      {"button", "menuaccept", "TransferLootChest"},
                                      {"button", "menuchest", nullptr},
                                      {"button", "menuclosecrate", "CloseMenu"},
                                      {"button", "Coin", nullptr},
                                      {"label", "Transfer", nullptr},
                                      {"label", "CoinAmont", nullptr},
                                      {"label", "Explanation", nullptr}},
                                     Numbered("button", "InterfaceSlot_", 8, "MenuItemClick")),
                                Numbered("button", "SlotItem_", 8, nullptr)),
                           Numbered("label", "SlotAmount_", 8, nullptr))},
        {"personalchest",
         {{"window", "backpack_clipper", nullptr},
          {"button", "backpack_background", nullptr},
          {"button", "backpackicon", nullptr},
          {"button", "Coin", nullptr},
          {"button", "Delete", nullptr},
          {"button", "menuclose", "CloseMenu"},
          {"button", "plus", "AddChestCoin"},
          {"button", "minus", "AddChestCoin"},
          {"label", "CoinAmont", nullptr},
          {"label", "ItemName", nullptr}}},
        {"detailsell",
         {{"button", "crafting_background", nullptr},
          {"button", "menuclose", "CloseMenu"},
          {"button", "ResultIcon", "MenuItemInfo"},
          {"button", "ResultIconBackground", nullptr},
          {"button", "plus", "AddSellItem"},
          {"button", "minus", "AddSellItem"},
          {"button", "Max", "AddSellItem"},
          {"button", "menusell", "MenuItemClick"},
          {"button", "Coin", nullptr},
          {"button", "SoldObject", nullptr},
          {"label", "menu_Qte_number", nullptr},
          {"label", "MaxText", nullptr},
          {"label", "menu_sell", nullptr},
          {"label", "menu_Title", nullptr},
          {"label", "CoinAmount", nullptr}}},
        {"detailitem", DetailElements("menu_drink", "DrinkPotion", "menu_drink_text")},
        {"detaillessons", DetailElements("menu_learn", "Learn", "Learn_text")},
        {"detailartifact", DetailElements("menu_learn", nullptr, "Learn_text")},
        // The HUD's labels start blank, by a text of their own.
        {"interface", {{"label", "Gold_amount", nullptr}, {"label", "FreeGiftText", nullptr}}},
    };
    // The setup from here to the view comes before the first listing, because the engine objects
    // it configures are shared singletons.
    eng::LogSink::setEcho(false);
    test_support::KeepRequestsLocal();
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    // A fresh folder named for this test keeps files left by other tests out of the run.
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("inventory-scenes"));
    // No game is started here, so the test itself gives the director a view, of 1280 x 720.
    eng::Director::getInstance()->setOpenGLView(eng::GLView::create("listing", eng::Size(1280, 720)));
    for (const s_Scene& scene : scenes)
    {
        std::vector<std::string> lines = host::ListScene(scene.name);
        // EXPECT rather than ASSERT, so one run reports the missing elements of all scenes
        // together.
        for (const s_Element& element : scene.elements)
            EXPECT_TRUE(Listed(lines, element)) << scene.name << ": " << element.kind << " " << element.name;
    }
    // Checked after the loop, so that the count covers the listings of all nine scenes. A label
    // whose text could not be found raises it.
    EXPECT_EQ(0, test_support::StatsSent("missingstring")) << "every label's text exists";
    // The singletons outlive the test, so what the listings left in them is cleared for tests that
    // run later in the same program. Autoreleased objects are let go first, while the frame cache
    // and the director are still in place.
    eng::AutoreleasePool::drain();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::Director::getInstance()->reset();
    eng::HttpClient::destroyInstance();
}
