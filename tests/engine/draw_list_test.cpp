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

std::vector<int> Order(const eng::DrawList& list)
{
    std::vector<int> order;
    for (const eng::DrawCommand& command : list.commands())
        order.push_back(static_cast<int>(command.quad.origin.x));
    return order;
}
}

// Runs put one after another in the order given, each kept as it was; runs
// that do not cover every command exactly once change nothing. The commands'
// texture references move with them.
TEST(DrawList, ArrangeLaysTheRunsOutInTheirOrderOrLeavesTheListAlone)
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
        {"a command left out", {{0, 2}, {3, 3}}, false, {0, 1, 2, 3, 4, 5}},
        {"a command twice", {{0, 3}, {2, 4}}, false, {0, 1, 2, 3, 4, 5}},
        {"twice, and one left out to make the count", {{0, 3}, {2, 1}, {4, 2}}, false, {0, 1, 2, 3, 4, 5}},
        {"a run past the end", {{0, 4}, {4, 3}}, false, {0, 1, 2, 3, 4, 5}},
        {"a run starting past the end", {{0, 6}, {7, 0}}, false, {0, 1, 2, 3, 4, 5}},
        {"a count that wraps", {{0, 6}, {1, static_cast<size_t>(-1)}}, false, {0, 1, 2, 3, 4, 5}},
    };
    eng::Texture2D* texture = new eng::Texture2D();
    texture->initWithoutPixels(4, 4);
    unsigned held = texture->getReferenceCount();
    for (const auto& c : cases)
    {
        eng::DrawList list;
        Fill(list, texture);
        EXPECT_EQ(c.arranged, list.arrange(c.runs)) << c.what;
        EXPECT_EQ(c.order, Order(list)) << c.what;
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(i, list.commands()[i].sequence) << c.what;
        EXPECT_EQ(held + 6, texture->getReferenceCount()) << c.what;
        list.clear();
        EXPECT_EQ(held, texture->getReferenceCount()) << c.what;
    }
    texture->release();
}
