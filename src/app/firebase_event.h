#pragma once

// Analytics events for the app's Java side (a name and a text value). Nothing
// happens on a device whose app lacks the analytics class.
class FirebaseEvent
{
public:
    FirebaseEvent() = delete;

    static void SendEventCustom(const char* name, const char* value);
};
