// The reply of "gettime.php" as the HUD takes it: the body's decimal seconds
// become the server time behind the free gift. The input is the body of a
// reply with status 200.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/http_client.h"
#include "fuzz_target.h"
#include "inventory/main_interface.h"
#include "support/fuzz_shell.h"

namespace
{
// What no reply can give: the time a refused reply must leave alone.
const uint64_t k_Untouched = UINT64_MAX;

// The HUD of a game, made once: the reply needs none of its widgets.
c_MainInterface* Hud()
{
    static c_MainInterface* hud = nullptr;
    if (!hud)
        hud = new c_MainInterface();
    return hud;
}

// A time read from the body is written at its start (after its leading
// zeros), or is the 0 of a number past 64 bits.
bool ReadFromBody(uint64_t time, const uint8_t* data, size_t size)
{
    if (time == 0)
        return true;
    while (size > 0 && data[0] == '0')
    {
        ++data;
        --size;
    }
    char digits[24];
    int length = snprintf(digits, sizeof(digits), "%" PRIu64, time);
    return length > 0 && static_cast<size_t>(length) <= size && memcmp(digits, data, length) == 0;
}
}

HM_FUZZ_TARGET(hud_server_time)
{
    fuzz::BeginRun();
    c_MainInterface* hud = Hud();
    hud->m_ServerTime = k_Untouched;
    eng::HttpResponse response(nullptr, true, 200, std::vector<char>(data, data + size), "");
    hud->HTTPRespond(nullptr, &response);
    uint64_t time = hud->m_ServerTime.load();
    fuzz::Expect(time == k_Untouched || ReadFromBody(time, data, size), "the time is the body's leading number");
    fuzz::Expect(time == k_Untouched || (size > 0 && data[0] >= '0' && data[0] <= '9'),
                 "a body that does not start with a digit leaves the time alone");
    fuzz::EndRun();
}
