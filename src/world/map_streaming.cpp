// The shown map's frame: the camera on the player held at the map's edges,
// the HUD pieces that follow the player, the updates of what lives on the map,
// and the streaming of tile sprites around the player. Node positions here are
// the sprite wrapper's, y measured downwards, on both axes.
#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "render/draw_tiles.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/resources.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The player stands this far (times the game scale) below the screen's centre.
const int k_PlayerOffsetY = 60;
const int k_JoystickOffsetY = 90;

int TileSize() { return g_TileSize * g_GlobalScalingGame; }

// A window cell folded into the map: before the map's start it is mirrored to
// the far side of the window, past its end it is counted back from the last
// column (row), so that a window next to an edge keeps its size on the map.
int Reflect(int start, int step, int player, int size)
{
    int value = start + step;
    if (value >= 0 && value < size)
        return value;
    if (value < 0)
        return 2 * (player - start) - step;
    return size - 1 - step;
}

// Calls visit(x, y) for each cell of the drawn window around the player,
// folded into the map, column by column.
template <typename t_Visit>
void ForEachWindowCell(int px, int py, int cols, int rows, int sizeX, int sizeY, t_Visit visit)
{
    int hx = (cols + 3) / 2;
    int hy = (rows + 3) / 2;
    for (int i = 0; i <= cols + 1; ++i)
        for (int j = 0; j <= rows + 1; ++j)
            visit(Reflect(px - (hx - 1), i, px, sizeX), Reflect(py - (hy - 1), j, py, sizeY));
}

void UpdateChildren(eng::Node* node, float dt)
{
    if (!node)
        return;
    // An update may change the children: walk a copy.
    std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children)
        child->update(dt);
}

// Puts the slot sprite's picture back; a name the registry lost is reported.
void ResetPicture(c_Sprite* sprite, int report)
{
    if (!sprite || !sprite->m_ResourceName)
        return;
    if (g_Resources && !g_Resources->IsImageExist(sprite->m_ResourceName))
        ReportStat("ImageCorrupted", report);
    sprite->SetImage(sprite->m_ResourceName, false, false);
}

bool ClampsCamera(int templateId)
{
    if (templateId == 0)
        return true;
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(templateId) : nullptr;
    int type = mapTemplate ? mapTemplate->m_Type : -1;
    return type == MapTemplateType_Predefined || type == MapTemplateType_InfernalTower;
}

// One axis of the camera clamp: true when the edge holds the camera.
bool ClampAxis(float& position, int screen, int tiles)
{
    int tile = TileSize();
    float half = static_cast<float>((g_TileSize / 2) * g_GlobalScalingGame);
    float low = static_cast<float>(screen - tiles * tile) + half;
    if (position > half)
        position = half;
    else if (position < low)
        position = low;
    else
        return false;
    // A map smaller than the screen is centred.
    if (tiles * tile < screen)
        position = static_cast<float>((screen - tile * tiles) / 2 + tile / 2);
    return true;
}
}

void c_Map::update(float dt)
{
    if (!m_Active)
        return;
    if (g_Player)
        g_Player->update(dt);
    if (m_WorldNode && g_Player)
    {
        int width = GetVisibleWidth();
        int height = GetVisibleHeight();
        m_WorldNode->setPosition(static_cast<float>(width / 2) - g_Player->m_PixelX,
                                 static_cast<float>(height / 2) - g_Player->m_PixelY +
                                     static_cast<float>(k_PlayerOffsetY * g_GlobalScalingGame));
        c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
        if (hud && g_Hollowmere && g_Hollowmere->m_HasKeyboard)
        {
            hud->m_JoystickCentreX = g_Player->m_PixelX + m_WorldNode->getPositionX();
            hud->m_JoystickCentreY = g_Player->m_PixelY + m_WorldNode->getPositionY() -
                                     static_cast<float>(k_JoystickOffsetY * g_GlobalScalingGame);
        }
    }
    UpdateBorder(dt);
    FollowPlayerWithHud();
    UpdatePickUpAnimation(dt);
    UpdateDisapearMonster(dt);
    UpdateExplosion(dt);
    ReloadMonsters(false);
    c_Scene::update(dt);
    UpdateChildren(m_WorldNode, dt);
    // By index: a tile's update may list another.
    for (size_t i = 0; i < m_DrawnTiles.size(); ++i)
        m_DrawnTiles[i]->update(dt);
    UpdateChildren(m_ObjectNode, dt);
    for (c_Tile* tile : m_ShownTiles2)
        tile->update(dt);
    UpdateChildren(m_UpperNode, dt);
    UpdateDepositObject(dt);
    if (m_MustReloadTiles)
        ReloadTiles(false, false);
}

void c_Map::FollowPlayerWithHud()
{
    c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
    if (!hud || !g_Player || !m_WorldNode)
        return;
    float x = g_Player->getPositionX() + m_WorldNode->getPositionX();
    float interfaceScale = static_cast<float>(g_GlobalScalingInterface);
    float tile = static_cast<float>(TileSize());
    const struct
    {
        const char* name;
        float offset;
    } buttons[] = {{"beep", 0.0f},
                   {"sleepclockbackground", 0.0f},
                   {"sleepclock", -60.0f * interfaceScale},
                   {"RotateLeft", -tile},
                   {"RotateRight", tile}};
    for (const auto& button : buttons)
        if (c_InterfaceTouch* found = hud->FindButton(button.name))
            found->setPositionX(x + button.offset);
    if (c_InterfaceLabel* hour = hud->FindLabel("sleepclockhour"))
        hour->setPositionX(x + 20.0f * interfaceScale);
}

void c_Map::UpdateExplosion(float dt)
{
    if (m_ExplosionTimer <= 0.0f)
        return;
    m_ExplosionTimer -= dt;
    if (m_ExplosionTimer > 0.0f)
        return;
    m_ExplosionTimer = 0.0f;
    // Deleting takes it off the tile node as well.
    delete m_Explosion;
    m_Explosion = nullptr;
}

void c_Map::UpdateBorder(float)
{
    if (!m_WorldNode || !ClampsCamera(m_TemplateID))
    {
        m_BorderX = false;
        m_BorderY = false;
        return;
    }
    float x = m_WorldNode->getPositionX();
    m_BorderX = ClampAxis(x, GetVisibleWidth(), m_SizeX);
    float y = m_WorldNode->getPositionY();
    m_BorderY = ClampAxis(y, GetVisibleHeight(), m_SizeY);
    m_WorldNode->setPosition(x, y);
}

void c_Map::AddSecondLayer()
{
    if (!m_WorldNode)
        return;
    if (m_Layer2Node && !m_Layer2Node->getParent())
        m_WorldNode->addChild(m_Layer2Node);
    if (m_UpperNode && !m_UpperNode->getParent())
        m_WorldNode->addChild(m_UpperNode);
}

void c_Map::WindowSize(bool wholeMap, int& cols, int& rows) const
{
    int tile = TileSize();
    cols = ((GetVisibleWidth() + tile - 1) / tile) | 1;
    rows = ((GetVisibleHeight() + tile - 1) / tile) | 1;
    if (wholeMap)
    {
        cols = m_SizeX;
        rows = m_SizeY;
    }
}

std::vector<bool> c_Map::KeptSpriteCells() const
{
    std::vector<bool> kept(m_Tiles.size(), m_TemplateID != 0);
    if (m_TemplateID != 0)
        return kept;
    int cols = 0;
    int rows = 0;
    WindowSize(false, cols, rows);
    int px = g_Player ? g_Player->m_PosX : 0;
    int py = g_Player ? g_Player->m_PosY : 0;
    ForEachWindowCell(px, py, cols, rows, m_SizeX, m_SizeY, [&](int x, int y) {
        if (CellAt(m_Tiles, x, y))
            kept[static_cast<size_t>(x + y * m_SizeX)] = true;
    });
    for (const std::pair<int, int>& cell : m_TransitionCells)
    {
        c_Tile* door = CellAt(m_Tiles, cell.first, cell.second);
        if (door && door->m_IsTransition)
            kept[static_cast<size_t>(cell.first + cell.second * m_SizeX)] = true;
    }
    return kept;
}

void c_Map::ReloadTiles(bool resetImages, bool wholeMap)
{
    int cols = 0;
    int rows = 0;
    WindowSize(wholeMap, cols, rows);
    int px = g_Player ? g_Player->m_PosX : 0;
    int py = g_Player ? g_Player->m_PosY : 0;
    if (m_TileNode)
    {
        ReleasePass(px, py, cols, rows, wholeMap);
        DrawPass(px, py, cols, rows, resetImages);
    }
    m_MustReloadTiles = false;
}

void c_Map::ReleasePass(int px, int py, int cols, int rows, bool wholeMap)
{
    int hx = (cols + 3) / 2;
    int hy = (rows + 3) / 2;
    int left = px - hx + 1;
    int top = py - hy + 1;
    for (int i = 0; i <= cols + 3; ++i)
    {
        for (int j = 0; j <= rows + 3; ++j)
        {
            int x = wholeMap ? i : Reflect(px - hx, i, px, m_SizeX);
            int y = wholeMap ? j : Reflect(py - hy, j, py, m_SizeY);
            c_Tile* ground = CellAt(m_Tiles, x, y);
            if (!ground)
                continue;
            bool inside = x >= left && x <= left + cols + 1 && y >= top && y <= top + rows + 1;
            // Off the overworld every tile once drawn keeps its sprite.
            if (!inside && m_TemplateID == 0 && !ground->m_IsTransition && ground->m_Sprite)
            {
                m_DrawnTiles.remove(ground);
                ground->ReleaseBaseSprite();
            }
            c_Tile* upper = CellAt(m_Tiles2, x, y);
            if (upper && upper->m_Sprite)
            {
                upper->m_Sprite->setVisible(false);
                if (m_Layer2Node)
                    m_Layer2Node->removeChild(upper->m_Sprite, false);
                m_ShownTiles2.remove(upper);
            }
        }
    }
}

void c_Map::DrawPass(int px, int py, int cols, int rows, bool resetImages)
{
    ForEachWindowCell(px, py, cols, rows, m_SizeX, m_SizeY, [&](int x, int y) {
        c_Tile* ground = CellAt(m_Tiles, x, y);
        if (ground)
            DrawCell(ground, resetImages);
        c_Tile* upper = ground ? CellAt(m_Tiles2, x, y) : nullptr;
        if (upper)
            ShowUpperCell(upper, resetImages);
    });
}

void c_Map::DrawCell(c_Tile* tile, bool resetImages)
{
    if (!tile->m_Sprite)
    {
        tile->CreateBaseSprite(m_TileNode);
        if (g_GlobalDrawTile)
            g_GlobalDrawTile->DrawTile(this, tile->m_PosX, tile->m_PosY, &tile->m_Childs);
        m_DrawnTiles.push_back(tile);
    }
    if (resetImages)
    {
        ResetPicture(tile->m_Childs.m_Wall, 7);
        ResetPicture(tile->m_Childs.m_Decoration, 8);
        ResetPicture(tile->m_Childs.m_VisualObject, 9);
    }
    tile->SetDialogBubble();
}

void c_Map::ShowUpperCell(c_Tile* tile, bool resetImages)
{
    c_Sprite* sprite = tile->m_Sprite;
    if (!sprite || !m_Layer2Node)
        return;
    m_Layer2Node->removeChild(sprite, false);
    sprite->setVisible(true);
    m_Layer2Node->addChild(sprite);
    // A cell the folded window meets twice is listed once.
    m_ShownTiles2.remove(tile);
    m_ShownTiles2.push_back(tile);
    if (resetImages)
        ResetPicture(sprite, 10);
    int size = TileSize();
    sprite->setPosition(static_cast<float>(size * tile->m_PosX), static_cast<float>(size * tile->m_PosY));
}
