#pragma once
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

// The scene-graph node. What it offers:
// - Ownership: Node::create() is autoreleased; addChild retains, removeChild
//   releases. A node made with plain new, detached and then deleted by its owner
//   is fine; a node deleted while still attached detaches itself first, and its
//   own children lose one reference each (plain-new children survive).
// - removeChild(child, cleanup): with clean-up the child's actions and scheduled
//   callbacks stop (recursively); without, they keep running and survive
//   re-adding.
// - Position (y up), anchor point (0..1), content size, scale x/y (negative
//   mirrors), rotation (degrees, clockwise), visibility, name, tag, colour,
//   opacity 0..255, local z order (int) and global z order (float).
// - setPositionX / setPositionY go through the virtual setPosition(float, float)
//   and the virtual getters, which wrappers override; setPosition(const Vec2&)
//   and getPosition() are the plain engine setter and getter that actions use.
// - setParent is virtual and called by addChild (after the child is in the list)
//   and by removeChild (with null, before it leaves the list).
// - Children are kept ordered by local z, then by order of arrival (stable).
//   getChildren() returns that order; mutating the children while iterating it
//   invalidates the reference, so copy it first where that can happen.
//   Adding and removing are constant time: a child knows its slot, a removed
//   child leaves an empty slot that the next getChildren() closes, and a child
//   appended at or above the last one's z keeps the order without a sort.
// - update(dt) of the base class does nothing and does not recurse; it runs every
//   frame once scheduleUpdate() was called.
// - visit() draws the node and its children into the render texture that is
//   between begin() and end(); without one it does nothing (nothing is shown on
//   a screen).
namespace eng
{
class Action;
class ClippingNode;
class DrawList;
class GLProgram;

// The create() pattern: initialise the new node (init(), or the given call)
// and hand it to the pool; a node whose initialisation fails is deleted and
// null returned.
template <typename T, typename Init>
T* initAndAutorelease(T* node, Init init)
{
    if (!init(node))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

template <typename T>
T* initAndAutorelease(T* node)
{
    return initAndAutorelease(node, [](T* n) { return n->init(); });
}

class Node : public Ref
{
public:
    static Node* create();
    // Nodes live in the node pool (node_pool.h).
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, size_t size);
    // Placement into storage of the caller's own.
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- frame update and scheduling
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Calls the callback every interval seconds (0: every frame), under a key.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's updates, callbacks, actions and listeners.
    void pause();
    void resume();
    bool isPaused() const { return m_Paused; }
    // Stops actions and scheduled work of this node and all its descendants.
    virtual void cleanup();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- position and transform
    virtual void setPosition(const Vec2& position) { m_Position = position; }
    virtual void setPosition(float x, float y);
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    virtual float getPositionX() const { return m_Position.x; }
    virtual float getPositionY() const { return m_Position.y; }
    const Vec2& getPosition() const { return m_Position; }
    void setAnchorPoint(const Vec2& anchor) { m_AnchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return m_AnchorPoint; }
    Vec2 getAnchorPointInPoints() const
    {
        return Vec2(m_AnchorPoint.x * m_ContentSize.width, m_AnchorPoint.y * m_ContentSize.height);
    }
    virtual void setContentSize(const Size& size) { m_ContentSize = size; }
    const Size& getContentSize() const { return m_ContentSize; }
    void setScale(float scale)
    {
        m_ScaleX = scale;
        m_ScaleY = scale;
    }
    void setScale(float scaleX, float scaleY)
    {
        m_ScaleX = scaleX;
        m_ScaleY = scaleY;
    }
    void setScaleX(float scaleX) { m_ScaleX = scaleX; }
    void setScaleY(float scaleY) { m_ScaleY = scaleY; }
    // The x scale (as the engine's uniform getter does when both differ).
    float getScale() const { return m_ScaleX; }
    float getScaleX() const { return m_ScaleX; }
    float getScaleY() const { return m_ScaleY; }
    void setRotation(float degrees) { m_Rotation = degrees; }
    float getRotation() const { return m_Rotation; }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- look
    virtual void setVisible(bool visible) { m_Visible = visible; }
    bool isVisible() const { return m_Visible; }
    virtual void setColor(const Color3B& color) { m_Color = color; }
    const Color3B& getColor() const { return m_Color; }
    virtual void setOpacity(uint8_t opacity) { m_Opacity = opacity; }
    uint8_t getOpacity() const { return m_Opacity; }
    void setGlobalZOrder(float z) { m_GlobalZOrder = z; }
    float getGlobalZOrder() const { return m_GlobalZOrder; }
    // A new local z moves the node behind its siblings of the same z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_LocalZOrder; }
    // The shader program the node draws with (not owned; see gl_program.h).
    void setGLProgram(GLProgram* program) { m_Program = program; }
    GLProgram* getGLProgram() const { return m_Program; }

    // --- identity
    void setName(const std::string& name) { m_Name = name; }
    const std::string& getName() const { return m_Name; }
    void setTag(int tag) { m_Tag = tag; }
    int getTag() const { return m_Tag; }

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByName(const std::string& name, bool cleanup = true);
    const std::vector<Node*>& getChildren() const
    {
        if (m_EmptySlots != 0 || !m_ChildrenSorted)
            sortChildren();
        return m_Children;
    }
    size_t getChildrenCount() const { return m_Children.size() - m_EmptySlots; }
    // First direct child of that name (in child order), or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return m_Parent; }
    virtual void setParent(Node* parent) { m_Parent = parent; }
    bool isChildOf(const Node* parent) const { return parent && m_Parent == parent; }
    // Exchanges the places of two children of this node in the child order.
    bool swapChildren(Node* first, Node* second);

    // --- drawing
    // Draws into the render texture that is open (see render_texture.h).
    void visit();
    // Adds this node and its visible children, with the transform of this node's
    // parent space, to a draw list.
    virtual void visit(DrawList& list, const AffineTransform& parentTransform);
    // Adds this node's own picture (not its children); nothing for a plain node.
    virtual void draw(DrawList& list, const AffineTransform& transform);

protected:
    // Closes the empty slots and sorts where needed.
    void sortChildren() const;
    // Used by a node that is being deleted: takes it out without a release.
    void forgetChild(Node* child);
    // The child's slot in the children; the size when absent.
    size_t findChild(const Node* child) const;

    Vec2 m_Position;
    Vec2 m_AnchorPoint;
    Size m_ContentSize;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Rotation = 0.0f;
    bool m_Visible = true;
    bool m_Paused = false;
    Color3B m_Color;
    uint8_t m_Opacity = 255;
    float m_GlobalZOrder = 0.0f;
    int m_LocalZOrder = 0;
    unsigned m_OrderOfArrival = 0;
    int m_Tag = -1;
    std::string m_Name;
    GLProgram* m_Program = nullptr;
    Node* m_Parent = nullptr;
    // May hold empty slots (null, never the last one) until sortChildren().
    mutable std::vector<Node*> m_Children;
    mutable bool m_ChildrenSorted = true;

private:
    friend class ClippingNode;
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;
    // Set for good once an action, a schedule, a pause or a listener named this
    // node: the others (most tiles) leave without asking the managers.
    void noteManaged() { m_Managed = true; }
    // addChild's work; a null name leaves the child's own.
    void attachChild(Node* child, int localZOrder, const std::string* name);
    void appendChild(Node* child);
    // Empties the slot; the trailing empty slots go at once.
    void takeOutSlot(size_t slot);
    void closeEmptySlots() const;

    mutable size_t m_EmptySlots = 0;
    // Where this node sits in its parent's children (kept by the parent).
    mutable size_t m_SlotInParent = 0;
    // The clipping node that uses this node as its stencil (it does not own it).
    ClippingNode* m_StencilOf = nullptr;
    bool m_Managed = false;
};
}
