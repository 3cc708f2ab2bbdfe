#include "engine/ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace eng
{
struct PoolAccess
{
    static unsigned& pooled(Ref* object) { return object->m_PooledCount; }
};

namespace
{
std::vector<Ref*>& Pool()
{
    static std::vector<Ref*> pool;
    return pool;
}

// The batch being released right now: a destructor run by one release must
// be able to strike a later entry of the same batch.
std::vector<Ref*>* g_Draining = nullptr;

void Forget(std::vector<Ref*>& list, const Ref* object)
{
    std::replace(list.begin(), list.end(), const_cast<Ref*>(object), static_cast<Ref*>(nullptr));
}
}

Ref::~Ref()
{
    if (m_PooledCount == 0)
        return;
    Forget(Pool(), this);
    if (g_Draining)
        Forget(*g_Draining, this);
}

void Ref::retain() { ++m_ReferenceCount; }

void Ref::release()
{
    assert(m_ReferenceCount > 0);
    if (--m_ReferenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    ++m_PooledCount;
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
    std::vector<Ref*>* outer = g_Draining;
    g_Draining = &objects;
    for (Ref*& slot : objects)
    {
        Ref* object = slot;
        if (!object)
            continue;
        slot = nullptr;
        --PoolAccess::pooled(object);
        object->release();
    }
    g_Draining = outer;
}

unsigned pending()
{
    return static_cast<unsigned>(std::count_if(Pool().begin(), Pool().end(), [](Ref* o) { return o != nullptr; }));
}
}
}
