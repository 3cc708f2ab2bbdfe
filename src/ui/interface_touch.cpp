/*
 * Implements a button's life, its hit test, its tooltip and its optional text-entry box. The
 * constructor copies the texts and, for the action "WriteText", builds the box with a delegate.
 * Box events climb from the box through the button to the screen, where MirrorLabel finds the
 * label that repeats the typed text. HitTest serves CheckforTooltip here and relies on the clip
 * offsets that CreateButton stores.
 */
#include "ui/interface_touch.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "engine/scale9_sprite.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/owned_text.h"

namespace
{
const char* const k_WriteText = "WriteText";
// Longest text the box's label is given at once.
const size_t k_MaxFilledText = 1999;

float InterfaceScale() { return static_cast<float>(g_GlobalScalingInterface); }

// The label of the box's interface that mirrors the box's text.
c_InterfaceLabel* MirrorLabel(eng::EditBox* box, c_Interface** owner = nullptr)
{
    // The button's direct parent has to be the screen. A button inside a clipping window has the
    // window as its parent, so no label is found for its box.
    c_InterfaceTouch* button = box ? dynamic_cast<c_InterfaceTouch*>(box->getParent()) : nullptr;
    c_Interface* screen = button ? dynamic_cast<c_Interface*>(button->getParent()) : nullptr;
    // The owner is reported even when the label is not found, and may be null.
    if (owner)
        *owner = screen;
    if (!screen || !button->m_ParameterString)
        return nullptr;
    return screen->FindLabel(button->m_ParameterString);
}

// Bytes of the first count UTF-8 characters of the text, at most limit bytes,
// never cutting a character.
size_t PrefixBytes(const char* text, size_t count, size_t limit)
{
    // For "aéb", whose é takes two bytes, a count of 2 gives 3 bytes. With a limit of 2 bytes the
    // é no longer fits and the result is 1.
    size_t bytes = 0;
    for (size_t characters = 0; text[bytes] && characters < count; ++characters)
    {
        size_t next = bytes + 1;
        // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first
        // byte. The terminating zero does not match and ends the scan.
        while (text[next] && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        if (next > limit)
            break;
        bytes = next;
    }
    return bytes;
}
}

c_InterfaceTouch::c_MyEditBoxDelegate::~c_MyEditBoxDelegate() = default;

void c_InterfaceTouch::c_MyEditBoxDelegate::editBoxEditingDidBegin(eng::EditBox* box)
{
    c_InterfaceLabel* label = MirrorLabel(box);
    // The label is emptied so that the old text does not show along with the text being edited.
    if (label)
        label->setString("");
}

void c_InterfaceTouch::c_MyEditBoxDelegate::editBoxTextChanged(eng::EditBox*, const std::string&) {}

void c_InterfaceTouch::c_MyEditBoxDelegate::editBoxReturn(eng::EditBox* box)
{
    c_Interface* screen = nullptr;
    c_InterfaceLabel* label = MirrorLabel(box, &screen);
    // Without a mirror label the screen is not told that the entry ended.
    if (!label)
        return;
    // The label is filled first, so TextInputEnded already finds the new text in it.
    label->setString(box->getText());
    screen->TextInputEnded(label);
}

c_InterfaceTouch::c_InterfaceTouch(const char* name, const char* action, int parameter1, int parameter2,
                                   const char* parameterString, const char* tooltip, c_Interface* owner,
                                   const char* resource, float duration, bool loop, bool allowScroll)
    : c_Sprite(resource, duration, loop), m_Parameter1(parameter1), m_Parameter2(parameter2),
      m_Action(CopyText(action)), m_ParameterString(CopyText(parameterString)), m_Tooltip(CopyText(tooltip)),
      m_Interface(owner), m_AllowScroll(allowScroll)
{
    if (name)
        setName(name);
    setGlobalZOrder(3.0f);
    // The box takes its size from the sprite and its settings from the two parameters, so it is
    // made after these are initialised.
    if (m_Action && strcmp(m_Action, k_WriteText) == 0)
        MakeEditBox();
}

c_InterfaceTouch::~c_InterfaceTouch()
{
    // The last touched button is a static pointer shared by all screens and would dangle once this
    // button is gone.
    if (c_Interface::m_LastTouchItem == this)
        c_Interface::m_LastTouchItem = nullptr;
    // The box is detached before its delegate is deleted below, so it cannot call into freed
    // memory.
    if (m_EditBox)
        m_EditBox->setDelegate(nullptr);
    delete[] m_Action;
    delete[] m_ParameterString;
    delete[] m_Tooltip;
    delete m_EditBoxDelegate;
    // The box (a child) still holds its own reference to the background.
    if (m_EditBoxBackground)
        m_EditBoxBackground->release();
}

void c_InterfaceTouch::MakeEditBox()
{
    float s = InterfaceScale();
    const eng::Size& size = getContentSize();
    m_EditBoxBackground = eng::Scale9Sprite::create();
    // The button holds its own reference, which the destructor gives back even when no box could
    // be created.
    m_EditBoxBackground->retain();
    // The box leaves a margin of 4 scaled units on every side: at scale 2, a button 200 wide gets
    // a box 184 wide.
    m_EditBox = eng::EditBox::create(eng::Size(size.width - 8.0f * s, size.height - 8.0f * s), m_EditBoxBackground);
    if (!m_EditBox)
        return;
    m_EditBox->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    m_EditBox->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_EditBox->setFontColor(eng::Color4B(51, 27, 0, 255));
    m_EditBox->setColor(eng::Color3B(255, 209, 130));
    m_EditBox->setFontSize(static_cast<int>(30.0f * s));
    // For a text-entry button the two integer parameters carry the keyboard's input flag and input
    // mode.
    m_EditBox->setInputFlag(m_Parameter1);
    m_EditBox->setInputMode(m_Parameter2);
    m_EditBox->setReturnType(1);
    m_EditBox->setGlobalZOrder(3.0f);
    m_EditBoxDelegate = new c_MyEditBoxDelegate();
    m_EditBox->setDelegate(m_EditBoxDelegate);
    addChild(m_EditBox);
}

bool c_InterfaceTouch::HasRealAction()
{
    // A button with no action word passes this test, so it counts as real unless its name marks it
    // as a slot.
    if (m_Action && strcmp(m_Action, "donothing") == 0)
        return false;
    return getName().find("InterfaceSlot_") == std::string::npos;
}

void c_InterfaceTouch::SetAction(const char* action) { ReplaceText(m_Action, action); }

void c_InterfaceTouch::SetParameterString(const char* text) { ReplaceText(m_ParameterString, text); }

bool c_InterfaceTouch::HitTest(int x, int y)
{
    eng::Rect box = getBoundingBox();
    float left = box.origin.x;
    float bottom = box.origin.y;
    float width = box.size.width;
    float height = box.size.height;
    // A nonzero offset marks a button inside a window, whose box is in the window's unscaled
    // units. At scale 2 with an offset of 100, a box from 10 to 60 covers 120 to 220 on the
    // screen.
    if (m_ClipOffsetX != 0 || m_ClipOffsetY != 0)
    {
        float s = InterfaceScale();
        left *= s;
        bottom *= s;
        width *= s;
        height *= s;
    }
    float px = static_cast<float>(x);
    float py = static_cast<float>(y);
    if (px < left + m_ClipOffsetX || px > left + width + m_ClipOffsetX)
        return false;
    if (py < bottom + m_ClipOffsetY || py > bottom + height + m_ClipOffsetY)
        return false;
    eng::Node* parent = getParent();
    // A button without a parent is reported and treated as missed.
    if (!parent)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("Interfacetouchparentnull", getName().c_str(), nullptr);
        return false;
    }
    c_ClippingNode* window = dynamic_cast<c_ClippingNode*>(parent);
    // The part of a button that the window cuts off must not react. For a window 300 wide centred
    // at 400, a touch at 551 is refused because 151 exceeds 150.
    if (m_ClipOffsetX != 0 && window && std::fabs(px - window->getPositionX()) > window->m_Width / 2.0f)
        return false;
    if (m_ClipOffsetY != 0 && window)
    {
        // The touch's y grows upward and the window's y downward, so one is flipped before the two
        // are compared.
        float yd = static_cast<float>(GetVisibleHeight()) - py;
        if (std::fabs(yd - window->getPositionY()) > window->m_Height / 2.0f)
            return false;
    }
    return true;
}

void c_InterfaceTouch::CheckforTooltip(int x, int y)
{
    if (!m_Tooltip || !m_Interface)
        return;
    c_InterfaceLabel* label = m_Interface->FindLabel(m_Tooltip);
    char name[100];
    int written = snprintf(name, sizeof(name), "%s_tooltip", m_Tooltip);
    // A tooltip name too long for the buffer would be cut and could match another button, so the
    // background is then not looked up.
    bool fits = written >= 0 && static_cast<size_t>(written) < sizeof(name);
    c_InterfaceTouch* background = fits ? m_Interface->FindButton(name) : nullptr;
    // The result is applied whether true or false, so lifting or moving the finger away hides the
    // tooltip on the next call. A missing input object also hides it.
    bool show = isVisible() && HitTest(x, y) && g_Input && g_Input->m_TouchDown[0];
    if (label)
        label->setVisible(show);
    if (background)
        background->setVisible(show);
}

void c_InterfaceTouch::FillTextInputText(const char* text)
{
    if (!m_EditBox || !text)
        return;
    c_InterfaceLabel* label = MirrorLabel(m_EditBox);
    if (label)
    {
        // A negative maximum turns into a very large count through the unsigned cast, leaving the
        // byte limit as the bound.
        size_t count = static_cast<size_t>(static_cast<unsigned int>(m_EditBox->getMaxLength()));
        std::string shown(text, PrefixBytes(text, count, k_MaxFilledText));
        label->setString(shown);
    }
    // The box receives the whole text, even when the label shows a shortened one or there is no
    // label.
    m_EditBox->setText(text);
}
