#include "online/pop_up_backup.h"

#include "ui/menu_factory.h"

c_PopUpBackup::c_PopUpBackup(const char* name) : c_Menu(name) {}

c_PopUpBackup* c_PopUpBackup::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpBackup>(name, value, flag);
}

void c_PopUpBackup::Backup() {}

void SendSaveCopy() {}
