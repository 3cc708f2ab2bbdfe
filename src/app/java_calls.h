#pragma once

// Static Java methods of the app called without arguments. A method the app
// lacks is skipped (a boolean one answers false), as on a phone without it.
namespace JavaCalls
{
extern const char* const k_DeviceInfoClass;
extern const char* const k_MemoryClass;

void CallVoid(const char* className, const char* method);
bool CallBoolean(const char* className, const char* method);
// "()I" and "()J" methods: false, and the value untouched, when the method is missing.
bool CallInt(const char* className, const char* method, int& value);
bool CallLong(const char* className, const char* method, long long& value);
}
