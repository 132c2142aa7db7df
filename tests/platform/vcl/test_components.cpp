/*
 * Pins down how components own, name and notify one another. An owner destroys what it owns, and a
 * component that dies or moves first leaves its owner's list. Names are unique within an owner
 * regardless of letter case, and a refused name or move changes nothing. Tracked logs destruction
 * by name, and Listener keeps the pointers it is told of.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vcl/Components.h"

namespace {

// A component that writes its name into a log when destroyed.
class Tracked : public TComponent {
public:
    Tracked(TComponent* owner, const char* name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
        SetName(name);
    }
    // This body runs before the base destructor frees the owned components, so an owner's entry
    // comes before theirs: Owner first, then C, B, A and A1.
    ~Tracked() override { log_.push_back(Name()); }

private:
    std::vector<std::string>& log_;
};

TEST(Components, OwnerDestroysOwnedLastCreatedFirst) {
    std::vector<std::string> log;
    auto* owner = new Tracked(nullptr, "Owner", log);
    auto* a = new Tracked(owner, "A", log);
    new Tracked(owner, "B", log);
    new Tracked(a, "A1", log);  // owned by A: goes with A
    new Tracked(owner, "C", log);
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner;
    EXPECT_EQ(log, (std::vector<std::string>{"Owner", "C", "B", "A", "A1"}));
}

TEST(Components, DestroyedAloneLeavesTheOwnersList) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* a = new Tracked(&owner, "A", log);
    auto* b = new Tracked(&owner, "B", log);
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(b->ComponentIndex(), 0);
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
}

TEST(Components, FindAndRename) {
    TComponent owner(nullptr);
    // Declared after the owner, these end first and drop out of its list, so it never tries to
    // delete stack objects.
    TComponent a(&owner), b(&owner);
    a.SetName("EPoziom");
    b.SetName("UDPoziom");
    EXPECT_EQ(owner.FindComponent("epoziom"), &a);  // letter case ignored
    EXPECT_EQ(owner.FindComponent(""), nullptr);

    a.SetName("KwelmorEPoziom");
    EXPECT_EQ(owner.FindComponent("EPoziom"), nullptr);
    EXPECT_EQ(owner.FindComponent("KwelmorEPoziom"), &a);
    a.SetName("KWELMOREPOZIOM");  // own name in another case is no clash
    EXPECT_EQ(a.Name(), "KWELMOREPOZIOM");
}

TEST(Components, BadNamesAreRefusedAndTheOldNameStays) {
    TComponent owner(nullptr);
    TComponent a(&owner), b(&owner);
    a.SetName("PTak");
    b.SetName("PNie");
    // One entry per rule: a clash with PTak in another case, a leading digit, a space, a hyphen. A
    // digit further on is fine, as Kwelmor0 shows.
    for (const char* bad : {"ptak", "0Kwelmor", "P Tak", "P-Tak"}) {
        EXPECT_THROW(b.SetName(bad), EComponentError) << bad;
        EXPECT_EQ(b.Name(), "PNie");
    }
    b.SetName("Kwelmor0");
    b.SetName("");  // unnamed is always allowed
    EXPECT_EQ(b.Name(), "");
}

TEST(Components, InsertingMovesOwnershipAndChecksTheName) {
    TComponent first(nullptr), second(nullptr);
    auto* c = new TComponent(&first);
    c->SetName("X");
    TComponent taken(&second);
    taken.SetName("x");
    // A refused insertion must not move anything halfway, so after the throw the first owner still
    // holds c.
    EXPECT_THROW(second.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &first);
    taken.SetName("Y");
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.FindComponent("X"), c);
}

class Listener : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<TComponent*> removed;

protected:
    // The component passed here is on its way out; only its address is kept and it is not used.
    void Notification(TComponent* c, TOperation op) override {
        if (op == opRemove) removed.push_back(c);
    }
};

TEST(Components, FreeNotificationTellsOfDestructionBothWays) {
    Listener listener(nullptr);
    auto* watched = new TComponent(nullptr);
    // The address is saved as a number because a pointer to a deleted object may no longer be
    // used.
    const auto watchedAddress = reinterpret_cast<std::uintptr_t>(watched);
    listener.FreeNotification(watched);
    delete watched;
    ASSERT_EQ(listener.removed.size(), 1u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(listener.removed[0]), watchedAddress);

    // The link holds both ways, so the one that goes first is forgotten by
    // the other (under ASan the survivor's end would show a dangling link).
    Listener survivor(nullptr);
    auto* shortLived = new Listener(nullptr);
    // The cast gives the base-class address, the one that Notification receives.
    const auto shortLivedAddress = reinterpret_cast<std::uintptr_t>(static_cast<TComponent*>(shortLived));
    shortLived->FreeNotification(&survivor);
    delete shortLived;
    ASSERT_EQ(survivor.removed.size(), 1u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(survivor.removed[0]), shortLivedAddress);
}

}  // namespace
