// The overworld's minimap: every tile (every second one on the larger
// worlds) drawn with its own art at 4 x 4 pixels into a texture, row 0 at the
// top as the map shows it; then the tiles give their sprites back and the
// streaming draws the ones around the player again.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/parallel.h"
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
// The cells drawn lie far apart in memory, and most lines of each were not
// read before: they are asked for this many cells ahead in the row.
const int k_PrefetchCells = 4;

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

// A cell's place in the picture: its left edge and its top edge in the
// texture's own y-up pixels.
float CellLeft(int column) { return static_cast<float>(k_MinimapCell * column); }
float CellTop(int row, int height) { return static_cast<float>(height - k_MinimapCell * row); }

// Draws the sprite with its children into the open texture at its minimap
// cell. A sprite that stays gets back its own place, depth, visibility and
// scale; one given back or deleted right after need not.
void DrawIntoMinimap(c_Sprite* sprite, float left, float top, bool stays)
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
    if (!stays)
        return;
    sprite->setGlobalZOrder(z);
    sprite->setPosition(position);
    sprite->setVisible(visible);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
}

// The picture is painted column by column, each column top to bottom, but
// the cells are drawn row by row, and each cell's pictures are put back in
// the picture's order before the list is painted: a walk down the columns
// fetches every cell, and the neighbours its drawers read, from far away
// (the loader lays the cells out by blocks of 40 x 40, and even there a row
// walk measures faster). What a tile draws depends only on its neighbours'
// ids, never on what was drawn before it. draw(x, y, column, row) is called
// for every cell drawn at step d in the picture's rows first … end - 1, with
// its place in the picture.
template <typename t_Draw>
void ForEachDrawnCell(const c_Map& map, int d, int first, int end, t_Draw draw)
{
    for (int row = first, y = first * d; row < end && y < map.m_SizeY; y += d, ++row)
        for (int x = 0, column = 0; x < map.m_SizeX; x += d, ++column)
            draw(x, y, column, row);
}

// The run of commands of each cell drawn, noted as the cells are drawn (the
// first command of each, in the walk's order, a few lines' worth), and laid
// out for painting: the ground cells in column order, then the second-layer
// cells in the same order.
class c_CellRuns
{
public:
    c_CellRuns(int columns, int rows)
        : m_Columns(columns), m_Rows(rows), m_Firsts(2 * static_cast<size_t>(columns) * static_cast<size_t>(rows))
    {
    }
    // A ground cell's place in the picture's column order.
    size_t Rank(int column, int row) const
    {
        return static_cast<size_t>(column) * static_cast<size_t>(m_Rows) + static_cast<size_t>(row);
    }
    // The cell's commands start at first; the walk notes every cell of a
    // layer, row by row, the ground first.
    void Start(bool upper, int column, int row, size_t first)
    {
        m_Firsts[Place(upper, column, row)] = static_cast<uint32_t>(first);
    }
    // The runs in painting order; end: the number of commands drawn.
    std::vector<eng::DrawList::Run> Runs(size_t end) const
    {
        std::vector<eng::DrawList::Run> runs;
        runs.reserve(m_Firsts.size());
        for (bool upper : {false, true})
            for (int column = 0; column < m_Columns; ++column)
                for (int row = 0; row < m_Rows; ++row)
                {
                    size_t place = Place(upper, column, row);
                    size_t next = place + 1 < m_Firsts.size() ? size_t{m_Firsts[place + 1]} : end;
                    runs.push_back({m_Firsts[place], next - m_Firsts[place]});
                }
        return runs;
    }

private:
    size_t Place(bool upper, int column, int row) const
    {
        size_t layer = upper ? m_Firsts.size() / 2 : 0;
        return layer + static_cast<size_t>(row) * static_cast<size_t>(m_Columns) + static_cast<size_t>(column);
    }

    int m_Columns;
    int m_Rows;
    std::vector<uint32_t> m_Firsts;
};

// Every cell's ground, row by row (-1 where a cell is missing), read on a few
// threads at once: the drawers then read the neighbours' grounds from here,
// not from a cell each.
std::vector<int32_t> ReadGrounds(const c_Map& map)
{
    const std::vector<c_Tile*>& cells = map.m_Tiles;
    std::vector<int32_t> grounds(cells.size());
    size_t count = cells.size();
    const unsigned k_Parts = 4;
    const size_t k_Ahead = 16;
    eng::RunInParts(k_Parts, [&](unsigned part) {
        size_t end = count * (part + 1) / k_Parts;
        for (size_t i = count * part / k_Parts; i < end; ++i)
        {
            if (i + k_Ahead < end && cells[i + k_Ahead])
                __builtin_prefetch(&cells[i + k_Ahead]->m_TileID);
            grounds[i] = cells[i] ? cells[i]->m_TileID : -1;
        }
    });
    return grounds;
}

// The grounds given to the tile drawer while this lives.
class c_LentGrounds
{
public:
    c_LentGrounds(c_Map& map, std::vector<int32_t>& grounds)
    {
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->ReadGroundsFrom(&map, &grounds);
    }
    ~c_LentGrounds()
    {
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->ReadGroundsFrom(nullptr, nullptr);
    }
    c_LentGrounds(const c_LentGrounds&) = delete;
    c_LentGrounds& operator=(const c_LentGrounds&) = delete;
};

// A way to another map that keeps its sprite, with its place in column order.
struct s_KeptTile
{
    size_t m_Rank;
    c_Tile* m_Tile;
};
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

// A large world's picture is drawn over several frames, this many cells a
// frame (a quarter of the largest world's drawn cells), the ground rows and
// then the second layer's; the list is painted in a frame of its own. The
// picture's list is set aside in between, so that what the scene draws then
// stays out of it.
const int k_DrawnCellsPerFrame = 180 * 45;

struct c_Map::s_MinimapDrawing
{
    s_MinimapDrawing(int columns, int rows) : m_Columns(columns), m_Rows(rows), m_Runs(columns, rows) {}

    int m_Columns;
    int m_Rows;
    int m_Height = 0;
    eng::RenderTexture* m_Target = nullptr;
    // The sprites made for the picture hang under a node of their own while
    // they are drawn.
    c_Sprite* m_Made = nullptr;
    // Most cells need a sprite for their picture only: they borrow this one.
    c_Sprite* m_Lent = nullptr;
    c_CellRuns m_Runs;
    std::vector<s_KeptTile> m_Kept;
    std::vector<c_Tile*> m_Shown;
    std::vector<int32_t> m_Grounds;
    // The rows drawn: the ground's 0 … m_Rows - 1, then the second layer's.
    int m_DrawnRows = 0;
};

void c_Map::GenerateMiniMap()
{
    while (!GenerateMiniMapPart())
    {
    }
}

bool c_Map::GenerateMiniMapPart()
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world)
        return true;
    if (m_TemplateID == 0 && !world->DrawMinimapPart())
        return false;
    if (g_Game->m_CurrentMap == world)
        world->ReloadTiles(false, false);
    return true;
}

bool c_Map::DrawMinimapPart()
{
    bool first = !m_MinimapDrawing;
    if (first)
    {
        FreeMinimap();
        int d = WorldStep();
        int width = k_MinimapCell * m_SizeX / d;
        int height = k_MinimapCell * m_SizeY / d;
        eng::RenderTexture* target = eng::RenderTexture::create(width, height);
        if (!target || !m_TileNode)
            return true;
        target->retain();
        target->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        s_MinimapDrawing* drawing = new s_MinimapDrawing((m_SizeX + d - 1) / d, (m_SizeY + d - 1) / d);
        drawing->m_Height = height;
        drawing->m_Target = target;
        // A picture for each cell drawn, and about as many again for their pieces.
        target->reserveCommands(2 * static_cast<size_t>(drawing->m_Columns) * static_cast<size_t>(drawing->m_Rows));
        drawing->m_Made = new c_Sprite();
        drawing->m_Made->setContentSize(m_TileNode->getContentSize());
        drawing->m_Lent = new c_Sprite();
        drawing->m_Made->addChild(drawing->m_Lent);
        drawing->m_Grounds = ReadGrounds(*this);
        m_MinimapDrawing = drawing;
        target->begin();
    }
    else
        m_MinimapDrawing->m_Target->resume();
    s_MinimapDrawing& drawing = *m_MinimapDrawing;
    eng::RenderTexture* target = drawing.m_Target;
    if (drawing.m_DrawnRows < 2 * drawing.m_Rows)
    {
        DrawMinimapRows(drawing);
        // A picture drawn whole in its first part is painted in that frame
        // too, so a small map's loading takes no extra frame.
        if (!first || drawing.m_DrawnRows < 2 * drawing.m_Rows)
        {
            target->pause();
            return false;
        }
    }
    target->arrangeCommands(drawing.m_Runs.Runs(target->commandCount()));
    target->end();
    m_MinimapImage = target->takeImage();
    m_MinimapTexture = new eng::Texture2D();
    m_MinimapTexture->showImage(m_MinimapImage);
    m_MinimapTexture->setAntiAliasTexParameters();
    DropMinimapDrawing();
    return true;
}

void c_Map::DrawMinimapRows(s_MinimapDrawing& drawing)
{
    int d = WorldStep();
    int perFrame = k_DrawnCellsPerFrame / drawing.m_Columns > 1 ? k_DrawnCellsPerFrame / drawing.m_Columns : 1;
    int first = drawing.m_DrawnRows;
    int end = first + perFrame < 2 * drawing.m_Rows ? first + perFrame : 2 * drawing.m_Rows;
    draw_rules::c_KeptTemplates templates;
    eng::RenderTexture* target = drawing.m_Target;
    if (first < drawing.m_Rows)
    {
        c_LentGrounds grounds(*this, drawing.m_Grounds);
        ForEachDrawnCell(*this, d, first, end, [&](int x, int y, int column, int row) {
            eng::PrefetchWhole(CellAt(m_Tiles, x + k_PrefetchCells * d, y));
            drawing.m_Runs.Start(false, column, row, target->commandCount());
            if (DrawMinimapGround(x, y, CellLeft(column), CellTop(row, drawing.m_Height), drawing.m_Made,
                                  drawing.m_Lent))
                drawing.m_Kept.push_back({drawing.m_Runs.Rank(column, row), CellAt(m_Tiles, x, y)});
        });
    }
    if (end > drawing.m_Rows)
    {
        int upper = first > drawing.m_Rows ? first - drawing.m_Rows : 0;
        ForEachDrawnCell(*this, d, upper, end - drawing.m_Rows, [&](int x, int y, int column, int row) {
            drawing.m_Runs.Start(true, column, row, target->commandCount());
            DrawMinimapUpper(x, y, CellLeft(column), CellTop(row, drawing.m_Height), drawing.m_Shown);
        });
    }
    drawing.m_DrawnRows = end;
}

void c_Map::DropMinimapDrawing()
{
    if (!m_MinimapDrawing)
        return;
    s_MinimapDrawing* drawing = m_MinimapDrawing;
    m_MinimapDrawing = nullptr;
    // An unfinished picture's list goes with its render texture.
    drawing->m_Target->release();
    std::sort(drawing->m_Kept.begin(), drawing->m_Kept.end(),
              [](const s_KeptTile& a, const s_KeptTile& b) { return a.m_Rank < b.m_Rank; });
    std::vector<c_Tile*> keptTiles;
    keptTiles.reserve(drawing->m_Kept.size());
    for (const s_KeptTile& tile : drawing->m_Kept)
        keptTiles.push_back(tile.m_Tile);
    FinishMinimapSprites(keptTiles, drawing->m_Shown, drawing->m_Made);
    delete drawing->m_Lent;
    drawing->m_Made->removeAllChildrenWithCleanup(false);
    delete drawing->m_Made;
    delete drawing;
}

// A tile's sprite goes as soon as its picture is in the list (the list keeps
// what it needs of it). A cell without a sprite of its own borrows the lent
// one when it can, else the next cell's new sprite takes the same memory,
// which is still at hand. The ways to other maps keep theirs.
bool c_Map::DrawMinimapGround(int x, int y, float left, float top, c_Sprite* made, c_Sprite* lent)
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    if (!tile)
        return false;
    bool borrowed = false;
    if (!tile->m_Sprite)
    {
        borrowed = !tile->m_IsTransition && tile->BorrowBaseSprite(lent);
        if (!borrowed)
            tile->CreateBaseSprite(made);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawTile(this, x, y, &tile->m_Childs);
    }
    if (!tile->m_Sprite)
        return false;
    DrawIntoMinimap(tile->m_Sprite, left, top, !borrowed && tile->m_IsTransition);
    if (borrowed)
        tile->ReturnBaseSprite();
    else if (tile->m_IsTransition)
        return true;
    else
        tile->ReleaseBaseSprite();
    return false;
}

// A second-layer tile keeps its sprite, off the layer-2 node until the
// streaming shows it again.
void c_Map::DrawMinimapUpper(int x, int y, float left, float top, std::vector<c_Tile*>& shown)
{
    c_Tile* upper = CellAt(m_Tiles2, x, y);
    if (!upper || !upper->m_Sprite)
        return;
    DrawIntoMinimap(upper->m_Sprite, left, top, true);
    if (m_Layer2Node)
        m_Layer2Node->removeChild(upper->m_Sprite, false);
    shown.push_back(upper);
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

// After the picture is read back (the sprites' filtering is the texture's,
// and it stays smooth while the list is painted).
void c_Map::FinishMinimapSprites(const std::vector<c_Tile*>& kept, const std::vector<c_Tile*>& shown, c_Sprite* made)
{
    for (c_Tile* tile : kept)
        KeepTransitionSprite(tile, made);
    if (!shown.empty() && !m_ShownTiles2.empty())
    {
        std::unordered_set<c_Tile*> drawn(shown.begin(), shown.end());
        m_ShownTiles2.remove_if([&drawn](c_Tile* upper) { return drawn.count(upper) != 0; });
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
