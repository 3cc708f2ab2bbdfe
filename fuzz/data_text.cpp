// The text table "kvol_scenes/text.data" as the localisation fills itself from
// it, for a language that has its own element and for one that falls back.
#include "app/localization.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_text)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/text.data", data, size);
        for (int language : {2, 99})
        {
            c_Localization table;
            table.Fill(language);
            table.GetString("code_6", true);
            table.GetString("", true);
        }
    }
    fuzz::EndRun();
}
