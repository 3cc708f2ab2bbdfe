/*
 * Splits start-up in two: init reads the scene's root for resources and version texts, while
 * SetActive does what needs the account, language and sound objects. Those globals are tested
 * before use, so a step whose object does not exist yet is passed over. The activation steps run
 * again each time the scene is made active.
 */
#include "screens/intro_screen.h"

#include <cstdio>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "engine/device.h"
#include "records/user_data.h"
#include "ui/scene_file.h"
#include "ui/scene_manager.h"

namespace
{
// The attribute "value" of the root's first child of that name, when both exist.
void CopyVersion(rapidxml::xml_node<>* root, const char* element, char* field, size_t size)
{
    rapidxml::xml_node<>* node = root->first_node(element);
    const char* value = node ? scene_file::Text(node, "value") : nullptr;
    // A value too long for the field is cut and still ends with a zero, so size must be that of
    // the array itself.
    if (value)
        snprintf(field, size, "%s", value);
}
}

c_IntroScreen::c_IntroScreen(const char* name) : c_Scene(name) {}

c_IntroScreen::~c_IntroScreen() = default;

bool c_IntroScreen::init()
{
    scene_file::c_SceneFile file(getName().c_str());
    rapidxml::xml_node<>* root = file.Root();
    if (!root)
    {
        // With no scene to read, the node is only prepared and init still succeeds, leaving the
        // version texts untouched.
        PrepareNode();
        return true;
    }
    Init(root);
    if (!g_Hollowmere)
        return true;
    CopyVersion(root, "version", g_Hollowmere->m_Version, sizeof(g_Hollowmere->m_Version));
    CopyVersion(root, "MinOnlineVersion", g_Hollowmere->m_MinOnlineVersion, sizeof(g_Hollowmere->m_MinOnlineVersion));
    CopyVersion(root, "LastReleaseNoteVersion", g_Hollowmere->m_LastReleaseNoteVersion,
                sizeof(g_Hollowmere->m_LastReleaseNoteVersion));
    return true;
}

void c_IntroScreen::SetActive(bool active)
{
    c_Scene::SetActive(active);
    if (!active)
        return;
    // The device language replaces only a stored -1, so a language already set is kept. This comes
    // before the texts are loaded, and they before the menu that shows them.
    if (g_UserData && g_UserData->m_Language == -1)
    {
        g_UserData->m_Language = eng::Device::getCurrentLanguage();
        g_UserData->SaveUserData();
    }
    if (g_Localization)
        g_Localization->LoadLanguage();
    if (g_SceneManager)
        g_SceneManager->PushMenu("mainmenu", 0, true, false, nullptr);
    if (g_Sound)
        g_Sound->SetAmbient("music_13", 80);
}

void c_IntroScreen::update(float dt)
{
    if (m_Active)
        c_Scene::update(dt);
}
