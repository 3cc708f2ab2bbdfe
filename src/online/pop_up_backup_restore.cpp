#include "online/pop_up_backup_restore.h"

#include "ui/menu_factory.h"

c_PopUpBackupRestore::c_PopUpBackupRestore(const char* name) : c_Menu(name) {}

c_PopUpBackupRestore* c_PopUpBackupRestore::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpBackupRestore>(name, value, flag);
}

void c_PopUpBackupRestore::TryToBackup() {}

void c_PopUpBackupRestore::TryRestoreBackup() {}
