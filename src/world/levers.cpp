/*
 * Fills a lever's record: tile lists grow with each call, while entrance and sound are replaced.
 */
#include "world/levers.h"

#include <cstdio>

void c_Levers::AddTilesOn(int templateID, int posX, int posY) { m_TilesOn.push_back({templateID, posX, posY}); }

void c_Levers::AddTilesOff(int templateID, int posX, int posY) { m_TilesOff.push_back({templateID, posX, posY}); }

void c_Levers::SetEntranceInfo(int posX, int posY, int leadX, int leadY, int templateID, int sizeX, int sizeY,
                               int artifact)
{
    m_EntrancePosX = posX;
    m_EntrancePosY = posY;
    m_EntranceLeadX = leadX;
    m_EntranceLeadY = leadY;
    m_EntranceTemplateID = templateID;
    m_EntranceSizeX = sizeX;
    m_EntranceSizeY = sizeY;
    m_EntranceArtifact = artifact;
    // The flag tells a real entrance from the defaults, since 0 is also a valid coordinate.
    m_HasEntrance = true;
}

// The name is passed as an argument, so a percent sign in it stays plain text.
void c_Levers::SetSound(const char* sound) { snprintf(m_Sound, sizeof(m_Sound), "%s", sound ? sound : ""); }
