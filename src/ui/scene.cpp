#include "ui/scene.h"

#include "engine/director.h"
#include "ui/scene_file.h"

c_Scene::c_Scene(const char* name)
{
    if (name)
        setName(name);
    m_Active = false;
}

void c_Scene::update(float dt)
{
    c_Progress::update(dt);
    if (!m_Active)
        return;
    // A child's update may remove children (and delete them): walk the live
    // list by index rather than a copy that could hold a deleted node.
    for (size_t i = 0; i < getChildren().size(); ++i)
        getChildren()[i]->update(dt);
}

void c_Scene::MenuItemClick(int) {}

void c_Scene::MenuItemInfo(int) {}

void c_Scene::Ready() {}

void c_Scene::PrepareNode()
{
    setContentSize(eng::Director::getInstance()->getWinSize());
    eng::Node::init();
}

void c_Scene::Init(rapidxml::xml_node<>* root)
{
    PrepareNode();
    if (root)
    {
        scene_file::RegisterResources(root);
        return;
    }
    scene_file::c_SceneFile file(getName().c_str());
    scene_file::RegisterResources(file.Root());
}
