#pragma once
#include <list>

#include "ui/menu.h"

class c_InterfaceLabel;
class c_InterfaceTouch;
class c_Map;
class c_Sprite;

namespace eng
{
class Image;
class Texture2D;
}

// The full-screen map (scene "fullmap"): the map the player is on inside a
// square in the middle of the screen. The near view (level 0) is a picture of
// the 128 x 128 cells around the player (an interior's centre) drawn with the
// map's own sprites at 16 pixels a cell, with fog, the player's marker and the
// respawn flag; it is dragged and pinch-zoomed. The world view (level 1, world
// map only) is the minimap stretched over the square with coarse fog, the
// pins with their labels and both markers; pins are added and opened there.
// The level and the zoom are kept in the game scene across openings.
class c_FullMap : public c_Menu
{
public:
    explicit c_FullMap(const char* name);
    ~c_FullMap() override;
    static c_FullMap* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int item) override;

    // Builds the near-view picture.
    void ReloadMap();
    // Shows the current level (rebuilding fog, markers and pins when asked).
    void Redraw();
    // Clamps the zoom to 0.3..2 and keeps it in the game scene for the next
    // opening; the pan follows the zoom horizontally. The next frame shows it.
    void SetZoom(float zoom);
    // The pin dialog changed the pins: the world view ends rebuilt.
    void FullRedraw();
    // Opens the pin nearest the tapped cell (within 20 cells), if any.
    void ClickedOnMap(int x, int y);
    // The word handlers call these (virtual for their test doubles).
    virtual void AddPin();
    virtual void Zoom_in();
    virtual void Zoom_out();

    std::list<c_Sprite*> m_FogSprites;
    std::list<c_Sprite*> m_FrameSprites;
    c_Sprite* m_PlayerMarker = nullptr;
    c_Sprite* m_RespawnMarker = nullptr;
    std::list<c_Sprite*> m_PinSprites;
    std::list<c_InterfaceLabel*> m_PinLabels;
    eng::Texture2D* m_Picture = nullptr;
    eng::Image* m_PictureImage = nullptr;
    int m_Level = 0;
    float m_PanX = 0.0f;
    float m_PanY = 0.0f;
    float m_DragX = 0.0f;
    float m_DragY = 0.0f;
    // Near-view scale of the map picture.
    float m_Zoom = 1.0f;
    bool m_Pinching = false;
    bool m_NeedsRebuild = false;
    float m_LimitLeft = 0.0f;
    float m_LimitTop = 0.0f;
    float m_LimitRight = 0.0f;
    float m_LimitBottom = 0.0f;

private:
    // The side b of the map square in pixels.
    static int Square();
    c_InterfaceTouch* PictureButton();
    bool OnInterior() const;
    // The near view's centre cell and window origin.
    void Centre(int& cx, int& cy) const;
    void ChangeLevel(int by);
    void ClearPictureChildren();
    void ClearPins();
    void DestroyMarkers();
    void PlaceButtons();
    void DrawPicture(const c_Map& map, int cx, int cy);
    void AddFrame();
    void ShowNearView();
    void RebuildNearView(const c_Map& map);
    void ShowWorldView();
    void RebuildWorldView(const c_Map& world);
    c_Sprite* NewMarker(const char* picture, float x, float y);
    // A fog piece centred there, side picture pixels square.
    void AddFog(float x, float y, float side);
    void AddPinSprite(const struct s_MiniMapPin& pin, int perTile, float scaleX);
    void Pinch();
    void Drag();
    void Limits();
};
