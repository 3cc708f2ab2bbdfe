#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "host/host_script.h"
#include "host/scene_listing.h"
#include "support/harness.h"

TEST(SceneListing, NamesEveryElementWithItsScreenBox)
{
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::ParseScript("show-scene richscene\n", commands, error)) << error;
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(host::s_ScriptCommand::Kind::ShowScene, commands[0].kind);
    EXPECT_EQ("richscene", commands[0].text);

    // No sheet another test loaded may give the pictures a size.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::FileUtils::getInstance()->setPackageRoot(test_support::Fixture("ui"));
    eng::Director::getInstance()->setOpenGLView(eng::GLView::create("listing", eng::Size(1920, 1080)));
    std::vector<std::string> lines = host::ListScene("richscene");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0u, lines[0].find("scene richscene: ")) << lines[0];
    auto has = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    // Without the content pack's sheets the pictures have no size; positions still show.
    // The listing's shell chooses the interface scale of the view: 2 at 1920 x 1080.
    EXPECT_TRUE(has("  button left_top x=20 y=1040 ")) << lines[1];
    EXPECT_TRUE(has("action=LoadMenu"));
    EXPECT_TRUE(has("  label text_left "));
    EXPECT_TRUE(has("  window backpack_clipper "));
    eng::AutoreleasePool::drain();
    EXPECT_EQ(nullptr, g_Hollowmere) << "the listing's own shell goes with the frame's pool";
    eng::Director::getInstance()->reset();
    eng::HttpClient::destroyInstance();
}
