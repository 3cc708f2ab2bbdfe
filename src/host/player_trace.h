#pragma once
#include <functional>
#include <string>

class c_Player;
class c_Stats;

// The avatar's lines of the host's trace, found by looking at the game after
// each frame: "player MAP X Y D" for each tile step (the walked-tile count
// grew), "sleep MAP X Y" with the respawn cell when the avatar lies down, and
// "tip KEY" for each tip it shows, and its deeds: "pickup ITEM N" for what it
// took, "hurt DAMAGE HP" for each hit with the HP left, "work KIND X Y" for a
// finished work. A new avatar or game starts afresh.
namespace host
{
class PlayerTrace
{
public:
    using Printer = std::function<void(const std::string&)>;

    void watch(const Printer& tell);

private:
    const c_Player* m_Player = nullptr;
    const c_Stats* m_Stats = nullptr;
    int m_Walked = 0;
    int m_Tips = 0;
    bool m_Sleeping = false;
    int m_Deed = 0;

    void tellDeeds(const Printer& tell);
};
}
