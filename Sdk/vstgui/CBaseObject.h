#pragma once
// Reference counting of the kit: an object starts with one reference,
// remember() adds one, forget() drops one and deletes the object at zero.
// Views, bitmaps, fonts, paths and gradients are all counted this way.

#include "Sdk/vstgui/VstguiTypes.h"

#include <cstring>
#include <utility>
#include <vector>

namespace VSTGUI {

enum CMessageResult { kMessageUnknown = 0, kMessageNotified = 1 };

class CBaseObject {
public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;
    CBaseObject(const CBaseObject&) : m_references(1) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }

    virtual void remember() { ++m_references; }
    virtual void forget()
    {
        if (--m_references <= 0)
            delete this;
    }
    int32_t getNbReference() const { return m_references; }

    virtual CMessageResult notify(CBaseObject* /*sender*/, IdStringPtr /*message*/) { return kMessageUnknown; }
    virtual bool isTypeOf(IdStringPtr name) const { return std::strcmp(name, "CBaseObject") == 0; }
    virtual CBaseObject* newCopy() const { return nullptr; }

private:
    int32_t m_references = 1;
};

// Holds one counted reference. owned() adopts the reference a `new` gave.
template <typename T>
class SharedPointer {
public:
    SharedPointer() = default;
    SharedPointer(T* object, bool remember = true) : m_object(object)
    {
        if (m_object && remember)
            m_object->remember();
    }
    SharedPointer(const SharedPointer& other) : SharedPointer(other.m_object) {}
    SharedPointer(SharedPointer&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    SharedPointer(const SharedPointer<U>& other) : SharedPointer(other.get())
    {
    }
    ~SharedPointer() { reset(); }
    SharedPointer& operator=(const SharedPointer& other)
    {
        SharedPointer copy(other);
        std::swap(m_object, copy.m_object);
        return *this;
    }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    SharedPointer& operator=(T* object) { return *this = SharedPointer(object); }

    void reset()
    {
        if (m_object)
            std::exchange(m_object, nullptr)->forget();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

template <typename T>
SharedPointer<T> owned(T* object)
{
    return SharedPointer<T>(object, false);
}

template <typename T, typename... Args>
SharedPointer<T> makeOwned(Args&&... args)
{
    return owned(new T(std::forward<Args>(args)...));
}

// Dependents receive notify(sender, message) whenever changed() is called.
class IDependency {
public:
    virtual ~IDependency() = default;
    virtual void addDependency(CBaseObject* object) { m_dependents.push_back(object); }
    virtual void removeDependency(CBaseObject* object)
    {
        for (auto it = m_dependents.begin(); it != m_dependents.end(); ++it) {
            if (*it == object) {
                m_dependents.erase(it);
                return;
            }
        }
    }
    // The sender is this object seen as a CBaseObject; a class that is also a
    // CBaseObject passes itself.
    virtual void changed(IdStringPtr message, CBaseObject* sender)
    {
        // A dependent may remove itself while being told.
        const std::vector<CBaseObject*> dependents = m_dependents;
        for (CBaseObject* dependent : dependents)
            dependent->notify(sender, message);
    }
    size_t getNbDependents() const { return m_dependents.size(); }

private:
    std::vector<CBaseObject*> m_dependents;
};

} // namespace VSTGUI
