// The tutorial definitions "kvol_scenes/tutorial.data" as the shell reads them
// at start-up, then asked for every trigger kind as play raises them.
#include "app/hollowmere.h"
#include "app/tutorial_list.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_tutorials)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/tutorial.data", data, size);
        std::vector<c_TutorialList*> shipped;
        shipped.swap(g_Hollowmere->m_TutorialList);
        g_Hollowmere->LoadTutorials();
        for (int kind = 0; kind <= 38; ++kind)
            g_Hollowmere->CheckForTutorial(kind, 1, 0, "worldmap");
        for (c_TutorialList* tutorial : g_Hollowmere->m_TutorialList)
            delete tutorial;
        g_Hollowmere->m_TutorialList.swap(shipped);
    }
    fuzz::EndRun();
}
