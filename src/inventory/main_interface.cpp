#include "inventory/main_interface.h"

void c_MainInterface::UpdateHeart() {}

void c_MainInterface::UpdateHungerBarBackground() {}

void c_MainInterface::ShowItems() {}

void c_MainInterface::SetExplanation(const char* text, float seconds, bool)
{
    m_ExplanationText = text ? text : "";
    m_ExplanationTime = seconds;
}
