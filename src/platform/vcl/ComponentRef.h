#pragma once
// A reference to a component that turns null when the component is
// destroyed, for code that must outlive what it points at (the input path's
// mouse capture, a form's remembered focus, a scripted step's target).

#include <memory>

#include "vcl/Components.h"

class TComponentRef {
public:
    TComponentRef();
    explicit TComponentRef(TComponent* component);
    ~TComponentRef();
    TComponentRef(const TComponentRef&) = delete;
    TComponentRef& operator=(const TComponentRef&) = delete;

    void Reset(TComponent* component = nullptr);
    TComponent* Get() const;
    template <class T>
    T* As() const { return dynamic_cast<T*>(Get()); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    class TWatcher;
    std::unique_ptr<TWatcher> watcher_;
};
