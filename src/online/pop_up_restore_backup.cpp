#include "online/pop_up_restore_backup.h"

#include "ui/menu_factory.h"

c_PopUpRestoreBackup::c_PopUpRestoreBackup(const char* name) : c_Menu(name) {}

c_PopUpRestoreBackup* c_PopUpRestoreBackup::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpRestoreBackup>(name, value, flag);
}

void c_PopUpRestoreBackup::RestoreBackup() {}
