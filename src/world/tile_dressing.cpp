// The pieces of dressing a cell carries; so far its seed and the seed's
// watering sprite.
#include <algorithm>

#include "game/game.h"
#include "game/seed_list.h"
#include "ui/sprite.h"
#include "world/tile.h"

namespace
{
const float k_PourLength = 1.5f;
const float k_PourZ = 0.4f;
const float k_PourY = -25.0f;

bool IsListedSeed(c_SeedList* seed)
{
    return g_Game && std::find(g_Game->m_Seeds.begin(), g_Game->m_Seeds.end(), seed) != g_Game->m_Seeds.end();
}
}

void c_Tile::SetSeed(c_SeedList* seed)
{
    // Deleting the sprite takes it off the base sprite as well.
    delete m_PourSprite;
    m_PourSprite = nullptr;
    if (!seed)
    {
        delete m_Seed;
        m_Seed = nullptr;
        return;
    }
    // A seed attached before stays when the game's seed list holds it; an
    // empty slot of the loader is held by nobody else.
    if (m_Seed && m_Seed != seed && !IsListedSeed(m_Seed))
        delete m_Seed;
    m_Seed = seed;
    m_PourSprite = new c_Sprite();
    m_PourSprite->m_AnimationDuration = k_PourLength;
    m_PourSprite->m_Loop = false;
    m_PourSprite->SetImage("pour", false, false);
    m_PourSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    if (m_Sprite)
        m_Sprite->addChild(m_PourSprite);
    m_PourSprite->setScaleX(-1.0f);
    m_PourSprite->setGlobalZOrder(k_PourZ);
    m_PourSprite->setPosition(eng::Vec2(0.0f, k_PourY));
    m_PourSprite->setVisible(false);
}
