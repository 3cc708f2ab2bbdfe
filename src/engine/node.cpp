/*
 * Keeps a tree of reference-counted nodes and turns it into draw commands. A parent retains its
 * children in a slot list that is put in order lazily: additions and z changes can clear a sorted
 * flag, a removal can leave a null slot, and sortChildren closes the gaps and sorts. visit walks
 * the tree, joining transforms on the way down, and calls draw between the children below zero and
 * the rest. Schedules, actions and event listeners live in the Director's managers, keyed by the
 * node, so the destructor takes them out there.
 */
#include "engine/node.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/node_pool.h"
#include "engine/scheduler.h"

namespace eng
{
namespace
{
unsigned g_NextArrival = 1;
constexpr size_t k_FirstChildren = 4;

constexpr float k_DegreesToRadians = 3.14159265358979323846f / 180.0f;
}

Node* Node::create() { return initAndAutorelease(new Node()); }

void* Node::operator new(size_t size) { return NodePool::New(size); }

void* Node::operator new(size_t size, const std::nothrow_t&) noexcept { return NodePool::NewOrNull(size); }

// The virtual destructor supplies the size of the object's real class, so a derived node gives
// back the size it took.
void Node::operator delete(void* block, size_t size) { NodePool::Delete(block, size); }

Node::Node() = default;

Node::~Node()
{
    // Being deleted while attached (plain-new ownership): the parent's reference
    // goes with us, so leave without a release.
    if (m_Parent)
        m_Parent->forgetChild(this);
    for (Node* child : m_Children)
    {
        if (!child)
            continue;
        // Cleared before the release: a child that dies here would otherwise call forgetChild on
        // this half-destroyed node.
        child->m_Parent = nullptr;
        child->release();
    }
    m_Children.clear();
    m_EmptySlots = 0;
    if (m_StencilOf)
        m_StencilOf->setStencil(nullptr);
    Director* director = Director::getInstance();
    director->forgetNode(this);
    // The flag spares an unmanaged node a search in three managers. Code that registers a node
    // with one of them must see that it is set, or the entry outlives the node.
    if (!m_Managed)
        return;
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    noteManaged();
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, m_Paused);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    noteManaged();
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f,
                                                      m_Paused, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    noteManaged();
    Director::getInstance()->getScheduler()->schedule(callback, this, 0.0f, 0, delay, m_Paused, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllCallbacksForTarget(this); }

void Node::pause()
{
    noteManaged();
    // Kept on the node as well, because later schedules and actions pass it on; children are not
    // paused with it.
    m_Paused = true;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    noteManaged();
    m_Paused = false;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::cleanup()
{
    // The node's own actions and callbacks go first, then the children's, down the whole subtree.
    // Event listeners are not touched here.
    stopAllActions();
    if (m_Managed)
        Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // A child may be removed by its own clean-up code: walk a copy.
    std::vector<Node*> children = m_Children;
    for (Node* child : children)
        if (child)
            child->cleanup();
}

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this, m_Paused);
    return action;
}

void Node::stopAllActions()
{
    if (m_Managed)
        Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const
{
    return static_cast<int>(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this));
}

void Node::setPosition(float x, float y) { setPosition(Vec2(x, y)); }

// Both go through the virtual getters and the virtual two-float setter, so a
// wrapper with its own convention for y sees every change in that convention.
void Node::setPositionX(float x) { setPosition(x, getPositionY()); }

void Node::setPositionY(float y) { setPosition(getPositionX(), y); }

AffineTransform Node::getNodeToParentTransform() const
{
    // position * rotation * scale * (-anchor); rotation is clockwise in degrees.
    float cosine = 1.0f, sine = 0.0f;
    if (m_Rotation != 0.0f)
    {
        float radians = m_Rotation * k_DegreesToRadians;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform t;
    // A point maps to x' = a * x + c * y + tx and y' = b * x + d * y + ty. At 90 degrees and scale
    // 1, a is 0 and b is -1, so the node's right side points down: clockwise with y up.
    t.a = cosine * m_ScaleX;
    t.b = -sine * m_ScaleX;
    t.c = sine * m_ScaleY;
    t.d = cosine * m_ScaleY;
    Vec2 anchor = getAnchorPointInPoints();
    // Shifts the origin so that the anchor lands on m_Position: position (100, 50), anchor (10, 5)
    // in points and scale 2 without rotation give (80, 40).
    t.tx = m_Position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_Position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Parents multiply from the left, nearest first, so a point passes through the node's own
    // transform before theirs.
    for (const Node* p = m_Parent; p; p = p->m_Parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const
{
    // In the parent's coordinates and from this node's own box; children that stick out do not
    // widen it.
    return getNodeToParentTransform().apply(Rect(0.0f, 0.0f, m_ContentSize.width, m_ContentSize.height));
}

void Node::setLocalZOrder(int z)
{
    m_LocalZOrder = z;
    // The new arrival number puts the node after its siblings of the same z, even when z itself is
    // unchanged.
    m_OrderOfArrival = g_NextArrival++;
    if (m_Parent)
        m_Parent->m_ChildrenSorted = false;
}

void Node::addChild(Node* child) { attachChild(child, child ? child->m_LocalZOrder : 0, nullptr); }

// The child keeps its own name: nothing to copy.
void Node::addChild(Node* child, int localZOrder) { attachChild(child, localZOrder, nullptr); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) { attachChild(child, localZOrder, &name); }

void Node::attachChild(Node* child, int localZOrder, const std::string* name)
{
    if (!child || child == this)
        return;
    // A child must leave its old parent first; otherwise nothing changes and no reference is
    // taken.
    if (child->m_Parent)
    {
        eng::log("addChild: node '%s' already has a parent", child->m_Name.c_str());
        return;
    }
    child->retain();
    child->m_LocalZOrder = localZOrder;
    child->m_OrderOfArrival = g_NextArrival++;
    if (name)
        child->m_Name = *name;
    appendChild(child);
    child->setParent(this);
}

void Node::appendChild(Node* child)
{
    // Arrivals only grow, so a child not below the last one's z goes last.
    if (!m_Children.empty() && child->m_LocalZOrder < m_Children.back()->m_LocalZOrder)
        m_ChildrenSorted = false;
    child->m_SlotInParent = m_Children.size();
    // Most nodes that get children get a few (a tile's pieces): one block for
    // them instead of growing one by one.
    if (m_Children.capacity() == 0)
        m_Children.reserve(k_FirstChildren);
    m_Children.push_back(child);
}

size_t Node::findChild(const Node* child) const
{
    // The remembered slot spares a search. It is checked against the list, and a mismatch gives
    // size(), the sign for not found.
    size_t slot = child->m_SlotInParent;
    if (slot < m_Children.size() && m_Children[slot] == child)
        return slot;
    return m_Children.size();
}

void Node::takeOutSlot(size_t slot)
{
    // A null keeps the other slots' numbers valid. From A, B, C, taking B leaves A, null, C with
    // one empty slot; taking C then pops both and leaves A with none.
    m_Children[slot] = nullptr;
    ++m_EmptySlots;
    while (!m_Children.empty() && !m_Children.back())
    {
        m_Children.pop_back();
        --m_EmptySlots;
    }
}

void Node::closeEmptySlots() const
{
    if (m_EmptySlots == 0)
        return;
    size_t kept = 0;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Node* child = m_Children[i];
        if (!child)
            continue;
        // Survivors keep their order, and one that moves learns its new slot, or findChild would
        // miss it: A, null, C becomes A, C with C in slot 1.
        if (kept != i)
        {
            m_Children[kept] = child;
            child->m_SlotInParent = kept;
        }
        ++kept;
    }
    m_Children.resize(kept);
    m_EmptySlots = 0;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_Parent != this)
        return;
    if (findChild(child) == m_Children.size())
        return;
    // Clean-up and setParent run game code, which may take the child away
    // itself: hold it until we are done.
    child->retain();
    if (cleanup)
        child->cleanup();
    // Clean-up may have removed the child already, and the parent's reference with it; then the
    // hold alone is left to release.
    if (child->m_Parent == this)
    {
        child->setParent(nullptr);
        size_t slot = findChild(child);
        if (slot != m_Children.size())
            takeOutSlot(slot);
        // Cleared here whatever an override of setParent did. The first release gives back
        // attachChild's reference, the second the hold.
        child->m_Parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_Parent)
        m_Parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Works from the end until the list is empty, so children added by clean-up code go as well.
    while (!m_Children.empty())
    {
        Node* last = m_Children.back();
        removeChild(last, cleanup);
        if (!m_Children.empty() && m_Children.back() == last)
            takeOutSlot(m_Children.size() - 1); // a child that refused to leave: drop our link
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::forgetChild(Node* child)
{
    size_t slot = findChild(child);
    if (slot != m_Children.size())
        takeOutSlot(slot);
}

void Node::sortChildren() const
{
    // Gaps close first, since the comparison below reads through the pointers. This runs even when
    // the order is good, so the list comes out without nulls.
    closeEmptySlots();
    if (m_ChildrenSorted)
        return;
    // std::sort is not stable, so the arrival number breaks ties and children of equal z keep the
    // order they came in.
    std::sort(m_Children.begin(), m_Children.end(), [](const Node* x, const Node* y) {
        if (x->m_LocalZOrder != y->m_LocalZOrder)
            return x->m_LocalZOrder < y->m_LocalZOrder;
        return x->m_OrderOfArrival < y->m_OrderOfArrival;
    });
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->m_SlotInParent = i;
    m_ChildrenSorted = true;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : getChildren())
        if (child->m_Name == name)
            return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : getChildren())
        if (child->m_Tag == tag)
            return child;
    return nullptr;
}

bool Node::swapChildren(Node* first, Node* second)
{
    if (!first || !second || first->m_Parent != this || second->m_Parent != this || first == second)
        return false;
    // Both sort keys change hands, so the two trade places even at equal z: arrivals 3 and 7
    // become 7 and 3.
    std::swap(first->m_LocalZOrder, second->m_LocalZOrder);
    std::swap(first->m_OrderOfArrival, second->m_OrderOfArrival);
    m_ChildrenSorted = false;
    return true;
}

void Node::visit()
{
    DrawList* list = DrawList::current();
    if (list)
        visit(*list, AffineTransform::identity());
}

void Node::visit(DrawList& list, const AffineTransform& parentTransform)
{
    if (!m_Visible)
        return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    const std::vector<Node*>& children = getChildren();
    // One index serves both loops, which relies on the children coming in z order: with z -1, 0
    // and 2 the first is visited, then this node draws, then the other two follow.
    size_t i = 0;
    // Children below zero are drawn behind their parent.
    for (; i < children.size() && children[i]->m_LocalZOrder < 0; ++i)
        children[i]->visit(list, transform);
    draw(list, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(list, transform);
}

void Node::draw(DrawList&, const AffineTransform&) {}
}
