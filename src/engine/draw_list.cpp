#include "engine/draw_list.h"

#include <algorithm>

#include "engine/texture2d.h"

namespace eng
{
namespace
{
DrawList* g_Current = nullptr;

// The room of the largest list gone, up to a bound: enough for a screen's
// pictures drawn again and again; a whole-map picture drawn once gives its
// room back. Never destroyed: lists can go during exit's destructors.
const size_t k_MostKeptCommands = 1 << 14;
std::vector<DrawCommand>* g_Kept = nullptr;
}

DrawList::~DrawList() { clearAndGiveBackRoom(); }

void DrawList::clearAndGiveBackRoom()
{
    clear();
    if (m_Commands.capacity() > k_MostKeptCommands)
        return;
    if (!g_Kept)
        g_Kept = new std::vector<DrawCommand>();
    if (m_Commands.capacity() > g_Kept->capacity())
        g_Kept->swap(m_Commands);
}

void DrawList::takeBackRoom()
{
    if (m_Commands.empty() && g_Kept && g_Kept->capacity() > m_Commands.capacity())
        m_Commands.swap(*g_Kept);
}

void DrawList::reserve(size_t count)
{
    if (m_Commands.capacity() >= count)
        return;
    takeBackRoom();
    m_Commands.reserve(count);
}

void DrawList::add(const DrawCommand& command)
{
    const float z = command.globalZ;
    if (m_Commands.empty())
        m_LeastDepth = z;
    else if (z < m_LeastDepth)
    {
        // What was the lowest is now above: found again when painted.
        m_LeastDepth = z;
        m_AboveKnown = false;
        m_Above.clear();
    }
    else if (z > m_LeastDepth && m_AboveKnown)
        m_Above.push_back(static_cast<unsigned>(m_Commands.size()));
    if (!m_Commands.empty() && z < m_Commands.back().globalZ)
        m_InDepthOrder = false;
    m_Commands.push_back(command);
    DrawCommand& added = m_Commands.back();
    if (!m_Clips.empty())
    {
        added.clipped = true;
        added.clip = m_Clips.back();
    }
    if (!added.texture)
        return;
    if (added.texture == m_Watched)
        m_WatchedDrawn = true;
    // A reference for each command, noted by stretches of commands that draw
    // the same texture (a sheet's pictures come one after another), so that
    // clear() need not walk the commands.
    const_cast<Texture2D*>(added.texture)->retain();
    if (!m_Held.empty() && m_Held.back().texture == added.texture)
        ++m_Held.back().count;
    else
        m_Held.push_back({added.texture, 1});
}

bool DrawList::arrange(const std::vector<Run>& runs)
{
    const size_t size = m_Commands.size();
    std::vector<char> taken(size, 0);
    std::vector<unsigned> order;
    order.reserve(size);
    for (const Run& run : runs)
    {
        if (run.first > size || run.count > size - run.first)
            return false;
        for (size_t i = run.first; i < run.first + run.count; ++i)
        {
            if (taken[i])
                return false;
            taken[i] = 1;
            order.push_back(static_cast<unsigned>(i));
        }
    }
    if (order.size() != size)
        return false;
    m_Order.swap(order);
    return true;
}

void DrawList::findAbove()
{
    m_Above.clear();
    m_AboveKnown = true;
    if (m_Commands.empty())
        return;
    m_LeastDepth = m_Commands.front().globalZ;
    for (const DrawCommand& command : m_Commands)
        m_LeastDepth = std::min(m_LeastDepth, command.globalZ);
    for (size_t i = 0; i < m_Commands.size(); ++i)
        if (m_Commands[i].globalZ > m_LeastDepth)
            m_Above.push_back(static_cast<unsigned>(i));
}

const std::vector<unsigned>* DrawList::paintOrder()
{
    const size_t size = m_Commands.size();
    // Commands added after the arrangement follow it.
    if (!m_Order.empty())
        for (size_t i = m_Order.size(); i < size; ++i)
            m_Order.push_back(static_cast<unsigned>(i));
    if (!m_AboveKnown)
        findAbove();
    if (m_Above.empty() || (m_Order.empty() && m_InDepthOrder))
        return m_Order.empty() ? nullptr : &m_Order;
    // The lowest depth first, in order; those above it (few) after, stably
    // by depth: a stable sort of the whole order gives the very same.
    std::vector<char> above(size, 0);
    for (unsigned i : m_Above)
        above[i] = 1;
    std::vector<unsigned> later;
    later.reserve(m_Above.size());
    m_Painted.clear();
    m_Painted.reserve(size);
    auto place = [&](unsigned i) { (above[i] ? later : m_Painted).push_back(i); };
    if (m_Order.empty())
        for (size_t i = 0; i < size; ++i)
            place(static_cast<unsigned>(i));
    else
        for (unsigned i : m_Order)
            place(i);
    std::stable_sort(later.begin(), later.end(),
                     [this](unsigned x, unsigned y) { return m_Commands[x].globalZ < m_Commands[y].globalZ; });
    m_Painted.insert(m_Painted.end(), later.begin(), later.end());
    return &m_Painted;
}

void DrawList::pushClip(const Rect& clip)
{
    m_Clips.push_back(m_Clips.empty() ? clip : m_Clips.back().intersection(clip));
}

void DrawList::popClip()
{
    if (!m_Clips.empty())
        m_Clips.pop_back();
}

void DrawList::clear()
{
    for (const s_Held& held : m_Held)
        for (size_t i = 0; i < held.count; ++i)
            const_cast<Texture2D*>(held.texture)->release();
    m_Held.clear();
    m_Commands.clear();
    m_InDepthOrder = true;
    m_Above.clear();
    m_AboveKnown = true;
    m_Order.clear();
    m_Painted.clear();
    m_Clips.clear();
    m_WatchedDrawn = false;
}

DrawList* DrawList::current() { return g_Current; }

void DrawList::setCurrent(DrawList* list) { g_Current = list; }
}
