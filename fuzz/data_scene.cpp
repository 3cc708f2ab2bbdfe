// A scene file "kvol_scenes/<name>.data" as every screen is built from it:
// its resources registered, its buttons, texts and clippers made, one frame run.
#include "engine/director.h"
#include "engine/scene.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"
#include "ui/interface.h"
#include "ui/resources.h"

HM_FUZZ_TARGET(data_scene)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/fuzzscene.data", data, size);
        // The registry keeps every name it is given: a fresh one per screen.
        c_Resources* resources = g_Resources;
        g_Resources = new c_Resources();
        eng::Scene* shell = eng::Director::getInstance()->getRunningScene();
        c_Interface* screen = new c_Interface("fuzzscene");
        shell->addChild(screen);
        screen->release();
        screen->init(0, false);
        screen->SetActive(true);
        screen->update(1.0f / 60.0f);
        shell->removeChild(screen, true);
        delete g_Resources;
        g_Resources = resources;
    }
    fuzz::EndRun();
}
