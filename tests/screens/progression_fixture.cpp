/*
 * Builds the running game the progression tests share: Boot starts the shell and its sheets, loads
 * the tutorials, then hands a new game, map and HUD to the running-game helper, which later steps
 * and releases them.
 */
#include "progression_fixture.h"

#include "app/hollowmere.h"
#include "engine/node.h"
#include "ui/clipping_node.h"
#include "ui/menu.h"
#include "ui/scene_manager.h"

namespace
{
const int k_MapSize = 20;
}

void ProgressionTest::Boot(int width, int height)
{
    // SetUp has already booted once, so a test choosing another view size must drop that game
    // first.
    m_Running.Release();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(m_Running.Boot("progression-" + name, width, height,
                               {"kvol_res/book0.plist", "kvol_res/items.plist", "kvol_res/monster0.plist",
                                "kvol_res/main_gameplay0.plist", "kvol_res/front0.plist", "kvol_res/hud0.plist",
                                "kvol_res/village0.plist", "kvol_res/inventory0.plist"}));
    g_Hollowmere->LoadTutorials();
    m_Game = new c_Game("game");
    m_Map = new c_RewardMap("worldmap");
    m_Hud = new c_MainInterface();
    m_Running.StartGame(m_Game, m_Map, k_MapSize, m_Hud, 12, 15);
}

std::vector<std::string> ProgressionTest::MenuNames()
{
    std::vector<std::string> names;
    // Keeps child order and skips the HUD.
    for (eng::Node* child : m_Running.m_Manager->getChildren())
        if (dynamic_cast<c_Menu*>(child) && child != m_Hud)
            names.push_back(child->getName());
    return names;
}
