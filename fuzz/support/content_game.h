#pragma once

class c_Game;

namespace fuzz
{
// A game scene holding the content pack's definitions (tiles, map templates,
// objects with their recipes, monsters), read once a process. While a scope
// lives it is g_Game, so readers that look items and monsters up find them.
class c_ContentGameScope
{
public:
    c_ContentGameScope();
    ~c_ContentGameScope();
    c_ContentGameScope(const c_ContentGameScope&) = delete;
    c_ContentGameScope& operator=(const c_ContentGameScope&) = delete;

    c_Game* Game() const { return m_Game; }

private:
    c_Game* m_Game;
    c_Game* m_Previous;
};

// A new game scene for one run, with no definitions yet: g_Game while it lives.
class c_FreshGameScope
{
public:
    c_FreshGameScope();
    ~c_FreshGameScope();
    c_FreshGameScope(const c_FreshGameScope&) = delete;
    c_FreshGameScope& operator=(const c_FreshGameScope&) = delete;

    c_Game* Game() const { return m_Game; }

private:
    c_Game* m_Game;
    c_Game* m_Previous;
};
}
