/*
 * Describes a window of the world map around a treasure for CaptureMapPicture, and formats the
 * line that counts the parts found.
 */
#include "render/treasure_picture.h"

#include <algorithm>
#include <cstdio>

#include "app/localization.h"
#include "game/game.h"
#include "records/game_player_data.h"
#include "render/map_capture.h"
#include "world/map.h"

namespace
{
const int k_HalfColumns = 5;
const int k_HalfRows = 3;
const int k_CellPixels = 32;
// Far enough off any map that a clamped window stays off it.
const long long k_FarOff = 1000000;

int WindowStart(int position, int half)
{
    // The subtraction is done in 64 bits, so a stored position near the lowest int cannot overflow
    // before the clamp.
    return static_cast<int>(std::clamp(static_cast<long long>(position) - half, -k_FarOff, k_FarOff));
}
}

bool DrawTreasurePicture(const s_TreasureMap& treasure, eng::Image*& image, eng::Texture2D*& texture)
{
    image = nullptr;
    texture = nullptr;
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world)
        return false;
    // The treasure sits in the middle cell: at (100, 50) the window starts at (95, 47) and covers
    // columns 95 to 105 and rows 47 to 53.
    s_MapCapture capture;
    capture.m_Map = world;
    capture.m_Left = WindowStart(treasure.PosX, k_HalfColumns);
    capture.m_Top = WindowStart(treasure.PosY, k_HalfRows);
    capture.m_Columns = 2 * k_HalfColumns + 1;
    capture.m_Rows = 2 * k_HalfRows + 1;
    capture.m_CellPixels = k_CellPixels;
    capture.m_CellCentre = k_CellPixels / 2;
    capture.m_Width = capture.m_Columns * k_CellPixels;
    capture.m_Height = capture.m_Rows * k_CellPixels;
    capture.m_Objects = e_CapturedObjects::MultiTile;
    c_Map* current = g_Game->m_CurrentMap;
    // Holds when there is no current map or when its template id is 0.
    capture.m_KeepTransitions = !current || current->m_TemplateID == 0;
    return CaptureMapPicture(capture, image, texture);
}

void FormatParts(const s_TreasureMap& treasure, char* text, int size)
{
    if (size <= 0)
        return;
    // A text longer than the buffer is cut and still ends in a NUL; with a size of 0 or less the
    // buffer is not touched.
    int written = snprintf(text, static_cast<size_t>(size), "%s %i / %i", LocalizedText("Part"),
                           static_cast<int>(treasure.CurrentPart), static_cast<int>(treasure.NbPart));
    if (written < 0)
        text[0] = '\0';
}
