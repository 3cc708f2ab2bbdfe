#pragma once
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/node.h"

// Render-to-texture on the CPU. Between begin() and end(), visit() of any node
// (with its children and their present transforms; the visited node's own
// parent is not applied) adds it to this texture's draw list; end() paints the
// list, ordered by global z and then by visit order (which follows local z),
// over what the picture held. Coordinates: (0, 0) is the picture's bottom-left
// pixel, y up. Sprites with pixels are drawn scaled, flipped, tinted and
// blended; sprites whose texture has no pixels as solid colours derived from
// their frame names; colour layers as solid rectangles; clipping nodes clip
// their children to their stencil's rectangle; labels as their glyphs (bitmap
// fonts) or one box a line (system fonts), see label.h.
// The picture starts transparent. newImage() reads it back (rows top-down);
// getTexture() is a texture of the last end(), shown by getSprite(), a child
// of this node (anchor 0, 0), so a render texture can itself be drawn.
namespace eng
{
class Sprite;
class Texture2D;

class RenderTexture : public Node
{
public:
    // Sides 1 … Image::MAX_SIDE; null otherwise.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // begin() after filling the picture with a colour (components 0 … 1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // A picture drawn over several frames stops taking what is visited (the
    // scene drawn in between) until resume(), and stays open.
    void pause();
    void resume();
    void clear(float r, float g, float b, float a);
    // Room for that many pictures in the draw list, for a caller that knows
    // it draws thousands (the list would otherwise grow step by step).
    void reserveCommands(size_t count) { m_List.reserve(count); }
    // The commands drawn since begin(), and the order they are painted in
    // (see DrawList::arrange).
    size_t commandCount() const { return m_List.size(); }
    bool arrangeCommands(const std::vector<DrawList::Run>& runs) { return m_List.arrange(runs); }

    // A new image of the picture (one reference, for the caller).
    Image* newImage() const;
    // Hands the picture over, uncopied, as a new image (one reference, for
    // the caller; null when there is none, as after an earlier hand-over):
    // for a caller that drops the render texture next. It is left with an
    // empty picture (0 x 0: drawing into it changes nothing, newImage()
    // reads nothing back); its texture, when it showed the picture, shows
    // the image handed over (holding a reference) until it goes.
    Image* takeImage();
    const Image& getImage() const { return m_Canvas; }
    Texture2D* getTexture() const { return m_Texture; }
    Sprite* getSprite() const { return m_Sprite; }
    int getPixelsWide() const { return m_Canvas.getWidth(); }
    int getPixelsHigh() const { return m_Canvas.getHeight(); }

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    // Gives the texture a copy of the picture when it shows the picture
    // itself: the picture is about to change, the texture keeps the last end().
    void keepTexture();

    Image m_Canvas;
    DrawList m_List;
    DrawList* m_Previous = nullptr;
    bool m_Open = false;
    bool m_Paused = false;
    Texture2D* m_Texture = nullptr;
    Sprite* m_Sprite = nullptr;
};
}
