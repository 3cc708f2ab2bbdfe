#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/tutorial_list.h"
#include "engine/log.h"
#include "game/content_files.h"
#include "game/definition_file.h"
#include "player/player.h"
#include "records/record_xml.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"

using XmlNode = RecordXml::Node;

namespace
{
// A rectangle corner on one axis: from the low edge ("left"/"top"), from the
// high edge ("right"/"bottom") or around the middle of the screen.
enum class e_Edge
{
    Low,
    High,
    Centre
};

e_Edge EdgeOf(const char* relative, const char* low, const char* high)
{
    if (relative && strcmp(relative, low) == 0)
        return e_Edge::Low;
    if (relative && strcmp(relative, high) == 0)
        return e_Edge::High;
    return e_Edge::Centre;
}

// The two corner values of one axis, in screen pixels.
void ConvertAxis(e_Edge edge, int first, int second, int screen, int& outFirst, int& outSecond)
{
    const int s = g_GlobalScalingInterface;
    if (edge == e_Edge::Low)
    {
        outFirst = s * first;
        outSecond = s * second;
        return;
    }
    if (edge == e_Edge::High)
    {
        outFirst = screen - s * first;
        outSecond = screen - s * second;
        return;
    }
    const int half = (second - first) / 2;
    outFirst = (first - half) * s + screen / 2;
    outSecond = (second - half) * s + screen / 2;
}

void ReadCorners(XmlNode* element, c_TutorialList* tutorial)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    ConvertAxis(EdgeOf(RecordXml::Value(element, "posxrelative"), "left", "right"),
                RecordXml::ReadInt(element, "topleftX", 0), RecordXml::ReadInt(element, "bottomrightX", 0),
                GetVisibleWidth(), left, right);
    ConvertAxis(EdgeOf(RecordXml::Value(element, "posyrelative"), "top", "bottom"),
                RecordXml::ReadInt(element, "topleftY", 0), RecordXml::ReadInt(element, "bottomrightY", 0),
                GetVisibleHeight(), top, bottom);
    tutorial->InitCorner(left, top, right, bottom);
}

// Why an element cannot be a definition, or null when it can. The popup finds
// a definition by its id as a position in the list and the account keeps 250
// read flags, so an id is below 250 and held by one definition only.
const char* Refusal(XmlNode* element, const std::vector<c_TutorialList*>& list)
{
    int id = RecordXml::ReadInt(element, "id", -1);
    if (id < 0 || id >= c_UserData::k_NbTutorials)
        return "id is not 0 to 249";
    if (static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)])
        return "id is taken";
    XmlNode* text = RecordXml::Child(element, "text");
    if (!text || !RecordXml::Has(text, "value"))
        return "no text key";
    XmlNode* trigger = RecordXml::Child(element, "trigger");
    if (trigger && !RecordXml::Has(trigger, "name"))
        return "trigger without a name";
    const char* valueText = trigger ? RecordXml::Value(trigger, "valuetext") : nullptr;
    if (valueText && strlen(valueText) >= static_cast<size_t>(c_TutorialList::k_ValueTextSize))
        return "valuetext of 300 characters or more";
    return nullptr;
}

c_TutorialList* ReadDefinition(XmlNode* element)
{
    int id = RecordXml::ReadInt(element, "id", 0);
    int next = RecordXml::ReadInt(element, "Next", 0);
    int posY = RecordXml::ReadInt(element, "posY", 0);
    bool noflash = RecordXml::ReadTrue(element, "noflash", false);
    bool slowOutput = RecordXml::ReadTrue(element, "SlowOutput", false);
    const char* textKey = RecordXml::Value(RecordXml::Child(element, "text"), "value");
    c_TutorialList* tutorial = new c_TutorialList();
    XmlNode* trigger = RecordXml::Child(element, "trigger");
    if (trigger)
        tutorial->init(id, next, posY, noflash, slowOutput, textKey, RecordXml::Value(trigger, "name"),
                       RecordXml::ReadInt(trigger, "value", 0), RecordXml::ReadInt(trigger, "value2", 0),
                       RecordXml::Value(trigger, "valuetext"));
    else
        tutorial->init(id, next, posY, noflash, slowOutput, textKey);
    if (RecordXml::Has(element, "topleftX"))
        ReadCorners(element, tutorial);
    return tutorial;
}
}

void Hollowmere::LoadTutorials()
{
    c_DefinitionFile file(content_files::k_Tutorials);
    XmlNode* group = RecordXml::Child(file.Root(), "tutorials");
    for (; group; group = c_DefinitionFile::NextElement(group))
    {
        XmlNode* element = RecordXml::Child(group, "tutorial");
        for (; element; element = c_DefinitionFile::NextElement(element))
        {
            // A refused definition leaves its id empty; the others keep theirs.
            const char* refusal = Refusal(element, m_TutorialList);
            if (refusal)
            {
                eng::androidLog(eng::LOG_WARN, "tutorial", "definition %d refused: %s",
                                RecordXml::ReadInt(element, "id", -1), refusal);
                continue;
            }
            c_TutorialList* tutorial = ReadDefinition(element);
            if (m_TutorialList.size() <= static_cast<size_t>(tutorial->m_ID))
                m_TutorialList.resize(static_cast<size_t>(tutorial->m_ID) + 1, nullptr);
            m_TutorialList[static_cast<size_t>(tutorial->m_ID)] = tutorial;
        }
    }
}

bool Hollowmere::CheckForTutorial(int kind, int a, int b, const char* text)
{
    c_TutorialList* ready = nullptr;
    for (c_TutorialList* tutorial : m_TutorialList)
    {
        if (tutorial && tutorial->IsReady(kind, a, b, text))
        {
            ready = tutorial;
            break;
        }
    }
    if (!ready)
        return false;
    if (g_Player)
        g_Player->StopMoving();
    if (!g_SceneManager)
        return true;
    // These tutorials explain the backpack: open it first; it raises the same
    // kinds again once it is active, and the popup then shows over it.
    if ((kind == 37 || kind == 32) && !g_SceneManager->Find("backpack"))
    {
        g_SceneManager->RemoveAllMenus();
        g_SceneManager->PushMenu("equipment", 0, true, true, "backpack");
        return true;
    }
    g_SceneManager->PushMenu("tutorial", ready->m_ID, true, true, nullptr);
    return true;
}
