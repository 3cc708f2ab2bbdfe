// The overworld's minimap: every drawn tile's own art at 4 pixels, row 0 at the
// top, made once when the overworld has loaded.
#include "game/game.h"
#include "records/game_data.h"
#include "engine/image.h"
#include "engine/texture2d.h"
#include "render/map_capture.h"
#include "world/map.h"

int c_Map::MinimapStep()
{
    int size = g_GameData ? g_GameData->GetWorldSize() : 0;
    return size == 1 || size == 2 ? 2 : 1;
}

void c_Map::GenerateMiniMap()
{
    if (!g_Game || !g_Game->m_WorldMap || m_TemplateID != 0 || m_SizeX < 1 || m_SizeY < 1)
        return;
    delete m_MinimapImage;
    m_MinimapImage = nullptr;
    if (m_MinimapTexture)
        m_MinimapTexture->release();
    m_MinimapTexture = nullptr;
    int step = MinimapStep();
    s_MapCapture capture;
    capture.m_Map = this;
    capture.m_Columns = m_SizeX;
    capture.m_Rows = m_SizeY;
    capture.m_Step = step;
    capture.m_CellPixels = 4;
    capture.m_CellCentre = 2;
    capture.m_Width = 4 * m_SizeX / step;
    capture.m_Height = 4 * m_SizeY / step;
    capture.m_KeepTransitions = true;
    CaptureMapPicture(capture, m_MinimapImage, m_MinimapTexture);
}
