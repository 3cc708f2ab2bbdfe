// The light overlay of unlit maps: dark without a light, a circle around the
// player with one, closing while the last light burns out.
#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "ui/sprite.h"
#include "world/map.h"

namespace
{
const int k_LightSlot = 10;
const int k_FuelSlot = 13;
// This light draws on the fuel slot, while other lights are counted by their own stack.
const int k_Lamp = 4005;
}

// Sets picture, place and size of the overlay afresh from the map and the equipment, so it can be
// called again whenever either changes.
void c_Game::SetCandle()
{
    if (!m_CandleOverlay || !m_CurrentMap)
        return;
    if (m_CurrentMap->m_Lit)
    {
        m_CandleOverlay->setVisible(false);
        return;
    }
    float width = static_cast<float>(GetVisibleWidth());
    float height = static_cast<float>(GetVisibleHeight());
    float x = m_CandleOverlay->getPositionX();
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    // Missing player data and an empty slot both give -1, so past the dark branch equipment and
    // g_GamePlayerData are known to exist.
    int light = equipment ? equipment->SlotItem(k_LightSlot) : -1;
    if (light == -1)
    {
        m_CandleOverlay->setPosition(x, static_cast<float>(GetVisibleHeight() / 2));
        m_CandleOverlay->SetImage("black_big", false, false);
        // The darkness covers the screen whatever the size of its picture.
        eng::Size side = m_CandleOverlay->getContentSize();
        m_CandleOverlay->setScale(side.width > 0 ? width / side.width : width,
                                  side.height > 0 ? height / side.height : height);
        m_CandleOverlay->setVisible(true);
        return;
    }
    m_CandleOverlay->setPosition(
        x, 20.0f * static_cast<float>(g_GlobalScalingInterface) + static_cast<float>(GetVisibleHeight() / 2));
    m_CandleOverlay->SetImage("candleeffect", false, false);
    m_CandleOverlay->setVisible(true);
    bool last = light == k_Lamp ? equipment->SlotAmount(k_FuelSlot) <= 1 : equipment->SlotAmount(k_LightSlot) == 1;
    float left = g_GamePlayerData->GetCandleTimeLeft();
    // A larger divisor means a smaller picture. On the last light it is 58 at 90 left, 87 at 45
    // and 116 at 0, so the circle shrinks smoothly to half its size.
    float s = last && left <= 90.0f ? (left / -90.0f + 2.0f) * 58.0f : 58.0f;
    m_CandleOverlay->setScale(width / s, height / s);
}
