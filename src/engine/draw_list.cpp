#include "engine/draw_list.h"

#include <algorithm>

#include "engine/prefetch.h"
#include "engine/texture2d.h"

namespace eng
{
namespace
{
DrawList* g_Current = nullptr;

// The room of the largest list gone, up to a bound. Never destroyed: lists
// can go during exit's destructors.
const size_t k_MostKeptCommands = 1 << 17;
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
    if (!m_Commands.empty() && command.globalZ < m_Commands.back().globalZ)
        m_InDepthOrder = false;
    m_Commands.push_back(command);
    DrawCommand& added = m_Commands.back();
    added.sequence = static_cast<unsigned>(m_Commands.size() - 1);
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
    std::vector<char> taken(m_Commands.size(), 0);
    size_t total = 0;
    for (const Run& run : runs)
    {
        if (run.first > m_Commands.size() || run.count > m_Commands.size() - run.first)
            return false;
        for (size_t i = run.first; i < run.first + run.count; ++i)
        {
            if (taken[i])
                return false;
            taken[i] = 1;
        }
        total += run.count;
    }
    if (total != m_Commands.size())
        return false;
    // The second buffer is kept for the next arrangement, as the list's own
    // room is (the texture references stay with the list).
    static std::vector<DrawCommand>* s_Spare = new std::vector<DrawCommand>();
    std::vector<DrawCommand>& arranged = *s_Spare;
    arranged.clear();
    arranged.reserve(m_Commands.size());
    // Runs lie anywhere in the list: the first command of a run some way
    // ahead is asked for while this one is copied, and each command is
    // numbered while it is at hand.
    const size_t k_Ahead = 8;
    bool inOrder = true;
    for (size_t r = 0; r < runs.size(); ++r)
    {
        if (r + k_Ahead < runs.size())
            PrefetchRange(m_Commands.data() + runs[r + k_Ahead].first, runs[r + k_Ahead].count);
        const Run& run = runs[r];
        for (size_t i = run.first; i < run.first + run.count; ++i)
        {
            if (!arranged.empty() && m_Commands[i].globalZ < arranged.back().globalZ)
                inOrder = false;
            arranged.push_back(m_Commands[i]);
            arranged.back().sequence = static_cast<unsigned>(arranged.size() - 1);
        }
    }
    m_Commands.swap(arranged);
    m_InDepthOrder = inOrder;
    arranged.clear();
    if (arranged.capacity() > k_MostKeptCommands)
        std::vector<DrawCommand>().swap(arranged);
    return true;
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
    m_Clips.clear();
    m_WatchedDrawn = false;
}

void DrawList::sortByDepth()
{
    auto byDepth = [](const DrawCommand& x, const DrawCommand& y) { return x.globalZ < y.globalZ; };
    // Whether they are in order is known from add and arrange, without a walk
    // over the commands.
    if (m_InDepthOrder)
        return;
    std::stable_sort(m_Commands.begin(), m_Commands.end(), byDepth);
    m_InDepthOrder = true;
}

DrawList* DrawList::current() { return g_Current; }

void DrawList::setCurrent(DrawList* list) { g_Current = list; }
}
