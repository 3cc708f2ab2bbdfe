/*
 * Checks the node tree: who frees a node, what order children keep, and how positions convert
 * between nodes. Ownership is a reference count: new gives one reference to the caller, addChild
 * adds one for the parent, and create hands the first to the autorelease pool, which gives it up
 * when drained, as Frames does. Frames therefore often stands between attaching a child and
 * checking who still holds it. Tracked nodes raise a flag on destruction, so a test can tell that
 * a node is freed without touching it.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine_fixture.h"

namespace
{
// Marks a flag when it dies, so a test can see who freed what.
class Tracked : public eng::Node
{
public:
    explicit Tracked(bool* dead = nullptr) : m_Dead(dead) {}
    ~Tracked() override
    {
        if (m_Dead)
            *m_Dead = true;
    }
    static Tracked* create(bool* dead)
    {
        auto* node = new Tracked(dead);
        // The pool now holds the only reference, so the pointer is good until the next drain
        // unless someone attaches or retains the node.
        node->autorelease();
        return node;
    }
    bool* m_Dead;
};

// The game's wrappers place children with y measured down from the parent's top.
class YDownNode : public eng::Node
{
public:
    void setPosition(float x, float y) override
    {
        ++m_Calls;
        eng::Node* parent = getParent();
        // Flips y against the parent's height: 20 under a 600 high parent is stored as 580.
        // Without a parent y is stored as given and is not converted later on attaching.
        eng::Node::setPosition(x, parent ? parent->getContentSize().height - y : y);
    }
    float getPositionY() const override
    {
        eng::Node* parent = getParent();
        return parent ? parent->getContentSize().height - getPosition().y : getPosition().y;
    }
    void setParent(eng::Node* parent) override
    {
        // The base call comes first, so the checks see the state at the moment the parent is set.
        // The lookup goes by name, so the name must be set before addChild; −1 marks a detached
        // node.
        eng::Node::setParent(parent);
        m_SawParentHeight = parent ? parent->getContentSize().height : -1.0f;
        m_ParentListsMe = parent && parent->getChildByName(getName()) == this;
    }
    int m_Calls = 0;
    float m_SawParentHeight = 0.0f;
    bool m_ParentListsMe = false;
};

std::vector<std::string> Names(const eng::Node* parent)
{
    std::vector<std::string> names;
    for (const eng::Node* child : parent->getChildren())
        names.push_back(child->getName());
    return names;
}
}

using NodeTest = EngineTest;

TEST_F(NodeTest, PlainNewWidgetDetachedThenDeletedByItsOwner)
{
    bool dead = false;
    auto* widget = new Tracked(&dead);
    m_Scene->addChild(widget);
    // One reference from new, one from the scene; removal takes back only the scene's, so the
    // widget's owner can still delete it.
    EXPECT_EQ(2u, widget->getReferenceCount());
    m_Scene->removeChild(widget, false);
    EXPECT_EQ(1u, widget->getReferenceCount());
    EXPECT_EQ(nullptr, widget->getParent());
    delete widget;
    EXPECT_TRUE(dead);
    Frames(2);
    EXPECT_EQ(0u, m_Scene->getChildrenCount());
}

TEST_F(NodeTest, NodeDeletedWhileAttachedDetachesItself)
{
    bool dead = false;
    auto* widget = new Tracked(&dead);
    widget->setName("widget");
    m_Scene->addChild(widget);
    widget->runAction(eng::FadeOut::create(1.0f));
    // Deleted with the scene's reference still standing and an action running, so the destructor
    // itself has to take the node out of the child list.
    delete widget;
    EXPECT_TRUE(dead);
    EXPECT_EQ(0u, m_Scene->getChildrenCount());
    EXPECT_EQ(nullptr, m_Scene->getChildByName("widget"));
    Frames(3); // its action went with it
}

TEST_F(NodeTest, DeletedParentLetsGoOfPlainNewChildren)
{
    bool childDead = false, ownedDead = false;
    auto* parent = new eng::Node();
    auto* plain = new Tracked(&childDead);
    parent->addChild(plain);
    parent->addChild(Tracked::create(&ownedDead));
    // Drains the pool, so the created child is held by the parent alone and dies with it, while
    // the plain one keeps the reference from new.
    Frames(1);
    delete parent;
    EXPECT_TRUE(ownedDead);
    EXPECT_FALSE(childDead);
    EXPECT_EQ(nullptr, plain->getParent());
    delete plain;
    EXPECT_TRUE(childDead);
}

TEST_F(NodeTest, DeletingANodeStillInThePoolIsSafe)
{
    bool dead = false;
    Tracked* node = Tracked::create(&dead);
    delete node;
    EXPECT_TRUE(dead);
    // The destructor removed the node's pool entry; a leftover one would make the next drain
    // release freed memory.
    EXPECT_EQ(0u, eng::AutoreleasePool::pending());
    Frames(1);
}

// Deletes the node it owns when it dies.
class Owner : public Tracked
{
public:
    // Takes the address of the caller's pointer because the owned node is created after the owner;
    // a null there makes the delete do nothing.
    Owner(bool* dead, Tracked** owned) : Tracked(dead), m_Owned(owned) {}
    ~Owner() override
    {
        delete *m_Owned;
        *m_Owned = nullptr;
    }
    Tracked** m_Owned;
};

// A pooled node deleted early leaves every entry it has: one or two (it gave
// the pool a second reference), from outside or from a destructor that the
// drain runs before the node's own turn.
TEST_F(NodeTest, PooledNodeDeletedEarlyLeavesEveryEntry)
{
    struct s_Case
    {
        const char* name;
        bool twice;
        bool inDrain;
    };
    const s_Case cases[] = {{"once, from outside", false, false},
                            {"twice, from outside", true, false},
                            {"once, in the drain", false, true},
                            {"twice, in the drain", true, true}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        eng::AutoreleasePool::drain();
        bool ownerDead = false, victimDead = false, lastDead = false;
        Tracked* victim = nullptr;
        Tracked* owned = nullptr;
        // Pooled before the victim, so the drain destroys the owner first and its destructor
        // deletes the victim ahead of the victim's turn. In the outside cases it points at owned,
        // which stays null.
        auto* owner = new Owner(&ownerDead, c.inDrain ? &victim : &owned);
        owner->autorelease();
        victim = Tracked::create(&victimDead);
        if (c.twice)
        {
            // The extra retain pays for the second entry: two references, two entries.
            victim->retain();
            victim->autorelease();
        }
        Tracked::create(&lastDead);
        if (!c.inDrain)
        {
            delete victim;
            EXPECT_EQ(2u, eng::AutoreleasePool::pending());
        }
        eng::AutoreleasePool::drain();
        EXPECT_TRUE(ownerDead);
        EXPECT_TRUE(victimDead);
        EXPECT_TRUE(lastDead);
        EXPECT_EQ(0u, eng::AutoreleasePool::pending());
    }
}

TEST_F(NodeTest, CreatedChildIsFreedWhenRemoved)
{
    bool dead = false;
    m_Scene->addChild(Tracked::create(&dead));
    Frames(1);
    EXPECT_FALSE(dead);
    m_Scene->removeAllChildren();
    EXPECT_TRUE(dead);
}

TEST_F(NodeTest, RemoveWithCleanupStopsActionsWithoutKeepsThemAcrossReadding)
{
    eng::Node* kept = eng::Node::create();
    eng::Node* cleaned = eng::Node::create();
    // Once the pool lets go, removal from the scene would free the nodes; these references keep
    // them for adding again.
    kept->retain();
    cleaned->retain();
    for (eng::Node* node : {kept, cleaned})
    {
        m_Scene->addChild(node);
        node->runAction(eng::MoveBy::create(1.0f, eng::Vec2(64, 0)));
    }
    // 16 frames of 1/64 s are 0.25 s, a quarter of the move, so x is 16. The 48 frames after
    // adding again finish it at 64 for kept, while cleaned has lost its action and stays at 16.
    Frames(16, 1.0f / 64.0f);
    m_Scene->removeChild(kept, false);
    m_Scene->removeChild(cleaned, true);
    EXPECT_EQ(1, kept->getNumberOfRunningActions());
    EXPECT_EQ(0, cleaned->getNumberOfRunningActions());
    m_Scene->addChild(kept);
    m_Scene->addChild(cleaned);
    Frames(48, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(64.0f, kept->getPositionX());
    EXPECT_FLOAT_EQ(16.0f, cleaned->getPositionX());
    kept->release();
    cleaned->release();
}

TEST_F(NodeTest, ChildOrderFollowsLocalZThenArrivalAndSwaps)
{
    eng::Node* parent = eng::Node::create();
    for (const char* name : {"a", "b", "c"})
    {
        eng::Node* child = eng::Node::create();
        child->setName(name);
        parent->addChild(child);
    }
    eng::Node* back = eng::Node::create();
    parent->addChild(back, -1, "back");
    EXPECT_EQ((std::vector<std::string>{"back", "a", "b", "c"}), Names(parent));

    EXPECT_TRUE(parent->swapChildren(parent->getChildByName("a"), parent->getChildByName("c")));
    EXPECT_EQ((std::vector<std::string>{"back", "c", "b", "a"}), Names(parent));

    parent->getChildByName("c")->setLocalZOrder(0); // same z again: goes last among equals
    EXPECT_EQ((std::vector<std::string>{"back", "b", "a", "c"}), Names(parent));

    eng::Node* twin = eng::Node::create();
    // A name may repeat; the lookup returns the child that comes first.
    parent->addChild(twin, 0, "b");
    EXPECT_NE(twin, parent->getChildByName("b"));
    EXPECT_TRUE(twin->isChildOf(parent));
    EXPECT_FALSE(parent->swapChildren(twin, m_Scene));
    m_Scene->addChild(parent);
}

TEST_F(NodeTest, PositionSettersGoThroughTheVirtualSetter)
{
    eng::Node* parent = eng::Node::create();
    m_Scene->addChild(parent);
    parent->setContentSize(eng::Size(100, 600));
    auto* node = new YDownNode();
    node->setName("wrapped");
    node->setPosition(10, 20);
    EXPECT_FLOAT_EQ(20.0f, node->getPosition().y);
    parent->addChild(node);
    EXPECT_FLOAT_EQ(600.0f, node->m_SawParentHeight);
    EXPECT_TRUE(node->m_ParentListsMe);
    node->setPositionY(20);
    EXPECT_FLOAT_EQ(580.0f, node->getPosition().y);
    // Reads y through the virtual getter: 600 − 580 = 20, which the setter turns back into 580.
    // Passing on the raw 580 would store 20. This is the third counted call, after setPosition and
    // setPositionY.
    node->setPositionX(30);
    EXPECT_EQ(3, node->m_Calls);
    EXPECT_FLOAT_EQ(30.0f, node->getPositionX());
    EXPECT_FLOAT_EQ(580.0f, node->getPosition().y);

    // Actions use the plain engine setter: no flip.
    node->runAction(eng::MoveBy::create(0.0f, eng::Vec2(0, 5)));
    // A move of zero length completes in one frame: 580 + 5 = 585, with the call count still at 3.
    Frames(1);
    EXPECT_FLOAT_EQ(585.0f, node->getPosition().y);
    EXPECT_EQ(3, node->m_Calls);

    parent->removeChild(node);
    EXPECT_FLOAT_EQ(-1.0f, node->m_SawParentHeight);
    delete node;
}

TEST_F(NodeTest, BoundingBoxAndNodeSpace)
{
    struct Case
    {
        float anchorX, anchorY, scaleX, scaleY, rotation;
        eng::Rect box;
    };
    // A 40 × 20 node at (100, 50).
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, eng::Rect(100, 50, 40, 20)},
        {0.5f, 0.5f, 1.0f, 1.0f, 0.0f, eng::Rect(80, 40, 40, 20)},
        {0.0f, 1.0f, 2.0f, 2.0f, 0.0f, eng::Rect(100, 10, 80, 40)},
        {0.5f, 0.5f, -1.0f, 1.0f, 0.0f, eng::Rect(80, 40, 40, 20)},
        {0.0f, 0.0f, 1.0f, 1.0f, 90.0f, eng::Rect(100, 10, 20, 40)},
    };
    // Position places the anchor, so a top anchor at scale 2 spans y from 50 − 40 = 10. A negative
    // scale mirrors the node but the box keeps positive sizes; 90 degrees turns clockwise, hanging
    // the 40 width below the position and swapping the sides.
    for (const Case& c : cases)
    {
        eng::Node node;
        node.setContentSize(eng::Size(40, 20));
        node.setPosition(100, 50);
        node.setAnchorPoint(eng::Vec2(c.anchorX, c.anchorY));
        node.setScale(c.scaleX, c.scaleY);
        node.setRotation(c.rotation);
        eng::Rect box = node.getBoundingBox();
        EXPECT_NEAR(c.box.origin.x, box.origin.x, 1e-3) << c.anchorX << " " << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(c.box.origin.y, box.origin.y, 1e-3) << c.anchorX << " " << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(c.box.size.width, box.size.width, 1e-3);
        EXPECT_NEAR(c.box.size.height, box.size.height, 1e-3);
        eng::Vec2 corner = node.convertToNodeSpace(node.convertToWorldSpace(eng::Vec2(40, 20)));
        EXPECT_NEAR(40.0f, corner.x, 1e-3);
        EXPECT_NEAR(20.0f, corner.y, 1e-3);
    }
}

TEST_F(NodeTest, ConvertToNodeSpaceThroughParents)
{
    eng::Node* parent = eng::Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2.0f);
    eng::Node* child = eng::Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    m_Scene->addChild(parent);
    // The parent is undone first: (230 − 200) / 2 = 15, then the child's 10 leaves 5.
    eng::Vec2 local = child->convertToNodeSpace(eng::Vec2(230, 130));
    EXPECT_FLOAT_EQ(5.0f, local.x);
    EXPECT_FLOAT_EQ(5.0f, local.y);
}

TEST_F(NodeTest, CleanupCodeThatDetachesItsOwnNodeIsNotReleasedTwice)
{
    struct Leaver : eng::Node
    {
        void cleanup() override
        {
            eng::Node::cleanup();
            // Leaves the parent in the middle of the parent's own removeChild and gives up the
            // last reference there. Passing false keeps cleanup from running again.
            if (getParent())
                getParent()->removeChild(this, false);
        }
    };
    bool dead = false;
    auto* leaver = new Leaver();
    m_Scene->addChild(leaver);
    leaver->release(); // the scene's reference is the only one left
    m_Scene->addChild(Tracked::create(&dead));
    m_Scene->removeChild(leaver, true);
    // The sibling must still be there: the outer removal, finding its child already gone, may not
    // take another in its place.
    EXPECT_EQ(1u, m_Scene->getChildrenCount());
    Frames(1);
    EXPECT_FALSE(dead);
    m_Scene->removeAllChildren();
    EXPECT_TRUE(dead);
}

// Children leave from the front, the middle and the back, with and without a
// look at the children between removals; each removal must free its child and
// leave the others in order, and children added afterwards keep their z order.
TEST_F(NodeTest, ChildrenRemovedInAnyOrderLeaveTheRestInOrder)
{
    struct s_Case
    {
        const char* name;
        std::vector<int> removed;  // indices of the first eight children, in removal order
        bool lookBetween;
    };
    const s_Case cases[] = {
        {"front first", {0, 1, 2, 3}, false},
        {"back first", {7, 6, 5}, false},
        {"every other, looked at", {1, 3, 5, 7}, true},
        {"middle out, looked at", {3, 4, 2, 5, 1, 6}, true},
        {"all, mixed", {4, 0, 7, 2, 6, 1, 5, 3}, true},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        eng::Node* parent = new eng::Node();
        std::vector<Tracked*> children;
        bool dead[8] = {};
        for (int i = 0; i < 8; ++i)
        {
            children.push_back(Tracked::create(&dead[i]));
            children.back()->setName(std::string(1, static_cast<char>('a' + i)));
            parent->addChild(children.back());
        }
        // Drains the pool so that the parent holds the last reference and each removal frees its
        // child at once.
        Frames(1);
        std::vector<std::string> expected = Names(parent);
        for (int index : c.removed)
        {
            // Indices count in children, which does not shrink, so they keep their meaning; a
            // removed entry dangles, and no index occurs twice in a row of the table.
            parent->removeChild(children[index]);
            EXPECT_TRUE(dead[index]) << "child " << index;
            expected.erase(std::find(expected.begin(), expected.end(), std::string(1, static_cast<char>('a' + index))));
            EXPECT_EQ(expected.size(), parent->getChildrenCount());
            if (c.lookBetween)
            {
                EXPECT_EQ(expected, Names(parent));
            }
        }
        EXPECT_EQ(expected, Names(parent));
        // z −1 must land before the survivors and z 0 after them, also when none are left.
        eng::Node* front = eng::Node::create();
        parent->addChild(front, -1, "front");
        parent->addChild(eng::Node::create(), 0, "last");
        expected.insert(expected.begin(), "front");
        expected.push_back("last");
        EXPECT_EQ(expected, Names(parent));
        parent->removeChild(front);
        expected.erase(expected.begin());
        EXPECT_EQ(expected, Names(parent));
        parent->removeAllChildren();
        EXPECT_EQ(0u, parent->getChildrenCount());
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(dead[i]) << "child " << i;
        delete parent;
    }
}
