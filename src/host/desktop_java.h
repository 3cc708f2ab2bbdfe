#pragma once
#include <functional>
#include <string>

// Desktop answers for the Java classes the game calls: a device with the given
// keyboard, online, with the real free disk space and memory, analytics that
// are only printed, and a cloud store kept as files in the writable folder.
namespace host
{
struct s_DesktopAnswers
{
    bool keyboard = false;
    bool connected = true;
    // Where the cloud slots are kept (ends in '/'); free disk space is measured there.
    std::string folder;
    // Where the answers tell what happened (may be empty).
    std::function<void(const std::string&)> print;
};

void RegisterDesktopJava(const s_DesktopAnswers& answers);
}
