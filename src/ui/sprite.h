#pragma once
#include <vector>

#include "engine/sprite.h"

namespace eng
{
class SpriteFrame;
}

// What a resource name shows: its numbered frames (an animation), else its
// still frame; neither when the sheets have no picture of that name.
struct s_SpriteImage
{
    std::vector<eng::SpriteFrame*> m_Frames;
    eng::SpriteFrame* m_Still = nullptr;
};

// The game's picture: built from a resource name, as a still frame ("%s.png")
// or, when numbered frames exist ("%s_001.png" …), as a frame animation over
// them. Positions are y-down: y counts from the top of the parent, and the
// engine gets parent height − y (flipped once, when the sprite has a parent).
// Character art beginning with "f_", "m_" or "npc_" has top and bottom halves,
// chosen by SetImage's top flag. A name too long for the 200-byte frame names
// is refused: the sprite gets no picture.
class c_Sprite : public eng::Sprite
{
public:
    c_Sprite();
    c_Sprite(const char* resourceName, float duration, bool loop);
    ~c_Sprite() override;
    c_Sprite(const c_Sprite&) = delete;
    c_Sprite& operator=(const c_Sprite&) = delete;

    // Re-targets the sprite; stops every running action and keeps the anchor.
    void SetImage(const char* resourceName, bool top, bool preferStill);
    // SetImage in two halves, so that a caller drawing one name many times can
    // keep what the name resolved to (valid while the frame cache's generation
    // stays the same).
    static s_SpriteImage FindImage(const char* resourceName, bool top, bool preferStill);
    void ShowImage(const char* resourceName, const s_SpriteImage& image);
    // The frames named by the format (one integer conversion) for 1, 2, …, 100,
    // up to the first one the cache lacks. Empty for a format that is not of
    // that shape.
    std::vector<eng::SpriteFrame*> getAnimation(const char* format);

    // 0..1, clamped; the engine keeps value × 255, truncated.
    void SetOpacity(float opacity);
    float GetOpacity() const;

    void setPosition(float x, float y) override;
    using eng::Sprite::setPosition;
    void setPositionX(float x) override;
    float getPositionY() const override;
    void setParent(eng::Node* parent) override;
    void update(float dt) override;

    float m_AnimationDuration = 0.0f;
    char* m_ResourceName = nullptr;
    bool m_Loop = true;
    bool m_PlacedInParent = false;

private:
    // Short names (most are numbers) are kept in the sprite itself.
    static const size_t k_ShortName = 16;

    void StoreName(const char* resourceName);
    void ForgetName();
    // Shows the frames as an animation (or its one frame), from the first.
    void RunAnimation(const std::vector<eng::SpriteFrame*>& frames);
    void ShowStill(const char* frameName);
    void ChooseFiltering();

    char m_ShortName[k_ShortName];
};

// How many texture-less SetImage calls have been reported in this run (at most 10).
int SpriteNoTextureReports();
// Starts the count of a new run (a test that counts the reports starts its own).
void ResetSpriteNoTextureReports();

// A frame-number format (one %[digits]d or %[digits]i, "%%" elsewhere) written for
// a number of 0 or more as snprintf writes it, without its cost; false when it
// does not fit the buffer.
bool FormatFrameName(char* buffer, size_t size, const char* format, int number);
