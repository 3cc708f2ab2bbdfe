/*
 * Edits one map pin: its colour and its label. The value given to init picks the cell, 0 for the
 * player's own and otherwise a number read by map_pins::Decode, and m_OnMap records whether that
 * cell lies on the world map. Confirming stores the pin and the info action deletes it, both
 * through g_GamePlayerData; Close then leaves the dialog and has the full map redrawn. When
 * m_OnMap is false, nothing is stored, deleted or redrawn.
 */
#include "render/pop_up_add_pin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/localization.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/full_map.h"
#include "render/map_pins.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
const int k_MaxLabelCharacters = 200;
const float k_DialogZ = 4.0f;
const char* const k_EmptyLabel = "code_79";

const char* const k_OverTheMap[] = {"menutransparent", "menubackground", "pincolor0", "pincolor1", "pincolor2",
                                    "pincolor3", "pincolor4", "pinselected", "menuclose", "menuok",
                                    "WritePinBackground", "menucancel", "Title", "menu_PinTextResult", "text_ok",
                                    "text_cancel"};

// Returns the first match in list order, which is also the pin ShownPins keeps for that cell.
const s_MiniMapPin* PinAt(int x, int y)
{
    if (!g_GamePlayerData)
        return nullptr;
    for (const s_MiniMapPin* pin : g_GamePlayerData->m_MiniMapPins)
        if (pin->PosX == x && pin->PosY == y)
            return pin;
    return nullptr;
}
}

c_PopUpAddPin::c_PopUpAddPin(const char* name) : c_Menu(name) {}

c_PopUpAddPin* c_PopUpAddPin::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpAddPin>(name, value, flag);
}

bool c_PopUpAddPin::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    c_InterfaceLabel* text = FindLabel("menu_PinTextResult");
    if (text)
        text->setString(LocalizedText(k_EmptyLabel));
    c_InterfaceTouch* entry = FindButton("WritePinBackground");
    // The limit is for the stored text; above the pin itself ShownText shows no more than
    // k_LabelBytes bytes.
    if (entry && entry->m_EditBox)
        entry->m_EditBox->setMaxLength(k_MaxLabelCharacters);
    for (const char* name : k_OverTheMap)
        if (eng::Node* element = FindElement(name))
            element->setGlobalZOrder(k_DialogZ);
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    m_OnMap = false;
    if (value == 0)
    {
        m_Color = 0;
        m_PinX = g_Player ? g_Player->m_PosX : 0;
        m_PinY = g_Player ? g_Player->m_PosY : 0;
        // The player's cell does not pass through Decode, so it gets the same bounds test here.
        m_OnMap = world && m_PinX >= 0 && m_PinY >= 0 && m_PinX < world->m_SizeX && m_PinY < world->m_SizeY;
        SetPinSelected(0);
        return true;
    }
    if (c_InterfaceLabel* title = FindLabel("Title"))
        title->setString(LocalizedText("Interface_29"));
    m_OnMap = world && map_pins::Decode(value, *world, m_PinX, m_PinY);
    const s_MiniMapPin* pin = m_OnMap ? PinAt(m_PinX, m_PinY) : nullptr;
    // Without a pin on the cell the label keeps the placeholder set above, which MenuItemClick
    // stores as an empty text.
    if (!pin)
        return true;
    SetPinSelected(pin->Color);
    if (pin->Text.empty())
        return true;
    if (text)
        text->setString(pin->Text);
    // The entry gets the same text as the label, so typing continues from the stored one.
    if (entry)
        entry->FillTextInputText(pin->Text.c_str());
    return true;
}

void c_PopUpAddPin::SetPinSelected(int colour)
{
    // The stored colour is kept as it is, while the frame goes to the one shown: colour 9 frames
    // pincolor0, yet confirming without a new choice stores 9 again.
    m_Color = colour;
    char name[32];
    snprintf(name, sizeof(name), "pincolor%i", map_pins::ColourShown(colour));
    c_InterfaceTouch* chosen = FindButton(name);
    c_InterfaceTouch* frame = FindButton("pinselected");
    if (chosen && frame)
        frame->setPositionX(chosen->getPositionX());
}

void c_PopUpAddPin::Close()
{
    // The dialog is popped first; the full map is then looked up by name, and the cast gives null
    // if it is not open, so the redraw is left out.
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    c_FullMap* map = g_SceneManager ? dynamic_cast<c_FullMap*>(g_SceneManager->Find("fullmap")) : nullptr;
    if (map && m_OnMap)
        map->FullRedraw();
}

void c_PopUpAddPin::MenuItemClick(int item)
{
    c_Menu::MenuItemClick(item);
    if (m_OnMap && g_GamePlayerData)
    {
        c_InterfaceLabel* label = FindLabel("menu_PinTextResult");
        // The text is read from the label, not the entry field. A label still showing the
        // placeholder means no text was given; without this test the placeholder would be saved as
        // the pin's name.
        std::string text = label ? label->getString() : "";
        if (text == LocalizedText(k_EmptyLabel))
            text.clear();
        g_GamePlayerData->AddMiniMapPin(m_Color, m_PinX, m_PinY, text);
    }
    Close();
}

void c_PopUpAddPin::MenuItemInfo(int item)
{
    c_Menu::MenuItemClick(item);
    if (m_OnMap && g_GamePlayerData)
        g_GamePlayerData->DestroyMiniMapPin(m_PinX, m_PinY);
    Close();
}
