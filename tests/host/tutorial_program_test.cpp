// Every shipped tutorial from outside: the built host opens each definition
// over the fixture game, the player reads it through its chain with Back and
// the buttons and closes it, and the avatar walks again after each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "program_run.h"
#include "support/fixture_game.h"
#include "support/harness.h"

namespace
{
// The value of an attribute in one element's text, -1 without it.
int AttributeOf(const std::string& element, const std::string& name)
{
    size_t at = element.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : atoi(element.c_str() + at + name.size() + 3);
}

// Each definition of the content's tutorial file: its id and its Next.
std::map<int, int> ShippedChains()
{
    std::ifstream file(test_support::ContentPack() + "/kvol_scenes/tutorial.data");
    std::stringstream text;
    text << file.rdbuf();
    std::string all = text.str();
    std::map<int, int> next;
    for (size_t at = all.find("<tutorial "); at != std::string::npos; at = all.find("<tutorial ", at + 1))
    {
        std::string element = all.substr(at, all.find('>', at) - at);
        next[AttributeOf(element, "id")] = AttributeOf(element, "Next");
    }
    return next;
}

// One page read as a player does: Back skips the typing (the typed page
// completes after the sentence's pause), then the way on or out is tapped.
std::string ReadPage(bool last)
{
    return std::string("key back\nwait 35\ntap ") + (last ? "menuclose" : "arrownext") + "\nwait 2\n";
}
}

TEST(TutorialProgram, EachShippedTutorialIsReadToItsEndAndThePlayGoesOn)
{
    std::map<int, int> chains = ShippedChains();
    ASSERT_GT(chains.size(), 50u);
    std::string folder = test_support::FreshWritableFolder("tutorial-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    std::string script = EnterFixtureGame();
    bool left = true;
    for (const auto& [id, next] : chains)
    {
        script += "open-menu tutorial " + std::to_string(id) + "\nwait 2\nexpect-menu tutorial\n";
        // The tutorial that always ends with the close button ends its chain.
        int page = id;
        for (int pages = 0; pages < 10; pages++)
        {
            int after = page == 2 || !chains.count(chains[page]) ? -1 : chains[page];
            script += ReadPage(after == -1);
            if (after == -1)
                break;
            page = after;
        }
        script += HeldKey(left ? "left" : "right", 24) + "wait 4\n";
        left = !left;
    }
    script += "quit\n";
    s_ProgramRun run = PlayScript(folder, "", script);
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ((int)chains.size(), run.Count("menu tutorial closed")) << run.out;
    // After each tutorial's last tap the avatar steps before the next opens.
    size_t at = 0;
    for (const auto& entry : chains)
    {
        int id = entry.first;
        SCOPED_TRACE(id);
        size_t open = run.out.find("open-menu tutorial " + std::to_string(id) + "\n", at);
        ASSERT_NE(std::string::npos, open);
        size_t closed = run.out.find("menu tutorial closed", open);
        size_t walked = run.out.find("keydown", open);
        ASSERT_NE(std::string::npos, closed) << run.out.substr(open, 3000);
        EXPECT_LT(closed, walked) << run.out.substr(open, 3000);
        size_t step = run.out.find("player worldmap ", walked);
        size_t following = run.out.find("open-menu tutorial", walked);
        EXPECT_LT(step, following) << run.out.substr(open, 3000);
        at = walked;
    }
}
