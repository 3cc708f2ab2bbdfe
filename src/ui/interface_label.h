#pragma once
#include "engine/label.h"

// Every text of a screen: an engine label whose font is chosen by name (bitmap
// font "kvol_fonts/<name>.fnt", or the system font "Comic Sans MS" for the
// languages the bitmap fonts cannot write and for the language list's
// entries), placed y-down like the sprite wrapper, with its opacity as a
// fraction. A tooltip label is hidden until its button shows it.
class c_InterfaceLabel : public eng::Label
{
public:
    c_InterfaceLabel(const char* name, bool tooltip);
    ~c_InterfaceLabel() override;
    c_InterfaceLabel(const c_InterfaceLabel&) = delete;
    c_InterfaceLabel& operator=(const c_InterfaceLabel&) = delete;

    void SetFont(const char* fontName);
    void SetOpacity(float opacity);
    float GetOpacity() const;

    void setPosition(float x, float y) override;
    using eng::Label::setPosition;
    void setPositionX(float x) override;
    float getPositionY() const override;
    void setParent(eng::Node* parent) override;

    // The current language: the account's, else the device's.
    static int CurrentLanguage();
    // Languages written in the system font (1, 8, 9, 12, 20).
    static bool IsSystemFontLanguage(int language);
    // Loads the bitmap font "kvol_fonts/<name>.fnt" with line spacing −5 and
    // hard pixels; false (font unchanged) when the name does not fit or the file
    // cannot be read.
    static bool LoadBitmapFont(eng::Label& label, const char* fontName);

    bool m_IsTooltip;
    bool m_PlacedInParent = false;
};
