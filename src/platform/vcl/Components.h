#pragma once
// Components: the owner tree, names, tags and free notifications.  An owner
// destroys the components it owns when it is destroyed, the last created
// first; a component destroyed on its own leaves its owner's list.

#include <functional>
#include <vector>

#include "sys/Exceptions.h"
#include "text/AnsiString.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The name of the object's own (most derived) class, without namespaces'
    // decoration beyond "ns::": "TLabel", "ControlButton".
    AnsiString ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// A duplicate or malformed component name.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// An operation the object's state does not allow (focusing a hidden control,
// making a control its own parent).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

enum TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // The owned component at `index` in creation order; throws std::out_of_range.
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    int ComponentIndex() const;

    const AnsiString& Name() const { return name_; }
    // Renames; raises EComponentError when the name is not an identifier or
    // another component of the same owner already has it (letter case ignored).
    void SetName(const AnsiString& name);
    // The owned component with this name (letter case ignored), or nullptr.
    TComponent* FindComponent(const AnsiString& name) const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Ownership transfer; the name must be free in the new owner.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    // `other` gets Notification(this, opRemove) when this component is
    // destroyed, and this one likewise when `other` is.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // Whether the destructor has begun (owned components are being freed).
    bool Destroying() const { return destroying_; }

    static bool IsValidIdent(const AnsiString& name);

protected:
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void ValidateRename(const TComponent* component, const AnsiString& newName) const;

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    AnsiString name_;
    int tag_ = 0;
    bool destroying_ = false;
};
