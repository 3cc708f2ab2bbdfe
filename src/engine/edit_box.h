#pragma once
#include <string>

#include "engine/node.h"

// The text-input box. On the phone the player taps it, types on the system
// keyboard and presses return; here the host and tests do the same with
// openKeyboard(), insertText() and pressReturn() (a tap inside a visible box of
// the running scene also opens it). The delegate (not owned) hears, in order:
// editBoxEditingDidBegin, editBoxTextChanged after each insertion, then on
// return editBoxEditingDidEnd and editBoxReturn. setText() notifies nobody.
// Input flag, input mode and return type are numbers passed through unchanged.
// getMaxLength() is -1 (no limit) until set; typed text stops at the limit
// (counted in UTF-8 characters), text set by setText() does not.
namespace eng
{
class EditBox;
class EventListenerTouchOneByOne;
class Scale9Sprite;

class EditBoxDelegate
{
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Node
{
public:
    // The background is retained and shown as a child filling the box; the
    // pressed and disabled backgrounds are kept for completeness only.
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    ~EditBox() override;

    void setText(const std::string& text) { m_Text = text; }
    const std::string& getText() const { return m_Text; }
    void setPlaceHolder(const std::string& text) { m_PlaceHolder = text; }
    const std::string& getPlaceHolder() const { return m_PlaceHolder; }
    void setFontColor(const Color4B& color) { m_FontColor = color; }
    const Color4B& getFontColor() const { return m_FontColor; }
    void setFontSize(int size) { m_FontSize = size; }
    int getFontSize() const { return m_FontSize; }
    void setInputFlag(int flag) { m_InputFlag = flag; }
    int getInputFlag() const { return m_InputFlag; }
    void setInputMode(int mode) { m_InputMode = mode; }
    int getInputMode() const { return m_InputMode; }
    void setReturnType(int type) { m_ReturnType = type; }
    int getReturnType() const { return m_ReturnType; }
    void setMaxLength(int length) { m_MaxLength = length; }
    int getMaxLength() const { return m_MaxLength; }
    void setDelegate(EditBoxDelegate* delegate) { m_Delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_Delegate; }
    Scale9Sprite* getBackground() const { return m_Background; }

    // Typing. openKeyboard ends the editing of any other box first (without
    // return); insertText and pressReturn open this box when it is not open.
    void openKeyboard();
    void insertText(const std::string& text);
    void pressReturn();
    void closeKeyboard();
    bool isEditing() const { return s_Editing == this; }
    // The box being edited, or null.
    static EditBox* getEditing() { return s_Editing; }
    // The first box in the tree (drawing order) that is shown, or null.
    static EditBox* findFirstVisible(Node* root);

private:
    EditBox() = default;
    bool initWithSize(const Size& size, Scale9Sprite* normal);
    bool isShown() const;
    bool hits(const Vec2& location) const;

    std::string m_Text;
    std::string m_PlaceHolder;
    Color4B m_FontColor;
    int m_FontSize = 20;
    int m_InputFlag = 0;
    int m_InputMode = 0;
    int m_ReturnType = 0;
    int m_MaxLength = -1;
    EditBoxDelegate* m_Delegate = nullptr;
    Scale9Sprite* m_Background = nullptr;

    static EditBox* s_Editing;
};
}
