#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/geometry.h"
#include "engine/key_code.h"
#include "engine/ref.h"

// The window-less view: it records what a real GL view would be asked (context
// attributes, frame size, content scale factor) and is where the host and tests
// inject input.
// Touch injection: ids are slots 0 … MAX_TOUCHES − 1, coordinates are view
// coordinates with y up, buttons are Touch::Button bits (0 for a finger). A
// began on an id that is down already, and moved/ended on an id that is not
// down, are ignored. cancelAllTouches() sends cancelled to the listeners that
// claimed each tracked touch, in id order, then forgets them all.
// Key injection: a key pressed while it is held already gives no second
// key-down (no auto-repeat); releasing a key that is not held is ignored.
namespace eng
{
class Touch;

struct GLContextAttrs
{
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;
};

class GLView : public Ref
{
public:
    static constexpr int MAX_TOUCHES = 10;

    // Autoreleased.
    static GLView* create(const std::string& name, const Size& frameSize);
    ~GLView() override;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return m_Name; }
    void setFrameSize(float width, float height) { m_FrameSize = Size(width, height); }
    const Size& getFrameSize() const { return m_FrameSize; }
    Size getVisibleSize() const { return m_FrameSize; }
    void setContentScaleFactor(float factor) { m_ContentScaleFactor = factor; }
    float getContentScaleFactor() const { return m_ContentScaleFactor; }

    void handleTouchBegan(int id, float x, float y, int buttons = 0);
    void handleTouchMoved(int id, float x, float y, int buttons = 0);
    void handleTouchEnded(int id, float x, float y, int buttons = 0);
    void handleTouchCancelled(int id, float x, float y, int buttons = 0);
    void cancelAllTouches();
    // The touch down in that slot, or null.
    const Touch* getTouch(int id) const;
    size_t getTouchCount() const { return m_Touches.size(); }

    void handleKeyPressed(KeyCode code);
    void handleKeyReleased(KeyCode code);
    bool isKeyHeld(KeyCode code) const { return m_HeldKeys.count(code) != 0; }

private:
    GLView(const std::string& name, const Size& frameSize);
    Touch* moveTouch(int id, float x, float y, int buttons);
    void finishTouch(int id, float x, float y, int buttons, bool cancelled);

    std::string m_Name;
    Size m_FrameSize;
    float m_ContentScaleFactor = 1.0f;
    std::map<int, Touch*> m_Touches;
    std::set<KeyCode> m_HeldKeys;
};
}
