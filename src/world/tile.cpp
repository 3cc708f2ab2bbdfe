#include "world/tile.h"

#include "ui/owned_text.h"
#include "ui/sprite.h"

c_Tile::~c_Tile()
{
    delete[] m_TransitionName;
    delete m_Sprite;
}

void c_Tile::SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel,
                           int sizeX, int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest)
{
    m_IsTransition = true;
    ReplaceText(m_TransitionName, name);
    m_LeadToX = static_cast<int16_t>(leadToX);
    m_LeadToY = static_cast<int16_t>(leadToY);
    m_TowardCave = towardCave;
    m_TowardUpperLevel = towardUpperLevel;
    m_TransitionSizeX = static_cast<int16_t>(sizeX);
    m_TransitionSizeY = static_cast<int16_t>(sizeY);
    m_TransitionTemplateID = templateId;
    m_TransitionMapLevel = mapLevel;
    m_TransitionArtifact = artifact;
    m_MustSpawnHeartChest = mustSpawnHeartChest;
}
