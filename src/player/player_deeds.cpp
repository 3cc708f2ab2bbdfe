// The avatar's recent deeds (items picked up, hits taken, works done), kept
// for whoever tells them, such as the host's trace. The last few are kept;
// nothing else depends on them.
#include <array>

#include "player/player.h"

namespace
{
std::array<player_rules::s_Deed, player_rules::k_NbDeedsKept> s_Deeds{};
int s_Serial = 0;
}

void player_rules::RecordDeed(e_Deed kind, int a, int b, int c)
{
    ++s_Serial;
    s_Deeds[static_cast<size_t>(s_Serial) % s_Deeds.size()] = {s_Serial, kind, a, b, c};
}

int player_rules::LastDeed() { return s_Serial; }

const player_rules::s_Deed* player_rules::DeedNumber(int serial)
{
    if (serial <= 0 || serial > s_Serial || s_Serial - serial >= k_NbDeedsKept)
        return nullptr;
    return &s_Deeds[static_cast<size_t>(serial) % s_Deeds.size()];
}
