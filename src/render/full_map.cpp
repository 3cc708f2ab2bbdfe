/*
 * Builds and runs the full map menu, which shows either a near view, a picture captured from the
 * cells around a centre, or a world view made from the world's minimap texture. ReloadMap captures
 * the picture and resets the pan, and Redraw then shows the view that m_Level selects, 0 for near
 * and 1 for world. The contents of a view are rebuilt only while m_NeedsRebuild is set, so Redraw
 * can run every frame. In the near view of the overworld, update takes in pinching and dragging,
 * limits the pan and then redraws, in that order. Fog, pins, frame and markers hang on scene nodes
 * but are owned and deleted here.
 */
#include "render/full_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "render/map_capture.h"
#include "render/map_overview.h"
#include "render/map_pins.h"
#include "screens/screen_measures.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "world/map.h"

namespace
{
// The zoom is a scale on the captured picture, not a change in how many cells it holds. SetZoom
// keeps it within these bounds.
const float k_MinZoom = 0.3f;
const float k_MaxZoom = 2.0f;
// The near view: 128 x 128 cells around its centre, 16 pixels a cell.
const int k_HalfWindow = 64;
// The window of 128 cells times 16 pixels gives exactly the 2048 of k_PictureSide, and Limits uses
// 1024 as half of it. These numbers have to change together.
const int k_CellPixels = 16;
// A fog piece of the near views stands for two cells, two steps of 96 / 6.
const float k_NearFogSide = 32.0f;
const int k_PictureSide = 2048;
const float k_PictureZ = 3.0f;
const float k_FrameZ = 3.1f;
const float k_ZoomButtonsZ = 3.2f;
const float k_MarkerScale = 3.5f;
const float k_InteriorMarkerScale = 5.0f;
const float k_PinchDivisor = 400.0f;
const int k_ClickReach = 20;

c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

// Exploration is kept for blocks of two by two cells, hence the halving. The sign is tested first
// because integer division rounds towards zero: -1 / 2 is 0, so a cell just off the map would
// otherwise read the first block.
bool Explored(const c_Map& map, int x, int y) { return x >= 0 && y >= 0 && ExploredCell(map, x / 2, y / 2); }

bool OnMap(const c_Map& map, int x, int y) { return x >= 0 && y >= 0 && x < map.m_SizeX && y < map.m_SizeY; }

int WorldSize() { return g_GameData ? g_GameData->GetWorldSize() : 0; }

void PlayerCell(int& x, int& y)
{
    x = g_Player ? g_Player->m_PosX : 0;
    y = g_Player ? g_Player->m_PosY : 0;
}

// The two views put textures of different sizes on one button, so the texture rectangle is set
// again each time; otherwise the button would go on cutting out the size of the previous texture.
// Without a texture the sprite stays as it was.
void ShowTexture(c_Sprite* sprite, eng::Texture2D* texture)
{
    if (!sprite || !texture)
        return;
    sprite->setTexture(texture);
    sprite->setTextureRect(eng::Rect(eng::Vec2(), texture->getContentSize()));
}

// Throws away movement already collected for both fingers, so the rest of a pinch or of a press on
// a zoom button is not taken for a drag in the next frame.
void ResetTouches()
{
    if (!g_Input)
        return;
    for (int slot = 0; slot < 2; ++slot)
    {
        g_Input->m_DeltaX[slot] = 0;
        g_Input->m_DeltaY[slot] = 0;
        g_Input->Reset(slot);
    }
}

// For lists that own their nodes. The list is left empty, so a second call does nothing, which
// lets ReloadMap and the destructor clean up the same lists.
template <class T>
void DestroyAll(std::list<T*>& list)
{
    // Deleting a node takes it off its parent as well; the newest first,
    // which the parent finds at once.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        delete *it;
    list.clear();
}
}

c_FullMap::c_FullMap(const char* name) : c_Menu(name) {}

// The children are detached from the picture before they are deleted, and the button is given
// another image before m_Picture is released, so that it is not left showing a texture this menu
// has given up.
c_FullMap::~c_FullMap()
{
    c_InterfaceTouch* picture = PictureButton();
    if (picture)
        picture->removeAllChildrenWithCleanup(true);
    DestroyAll(m_FogSprites);
    DestroyAll(m_FrameSprites);
    ClearPins();
    if (m_PictureImage)
        m_PictureImage->release();
    m_PictureImage = nullptr;
    DestroyMarkers();
    if (picture)
        picture->SetImage("transparentdot", false, false);
    if (m_Picture)
        m_Picture->release();
    m_Picture = nullptr;
}

c_FullMap* c_FullMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_FullMap>(name, value, flag);
}

// The side of the map square in screen pixels, limited by the window height and by 610 interface
// units. At a height of 1080 and scale 1 it is min(920, 610) = 610; at scale 2 it is min(760,
// 1220) = 760.
int c_FullMap::Square()
{
    int s = g_GlobalScalingInterface;
    // At least a pixel: taps are turned into cells by dividing by it.
    return std::max(1, std::min(GetVisibleHeight() - 160 * s, 610 * s));
}

c_InterfaceTouch* c_FullMap::PictureButton() { return FindButton("MapBackground"); }

bool c_FullMap::OnInterior() const
{
    c_Map* map = CurrentMap();
    return map && map->m_TemplateID != 0;
}

// An interior is centred on its own middle, as it is shown whole. The overworld is centred on the
// player, whose cell therefore lies at pixel 1024 of the captured picture.
void c_FullMap::Centre(int& cx, int& cy) const
{
    c_Map* map = CurrentMap();
    if (map && map->m_TemplateID != 0)
    {
        cx = map->m_SizeX / 2;
        cy = map->m_SizeY / 2;
        return;
    }
    PlayerCell(cx, cy);
}

// The flag and the empty pointers are set before ReloadMap and Redraw, because those delete or
// release whatever the pointers hold and build the view only if the flag is set.
bool c_FullMap::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_Pinching = false;
    m_NeedsRebuild = true;
    m_PlayerMarker = nullptr;
    m_RespawnMarker = nullptr;
    if (c_InterfaceTouch* behind = FindButton("MapBackgroundBehind"))
    {
        behind->setColor(eng::Color3B(0, 0, 0));
        behind->setContentSize(eng::Size(50000.0f, 50000.0f));
    }
    int s = std::max(1, g_GlobalScalingInterface);
    // The side in interface units, cut to a whole number. With a square of 520 pixels and a scale
    // of 3 it is 173, so the clipping size multiplied back below becomes 519 pixels.
    float side = static_cast<float>(Square() / s);
    if (c_ClippingNode* clipper = FindClipping("backgroundclipper"))
    {
        if (clipper->getStencil())
            clipper->getStencil()->setContentSize(eng::Size(side, side));
        clipper->setContentSize(eng::Size(side, side));
        clipper->m_Width = clipper->m_Height = side * static_cast<float>(s);
    }
    for (const char* name : {"zoom_in", "zoom_out"})
        if (c_InterfaceTouch* button = FindButton(name))
            button->setGlobalZOrder(k_ZoomButtonsZ);
    m_Picture = nullptr;
    m_PictureImage = nullptr;
    SetElementVisible("mypos", false);
    bool tutorialSeen = g_UserData && g_UserData->m_MinimapTutorialIcon;
    SetElementVisible("tutorialicon", !(tutorialSeen || OnInterior()));
    SetElementVisible("teleportpos", false);
    for (const char* name : {"mypos", "teleportpos"})
        if (c_InterfaceTouch* marker = FindButton(name))
            marker->setScale(2.0f);
    // The level last used on the overworld is picked up again. ReloadMap has to run before Redraw,
    // which needs the picture, the zoom and the pan that it sets.
    m_Level = g_Game ? g_Game->m_FullMapZoomLevel : 0;
    ReloadMap();
    Redraw();
    return true;
}

// This detaches everything on the picture but deletes only the fog. Markers and pins lose their
// parent here and stay owned by their own fields until DestroyMarkers or ClearPins is called.
void c_FullMap::ClearPictureChildren()
{
    if (c_InterfaceTouch* picture = PictureButton())
        picture->removeAllChildrenWithCleanup(true);
    DestroyAll(m_FogSprites);
}

void c_FullMap::ClearPins()
{
    DestroyAll(m_PinSprites);
    DestroyAll(m_PinLabels);
}

void c_FullMap::DestroyMarkers()
{
    delete m_PlayerMarker;
    m_PlayerMarker = nullptr;
    delete m_RespawnMarker;
    m_RespawnMarker = nullptr;
}

void c_FullMap::PlaceButtons()
{
    float s = screen_measures::Scale();
    float half = static_cast<float>(Square()) * 0.5f;
    float x = screen_measures::HalfWidth() + half + 44.0f * s;
    float top = screen_measures::HalfHeight() - half;
    const struct
    {
        const char* name;
        float y;
    } buttons[] = {{"zoom_out", 114.0f}, {"zoom_in", 34.0f}, {"pin_button", 194.0f}};
    for (const auto& button : buttons)
        if (c_InterfaceTouch* found = FindButton(button.name))
            found->setPosition(x, top + button.y * s);
    c_Map* map = CurrentMap();
    SetElementVisible("pin_button", m_Level == 1 && map && map->m_TemplateID == 0);
}

// The window covers cx - 64 to cx + 63 and may reach beyond the map when the centre is near an
// edge. Positions on the near view are counted from the same top left cell, so RebuildNearView has
// to use the same origin.
void c_FullMap::DrawPicture(const c_Map& map, int cx, int cy)
{
    s_MapCapture capture;
    capture.m_Map = const_cast<c_Map*>(&map);
    capture.m_Left = cx - k_HalfWindow;
    capture.m_Top = cy - k_HalfWindow;
    capture.m_Columns = capture.m_Rows = 2 * k_HalfWindow;
    capture.m_CellPixels = k_CellPixels;
    capture.m_CellCentre = 0;
    capture.m_Width = capture.m_Height = k_PictureSide;
    capture.m_Objects = e_CapturedObjects::All;
    capture.m_UpperObjectLift = k_CellPixels;
    capture.m_Monsters = true;
    capture.m_KeepTransitions = map.m_TemplateID == 0;
    CaptureMapPicture(capture, m_PictureImage, m_Picture);
}

void c_FullMap::AddFrame()
{
    float s = screen_measures::Scale();
    float cx = screen_measures::HalfWidth();
    float cy = screen_measures::HalfHeight();
    float half = static_cast<float>(Square() / 2);
    const struct
    {
        const char* picture;
        float x, y, scaleX, scaleY;
    } pieces[] = {{"contour_fullmap_h", cx, cy - half + 4.0f * s, half, s},
                  {"contour_fullmap_h", cx, cy + half - 4.0f * s, half, s},
                  {"contour_fullmap_v", cx - half + 4.0f * s, cy, s, half},
                  {"contour_fullmap_v", cx + half - 4.0f * s, cy, s, half}};
    for (const auto& piece : pieces)
    {
        c_Sprite* sprite = new c_Sprite();
        sprite->SetImage(piece.picture, false, false);
        sprite->setGlobalZOrder(k_FrameZ);
        sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        sprite->setScale(piece.scaleX, piece.scaleY);
        addChild(sprite);
        sprite->setPosition(piece.x, piece.y);
        m_FrameSprites.push_back(sprite);
    }
}

// Captures the picture anew around the current centre, so the near view does not follow a player
// who moves later. The old picture is taken off the button before its release.
void c_FullMap::ReloadMap()
{
    ClearPictureChildren();
    DestroyAll(m_FrameSprites);
    ClearPins();
    if (m_PictureImage)
        m_PictureImage->release();
    m_PictureImage = nullptr;
    c_InterfaceTouch* picture = PictureButton();
    if (picture)
        picture->SetImage("transparentdot", false, false);
    if (m_Picture)
        m_Picture->release();
    m_Picture = nullptr;
    m_Zoom = g_Game ? g_Game->m_FullMapZoom : 1.0f;
    int cx, cy;
    Centre(cx, cy);
    PlaceButtons();
    c_Map* map = CurrentMap();
    if (map)
        DrawPicture(*map, cx, cy);
    int b = Square();
    int s = std::max(1, g_GlobalScalingInterface);
    if (picture)
    {
        picture->setGlobalZOrder(k_PictureZ);
        ShowTexture(picture, m_Picture);
        picture->setPosition(0.0f, static_cast<float>(b));
    }
    AddFrame();
    m_PanX = 0.0f;
    // The picture rests at x 0 and y one square side in interface units. Limits adds the same side
    // to its vertical bounds, so the two must agree.
    m_PanY = static_cast<float>(b / s);
    m_DragX = m_DragY = 0.0f;
    if (map)
        map->ReloadTiles(true, false);
}

// Interiors have no world view: the level is forced to 0, both zoom buttons are hidden and the
// user's zoom is replaced by one that fits the longer side. A map of 40 by 30 cells in a square of
// 610 pixels at scale 1 gets 610 / (40 * 16), about 0.95.
void c_FullMap::Redraw()
{
    c_Map* map = CurrentMap();
    bool world = map && map->m_TemplateID == 0;
    SetElementVisible("pin_button", m_Level == 1 && world);
    SetElementOpacity("zoom_in", m_Level == 0 ? 0.5f : 1.0f);
    SetElementOpacity("zoom_out", m_Level == 1 ? 0.5f : 1.0f);
    c_InterfaceTouch* picture = PictureButton();
    if (picture)
        picture->setScale(m_Zoom);
    if (map && !world)
    {
        m_Level = 0;
        SetElementVisible("zoom_in", false);
        SetElementVisible("zoom_out", false);
        int side = std::max(1, std::max(map->m_SizeX, map->m_SizeY));
        if (picture)
            picture->setScale(static_cast<float>(Square()) / (side * k_CellPixels * screen_measures::Scale()));
    }
    if (m_Level == 1)
        ShowWorldView();
    else
        ShowNearView();
}

c_Sprite* c_FullMap::NewMarker(const char* picture, float x, float y)
{
    c_Sprite* marker = new c_Sprite();
    marker->setGlobalZOrder(k_PictureZ);
    marker->m_AnimationDuration = 1.0f;
    marker->m_Loop = true;
    marker->SetImage(picture, false, false);
    marker->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    marker->setScale(k_MarkerScale);
    if (c_InterfaceTouch* owner = PictureButton())
        owner->addChild(marker);
    marker->setPosition(x, y);
    return marker;
}

// x and y are the centre of the piece in pixels of the picture, and side is its wanted width
// there. The sprite goes into m_FogSprites, which owns it.
void c_FullMap::AddFog(float x, float y, float side)
{
    c_InterfaceTouch* picture = PictureButton();
    if (!picture)
        return;
    c_Sprite* fog = new c_Sprite();
    fog->SetImage("fog", false, false);
    fog->setGlobalZOrder(k_PictureZ);
    fog->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Each piece covers its own square exactly: a smaller one leaves a line of
    // land showing between pieces, a larger one a darker seam where two overlap.
    const eng::Size& own = fog->getContentSize();
    fog->setScale(own.width > 0 ? side / own.width : 1.0f, own.height > 0 ? side / own.height : 1.0f);
    picture->addChild(fog);
    fog->setPosition(x, y);
    m_FogSprites.push_back(fog);
}

void c_FullMap::RebuildNearView(const c_Map& map)
{
    ClearPictureChildren();
    int cx, cy;
    Centre(cx, cy);
    int ox = cx - k_HalfWindow;
    int oy = cy - k_HalfWindow;
    if (map.m_TemplateID == 0)
    {
        // Each step covers two cells, and dividing by 6 turns 96 units a cell into 16 pixels. The
        // first pieces are centred at 48 / 6 = 8 and the next at 240 / 6 = 40, so pieces 32 wide
        // meet exactly. Cells off the map get no fog.
        for (int x = ox; x <= cx + k_HalfWindow - 1; x += 2)
            for (int y = oy, k = 0; y <= cy + k_HalfWindow - 1; y += 2, ++k)
                if (OnMap(map, x, y) && !Explored(map, x, y))
                    AddFog(static_cast<float>((96 * (x - ox) + 48) / 6), static_cast<float>((48 + 192 * k) / 6),
                           k_NearFogSide);
    }
    else
    {
        c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(map.m_TemplateID) : nullptr;
        bool castle = mapTemplate && mapTemplate->m_Type == MapTemplateType_Castle;
        // Castles are shown without fog, since the outer loop does not start for them. Other
        // interiors go through the whole map from cell 0, not through the window.
        for (int x = 0; !castle && x < map.m_SizeX; x += 2)
            for (int y = 0; y < map.m_SizeY; y += 2)
                if (!Explored(map, x, y))
                    AddFog(static_cast<float>((96 * (x - ox) + 70) / 6), static_cast<float>((96 * (y - oy) + 60) / 6),
                           k_NearFogSide);
    }
    int px, py;
    PlayerCell(px, py);
    DestroyMarkers();
    m_PlayerMarker = NewMarker("mypos", static_cast<float>(k_CellPixels * (px - ox)),
                               static_cast<float>(k_CellPixels * (py - oy)));
    if (map.m_TemplateID != 0 || !g_GamePlayerData)
        return;
    int rx = g_GamePlayerData->m_RespawnOutsidePositionX;
    int ry = g_GamePlayerData->m_RespawnOutsidePositionY;
    // The stored position is widened before the subtraction, so even an extreme value cannot
    // overflow an int on its way to a pixel position.
    m_RespawnMarker = NewMarker("flag", static_cast<float>(k_CellPixels * (static_cast<long long>(rx) - ox)),
                                static_cast<float>(k_CellPixels * (static_cast<long long>(ry) - oy)));
}

void c_FullMap::ShowNearView()
{
    SetElementVisible("mypos", false);
    SetElementVisible("teleportpos", false);
    c_InterfaceTouch* picture = PictureButton();
    ShowTexture(picture, m_Picture);
    c_Map* map = CurrentMap();
    // The flag is cleared only when there is a map to build from; without one the request stays
    // open for a later call.
    if (m_NeedsRebuild && map)
    {
        m_NeedsRebuild = false;
        RebuildNearView(*map);
    }
    if (picture)
        picture->setPosition(m_PanX, m_PanY);
    bool world = map && map->m_TemplateID == 0;
    // The markers are children of the picture and grow with it, so on the overworld the scale is
    // divided by the zoom: at zoom 0.5 a marker gets 7, which shows as 3.5. In interiors the scale
    // is fixed and shrinks with the fitted picture.
    for (c_Sprite* marker : {m_PlayerMarker, m_RespawnMarker})
        if (marker)
            marker->setScale(world ? k_MarkerScale / m_Zoom : k_InteriorMarkerScale);
}

void c_FullMap::AddPinSprite(const s_MiniMapPin& pin, int perTile, float scaleX)
{
    c_InterfaceTouch* picture = PictureButton();
    if (!picture)
        return;
    char name[32];
    snprintf(name, sizeof(name), "pin_%i", map_pins::ColourShown(pin.Color));
    // Converts a cell to minimap pixels, with perTile as the number of units in one pixel. With
    // perTile 48 a pin at column 100 lands on (9600 + 96) / 48 - 2 = 200. The pin and label scales
    // are divided by the picture's scale to keep their size on screen.
    long long x = (96LL * pin.PosX + 96) / perTile - 2;
    long long y = (96LL * pin.PosY + 48) / perTile;
    c_Sprite* sprite = new c_Sprite();
    sprite->setGlobalZOrder(k_PictureZ);
    sprite->SetImage(name, false, false);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setScale(0.8f / scaleX);
    sprite->SetOpacity(0.8f);
    picture->addChild(sprite);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y - 11));
    m_PinSprites.push_back(sprite);
    if (pin.Text.empty() || c_InterfaceLabel::IsSystemFontLanguage(c_InterfaceLabel::CurrentLanguage()))
        return;
    c_InterfaceLabel* label = new c_InterfaceLabel("pin", false);
    label->setGlobalZOrder(k_PictureZ);
    label->SetFont("font_extra_small");
    label->setDimensions(200.0f, label->getDimensions().height);
    label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setScale(1.0f / scaleX);
    label->setString(map_pins::ShownText(pin.Text));
    label->setColor(eng::Color3B(0, 0, 0));
    picture->addChild(label);
    label->setPosition(static_cast<float>(x), static_cast<float>(y - (WorldSize() == 1 ? 35 : 45)));
    m_PinLabels.push_back(label);
}

// Minimap pixels are the coordinates of everything placed on the picture: a cell takes 4 / m of
// them, and perTile = 24 * m expresses the same ratio against 96 units a cell. With m equal to 2,
// a world 1024 cells wide gives a picture 2048 wide. Fog and pins must be placed with the same
// step as the texture.
void c_FullMap::RebuildWorldView(const c_Map& world)
{
    c_InterfaceTouch* picture = PictureButton();
    int m = MinimapStep();
    int size = WorldSize();
    int n = size == 2 ? 4 : (size == 1 ? 2 : 1);
    int perTile = 24 * m;
    float width = static_cast<float>(std::max(1, 4 * world.m_SizeX / m));
    float height = static_cast<float>(std::max(1, 4 * world.m_SizeY / m));
    float b = static_cast<float>(Square());
    float s = screen_measures::Scale();
    float scaleX = b / width / s;
    float scaleY = b / height / s;
    // The picture takes the minimap's size before its children are placed on it.
    ShowTexture(picture, world.m_MinimapTexture);
    if (picture)
        picture->setScale(scaleX, scaleY);
    m_NeedsRebuild = false;
    ClearPictureChildren();
    for (int x = 0; x < world.m_SizeX; x += 2 * n)
        for (int y = 0; y < world.m_SizeY; y += 2 * n)
        {
            // One fog piece stands for 2n by 2n cells and is left out as soon as any explored
            // block is found in it. For world size 2 that is 8 by 8 cells, tested at up to 16
            // points, so a barely touched area already shows.
            bool seen = false;
            for (int i = 0; i < n && !seen; ++i)
                for (int j = 0; j < n && !seen; ++j)
                    seen = Explored(world, x + 2 * i, y + 2 * j);
            if (!seen)
                AddFog(static_cast<float>((96 * x + 96) / perTile), static_cast<float>((96 * y + 48) / perTile),
                       static_cast<float>(96 * 2 * n) / static_cast<float>(perTile));
        }
    ClearPins();
    for (const s_MiniMapPin* pin : map_pins::ShownPins(world))
        AddPinSprite(*pin, perTile, scaleX);
    SetElementVisible("mypos", true);
    SetElementVisible("teleportpos", true);
    int px, py;
    PlayerCell(px, py);
    auto place = [&](const char* name, long long x, long long y) {
        c_InterfaceTouch* marker = FindButton(name);
        if (!marker)
            return;
        // These two markers are placed beside the picture and not on it, so the cell is measured
        // from the middle of the world and converted with the picture's scale. With perTile 48 and
        // scaleX 0.5 a cell is one unit, and 100 cells right of the middle gives 100. floor rounds
        // the same way on both sides of the middle.
        double mx = std::floor((x - world.m_SizeX / 2) * 96.0 / (perTile / scaleX));
        double my = std::floor((y - world.m_SizeY / 2) * 96.0 / (perTile / scaleY) + b / s);
        marker->setPosition(static_cast<float>(mx), static_cast<float>(my));
    };
    place("mypos", px, py);
    if (g_GamePlayerData)
        place("teleportpos", g_GamePlayerData->m_RespawnOutsidePositionX, g_GamePlayerData->m_RespawnOutsidePositionY);
}

void c_FullMap::ShowWorldView()
{
    c_InterfaceTouch* picture = PictureButton();
    if (picture)
        picture->setPosition(0.0f, static_cast<float>(Square() / std::max(1, g_GlobalScalingInterface)));
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (m_NeedsRebuild && world)
        RebuildWorldView(*world);
}

// Needs g_Input, which update has checked. The pinch ends only once both fingers are up, so
// lifting one does not turn the other's movement into a drag.
void c_FullMap::Pinch()
{
    bool moved = g_Input->m_DeltaX[0] || g_Input->m_DeltaY[0] || g_Input->m_DeltaX[1] || g_Input->m_DeltaY[1];
    if (m_Pinching && !g_Input->m_TouchDown[0] && !g_Input->m_TouchDown[1] && moved)
    {
        m_Pinching = false;
        ResetTouches();
        return;
    }
    if (!moved || !g_Input->m_TouchDown[0] || !g_Input->m_TouchDown[1])
        return;
    m_Pinching = true;
    float x0 = static_cast<float>(g_Input->m_TouchX[0]);
    float y0 = static_cast<float>(g_Input->m_TouchY[0]);
    float x1 = static_cast<float>(g_Input->m_TouchX[1]);
    float y1 = static_cast<float>(g_Input->m_TouchY[1]);
    float before = std::hypot(x1 - x0, y1 - y0);
    // The vertical movement is subtracted because it is counted in the opposite direction to the
    // touch position. If the fingers move 40 pixels apart, the zoom is multiplied by 40 / 400 + 1
    // = 1.1.
    float after = std::hypot((x1 + g_Input->m_DeltaX[1]) - (x0 + g_Input->m_DeltaX[0]),
                             (y1 - g_Input->m_DeltaY[1]) - (y0 - g_Input->m_DeltaY[0]));
    SetZoom(m_Zoom * ((after - before) / k_PinchDivisor + 1.0f));
}

void c_FullMap::Drag()
{
    if (m_Pinching || !g_Input->m_Dragging[0])
        return;
    if (m_LastTouchItem && !m_LastTouchItem->m_AllowScroll)
        return;
    float s = screen_measures::Scale();
    float dx = static_cast<float>(g_Input->m_DeltaX[0]) / s;
    float dy = static_cast<float>(g_Input->m_DeltaY[0]) / s;
    // The picture and both markers move by the same amount. The picture's new position is then
    // read back into the pan, because ShowNearView places the picture from the pan and would
    // otherwise undo the drag.
    for (const char* name : {"MapBackground", "teleportpos", "mypos"})
        if (c_InterfaceTouch* node = FindButton(name))
            node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
    m_DragX += dx;
    m_DragY += dy;
    if (c_InterfaceTouch* picture = PictureButton())
    {
        m_PanX = picture->getPositionX();
        m_PanY = picture->getPositionY();
    }
}

namespace
{
// The pan within [low, high]; an empty range takes the bound of the map's
// nearer edge.
float ClampPan(float pan, float low, float high, bool nearStart)
{
    // std::clamp requires low not to exceed high, so the empty range is settled before it is
    // called. It arises when the zoomed map is too small to fill the square.
    if (low > high)
        return nearStart ? low : high;
    return std::clamp(pan, low, high);
}
}

// Works out how far the picture can move before land runs out. Normally half the picture minus
// half the square is free; near an edge only the cells up to that edge count. At zoom and scale 1
// with h 305, a player at column 20 has 16 * 20 - 305 = 15 to the left instead of 1024 - 305 =
// 719.
void c_FullMap::Limits()
{
    c_Map* map = CurrentMap();
    int px, py;
    PlayerCell(px, py);
    float s = screen_measures::Scale();
    float z = m_Zoom;
    float q = 1024.0f * z * s;
    float b = static_cast<float>(Square());
    float h = static_cast<float>(Square() / 2);
    int sizeX = map ? map->m_SizeX : 0;
    int sizeY = map ? map->m_SizeY : 0;
    m_LimitLeft = px < k_HalfWindow ? 16.0f * px * z * s - h : q - h;
    m_LimitTop = py < k_HalfWindow ? 16.0f * py * z * s - h : q - h;
    m_LimitRight = px + k_HalfWindow > sizeX ? h - 16.0f * (sizeX - px) * z * s : h - q;
    m_LimitBottom = py + k_HalfWindow > sizeY ? h - 16.0f * (sizeY - py) * z * s : h - q;
    // The limit of the right side is the lowest pan and that of the left side the highest, as
    // moving the picture left uncovers its right part. The limits are in pixels and the pan in
    // interface units, hence the division by s.
    m_PanX = ClampPan(m_PanX, (m_LimitRight + 10.0f * s) / s, m_LimitLeft / s, px < sizeX / 2);
    m_PanY = ClampPan(m_PanY, (m_LimitBottom + b + 10.0f * s) / s, (m_LimitTop + b) / s, py < sizeY / 2);
}

// The world view and interiors stay fixed, so they skip the gestures. Limits runs after both
// gestures and before Redraw, so a pan outside the range is corrected before it is shown.
void c_FullMap::update(float dt)
{
    if (!m_Active)
        return;
    c_Menu::update(dt);
    c_Map* map = CurrentMap();
    if (m_Level == 1 || !map || map->m_TemplateID != 0 || !g_Input)
        return;
    Pinch();
    Drag();
    Limits();
    Redraw();
}

// The clamped value is also kept in g_Game, from where ReloadMap takes it when the map is next
// opened. The test of the old zoom guards the division.
void c_FullMap::SetZoom(float zoom)
{
    float old = m_Zoom;
    zoom = std::clamp(zoom, k_MinZoom, k_MaxZoom);
    m_Zoom = zoom;
    if (g_Game)
        g_Game->m_FullMapZoom = zoom;
    if (old > 0.0f)
        m_PanX *= zoom / old;
}

// Adds the step without checking the range, which is left to Zoom_in and Zoom_out. The level is
// remembered only on the overworld, so looking at an interior does not change it. Both views share
// one picture and its children, so a switch needs a rebuild.
void c_FullMap::ChangeLevel(int by)
{
    m_Pinching = false;
    ResetTouches();
    m_Level += by;
    c_Map* map = CurrentMap();
    if (g_Game && map && map->m_TemplateID == 0)
        g_Game->m_FullMapZoomLevel = m_Level;
    m_NeedsRebuild = true;
    Redraw();
}

void c_FullMap::Zoom_in()
{
    if (m_Level == 0)
        return;
    ChangeLevel(-1);
}

void c_FullMap::Zoom_out()
{
    if (g_Game && g_Game->m_FullMapZoomLevel == 1)
        return;
    ChangeLevel(1);
}

// On the overworld this always ends in the world view, newly built: from level 1 it goes to 0 and
// back, and from level 0 only the second call acts.
void c_FullMap::FullRedraw()
{
    m_NeedsRebuild = true;
    Zoom_in();
    Zoom_out();
}

// A new pin is refused if another lies closer than reach on both axes. With a reach of 7, a pin 6
// columns and 6 rows away blocks it, while one 7 columns away does not, whatever its row.
void c_FullMap::AddPin()
{
    if (!g_GamePlayerData || !g_SceneManager)
        return;
    int size = WorldSize();
    long long reach = size == 2 ? 15 : (size == 1 ? 10 : 7);
    int px, py;
    PlayerCell(px, py);
    for (const s_MiniMapPin* pin : g_GamePlayerData->m_MiniMapPins)
    {
        if (std::llabs(static_cast<long long>(pin->PosX) - px) >= reach ||
            std::llabs(static_cast<long long>(pin->PosY) - py) >= reach)
            continue;
        c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
        if (hud)
            hud->SetExplanation(LocalizedText("code_56"), 4.0f, false);
        return;
    }
    g_SceneManager->PushMenu("popupaddpin", 0, true, true, nullptr);
}

// Takes a cell, not a screen position, and opens the nearest pin less than 20 cells away on both
// axes. Squared distances are enough for comparing, and at equal distance the earlier pin in the
// list stays chosen. Pins off the map are passed over.
void c_FullMap::ClickedOnMap(int x, int y)
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world || !g_GamePlayerData || !g_SceneManager)
        return;
    const s_MiniMapPin* nearest = nullptr;
    long long best = 0;
    for (const s_MiniMapPin* pin : g_GamePlayerData->m_MiniMapPins)
    {
        if (!OnMap(*world, pin->PosX, pin->PosY))
            continue;
        long long dx = static_cast<long long>(pin->PosX) - x;
        long long dy = static_cast<long long>(pin->PosY) - y;
        if (std::llabs(dx) >= k_ClickReach || std::llabs(dy) >= k_ClickReach)
            continue;
        long long distance = dx * dx + dy * dy;
        if (!nearest || distance < best)
        {
            nearest = pin;
            best = distance;
        }
    }
    if (nearest)
        g_SceneManager->PushMenu("popupaddpin", map_pins::Value(nearest->PosX, nearest->PosY), true, true, nullptr);
}

// A first click while the tutorial is visible only dismisses it and saves that it was seen. The
// end of a drag or pinch is not treated as a click. A click outside the square goes to the base
// menu and then closes the map.
void c_FullMap::MenuItemClick(int item)
{
    c_InterfaceTouch* tutorial = FindButton("tutorialicon");
    if (tutorial && tutorial->isVisible())
    {
        tutorial->setVisible(false);
        if (g_UserData)
        {
            g_UserData->m_MinimapTutorialIcon = true;
            g_UserData->SaveUserData();
        }
        return;
    }
    if (!g_Input || g_Input->m_Dragging[0] || g_Input->m_Dragging[1] || m_Pinching)
        return;
    int b = Square();
    int x = g_Input->m_TouchX[0];
    int y = g_Input->m_TouchY[0];
    int cx = GetVisibleWidth() / 2;
    int cy = GetVisibleHeight() / 2;
    bool inside = x >= cx - b / 2 && x <= cx + b / 2 && y >= cy - b / 2 && y <= cy + b / 2;
    if (inside)
    {
        c_Map* map = CurrentMap();
        c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
        if (!map || map->m_TemplateID != 0 || !world)
            return;
        // Divides the distance from the square's edge by the pixels a cell takes. With a square of
        // 610 and a world of 1220 cells, a cell is half a pixel, so a touch 61 right of the centre
        // gives (61 + 305) / 0.5 = 732. The row is subtracted from the height because touches
        // count the other way: 61 above the centre gives 488.
        double column = (x - cx + b / 2) / (static_cast<double>(b) / world->m_SizeX);
        double row = world->m_SizeY - (y - cy + b / 2) / (static_cast<double>(b) / world->m_SizeY);
        ClickedOnMap(static_cast<int>(std::trunc(column)), static_cast<int>(std::trunc(row)));
        return;
    }
    c_Menu::MenuItemClick(item);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
