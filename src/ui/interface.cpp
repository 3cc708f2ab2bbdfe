/*
 * Keeps a screen's buttons, labels and scroll windows, finds them by name, and takes them apart in
 * an order that leaves no node attached to a deleted parent. Buttons and labels each live in a
 * list, used for removal and deletion, and in a map, used for lookup; both must change together.
 * Touch and chest selection state is static, so all screens share it.
 */
#include "ui/interface.h"

#include <algorithm>

#include "game/content_files.h"
#include "game/game.h"
#include "inventory/slot_taps.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"

bool g_TouchProcessed = false;

c_InterfaceTouch* c_Interface::m_LastTouchItem = nullptr;
bool c_Interface::m_didSetLastTouchToNullThisRound = false;
float c_Interface::m_TimePressed = 0.0f;
float c_Interface::m_TotalTimePressed = 0.0f;
c_Chest* c_Interface::m_ChestSelected = nullptr;
c_Interface* c_Interface::m_ChestMenuSelected = nullptr;
// -1 means that no chest slot is selected.
int c_Interface::m_ChestSlotSelected = -1;

namespace
{
template <class T>
void Detach(T* node)
{
    if (node->getParent())
        node->getParent()->removeChild(node, true);
}

// The first element of the list with that node name, or null.
template <class T>
T* FirstNamed(const std::vector<T*>& list, const char* name)
{
    for (T* element : list)
    {
        if (element->getName() == name)
            return element;
    }
    return nullptr;
}

template <class T>
void RemoveNamed(std::vector<T*>& list, std::unordered_map<std::string, T*>& byName, const char* name)
{
    T* element = name ? FirstNamed(list, name) : nullptr;
    if (!element)
        return;
    // Both containers drop the element before it is deleted, so neither is left with a dangling
    // pointer. An unknown or null name changes nothing.
    byName.erase(name);
    list.erase(std::remove(list.begin(), list.end(), element), list.end());
    Detach(element);
    delete element;
}

template <class T>
T* Lookup(const std::unordered_map<std::string, T*>& byName, const char* name)
{
    // The map's key is a std::string, which cannot be built from a null pointer.
    if (!name)
        return nullptr;
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}
}

bool GameInTransit() { return g_Game && g_Game->m_InTransit; }

bool GameOverlayShown() { return g_Game && g_Game->m_FadeSprite && g_Game->m_FadeSprite->isVisible(); }

c_Interface::c_Interface(const char* name) : c_Scene(name) {}

c_Interface::~c_Interface()
{
    // Windows are emptied first because buttons and labels may hang inside them rather than
    // directly under the screen. Once everything is detached, each element is deleted exactly once
    // through its own list.
    for (c_ClippingNode* window : m_ClipperList)
        window->removeAllChildrenWithCleanup(true);
    removeAllChildrenWithCleanup(true);
    for (c_InterfaceTouch* button : m_ButtonList)
        delete button;
    for (c_InterfaceLabel* label : m_LabelList)
        delete label;
    for (c_ClippingNode* window : m_ClipperList)
    {
        // Fetched before the window is deleted, since the window holds the pointer. The window
        // does not own its stencil, so it is deleted here.
        eng::Node* stencil = window->getStencil();
        delete window;
        delete stencil;
    }
    m_ButtonList.clear();
    m_ButtonsByName.clear();
    m_LabelList.clear();
    m_LabelsByName.clear();
    m_ClipperList.clear();
    // A selection on a screen that is gone is no selection at all.
    if (m_ChestMenuSelected == this)
        ClearSlotSelection();
}

bool c_Interface::IsHud() const { return getName() == content_files::k_HudScene; }

void c_Interface::LoadPage(int) {}

void c_Interface::TextInputEnded(c_InterfaceLabel*) {}

void c_Interface::SelectItem() { MenuItemClick(m_SelectedItem); }

void c_Interface::ShowChestItems() {}

void c_Interface::SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest* chest)
{
    TapSlot(*this, screen, slot, chest);
}

c_InterfaceTouch* c_Interface::FindButton(const char* name) { return Lookup(m_ButtonsByName, name); }

c_InterfaceLabel* c_Interface::FindLabel(const char* name) { return Lookup(m_LabelsByName, name); }

c_ClippingNode* c_Interface::FindClipping(const char* name)
{
    if (!name)
        return nullptr;
    // The first child of that name, compared in place: a screen asks once for each label it puts in a window.
    for (eng::Node* child : getChildren())
    {
        // The first child with the name settles the search: if it is not a clipping node the cast
        // gives null, and later children are not tried.
        if (child->getName() == name)
            return dynamic_cast<c_ClippingNode*>(child);
    }
    return nullptr;
}

eng::Node* c_Interface::FindElement(const char* name)
{
    // A button wins over a label of the same name, here and in the two setters below.
    if (c_InterfaceTouch* button = FindButton(name))
        return button;
    return FindLabel(name);
}

void c_Interface::SetElementVisible(const char* name, bool visible)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setVisible(visible);
    else if (c_InterfaceLabel* label = FindLabel(name))
        label->setVisible(visible);
}

void c_Interface::SetElementOpacity(const char* name, float opacity)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->SetOpacity(opacity);
    else if (c_InterfaceLabel* label = FindLabel(name))
        label->SetOpacity(opacity);
}

void c_Interface::RemoveButton(const char* name) { RemoveNamed(m_ButtonList, m_ButtonsByName, name); }

void c_Interface::RemoveLabel(const char* name) { RemoveNamed(m_LabelList, m_LabelsByName, name); }

void c_Interface::HideInterface() { setVisible(false); }

void c_Interface::ShowInterface() { setVisible(true); }
