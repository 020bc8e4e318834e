#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

/// An object that counts its references and goes with the last. The count belongs to one thread.
class CBaseObject {
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) = delete;
    virtual ~CBaseObject() = default;

    void remember() { ++m_nReferences; }
    // Out of line, or GCC 12 takes one reference's release for the last and warns of a use after it.
    [[gnu::noinline]] void forget() {
        if (--m_nReferences == 0)
            delete this;
    }

private:
    int m_nReferences = 0;
};

/// One reference to a CBaseObject. The count is in the object, so a plain pointer to one may always become another.
template <typename T>
class SharedPointer {
public:
    SharedPointer(T* object = nullptr) : m_pObject(object) {
        if (m_pObject)
            m_pObject->remember();
    }
    SharedPointer(const SharedPointer& other) : SharedPointer(other.get()) {}
    template <std::derived_from<T> Derived>
    SharedPointer(const SharedPointer<Derived>& other) : SharedPointer(other.get()) {}
    SharedPointer(SharedPointer&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
    SharedPointer& operator=(SharedPointer other) noexcept {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }
    ~SharedPointer() {
        if (m_pObject)
            m_pObject->forget();
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    operator T*() const { return m_pObject; }

private:
    T* m_pObject;
};

template <typename T, typename... Arguments>
SharedPointer<T> makeShared(Arguments&&... arguments) {
    return new T(std::forward<Arguments>(arguments)...);
}
