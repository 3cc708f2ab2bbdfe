#include "inventory/main_interface.h"

void c_MainInterface::UpdateHeart() {}

void c_MainInterface::UpdateHungerBarBackground() {}

void c_MainInterface::ValidateHotBar() {}

void c_MainInterface::ShowItems() {}

void c_MainInterface::SetExplanation(const char* text, float seconds, bool)
{
    m_ExplanationText = text ? text : "";
    m_ExplanationTime = seconds;
}

void c_MainInterface::ShowFoodSelector() {}

bool c_MainInterface::FoodSelectorActif() { return false; }

void c_MainInterface::Eat() {}

void c_MainInterface::DrawActionButtons() {}

void c_MainInterface::ShowDiamondReward(int) {}

void c_MainInterface::SetCurrentSelectedItem(c_Interface*, int, c_Chest*) {}

void c_MainInterface::CloseFoodSelector() {}

void c_MainInterface::CloseSeedSelector() {}

void c_MainInterface::RotateObjectLeft() {}

void c_MainInterface::RotateObjectRight() {}
