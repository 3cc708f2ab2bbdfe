#pragma once
#include <cstddef>
#include <vector>

#include "engine/geometry.h"

// What visit() collects for a render texture: one command per drawn picture,
// in target coordinates (y up). The render texture paints them by global z,
// keeping visit order among equals (render_texture.h); the commands stay
// where they were added, the list works out the order they are painted in.
namespace eng
{
class Texture2D;

// Laid out so that no field leaves a gap: a long list is written once and
// read by the painter again.
struct DrawCommand
{
    // Null: the quad is filled with color. Otherwise the texture's pixels
    // (or, for a texture without pixels, fillColor) modulated by color.
    const Texture2D* texture = nullptr;
    float globalZ = 0.0f;
    // Maps the quad's node space to the target.
    AffineTransform transform;
    // The rectangle to fill, in node space.
    Rect quad;
    // In texture pixels, origin at the top-left; for a rotated frame the
    // region in the texture is textureRect.size turned a quarter clockwise.
    Rect textureRect;
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
    Color4B color;
    Color4B fillColor;
    bool clipped = false;
    Rect clip;
};

class DrawList
{
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Takes a reference on the command's texture until clear().
    void add(const DrawCommand& command);
    // Clipping rectangles (target space) nest: each one narrows the last.
    void pushClip(const Rect& clip);
    void popClip();
    void clear();
    // Room for that many commands. A list that goes keeps its room for the
    // next one that asks (a render texture of a loading step is made, drawn
    // thousands of times and dropped, and fresh room is slow to touch).
    void reserve(size_t count);
    // Clears the list and hands its room to the next list that needs it.
    void clearAndGiveBackRoom();
    // Takes the room handed back, when larger than the list's own (an empty
    // list only).
    void takeBackRoom();
    // A stretch of the list: commands first … first + count - 1.
    struct Run
    {
        size_t first = 0;
        size_t count = 0;
    };
    // Paints the runs one after another in the given order, each as it was:
    // for a caller that visits in one order and must paint in another. Runs
    // name commands by their place as added (a later arrange replaces an
    // earlier one); commands added afterwards are painted after them. The
    // runs must cover every command exactly once; otherwise nothing changes
    // and false is returned. No command moves.
    bool arrange(const std::vector<Run>& runs);
    // The places of the commands in the order they are painted: the arranged
    // order (or the list's own), stably by global z, as if the commands had
    // been laid out so and sorted. Null when that is the list's own order.
    const std::vector<unsigned>* paintOrder();
    const std::vector<DrawCommand>& commands() const { return m_Commands; }
    // Notes whether any command added from now until clear() draws this
    // texture (a render texture asks so about its own texture).
    void watchTexture(const Texture2D* texture)
    {
        m_Watched = texture;
        m_WatchedDrawn = false;
    }
    bool drewWatchedTexture() const { return m_WatchedDrawn; }
    size_t size() const { return m_Commands.size(); }

    // The list that Node::visit() adds to (the open render texture's), or null.
    static DrawList* current();
    static void setCurrent(DrawList* list);

private:
    // Those above the lowest depth, when not known from add (a command came
    // below the lowest one before it).
    void findAbove();

    std::vector<DrawCommand> m_Commands;
    std::vector<Rect> m_Clips;
    // No command has a smaller global z than the one before it.
    bool m_InDepthOrder = true;
    // The lowest global z added, and the places of the commands above it
    // (few: map objects), found while adding unless m_AboveKnown is false.
    float m_LeastDepth = 0.0f;
    std::vector<unsigned> m_Above;
    bool m_AboveKnown = true;
    // The arranged order (places as added); empty: the list's own.
    std::vector<unsigned> m_Order;
    // The order painted when some commands are above the others.
    std::vector<unsigned> m_Painted;
    // The references the commands hold on their textures (see add).
    struct s_Held
    {
        const Texture2D* texture;
        size_t count;
    };
    std::vector<s_Held> m_Held;
    const Texture2D* m_Watched = nullptr;
    bool m_WatchedDrawn = false;
};
}
