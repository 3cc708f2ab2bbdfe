#pragma once
#include "engine/geometry.h"

class c_Interface;
class c_NPC;
namespace eng
{
class Node;
}

// What the crafting, dialogue, shop and quest screens share in setting up
// their scene-file elements: texts formatted into bounded buffers, pictures,
// scales, colours and y-down placement by element name (nothing when the
// scene file lacks the element), the click sound, the HUD's timed tips and
// the screen classes of the crafting pages.
namespace village_screen
{
// Text colours of the lists: normal and affordable, unaffordable, ready to hand in.
extern const eng::Color3B k_Brown;
extern const eng::Color3B k_DarkRed;
extern const eng::Color3B k_Green;

// The label shows the formatted text (at most 199 bytes, cut on overflow).
void SetText(c_Interface& screen, const char* label, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The button, else the label, else the clipping window of that name, or null.
eng::Node* Element(c_Interface& screen, const char* name);
// The localised text of the key (" " for an unknown key, as the labels show it).
const char* Localized(const char* key);
// The button shows the picture (still frame, lower half).
void SetImage(c_Interface& screen, const char* button, const char* image);
void SetScale(c_Interface& screen, const char* name, float scale);
// The button shows the villager's portrait with hard pixels at the scale;
// false (the button hidden) without a villager or portrait.
bool ShowPortrait(c_Interface& screen, const char* button, c_NPC* villager, float scale);
void SetColour(c_Interface& screen, const char* name, const eng::Color3B& colour);
// y measured downwards from the top of the element's parent, in pixels (a
// clipping window moves its contents with it).
void PlaceY(c_Interface& screen, const char* name, float y);
void MoveBy(c_Interface& screen, const char* name, float dx, float dy);

void Click();
void PlaySound(const char* name, int volume);
// The HUD's timed tip of a localisation key (nothing without a HUD).
void HudTip(const char* key, float seconds);

// The picture of what was just made or bought (crafting detail, shop): the
// button "CreatedObject" shows the item's icon at 2 x s and grows; above one
// piece the label "NumberCreatedObject" shows "X n" and drifts down; both
// hide when the timer, 0.8 s at the start, runs out.
void StartCreated(c_Interface& screen, float& timer, int objectID, int amount);
void AnimateCreated(c_Interface& screen, float& timer, float dt);

// Screen classes by the visible size over the interface scale: small below
// 530 high or 960 wide, medium (not small) below 640 high.
bool SmallScreen();
bool MediumScreen();
}
