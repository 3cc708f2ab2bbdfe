#include "screens/final_cutscene.h"

#include "ui/menu_factory.h"

c_FinalCutscene::c_FinalCutscene(const char* name) : c_Menu(name) {}

c_FinalCutscene* c_FinalCutscene::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_FinalCutscene>(name, value, flag);
}
