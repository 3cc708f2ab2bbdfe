#pragma once
#include <cassert>

// Reference counting as the game's ownership expects. A new object holds one
// reference (its creator's); create() helpers hand it to the autorelease pool,
// which gives it up when the frame ends. Parents retain their children.
// Deleting an object that still waits in the pool is safe: the pool forgets it.
namespace eng
{
class Ref
{
public:
    virtual ~Ref()
    {
        if (m_PooledCount != 0)
            forgetInPool();
    }

    void retain() { ++m_ReferenceCount; }
    // Deletes the object when the last reference goes.
    void release()
    {
        assert(m_ReferenceCount > 0);
        if (--m_ReferenceCount == 0)
            delete this;
    }
    // Gives one reference to the pool; it is released when the pool drains.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_ReferenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    friend struct PoolAccess;
    // Strikes the object's entries out of the pool (it goes before the drain).
    void forgetInPool();
    unsigned m_ReferenceCount = 1;
    // References this object has handed to the pool and not yet had back.
    unsigned m_PooledCount = 0;
    // Where in the pool its last reference went: an object deleted while it
    // waits there once is struck out without a search.
    unsigned m_PoolSlot = 0;
};

namespace AutoreleasePool
{
// Releases every object handed over since the last drain (once per frame).
void drain();
// Objects waiting in the pool (tests).
unsigned pending();
}
}
