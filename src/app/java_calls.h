#pragma once

// Static Java methods of the app called without arguments. A method the app
// lacks is skipped (a boolean one answers false), as on a phone without it.
namespace JavaCalls
{
extern const char* const k_DeviceInfoClass;

void CallVoid(const char* className, const char* method);
bool CallBoolean(const char* className, const char* method);
}
