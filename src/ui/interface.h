#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/scene.h"

class c_Chest;
class c_ClippingNode;
class c_InterfaceLabel;
class c_InterfaceTouch;

// A button has consumed a touch this frame; the scene manager clears it at the
// start of each frame, and every later screen of the frame routes no touch.
extern bool g_TouchProcessed;

// A screen built from its scene file. It owns its buttons, labels, clipping
// windows and their stencils (plain new; the engine's child lists only refer to
// them), finds them by name (the first registered under a name), routes touch
// slots 0 and 1 to its buttons from the last created to the first, shows
// tooltips, gives an unclaimed tap to the player as a walk target on devices
// with a keyboard, and fades the timed explanation tip.
class c_Interface : public c_Scene
{
public:
    explicit c_Interface(const char* name);
    ~c_Interface() override;

    void update(float dt) override;
    using eng::Node::init;
    // Builds the screen from its scene file; value and flag are the subclasses'.
    virtual bool init(long value, bool flag);
    virtual void LoadPage(int page);
    // A text-entry box of the screen was confirmed; the label shows its text.
    virtual void TextInputEnded(c_InterfaceLabel* label);
    virtual void SelectItem();
    virtual void ShowChestItems();
    // A slot tap of the two-tap move of items between windows (called on the
    // tapped screen with that screen, the slot and its container); with no
    // screen it drops the selection.
    virtual void SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest* chest);

    // Codes: x 0 left, 1 right, other centre; y 3 top, 4 bottom, other centre;
    // alignment 0 left, 1 right, 2 centre. A parent names a clipping window.
    void CreateButton(const char* parent, const char* name, const char* action, const char* resource, int posx,
                      int posy, int xCode, int yCode, int parameter1, int parameter2, const char* parameterString,
                      const char* tooltip, int transparency, bool fullWidthTiled, bool fullWidth, bool fullHeight,
                      bool allowScroll);
    // The label made, showing the text of textKey.
    c_InterfaceLabel* CreateLabel(const char* parent, const char* name, const char* textKey, const char* font, int x,
                                  int y, int width, int xCode, int yCode, int alignCode, int red, int green, int blue,
                                  int alpha, bool tooltip);
    // The same with the text itself (null shows " ") in the window found
    // already (null: the interface), for screens that make thousands.
    c_InterfaceLabel* CreateTextLabel(c_ClippingNode* window, const char* name, const char* text, const char* font,
                                      int x, int y, int width, int xCode, int yCode, int alignCode, int red,
                                      int green, int blue, int alpha, bool tooltip);
    void CreateClipper(const char* name, c_Sprite* stencil, int posx, int posy, int xCode, int yCode);
    c_InterfaceTouch* FindButton(const char* name);
    c_InterfaceLabel* FindLabel(const char* name);
    c_ClippingNode* FindClipping(const char* name);
    // The button of that name, else the label, else null.
    eng::Node* FindElement(const char* name);
    // Shows or hides the button of that name, else the label; nothing when neither exists.
    void SetElementVisible(const char* name, bool visible);
    // The same for the opacity (a fraction).
    void SetElementOpacity(const char* name, float opacity);
    void RemoveButton(const char* name);
    void RemoveLabel(const char* name);
    // Shows the text (null: "Text Missing") in the label "Explanation" over
    // the button "Explanation_background" for the given seconds.
    void SetExplanation(const char* text, float seconds, bool red);
    void HideInterface();
    void ShowInterface();

    // Hashed: screens of thousands of numbered elements are built in one frame.
    std::unordered_map<std::string, c_InterfaceTouch*> m_ButtonsByName;
    std::vector<c_InterfaceTouch*> m_ButtonList;
    std::vector<c_InterfaceLabel*> m_LabelList;
    std::unordered_map<std::string, c_InterfaceLabel*> m_LabelsByName;
    std::vector<c_ClippingNode*> m_ClipperList;
    float m_ExplanationTime = 0.0f;
    int m_FrameCount = 0;
    int m_SelectedItem = 0;

    static c_InterfaceTouch* m_LastTouchItem;
    static bool m_didSetLastTouchToNullThisRound;
    static float m_TimePressed;
    static float m_TotalTimePressed;
    static c_Chest* m_ChestSelected;
    static c_Interface* m_ChestMenuSelected;
    static int m_ChestSlotSelected;

private:
    bool IsHud() const;
    void BuildElements(rapidxml::xml_node<>* root);
    void BuildClipper(rapidxml::xml_node<>* element);
    void ClearPressedTints();
    void RouteTouches(float dt);
    void RouteSlot(int slot, float dt);
    void TakeTouch(c_InterfaceTouch* button, int slot);
    void UnclaimedTouch(int slot);
    void ShowTooltips();
    void FadeExplanation(float dt);
    // The container of an element: the named window, else the interface.
    eng::Node* Container(const char* parent, c_ClippingNode** window);
};

// Whether a game scene exists and is in a map transit.
bool GameInTransit();
// Whether the game scene's full-screen black overlay (cut-scenes) shows.
bool GameOverlayShown();
