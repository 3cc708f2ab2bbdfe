#pragma once

// The scene names that c_SceneManager::CreateNewMenu knows, in table order.
namespace menu_registry
{
int Count();
// The name at that position, or null outside the table.
const char* Name(int index);
}
