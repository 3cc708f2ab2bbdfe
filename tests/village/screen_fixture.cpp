/*
 * Builds the surroundings that a menu needs in a test and offers short helpers to drive and
 * inspect it. SetUp prepares a view, the global resources, sound and input, the picture sheets,
 * the templates and a small map with the player on it. Open and Frames then push menus and step
 * the scene manager, and the lookup helpers pass a screen and an element name on to test_support.
 * TearDown removes the menus before it deletes the globals.
 */
#include "screen_fixture.h"

#include <sqlite3.h>

#include "app/display_scale.h"
#include "app/save_schema.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/sprite_frame_cache.h"
#include "game/object_list.h"
#include "support/screen_elements.h"
#include "ui/sprite.h"

namespace
{
const char* const k_Sheets[] = {"kvol_res/main0.plist",  "kvol_res/main_gameplay0.plist", "kvol_res/front0.plist",
                                "kvol_res/village0.plist", "kvol_res/items.plist",       "kvol_res/monster0.plist",
                                "kvol_res/npc.plist",    "kvol_res/tiles.plist"};
}

void VillageScreenTest::SetUp()
{
    eng::Director* director = eng::Director::getInstance();
    // The director is shared by all tests in the process, so the view is created only once. Its
    // size is set every time, because ScreenSize may have changed it in an earlier test.
    if (!director->getOpenGLView())
        director->setOpenGLView(eng::GLView::create("village", eng::Size(1280, 720)));
    director->getOpenGLView()->setFrameSize(1280, 720);
    eng::AudioEngine::reset();
    // The base fixture has to run before the lines below that use m_Game and m_User.
    VillageTest::SetUp();
    ASSERT_TRUE(m_SceneManager.init());
    m_Resources = new c_Resources();
    // The global and the member point to the same object. The member is the one deleted in
    // TearDown, and the global is then set to null.
    g_Resources = m_Resources;
    m_Sound = new c_Sound();
    g_Sound = m_Sound;
    m_Input = new c_Input();
    g_Input = m_Input;
    for (const char* sheet : k_Sheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    UseContentPack();
    m_Game->InitTilesTemplate();
    m_Game->InitMapsTemplate();
    // The header toggle's tutorial is read: the detail page leaves the list's headers alone.
    m_User.m_TutorialsRead[42] = true;
    m_Hud = new c_MainInterface();
    m_Game->m_Interface = m_Hud;
    g_Player = new c_Player();
    // Position (3, 3) lies inside the 8 by 8 map with a tile on all four sides, which Bench relies
    // on.
    g_Player->m_PosX = 3;
    g_Player->m_PosY = 3;
    g_Player->m_Direction = 2;
    Ground("worldmap", 0);
}

void VillageScreenTest::TearDown()
{
    // Menus go first, while input, sound and resources still exist, so a menu that uses them
    // during its destruction does not meet a deleted object.
    m_SceneManager.removeAllChildren();
    VillageTest::TearDown();
    delete m_Input;
    g_Input = nullptr;
    delete m_Sound;
    g_Sound = nullptr;
    delete m_Resources;
    g_Resources = nullptr;
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void VillageScreenTest::ScreenSize(int width, int height)
{
    // The frame size and the display scale are changed together. A screen opened after this call
    // is laid out for both.
    eng::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    ChooseDisplayScale(width, height);
}

c_RewardMap* VillageScreenTest::Ground(const char* name, int templateID)
{
    c_Map* old = m_Game->m_CurrentMap;
    // The earlier map is put aside and not deleted, so pointers to its tiles stay valid after a
    // test changes the ground.
    if (old)
        m_Maps.push_back(old);
    c_RewardMap* map = new c_RewardMap(name);
    map->m_SizeX = 8;
    map->m_SizeY = 8;
    map->m_TemplateID = templateID;
    // Tiles are stored row by row, so tile (x, y) has index y * 8 + x. For example, (3, 2) is
    // number 19.
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            c_Tile* tile = new c_Tile(0);
            tile->m_PosX = (int16_t)x;
            tile->m_PosY = (int16_t)y;
            tile->m_Map = map;
            map->m_Tiles.push_back(tile);
        }
    }
    m_Game->m_CurrentMap = map;
    m_Map = map;
    return map;
}

void VillageScreenTest::Bench(int side, int tileID, bool wall)
{
    // The side must be 0 to 3 and stands for y - 1, y + 1, x + 1 and x - 1 in that order. With the
    // player at (3, 3), side 2 is tile (4, 3).
    static const int k_Sides[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    c_Tile* tile = m_Map->GetTile(g_Player->m_PosX + k_Sides[side][0], g_Player->m_PosY + k_Sides[side][1]);
    ASSERT_NE(nullptr, tile);
    (wall ? tile->m_Childs.m_WallID : tile->m_Childs.m_DecorationID) = tileID;
}

void VillageScreenTest::Open(const char* name, long value, const char* second)
{
    m_SceneManager.PushMenu(name, value, true, true, second);
    // PushMenu only asks for the menu and the update creates it. A step of zero does this without
    // letting any time pass.
    m_SceneManager.update(0.0f);
}

void VillageScreenTest::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        m_SceneManager.update(dt);
}

// The result is null when nothing is open or when the top scene is not a menu.
c_Menu* VillageScreenTest::Top() { return dynamic_cast<c_Menu*>(m_SceneManager.GetTopScene()); }

std::vector<std::string> VillageScreenTest::MenuNames()
{
    std::vector<std::string> names;
    // Other children, such as a dialogue that is not a c_Menu, are passed over, so an empty result
    // means no menu is open.
    for (eng::Node* child : m_SceneManager.getChildren())
        if (dynamic_cast<c_Menu*>(child))
            names.push_back(child->getName());
    return names;
}

c_InterfaceTouch* VillageScreenTest::Button(c_Interface* screen, const char* name)
{
    return test_support::ButtonOf(screen, name);
}

c_InterfaceLabel* VillageScreenTest::Label(c_Interface* screen, const char* name)
{
    return test_support::LabelOf(screen, name);
}

std::string VillageScreenTest::TextOf(c_Interface* screen, const char* name) { return test_support::TextOf(screen, name); }

bool VillageScreenTest::Visible(c_Interface* screen, const char* name) { return test_support::Visible(screen, name); }

float VillageScreenTest::OpacityOf(c_Interface* screen, const char* name)
{
    return test_support::OpacityOf(screen, name);
}

std::string VillageScreenTest::ImageOf(c_Interface* screen, const char* name)
{
    return test_support::ImageOf(screen, name);
}

float VillageScreenTest::YOf(c_Interface* screen, const char* name) { return test_support::YOf(screen, name); }

float VillageScreenTest::XOf(c_Interface* screen, const char* name) { return test_support::XOf(screen, name); }

void VillageScreenTest::Know(std::initializer_list<int> ids)
{
    for (int id : ids)
        m_Player.m_ObjectsFound[id] = true;
}

std::vector<std::string> VillageScreenTest::Sounds()
{
    std::vector<std::string> played;
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
    {
        if (call.op != "play")
            continue;
        // Leaves the bare name of the sound: a path like "a/b/click.ogg" becomes "click". A path
        // without a slash or a dot is kept as it is.
        std::string name = call.path;
        size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        size_t dot = name.rfind('.');
        played.push_back(dot == std::string::npos ? name : name.substr(0, dot));
    }
    // Reading empties the record, so each call returns only the sounds played since the previous
    // one.
    eng::AudioEngine::clearCalls();
    return played;
}

int VillageScreenTest::PlayCount(const std::string& sound)
{
    int count = 0;
    // Sounds clears the whole record, not just the counted name. A second count right after this
    // one gives 0 for any sound, so a test that checks several sounds should call Sounds once.
    for (const std::string& played : Sounds())
        count += played == sound;
    return count;
}

void VillageScreenTest::SaveDatabase()
{
    // The tables are created first and the connection is closed before the user data is saved,
    // since that save needs its table in place.
    CreateGameTables();
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    sqlite3_exec(db, SaveSchema::k_CreateUserData, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    m_User.SaveUserData();
}
