#pragma once

class c_Chest;
class c_Interface;

// The two-tap move of items between slot windows. The first tap on a filled
// slot selects it (c_Interface::m_ChestMenuSelected, m_ChestSelected and
// m_ChestSlotSelected, shared by every window and the HUD), the second tap
// on a slot of the same or another window moves the stack there; the
// selected slot tapped again, or a call without a screen, drops the
// selection. Nothing is ever put into a loot chest.
//
// handler is the screen whose SetCurrentSelectedItem runs (the tapped one),
// screen and chest the tapped window and the container it shows.
void TapSlot(c_Interface& handler, c_Interface* screen, int slot, c_Chest* chest);

// The selection is gone: the three statics, always together.
void ClearSlotSelection();

// "InterfaceSlot_%i" of the screen, for i below count, show the picture.
void SetSlotPictures(c_Interface& screen, int count, const char* picture);
