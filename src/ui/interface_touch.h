#pragma once
#include "engine/edit_box.h"
#include "ui/sprite.h"

class c_Interface;

namespace eng
{
class Scale9Sprite;
}

// A button of a screen: a sprite with an action word, two integer parameters
// and a parameter string, an optional tooltip ("<tooltip>" label and
// "<tooltip>_tooltip" button of its interface) and, for the word "WriteText",
// a text-entry box whose text is mirrored into the label named by the
// parameter string. Inside a clipping window the offsets place the window in
// the interface, for the hit test. The texts are the button's own copies.
class c_InterfaceTouch : public c_Sprite
{
public:
    // Hears the text-entry box: begin empties the label, return fills it and
    // tells the interface (TextInputEnded).
    class c_MyEditBoxDelegate : public eng::EditBoxDelegate
    {
    public:
        ~c_MyEditBoxDelegate() override;
        void editBoxEditingDidBegin(eng::EditBox* box) override;
        void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
        void editBoxReturn(eng::EditBox* box) override;
    };

    c_InterfaceTouch(const char* name, const char* action, int parameter1, int parameter2,
                     const char* parameterString, const char* tooltip, c_Interface* owner, const char* resource,
                     float duration, bool loop, bool allowScroll);
    ~c_InterfaceTouch() override;

    // False for the word "donothing" and for the inventory slot buttons.
    bool HasRealAction();
    void SetAction(const char* action);
    void SetParameterString(const char* text);
    // Whether a point (engine coordinates, y up) lies on the button, edges included.
    bool HitTest(int x, int y);
    // Shows the tooltip while touch slot 0 is down on the button; hides it otherwise.
    void CheckforTooltip(int x, int y);
    void FillTextInputText(const char* text);
    // The action dispatcher (interface_touch_dispatch.cpp): true when the touch
    // of that slot is consumed.
    bool CheckforTouch(unsigned int x, unsigned int y, int touch, float dt);

    int m_Parameter1;
    int m_Parameter2;
    char* m_Action = nullptr;
    char* m_ParameterString = nullptr;
    char* m_Tooltip = nullptr;
    c_Interface* m_Interface;
    eng::EditBox* m_EditBox = nullptr;
    c_MyEditBoxDelegate* m_EditBoxDelegate = nullptr;
    eng::Scale9Sprite* m_EditBoxBackground = nullptr;
    bool m_AllowScroll;
    int m_ClipOffsetX = 0;
    int m_ClipOffsetY = 0;

private:
    void MakeEditBox();
};
