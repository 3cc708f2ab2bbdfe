/*
 * Turns a scene file into the live elements of a screen. init reads the file, registers its
 * resources and hands the root to BuildElements, which walks the groups in file order and passes
 * complete elements to the Create functions. Those compute a place from the anchor codes, add the
 * node to its container and enter it in the screen's lists. An element inside a clipping window is
 * built at scale 1, because the window already carries the interface scale. A window is looked up
 * by name when its content is created, so it has to exist by then.
 */
#include <algorithm>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "engine/log.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_file.h"

using scene_file::Measure;
using scene_file::Number;
using scene_file::Present;
using scene_file::Text;

namespace
{
const float k_ElementZ = 3.0f;

bool HasAll(const rapidxml::xml_node<>* element, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        if (!Present(element, name))
            return false;
    }
    return true;
}

// An element that lacks what it needs is a broken scene file: told, and skipped.
bool Complete(const rapidxml::xml_node<>* element, const std::string& scene,
              std::initializer_list<const char*> names)
{
    // The name may itself be the missing attribute, so the log line falls back to an empty one.
    if (HasAll(element, names))
        return true;
    const char* name = Text(element, "name");
    eng::log("scene file %s: %s \"%s\" lacks a required attribute, skipped", scene.c_str(), element->name(),
             name ? name : "");
    return false;
}

// Clamping comes before the cast because a plain cast would wrap: 300 becomes 255 here rather than
// 44, and -5 becomes 0.
uint8_t ColourByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The offset runs inward from the chosen edge, and to the right of the middle for the centre. In a
// container 800 wide an offset of 20 gives 20 for code 0, 780 for code 1 and 420 for any other
// code.
float AnchoredX(int code, float containerWidth, float offset)
{
    if (code == 0)
        return offset;
    if (code == 1)
        return containerWidth - offset;
    return containerWidth / 2.0f + offset;
}

// The result counts downward from the top. In a container 600 high an offset of 20 gives 20 for
// code 3, 580 for code 4 and 320 for any other code.
float AnchoredY(int code, float containerHeight, float offset)
{
    if (code == 3)
        return offset;
    if (code == 4)
        return containerHeight - offset;
    return containerHeight / 2.0f + offset;
}

// The width of a picture as the tiling of a row counts it, in container units.
int TileStep(const char* resource, int scale)
{
    // The probe exists just long enough to be measured; it is not added to any node and goes away
    // on return.
    c_Sprite probe(resource, 0.0f, false);
    int width = static_cast<int>(probe.getBoundingBox().getMaxX());
    // A scale of zero or less gives 0, which CreateButton reads as a row that cannot be tiled.
    return scale > 0 ? width / scale : 0;
}
}

// An unknown window name falls back to the interface instead of failing. The window output is
// written in both cases, and its being null tells the caller to apply the interface scale itself.
eng::Node* c_Interface::Container(const char* parent, c_ClippingNode** window)
{
    *window = parent ? FindClipping(parent) : nullptr;
    if (*window)
        return *window;
    return this;
}

void c_Interface::CreateButton(const char* parent, const char* name, const char* action, const char* resource,
                               int posx, int posy, int xCode, int yCode, int parameter1, int parameter2,
                               const char* parameterString, const char* tooltip, int transparency,
                               bool fullWidthTiled, bool fullWidth, bool fullHeight, bool allowScroll)
{
    c_ClippingNode* window = nullptr;
    eng::Node* container = Container(parent, &window);
    // The window node is scaled by CreateClipper, so scaling its children as well would enlarge
    // them twice.
    int s = window ? 1 : g_GlobalScalingInterface;
    int offsetX = 0;
    int offsetY = 0;
    if (window)
    {
        // HitTest needs the window's place in engine coordinates, where y grows upward, while the
        // window's own y counts from the top. With a screen 600 high and a window at y 200 the
        // stored offset is 400. The values are taken once, at creation.
        offsetX = static_cast<int>(window->getPositionX());
        offsetY = static_cast<int>(getContentSize().height - static_cast<int>(window->getPositionY()));
    }
    const eng::Size& size = container->getContentSize();
    // Only a tiled row needs the picture's width (it costs a probe sprite).
    int step = fullWidthTiled ? TileStep(resource, s) : 0;
    // The extra copy covers the remainder that the integer division drops: a visible width of 1000
    // and a step of 300 give 3 + 1 = 4 copies. A step of 0 gives a single copy.
    int copies = 1;
    if (fullWidthTiled)
        copies = (step == 0 ? 0 : GetVisibleWidth() / step) + 1;
    for (int k = 0; k < copies; ++k)
    {
        c_InterfaceTouch* button = new c_InterfaceTouch(name, action, parameter1, parameter2, parameterString, tooltip,
                                                        this, resource, 1.0f, true, allowScroll);
        button->setScale(static_cast<float>(s));
        button->m_ClipOffsetX = offsetX;
        button->m_ClipOffsetY = offsetY;
        // Transparency is a percentage that counts the other way from opacity: 0 is opaque, and 25
        // gives an opacity of 0.75.
        button->SetOpacity(static_cast<float>(100 - transparency) / 100.0f);
        eng::Vec2 anchor = button->getAnchorPoint();
        float x = AnchoredX(xCode, size.width, static_cast<float>(posx * s));
        // Copy k of a left-placed row moves right by k steps, so with a step of 300 the third copy
        // starts 600 further on. For a centred button the pivot moves to the middle of the
        // picture, so that the offset separates the two middles.
        if (xCode == 0)
            x += static_cast<float>(k * step);
        else if (xCode != 1)
            anchor.x = 0.5f;
        if (yCode != 3 && yCode != 4)
            anchor.y = 0.5f;
        button->setAnchorPoint(anchor);
        button->setPosition(x, AnchoredY(yCode, size.height, static_cast<float>(posy * s)));
        const eng::Size& own = button->getContentSize();
        // Stretching replaces the interface scale on this axis alone: a picture 250 wide on a
        // visible width of 1000 gets a factor of 4. The size test avoids dividing by zero for an
        // empty picture.
        if (fullWidth && own.width > 0)
            button->setScaleX(static_cast<float>(GetVisibleWidth()) / own.width);
        if (fullHeight && own.height > 0)
            button->setScaleY(static_cast<float>(GetVisibleHeight()) / own.height);
        container->addChild(button);
        m_ButtonList.push_back(button);
        // emplace keeps an existing entry, so the copies of a tiled row all stand in the list
        // while the name leads to the first of them.
        m_ButtonsByName.emplace(button->getName(), button);
    }
}

c_InterfaceLabel* c_Interface::CreateLabel(const char* parent, const char* name, const char* textKey,
                                           const char* font, int x, int y, int width, int xCode, int yCode,
                                           int alignCode, int red, int green, int blue, int alpha, bool tooltip)
{
    c_ClippingNode* window = parent ? FindClipping(parent) : nullptr;
    // Without a localization object the text stays null, and CreateTextLabel then shows a single
    // space.
    const char* text = g_Localization ? g_Localization->GetString(textKey, false) : nullptr;
    return CreateTextLabel(window, name, text, font, x, y, width, xCode, yCode, alignCode, red, green, blue, alpha,
                           tooltip);
}

c_InterfaceLabel* c_Interface::CreateTextLabel(c_ClippingNode* window, const char* name, const char* text,
                                               const char* font, int x, int y, int width, int xCode, int yCode,
                                               int alignCode, int red, int green, int blue, int alpha, bool tooltip)
{
    eng::Node* container = window ? static_cast<eng::Node*>(window) : this;
    // As with buttons, the scale of a window reaches the label through its parent.
    float s = window ? 1.0f : static_cast<float>(g_GlobalScalingInterface);
    const eng::Size& size = container->getContentSize();
    c_InterfaceLabel* label = new c_InterfaceLabel(name, tooltip);
    label->setScale(s);
    label->SetFont(font);
    m_LabelList.push_back(label);
    m_LabelsByName.emplace(label->getName(), label);
    label->setDimensions(static_cast<float>(width), label->getDimensions().height);
    const eng::TextHAlignment alignments[] = {eng::TextHAlignment::LEFT, eng::TextHAlignment::RIGHT,
                                              eng::TextHAlignment::CENTER};
    // Any other code would index past the array, so it leaves the label's own alignment in place.
    if (alignCode >= 0 && alignCode <= 2)
        label->setHorizontalAlignment(alignments[alignCode]);
    // Codes 0 and 1 both pivot on the label's left edge. A label placed from the right with x 100
    // in a container 800 wide therefore begins at 700 and extends to the right from there.
    // Vertically, codes 3 and 4 both pivot on the top edge.
    label->setAnchorPoint(eng::Vec2(xCode == 0 || xCode == 1 ? 0.0f : 0.5f, yCode == 3 || yCode == 4 ? 1.0f : 0.5f));
    label->setPosition(AnchoredX(xCode, size.width, x * s), AnchoredY(yCode, size.height, y * s));
    label->setString(text ? text : " ");
    label->setColor(eng::Color3B(ColourByte(red), ColourByte(green), ColourByte(blue)));
    label->setOpacity(ColourByte(alpha));
    label->setVerticalAlignment(eng::TextVAlignment::TOP);
    container->addChild(label);
    return label;
}

void c_Interface::CreateClipper(const char* name, c_Sprite* stencil, int posx, int posy, int xCode, int yCode)
{
    if (!stencil)
        return;
    float s = static_cast<float>(g_GlobalScalingInterface);
    int width = GetVisibleWidth();
    int height = GetVisibleHeight();
    stencil->setGlobalZOrder(k_ElementZ);
    c_ClippingNode* window = new c_ClippingNode(stencil);
    // The size is stored already scaled because HitTest compares it with unscaled touch distances:
    // a stencil 200 wide at scale 2 is stored as 400.
    window->m_Width = stencil->getContentSize().width * s;
    window->m_Height = stencil->getContentSize().height * s;
    window->setGlobalZOrder(k_ElementZ);
    window->setScale(s);
    if (name)
        window->setName(name);
    eng::Vec2 anchor = stencil->getAnchorPoint();
    // With a visible width of 1000, scale 2 and posx 30, the left code gives 60, the right code
    // 940 and the centre 560.
    float x = xCode == 1 ? width - s * posx : s * posx;
    if (xCode != 0 && xCode != 1)
    {
        anchor.x = 0.5f;
        x = s * posx + static_cast<float>(width / 2);
    }
    float y = yCode == 4 ? height - s * posy : s * posy;
    if (yCode != 3 && yCode != 4)
    {
        anchor.y = 0.5f;
        y = s * posy + static_cast<float>(height / 2);
    }
    // The anchor belongs to the stencil, not to the window. For centred codes this makes the
    // window's position the middle of the opening, the point from which HitTest measures half a
    // width or height.
    stencil->setAnchorPoint(anchor);
    window->setPosition(x, y);
    addChild(window);
    m_ClipperList.push_back(window);
}

void c_Interface::BuildClipper(rapidxml::xml_node<>* element)
{
    // The lower bound of 1 keeps the divisions below from dividing by zero. The picture is chosen
    // for the visible size in unscaled units, so 1000 at scale 2 is passed as 500.
    int scale = std::max(1, g_GlobalScalingInterface);
    const char* picture = scene_file::StencilPicture(Text(element, "name"), Text(element, "resource"),
                                                     GetVisibleWidth() / scale, GetVisibleHeight() / scale);
    c_Sprite* stencil = new c_Sprite();
    stencil->SetImage(picture, false, false);
    CreateClipper(Text(element, "name"), stencil, Measure(element, "posx"), Measure(element, "posy"),
                  scene_file::XCode(element), scene_file::YCode(element));
}

// Elements are made in file order, so within the buttons group a clipper has to precede the
// elements that name it as parent. The texts group comes afterwards and can refer to any window
// built from the first group. A missing group is skipped.
void c_Interface::BuildElements(rapidxml::xml_node<>* root)
{
    static const std::initializer_list<const char*> k_ButtonNeeds = {"name", "resource", "posxrelative",
                                                                     "posyrelative"};
    static const std::initializer_list<const char*> k_TextNeeds = {"name", "label", "font", "posxrelative",
                                                                   "posyrelative", "align"};
    // Shared by both loops, so a text element among the buttons is built just like one in the
    // texts group.
    auto buildText = [this](rapidxml::xml_node<>* e) {
        if (!Complete(e, getName(), k_TextNeeds))
            return;
        CreateLabel(Text(e, "parent"), Text(e, "name"), Text(e, "label"), Text(e, "font"), Measure(e, "x"),
                    Measure(e, "y"), Measure(e, "width"), scene_file::XCode(e), scene_file::YCode(e),
                    scene_file::AlignCode(e), Number(e, "colorR"), Number(e, "colorG"), Number(e, "colorB"),
                    Number(e, "colorA"), Present(e, "tooltip"));
    };
    rapidxml::xml_node<>* buttons = root->first_node("buttons");
    for (rapidxml::xml_node<>* e = buttons ? buttons->first_node() : nullptr; e; e = e->next_sibling())
    {
        std::string kind = e->name();
        if (kind == "text")
            buildText(e);
        if (kind == "clipper" && Complete(e, getName(), k_ButtonNeeds))
            BuildClipper(e);
        // The kind is tested before completeness, so an element of an unknown kind is passed over
        // without a log line.
        if (kind != "button" || !Complete(e, getName(), k_ButtonNeeds))
            continue;
        // Scrolling needs the exact value "true"; a missing attribute or any other value turns it
        // off.
        const char* scroll = Text(e, "allowscroll");
        CreateButton(Text(e, "parent"), Text(e, "name"), Text(e, "action"), Text(e, "resource"), Measure(e, "posx"),
                     Measure(e, "posy"), scene_file::XCode(e), scene_file::YCode(e), Number(e, "Parameter1"),
                     Number(e, "Parameter2"), Text(e, "ParameterSring"), Text(e, "Tooltip"),
                     Measure(e, "transparent"), Present(e, "fullwidthtiled"), Present(e, "fullwidth"),
                     Present(e, "fullheight"), scroll && strcmp(scroll, "true") == 0);
    }
    rapidxml::xml_node<>* texts = root->first_node("texts");
    for (rapidxml::xml_node<>* e = texts ? texts->first_node() : nullptr; e; e = e->next_sibling())
        buildText(e);
}

// Both arguments are ignored here. A file without a root still yields a prepared, empty screen and
// true, so the result does not tell whether any element was built.
bool c_Interface::init(long, bool)
{
    scene_file::c_SceneFile file(getName().c_str());
    rapidxml::xml_node<>* root = file.Root();
    PrepareNode();
    // Registration precedes BuildElements, whose sprites refer to resources by name.
    scene_file::RegisterResources(root);
    if (root)
        BuildElements(root);
    m_ExplanationTime = 0.0f;
    // Both parts of the explanation tip are optional in a scene file. They start hidden, to match
    // the zeroed time.
    c_InterfaceLabel* explanation = FindLabel("Explanation");
    if (explanation)
        explanation->setVisible(false);
    c_InterfaceTouch* background = FindButton("Explanation_background");
    if (background)
        background->setVisible(false);
    // These timers are static, so building one screen restarts the press timing of all screens.
    m_TotalTimePressed = 0.0f;
    m_TimePressed = 0.0f;
    return true;
}
