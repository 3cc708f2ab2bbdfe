#pragma once
#include <cstdint>

#include "ui/sprite.h"

class c_ObjectList;
class c_SpawnList;

namespace eng
{
class Label;
}

// A thing lying on a map cell (a stone, a tree, a coin pile, a chest): the
// picture of its definition, by the size of the pile, fading in once placed.
// Owned by its cell while it stands there and by the map's pick-up list while
// its animation runs.
class c_MapObject : public c_Sprite
{
public:
    // Without a picture the definition's picture is chosen by the amount.
    c_MapObject(c_SpawnList* spawn, c_ObjectList* definition, int amount, int value, const char* picture);
    ~c_MapObject() override;
    c_MapObject(const c_MapObject&) = delete;
    c_MapObject& operator=(const c_MapObject&) = delete;

    // The fade-in of an object standing on a cell.
    void update(float dt) override;
    // The "X n" label of a pile.
    void CreateLabel(int amount);
    // The tutorial hand-arrow over the object (made once); HideHand hides it.
    void ShowHand();
    void HideHand();

    c_SpawnList* m_Spawn;
    c_ObjectList* m_Definition;
    // Life left on the pick-up list; 0 while it stands on a cell.
    float m_Life = 0.0f;
    // Pixels it moves up a frame on the pick-up list.
    int32_t m_Rise = 0;
    eng::Label* m_Label = nullptr;
    c_Sprite* m_HandSprite = nullptr;
    bool m_HeldUp = false;
    int32_t m_Amount;
    int32_t m_Value;

private:
    void ChoosePicture(const char* picture);
};
