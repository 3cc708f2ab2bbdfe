#include "world/tile.h"

#include <cstring>

void c_Tile::SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel,
                           int sizeX, int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest)
{
    m_IsTransition = true;
    delete[] m_TransitionName;
    m_TransitionName = nullptr;
    if (name)
    {
        size_t length = strlen(name);
        m_TransitionName = new char[length + 1];
        memcpy(m_TransitionName, name, length + 1);
    }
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
