#include "engine/draw_list.h"

#include <algorithm>

#include "engine/texture2d.h"

namespace eng
{
namespace
{
DrawList* g_Current = nullptr;
}

DrawList::~DrawList() { clear(); }

void DrawList::add(DrawCommand command)
{
    command.sequence = static_cast<unsigned>(m_Commands.size());
    if (!m_Clips.empty())
    {
        command.clipped = true;
        command.clip = m_Clips.back();
    }
    if (command.texture)
        const_cast<Texture2D*>(command.texture)->retain();
    m_Commands.push_back(command);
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
    for (DrawCommand& command : m_Commands)
        if (command.texture)
            const_cast<Texture2D*>(command.texture)->release();
    m_Commands.clear();
    m_Clips.clear();
}

std::vector<DrawCommand> DrawList::sorted() const
{
    std::vector<DrawCommand> commands = m_Commands;
    std::stable_sort(commands.begin(), commands.end(),
                     [](const DrawCommand& x, const DrawCommand& y) { return x.globalZ < y.globalZ; });
    return commands;
}

DrawList* DrawList::current() { return g_Current; }

void DrawList::setCurrent(DrawList* list) { g_Current = list; }
}
