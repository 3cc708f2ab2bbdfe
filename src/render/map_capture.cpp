#include "render/map_capture.h"

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_monster.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// What a moved sprite gives back once drawn.
struct s_Kept
{
    eng::Node* m_Node;
    eng::Vec2 m_Position;
    float m_ScaleX;
    float m_ScaleY;
    float m_GlobalZ;
    bool m_Visible;

    explicit s_Kept(eng::Node* node)
        : m_Node(node), m_Position(node->getPosition()), m_ScaleX(node->getScaleX()), m_ScaleY(node->getScaleY()),
          m_GlobalZ(node->getGlobalZOrder()), m_Visible(node->isVisible())
    {
    }

    void Restore() const
    {
        m_Node->setPosition(m_Position);
        m_Node->setScale(m_ScaleX, m_ScaleY);
        m_Node->setGlobalZOrder(m_GlobalZ);
        m_Node->setVisible(m_Visible);
    }
};

// One capture's picture space: cell points and placements in engine
// coordinates of the render texture (y up from its bottom row).
class c_Picture
{
public:
    explicit c_Picture(const s_MapCapture& capture) : m_Capture(capture) {}

    float PointX(int column) const
    {
        return static_cast<float>(m_Capture.m_CellPixels * column + m_Capture.m_CellCentre);
    }
    float PointY(int row) const
    {
        return static_cast<float>(m_Capture.m_Height - (m_Capture.m_CellPixels * row + m_Capture.m_CellCentre));
    }
    float Scale() const { return static_cast<float>(m_Capture.m_CellPixels) / 32.0f; }

    // Draws the node at the scale with its centre (or its top-left corner) on
    // the engine point, global Z 0, shown; then puts it back.
    void DrawCentred(eng::Node* node, float x, float y) const { Draw(node, x, y, 0.5f, 0.5f); }
    void DrawFromCorner(eng::Node* node, float x, float y) const { Draw(node, x, y, 0.0f, 1.0f); }

private:
    void Draw(eng::Node* node, float x, float y, float fractionX, float fractionY) const
    {
        s_Kept kept(node);
        float scale = Scale();
        node->setScale(scale);
        const eng::Size& size = node->getContentSize();
        const eng::Vec2& anchor = node->getAnchorPoint();
        node->setPosition(eng::Vec2(x + (anchor.x - fractionX) * size.width * scale,
                                    y + (anchor.y - fractionY) * size.height * scale));
        node->setGlobalZOrder(0.0f);
        node->setVisible(true);
        node->visit();
        kept.Restore();
    }

    const s_MapCapture& m_Capture;
};

int TileSize() { return g_TileSize * g_GlobalScalingGame; }

// Where the map shows a cell's sprite (the streaming's placement).
void PutBack(c_Sprite* sprite, const c_Tile& tile)
{
    int size = TileSize();
    sprite->setPosition(static_cast<float>(size * tile.m_PosX), static_cast<float>(size * tile.m_PosY));
    sprite->setScale(static_cast<float>(size / 32));
}

c_Tile* Cell(std::vector<c_Tile*>& grid, const c_Map& map, int x, int y)
{
    if (x < 0 || y < 0 || x >= map.m_SizeX || y >= map.m_SizeY)
        return nullptr;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map.m_SizeX);
    return index < grid.size() ? grid[index] : nullptr;
}

int Count(int cells, int step) { return (cells + step - 1) / step; }

// Every drawn cell of the window, column by column, with its column and row in
// the picture.
template <class Visit>
void EachCell(const s_MapCapture& capture, Visit visit)
{
    for (int column = 0; column < Count(capture.m_Columns, capture.m_Step); ++column)
        for (int row = 0; row < Count(capture.m_Rows, capture.m_Step); ++row)
            visit(capture.m_Left + column * capture.m_Step, capture.m_Top + row * capture.m_Step, column, row);
}

// The same cells the other way round: the sprites made last go first, which
// their node finds at once.
template <class Visit>
void EachCellBackwards(const s_MapCapture& capture, Visit visit)
{
    for (int column = Count(capture.m_Columns, capture.m_Step) - 1; column >= 0; --column)
        for (int row = Count(capture.m_Rows, capture.m_Step) - 1; row >= 0; --row)
            visit(capture.m_Left + column * capture.m_Step, capture.m_Top + row * capture.m_Step, column, row);
}

bool ObjectDrawn(const c_MapObject* object, e_CapturedObjects which)
{
    if (!object || !object->m_Definition || object->m_Definition->m_Hidden)
        return false;
    if (which == e_CapturedObjects::MultiTile)
        return object->m_Definition->m_Tiles != -1;
    return which == e_CapturedObjects::All;
}

// Takes the node off its parent and adds it to the layer again, last.
void Reattach(eng::Node* node, eng::Node* layer)
{
    if (!layer)
        return;
    if (node->getParent())
        node->removeFromParentAndCleanup(false);
    layer->addChild(node);
}

void TilePass(const s_MapCapture& capture, const c_Picture& picture)
{
    c_Map& map = *capture.m_Map;
    EachCell(capture, [&](int x, int y, int column, int row) {
        c_Tile* tile = Cell(map.m_Tiles, map, x, y);
        if (!tile)
            return;
        if (!tile->m_Sprite && map.m_TileNode)
        {
            // Made for the drawing only: the clean-up takes it again.
            tile->CreateBaseSprite(map.m_TileNode);
            if (g_GlobalDrawTile)
                g_GlobalDrawTile->DrawTile(&map, x, y, &tile->m_Childs);
        }
        if (!tile->m_Sprite)
            return;
        picture.DrawCentred(tile->m_Sprite, picture.PointX(column), picture.PointY(row));
        PutBack(tile->m_Sprite, *tile);
    });
}

void DrawObject(c_MapObject* object, const c_Picture& picture, float x, float y)
{
    object->SetOpacity(1.0f);
    picture.DrawFromCorner(object, x, y);
    object->setScale(1.0f);
}

void ObjectPass(const s_MapCapture& capture, const c_Picture& picture)
{
    c_Map& map = *capture.m_Map;
    float half = static_cast<float>(capture.m_CellPixels) / 2.0f;
    EachCell(capture, [&](int x, int y, int column, int row) {
        c_Tile* tile = Cell(map.m_Tiles, map, x, y);
        if (!tile || !tile->m_Sprite || !ObjectDrawn(tile->m_Object, capture.m_Objects))
            return;
        float left = picture.PointX(column) - half;
        float top = picture.PointY(row) + half;
        DrawObject(tile->m_Object, picture, left, top);
        const c_ObjectList* definition = tile->m_Object->m_Definition;
        if (definition->m_OffsetX == 0 && definition->m_OffsetY == 0)
            return;
        // The upper part of a tall object stands on its own upper cell.
        c_Tile* upper = Cell(map.m_Tiles2, map, x + definition->m_OffsetX, y + definition->m_OffsetY);
        if (upper && upper->m_Object)
            DrawObject(upper->m_Object, picture, left, top + static_cast<float>(capture.m_UpperObjectLift));
    });
}

bool UsesTop(const c_MapMonster& monster)
{
    if (!g_Game || !monster.m_Spawn)
        return false;
    auto found = g_Game->m_Monsters.find(monster.m_Spawn->GetMonsterID(true));
    return found != g_Game->m_Monsters.end() && found->second && found->second->m_UseTop;
}

void DrawMonsterTop(c_MapMonster& monster, const c_Picture& picture, float x, float y)
{
    c_Sprite* top = monster.m_TopSprite;
    if (!top)
        return;
    top->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    float lift = monster.getContentSize().height - top->getContentSize().height;
    picture.DrawCentred(top, x, y + lift);
    top->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
}

void MonsterPass(const s_MapCapture& capture, const c_Picture& picture)
{
    c_Map& map = *capture.m_Map;
    EachCell(capture, [&](int x, int y, int column, int row) {
        c_Tile* tile = Cell(map.m_Tiles, map, x, y);
        c_MapMonster* monster = tile && tile->m_Sprite ? tile->m_Monster : nullptr;
        if (!monster)
            return;
        Reattach(monster, map.m_ObjectNode);
        monster->SetOpacity(1.0f);
        picture.DrawCentred(monster, picture.PointX(column), picture.PointY(row));
        if (UsesTop(*monster))
            DrawMonsterTop(*monster, picture, picture.PointX(column), picture.PointY(row));
    });
}

void SecondLayerPass(const s_MapCapture& capture, const c_Picture& picture)
{
    c_Map& map = *capture.m_Map;
    EachCell(capture, [&](int x, int y, int column, int row) {
        c_Tile* upper = Cell(map.m_Tiles2, map, x, y);
        c_Sprite* sprite = upper ? upper->m_Sprite : nullptr;
        if (!sprite)
            return;
        Reattach(sprite, map.m_Layer2Node);
        picture.DrawCentred(sprite, picture.PointX(column), picture.PointY(row));
        PutBack(sprite, *upper);
    });
}

// The window's cells give their sprites up; each leaves the streaming's lists
// with its sprite, so that the streaming lists it once when it draws it again.
void CleanUp(const s_MapCapture& capture)
{
    c_Map& map = *capture.m_Map;
    EachCellBackwards(capture, [&](int x, int y, int, int) {
        c_Tile* tile = Cell(map.m_Tiles, map, x, y);
        if (tile && tile->m_Sprite && !(capture.m_KeepTransitions && tile->m_IsTransition))
        {
            map.m_DrawnTiles.remove(tile);
            tile->ReleaseBaseSprite();
        }
        c_Tile* upper = capture.m_SecondLayer ? Cell(map.m_Tiles2, map, x, y) : nullptr;
        if (upper && upper->m_Sprite && upper->m_Sprite->getParent())
        {
            upper->m_Sprite->removeFromParentAndCleanup(false);
            map.m_ShownTiles2.remove(upper);
        }
    });
}
}

bool CaptureMapPicture(const s_MapCapture& capture, eng::Image*& image, eng::Texture2D*& texture)
{
    image = nullptr;
    texture = nullptr;
    if (!capture.m_Map || capture.m_Step < 1 || !eng::Image::isValidSize(capture.m_Width, capture.m_Height))
        return false;
    eng::RenderTexture* target = eng::RenderTexture::create(capture.m_Width, capture.m_Height);
    if (!target)
        return false;
    target->retain();
    target->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    c_Picture picture(capture);
    target->begin();
    TilePass(capture, picture);
    if (capture.m_Objects != e_CapturedObjects::None)
        ObjectPass(capture, picture);
    if (capture.m_Monsters)
        MonsterPass(capture, picture);
    if (capture.m_SecondLayer)
        SecondLayerPass(capture, picture);
    target->end();
    // The picture is handed over and shown as it is: a copy of a full map's
    // 16 MiB, and a second one for the texture, cost more than its painting.
    image = target->takeImage();
    texture = new eng::Texture2D();
    texture->showImage(image);
    texture->setAntiAliasTexParameters();
    target->release();
    CleanUp(capture);
    return true;
}
