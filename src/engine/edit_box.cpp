/*
 * Keeps the text of an input box and reports typing to its delegate. One static pointer names the
 * box being edited, so at most one is open at a time. A tap that begins and ends inside a shown
 * box, or a call that types, opens it; return or the opening of another box closes it.
 */
#include "engine/edit_box.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/scale9_sprite.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/utf8.h"

namespace eng
{
EditBox* EditBox::s_Editing = nullptr;

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite*, Scale9Sprite*)
{
    return initAndAutorelease(new EditBox(), [&](EditBox* box) { return box->initWithSize(size, normal); });
}

bool EditBox::initWithSize(const Size& size, Scale9Sprite* normal)
{
    if (!init())
        return false;
    m_AnchorPoint = Vec2(0.5f, 0.5f);
    setContentSize(size);
    if (normal)
    {
        m_Background = normal;
        normal->setPreferredSize(size);
        normal->setAnchorPoint(Vec2(0, 0));
        normal->setPosition(0, 0);
        addChild(normal, -1);
    }
    // A tap on the box opens it; the touch goes on to the game's listeners.
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and without that claim onTouchEnded would not be called.
    // The second test at the end means a finger that slides off the box does not open it.
    listener->onTouchBegan = [this](Touch* touch, Event*) { return hits(touch->getLocation()); };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (hits(touch->getLocation()))
            openKeyboard();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

EditBox::~EditBox()
{
    // Gone while being edited: the editing just stops, nobody is told.
    if (s_Editing == this)
        s_Editing = nullptr;
}

// Climbs to the topmost ancestor, failing at the first hidden node. A box in a detached tree, or
// in a scene that is not running, ends at another root and counts as not shown.
bool EditBox::isShown() const
{
    const Node* node = this;
    for (; node->getParent(); node = node->getParent())
        if (!node->isVisible())
            return false;
    return node->isVisible() && node == Director::getInstance()->getRunningScene();
}

bool EditBox::hits(const Vec2& location) const
{
    if (!isShown())
        return false;
    Vec2 local = convertToNodeSpace(location);
    return Rect(0, 0, m_ContentSize.width, m_ContentSize.height).containsPoint(local);
}

void EditBox::openKeyboard()
{
    if (s_Editing == this)
        return;
    // The other box's delegate hears its end before this one's hears its beginning.
    if (s_Editing)
        s_Editing->closeKeyboard();
    s_Editing = this;
    if (m_Delegate)
        m_Delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(const std::string& text)
{
    openKeyboard();
    std::string accepted = text;
    if (m_MaxLength >= 0)
    {
        // The min keeps the unsigned subtraction from wrapping when setText() has already passed
        // the limit. With a limit of 5 and 3 characters present, room is 2 and "abcd" adds "ab";
        // with 7 present, room is 0. Cutting by decoded codes never splits a character's bytes.
        size_t room = static_cast<size_t>(m_MaxLength) - std::min<size_t>(static_cast<size_t>(m_MaxLength),
                                                                             CountUtf8Characters(m_Text));
        std::vector<uint32_t> codes = DecodeUtf8(text);
        accepted.clear();
        for (size_t i = 0; i < codes.size() && i < room; ++i)
            accepted += EncodeUtf8(codes[i]);
    }
    m_Text += accepted;
    if (m_Delegate)
        m_Delegate->editBoxTextChanged(this, m_Text);
}

void EditBox::pressReturn()
{
    openKeyboard();
    // Cleared before the delegate is called, so isEditing() is already false in both handlers.
    s_Editing = nullptr;
    // The return handler may delete this box: nothing of it is used after.
    EditBoxDelegate* delegate = m_Delegate;
    if (!delegate)
        return;
    delegate->editBoxEditingDidEnd(this);
    delegate->editBoxReturn(this);
}

void EditBox::closeKeyboard()
{
    if (s_Editing != this)
        return;
    s_Editing = nullptr;
    if (m_Delegate)
        m_Delegate->editBoxEditingDidEnd(this);
}

// Depth first, a node before its children; a hidden node rules out its whole subtree. Ancestors of
// root are not looked at.
EditBox* EditBox::findFirstVisible(Node* root)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (auto* box = dynamic_cast<EditBox*>(root))
        return box;
    for (Node* child : root->getChildren())
        if (EditBox* box = findFirstVisible(child))
            return box;
    return nullptr;
}
}
