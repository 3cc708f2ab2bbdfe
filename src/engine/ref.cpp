#include "engine/ref.h"

#include <cassert>
#include <vector>

namespace eng
{
namespace
{
std::vector<Ref*>& Pool()
{
    static std::vector<Ref*> pool;
    return pool;
}
}

Ref::~Ref() = default;

void Ref::retain() { ++m_ReferenceCount; }

void Ref::release()
{
    assert(m_ReferenceCount > 0);
    if (--m_ReferenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    Pool().push_back(this);
    return this;
}

namespace AutoreleasePool
{
void drain()
{
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(Pool());
    for (Ref* object : objects)
        object->release();
}

unsigned pending() { return static_cast<unsigned>(Pool().size()); }
}
}
