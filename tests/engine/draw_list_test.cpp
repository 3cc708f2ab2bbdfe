#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_list.h"
#include "engine/texture2d.h"

namespace
{
using Runs = std::vector<eng::DrawList::Run>;

// Six commands told apart by their quads' x, all holding one texture.
void Fill(eng::DrawList& list, eng::Texture2D* texture)
{
    for (int i = 0; i < 6; ++i)
    {
        eng::DrawCommand command;
        command.quad = eng::Rect(static_cast<float>(i), 0, 1, 1);
        command.texture = texture;
        list.add(command);
    }
}

// The commands' quads' x in the order painted.
std::vector<int> PaintedOrder(eng::DrawList& list)
{
    std::vector<int> order;
    const std::vector<unsigned>* places = list.paintOrder();
    for (size_t k = 0; k < list.size(); ++k)
        order.push_back(static_cast<int>(list.commands()[places ? (*places)[k] : k].quad.origin.x));
    return order;
}
}

// Runs are painted one after another in the order given, each as it was, and
// replace an earlier arrangement; runs that do not cover every command
// exactly once change nothing (the earlier arrangement, 3 4 5 0 1 2, stays).
// No command moves, and each keeps its texture reference.
TEST(DrawList, ArrangeSetsThePaintOrderOrLeavesTheListAlone)
{
    const struct
    {
        const char* what;
        Runs runs;
        bool arranged;
        std::vector<int> order;
    } cases[] = {
        {"three runs turned round", {{4, 2}, {1, 3}, {0, 1}}, true, {4, 5, 1, 2, 3, 0}},
        {"empty runs between", {{0, 0}, {3, 3}, {6, 0}, {0, 3}}, true, {3, 4, 5, 0, 1, 2}},
        {"one run of all", {{0, 6}}, true, {0, 1, 2, 3, 4, 5}},
        {"a command left out", {{0, 2}, {3, 3}}, false, {3, 4, 5, 0, 1, 2}},
        {"a command twice", {{0, 3}, {2, 4}}, false, {3, 4, 5, 0, 1, 2}},
        {"twice, and one left out to make the count", {{0, 3}, {2, 1}, {4, 2}}, false, {3, 4, 5, 0, 1, 2}},
        {"a run past the end", {{0, 4}, {4, 3}}, false, {3, 4, 5, 0, 1, 2}},
        {"a run starting past the end", {{0, 6}, {7, 0}}, false, {3, 4, 5, 0, 1, 2}},
        {"a count that wraps", {{0, 6}, {1, static_cast<size_t>(-1)}}, false, {3, 4, 5, 0, 1, 2}},
    };
    eng::Texture2D* texture = new eng::Texture2D();
    texture->initWithoutPixels(4, 4);
    unsigned held = texture->getReferenceCount();
    for (const auto& c : cases)
    {
        eng::DrawList list;
        Fill(list, texture);
        ASSERT_TRUE(list.arrange({{3, 3}, {0, 3}}));
        EXPECT_EQ(c.arranged, list.arrange(c.runs)) << c.what;
        EXPECT_EQ(c.order, PaintedOrder(list)) << c.what;
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(static_cast<float>(i), list.commands()[i].quad.origin.x) << c.what;
        EXPECT_EQ(held + 6, texture->getReferenceCount()) << c.what;
        list.clear();
        EXPECT_EQ(held, texture->getReferenceCount()) << c.what;
        EXPECT_EQ(nullptr, list.paintOrder()) << c.what << ": a cleared list forgets its order";
    }
    texture->release();
}

// Commands added after an arrangement are painted after it, in the order
// added; the depth order holds over all of them (stable by global z).
TEST(DrawList, CommandsAddedAfterAnArrangementFollowIt)
{
    eng::DrawList list;
    Fill(list, nullptr);
    ASSERT_TRUE(list.arrange({{2, 4}, {0, 2}}));
    eng::DrawCommand command;
    command.quad = eng::Rect(6, 0, 1, 1);
    list.add(command);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 0, 1, 6}), PaintedOrder(list));
    command.quad = eng::Rect(7, 0, 1, 1);
    command.globalZ = -1.0f;
    list.add(command);
    EXPECT_EQ((std::vector<int>{7, 2, 3, 4, 5, 0, 1, 6}), PaintedOrder(list));
}
