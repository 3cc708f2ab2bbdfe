/*
 * Sets up and animates screen elements for the village pages by looking each one up by name in the
 * screen it is given. A name the screen lacks is skipped, so one helper can serve screens with
 * different layouts. The module keeps no state of its own: the timer of the "CreatedObject" effect
 * belongs to the caller, who starts it with StartCreated and then passes the same variable to
 * AnimateCreated each frame. Sizes and distances of that effect are multiplied by
 * g_GlobalScalingInterface, while the screen classes divide by it.
 */
#include "village/village_screen.h"

#include <cstdarg>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "village/npc.h"

namespace
{
const float k_CreatedSeconds = 0.8f;
}

namespace village_screen
{
// PlaceY and MoveBy search through here and so reach clipping windows too; SetScale and SetColour
// ask FindElement alone.
eng::Node* Element(c_Interface& screen, const char* name)
{
    if (eng::Node* element = screen.FindElement(name))
        return element;
    return screen.FindClipping(name);
}

const eng::Color3B k_Brown(51, 27, 0);
const eng::Color3B k_DarkRed(140, 24, 15);
const eng::Color3B k_Green(62, 122, 82);

void SetText(c_Interface& screen, const char* label, const char* format, ...)
{
    c_InterfaceLabel* target = screen.FindLabel(label);
    if (!target)
        return;
    char text[200];
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    // vsnprintf returns a negative number on a format error, when the buffer cannot be relied on;
    // a text that is merely too long arrives cut but terminated.
    target->setString(written < 0 ? "" : text);
}

const char* Localized(const char* key)
{
    const char* text = LocalizedText(key);
    return text && text[0] ? text : " ";
}

void SetImage(c_Interface& screen, const char* button, const char* image)
{
    if (c_InterfaceTouch* target = screen.FindButton(button))
        target->SetImage(image, false, true);
}

bool ShowPortrait(c_Interface& screen, const char* button, c_NPC* villager, float scale)
{
    c_InterfaceTouch* target = screen.FindButton(button);
    if (!target)
        return false;
    eng::Texture2D* face = villager ? villager->m_FaceTexture : nullptr;
    if (!face)
    {
        // Success does not undo this: the caller shows the button again once a villager has a
        // portrait.
        target->setVisible(false);
        return false;
    }
    // An action still running could go on changing the button after the portrait is set.
    target->stopAllActions();
    face->setAliasTexParameters();
    target->setTexture(face);
    // The rectangle spans the whole face, whatever part of an earlier picture the button showed.
    target->setTextureRect(eng::Rect(0.0f, 0.0f, face->getContentSize().width, face->getContentSize().height));
    target->setScale(scale);
    return true;
}

void SetScale(c_Interface& screen, const char* name, float scale)
{
    if (eng::Node* target = screen.FindElement(name))
        target->setScale(scale);
}

void SetColour(c_Interface& screen, const char* name, const eng::Color3B& colour)
{
    if (eng::Node* target = screen.FindElement(name))
        target->setColor(colour);
}

void PlaceY(c_Interface& screen, const char* name, float y)
{
    if (eng::Node* target = Element(screen, name))
        target->setPosition(target->getPositionX(), y);
}

void MoveBy(c_Interface& screen, const char* name, float dx, float dy)
{
    if (eng::Node* target = Element(screen, name))
        target->setPosition(target->getPositionX() + dx, target->getPositionY() + dy);
}

void Click() { PlaySound("sound_menu_click", 100); }

void PlaySound(const char* name, int volume)
{
    if (g_Sound)
        g_Sound->playSound(name, volume);
}

void HudTip(const char* key, float seconds)
{
    if (g_Game && g_Game->m_Interface)
        g_Game->m_Interface->SetExplanation(Localized(key), seconds, false);
}

void StartCreated(c_Interface& screen, float& timer, int objectID, int amount)
{
    float s = static_cast<float>(g_GlobalScalingInterface);
    timer = k_CreatedSeconds;
    if (c_InterfaceTouch* created = screen.FindButton("CreatedObject"))
    {
        created->setScale(2.0f * s);
        if (const c_ObjectList* item = FindObjectDefinition(objectID))
            created->SetImage(item->GetIconResource(), false, true);
        created->setVisible(true);
    }
    // Hidden first, so that a count left from an earlier item does not stay beside a single piece.
    screen.SetElementVisible("NumberCreatedObject", false);
    if (amount <= 1)
        return;
    SetText(screen, "NumberCreatedObject", "X %i", amount);
    SetScale(screen, "NumberCreatedObject", 0.5f * s);
    // 20 units below the middle: at scale 2 and a visible height of 640, y = 320 + 40 = 360.
    PlaceY(screen, "NumberCreatedObject", static_cast<float>(GetVisibleHeight() / 2) + 20.0f * s);
    screen.SetElementVisible("NumberCreatedObject", true);
}

void AnimateCreated(c_Interface& screen, float& timer, float dt)
{
    if (timer <= 0.0f)
        return;
    float s = static_cast<float>(g_GlobalScalingInterface);
    timer -= dt;
    // Growth follows dt, not the frame count: over 0.8 s the icon gains about 9.6 s, from 2 s to
    // 11.6 s. The label gains 4.8 s and sinks 168 s; it moves even while hidden, as StartCreated
    // resets its scale and height before showing it.
    if (c_InterfaceTouch* created = screen.FindButton("CreatedObject"))
        created->setScale(created->getScale() + 12.0f * dt * s);
    if (c_InterfaceLabel* number = screen.FindLabel("NumberCreatedObject"))
    {
        number->setScale(number->getScale() + 6.0f * dt * s);
        number->setPosition(number->getPositionX(), number->getPositionY() + 210.0f * dt * s);
    }
    if (timer > 0.0f)
        return;
    // Exactly zero again, so the check at the top makes later calls do nothing until the next
    // start.
    timer = 0.0f;
    screen.SetElementVisible("CreatedObject", false);
    screen.SetElementVisible("NumberCreatedObject", false);
}

namespace
{
float Units(int pixels)
{
    // A scale of zero or less counts as 1, which keeps the division defined.
    int scale = g_GlobalScalingInterface > 0 ? g_GlobalScalingInterface : 1;
    return static_cast<float>(pixels) / static_cast<float>(scale);
}
}

// 1920 x 1080 pixels at scale 2 are 960 x 540 units: neither limit is undercut, so the screen is
// not small, but 540 < 640 makes it medium.
bool SmallScreen() { return Units(GetVisibleHeight()) < 530.0f || Units(GetVisibleWidth()) < 960.0f; }

bool MediumScreen() { return !SmallScreen() && Units(GetVisibleHeight()) < 640.0f; }
}
