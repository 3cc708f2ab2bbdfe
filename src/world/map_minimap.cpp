// The overworld's minimap: every tile (every second one on the larger
// worlds) drawn with its own art at 4 x 4 pixels into a texture, row 0 at the
// top as the map shows it; then the tiles give their sprites back and the
// streaming draws the ones around the player again.
#include <unordered_set>
#include <vector>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/prefetch.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "records/game_data.h"
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_MinimapCell = 4;
const float k_MinimapScale = 1.0f / 8.0f;

// 0, 1 or 2; any other stored value counts as the largest world.
int WorldStep()
{
    int size = g_GameData ? g_GameData->GetWorldSize() : 2;
    return size == 0 ? 1 : 2;
}

void SetSmooth(c_Sprite* sprite, bool smooth)
{
    eng::Texture2D* texture = sprite->getTexture();
    if (!texture)
        return;
    if (smooth)
        texture->setAntiAliasTexParameters();
    else
        texture->setAliasTexParameters();
}

// Draws the sprite with its children into the open texture at its minimap
// cell, then gives it back its own place, depth, visibility and scale.
void DrawIntoMinimap(c_Sprite* sprite, float left, float top)
{
    bool visible = sprite->isVisible();
    float z = sprite->getGlobalZOrder();
    eng::Vec2 position = sprite->getPosition();
    float scaleX = sprite->getScaleX();
    float scaleY = sprite->getScaleY();
    SetSmooth(sprite, true);
    sprite->setScale(k_MinimapScale);
    // The cell's centre, in the texture's own y-up pixels.
    sprite->setPosition(eng::Vec2(left + k_MinimapCell / 2.0f, top - k_MinimapCell / 2.0f));
    sprite->setGlobalZOrder(0.0f);
    sprite->setVisible(true);
    sprite->visit();
    sprite->setGlobalZOrder(z);
    sprite->setPosition(position);
    sprite->setVisible(visible);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
}

// The minimap walks the cells column by column, across their order in
// memory, and its drawers read the cells around each one: asking for the
// cells a few steps down the column (and, further down, for the row of
// addresses that leads to them) lets those waits overlap.
const int k_CellsAhead = 4;

void PrefetchAddresses(const c_Map& map, const std::vector<c_Tile*>& grid, int x, int y)
{
    if (y < 0 || y >= map.m_SizeY || x < 0 || x >= map.m_SizeX)
        return;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map.m_SizeX);
    if (index < grid.size())
        __builtin_prefetch(grid.data() + index);
}

void PrefetchAround(const c_Map& map, const std::vector<c_Tile*>& grid, int x, int y, int d)
{
    for (int row = y; row <= y + 1; ++row)
    {
        PrefetchAddresses(map, grid, x, row + k_CellsAhead * d);
        for (int column = x - 1; column <= x + 1; ++column)
            eng::PrefetchWhole(map.CellAt(grid, column, row));
    }
}
}

void c_Map::FreeMinimap()
{
    if (m_MinimapImage)
        m_MinimapImage->release();
    m_MinimapImage = nullptr;
    if (m_MinimapTexture)
        m_MinimapTexture->release();
    m_MinimapTexture = nullptr;
}

void c_Map::GenerateMiniMap()
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world)
        return;
    if (m_TemplateID == 0)
        world->DrawMinimap();
    if (g_Game->m_CurrentMap == world)
        world->ReloadTiles(false, false);
}

void c_Map::DrawMinimap()
{
    FreeMinimap();
    int d = WorldStep();
    int width = k_MinimapCell * m_SizeX / d;
    int height = k_MinimapCell * m_SizeY / d;
    eng::RenderTexture* target = eng::RenderTexture::create(width, height);
    if (!target || !m_TileNode)
        return;
    target->retain();
    target->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    // A picture for each cell drawn, and about as many again for their pieces.
    target->reserveCommands(2 * static_cast<size_t>(m_SizeX / d) * static_cast<size_t>(m_SizeY / d));
    // The sprites made for the picture hang under a node of their own, let go
    // all at once: taking thousands out of the tile node one by one would
    // search its children each time.
    c_Sprite* made = new c_Sprite();
    made->setContentSize(m_TileNode->getContentSize());
    draw_rules::c_KeptTemplates templates;
    target->begin();
    for (int x = 0; x < m_SizeX; x += d)
    {
        for (int y = 0; y < m_SizeY; y += d)
        {
            PrefetchAround(*this, m_Tiles, x, y + k_CellsAhead * d, d);
            DrawMinimapGround(x, y, d, static_cast<float>(height), made);
        }
    }
    for (int x = 0; x < m_SizeX; x += d)
    {
        for (int y = 0; y < m_SizeY; y += d)
        {
            PrefetchAddresses(*this, m_Tiles2, x, y + 2 * k_CellsAhead * d);
            eng::PrefetchWhole(CellAt(m_Tiles2, x, y + k_CellsAhead * d));
            DrawMinimapUpper(x, y, d, static_cast<float>(height));
        }
    }
    target->end();
    m_MinimapImage = target->newImage();
    target->release();
    m_MinimapTexture = new eng::Texture2D();
    m_MinimapTexture->initWithImage(m_MinimapImage);
    m_MinimapTexture->setAntiAliasTexParameters();
    ReleaseMinimapSprites(d, made);
    made->removeAllChildrenWithCleanup(false);
    delete made;
}

void c_Map::DrawMinimapGround(int x, int y, int d, float height, c_Sprite* made)
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    if (!tile)
        return;
    if (!tile->m_Sprite)
    {
        tile->CreateBaseSprite(made);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawTile(this, x, y, &tile->m_Childs);
    }
    else if (!tile->m_IsTransition)
    {
        m_TileNode->removeChild(tile->m_Sprite, false);
        m_TileNode->addChild(tile->m_Sprite);
    }
    if (tile->m_Sprite)
        DrawIntoMinimap(tile->m_Sprite, static_cast<float>(k_MinimapCell * x / d),
                        height - static_cast<float>(k_MinimapCell * y / d));
}

void c_Map::DrawMinimapUpper(int x, int y, int d, float height)
{
    c_Tile* upper = CellAt(m_Tiles2, x, y);
    if (!upper || !upper->m_Sprite)
        return;
    if (m_Layer2Node)
    {
        m_Layer2Node->removeChild(upper->m_Sprite, false);
        m_Layer2Node->addChild(upper->m_Sprite);
    }
    DrawIntoMinimap(upper->m_Sprite, static_cast<float>(k_MinimapCell * x / d),
                    height - static_cast<float>(k_MinimapCell * y / d));
}

void c_Map::KeepTransitionSprite(c_Tile* tile, c_Sprite* made)
{
    c_Sprite* sprite = tile->m_Sprite;
    SetSmooth(sprite, false);
    if (sprite->getParent() && sprite->getParent() != made)
        return;
    if (sprite->getParent())
        made->removeChild(sprite, false);
    // Made for the picture: it joins the tile node at the cell's centre.
    int size = g_TileSize * g_GlobalScalingGame;
    sprite->m_PlacedInParent = false;
    sprite->setPosition(static_cast<float>(size * tile->m_PosX), static_cast<float>(size * tile->m_PosY));
    m_TileNode->addChild(sprite);
}

// Each sprite made for the picture leaves the node that held it as it goes,
// while it is at hand (a separate pass over them all would fetch each again).
void c_Map::ReleaseMinimapSprites(int d, c_Sprite* made)
{
    // The ways to other maps that keep their sprites, in the walk's order.
    std::vector<c_Tile*> kept;
    for (int x = 0; x < m_SizeX; x += d)
    {
        for (int y = 0; y < m_SizeY; y += d)
        {
            PrefetchAddresses(*this, m_Tiles, x, y + 2 * k_CellsAhead * d);
            PrefetchAddresses(*this, m_Tiles2, x, y + 2 * k_CellsAhead * d);
            eng::PrefetchWhole(CellAt(m_Tiles, x, y + k_CellsAhead * d));
            c_Tile* tile = CellAt(m_Tiles, x, y);
            if (tile && tile->m_Sprite && tile->m_IsTransition)
            {
                KeepTransitionSprite(tile, made);
                kept.push_back(tile);
            }
            else if (tile)
            {
                tile->ReleaseBaseSprite();
            }
            c_Tile* upper = CellAt(m_Tiles2, x, y);
            if (!upper || !upper->m_Sprite)
                continue;
            if (m_Layer2Node)
                m_Layer2Node->removeChild(upper->m_Sprite, false);
            m_ShownTiles2.remove(upper);
        }
    }
    // A tile leaves the list with its sprite, so that the streaming lists it
    // once again; a way to another map keeps its sprite and stays listed.
    m_DrawnTiles.remove_if([](c_Tile* tile) { return !tile->m_Sprite; });
    if (kept.empty())
        return;
    std::unordered_set<c_Tile*> listed(m_DrawnTiles.begin(), m_DrawnTiles.end());
    for (c_Tile* tile : kept)
        if (!listed.count(tile))
            m_DrawnTiles.push_back(tile);
}
