#include "vcl/ComponentRef.h"

class TComponentRef::TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    TComponent* target = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        if (operation == opRemove && component == target) target = nullptr;
    }
};

TComponentRef::TComponentRef() : watcher_(std::make_unique<TWatcher>()) {}

TComponentRef::TComponentRef(TComponent* component) : TComponentRef() { Reset(component); }

TComponentRef::~TComponentRef() = default;

void TComponentRef::Reset(TComponent* component) {
    if (watcher_->target == component) return;
    if (watcher_->target) watcher_->RemoveFreeNotification(watcher_->target);
    watcher_->target = component;
    if (component) component->FreeNotification(watcher_.get());
}

TComponent* TComponentRef::Get() const { return watcher_->target; }
