/*
 * Turns a screen size into three global values. The interface scale comes from a ladder of
 * thresholds, while the game scale and tile size come as a pair from a table searched in order, so
 * neither result depends on the other.
 */
#include "app/display_scale.h"

int g_TileSize = 64;
int g_GlobalScalingInterface = 1;
int g_GlobalScalingGame = 1;

namespace
{
const int k_MaxTilesAcross = 23;
const int k_MaxTilesDown = 15;

struct s_TileChoice
{
    int gameScale;
    int tileSize;
};

// Tried in this order; the last one is taken when none fits.
const s_TileChoice k_TileChoices[] = {{1, 64}, {1, 96}, {2, 64}, {2, 96}, {3, 64}};
const s_TileChoice k_LargestTile = {3, 96};

int InterfaceScale(int w, int h)
{
    if (h > 2496 || (w > 3648 && h > 2159))
        return 4;
    if (h > 1872 || (w > 2736 && h > 1619))
        return 3;
    if (h > 1248 || (w > 1824 && h > 1079))
        return 2;
    return 1;
}

bool Fits(const s_TileChoice& choice, int w, int h)
{
    float tile = static_cast<float>(choice.tileSize * choice.gameScale);
    // The casts drop partial tiles: 1920 x 1080 at 64 pixels gives 30 across and fails, at 96 it
    // gives 20 by 11 and is taken.
    return static_cast<int>(h / tile) <= k_MaxTilesDown && static_cast<int>(w / tile) <= k_MaxTilesAcross;
}
}

void ChooseDisplayScale(int width, int height)
{
    g_GlobalScalingInterface = InterfaceScale(width, height);
    s_TileChoice chosen = k_LargestTile;
    for (const s_TileChoice& choice : k_TileChoices)
    {
        if (Fits(choice, width, height))
        {
            chosen = choice;
            break;
        }
    }
    g_GlobalScalingGame = chosen.gameScale;
    g_TileSize = chosen.tileSize;
}
