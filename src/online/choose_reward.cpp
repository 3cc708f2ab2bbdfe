/*
 * Hands creation to the CreateMenu factory, which gets the name, value and flag unchanged.
 */
#include "online/choose_reward.h"

#include "ui/menu_factory.h"

c_ChooseReward::c_ChooseReward(const char* name) : c_Menu(name) {}

c_ChooseReward* c_ChooseReward::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ChooseReward>(name, value, flag);
}

void c_ChooseReward::SelectReward(int) {}
