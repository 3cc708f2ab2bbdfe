/*
 * Makes scenes that take the director's visible size before Node::init() runs.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace eng
{
Scene* Scene::create() { return initAndAutorelease(new Scene()); }

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}
}
