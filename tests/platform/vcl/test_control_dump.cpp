// The control-tree dump: one line per control in creation order, depth by
// indentation, names, classes, bounds, escaped captions and visibility.

#include <gtest/gtest.h>

#include <memory>

#include "vcl/ControlDump.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

template <class T>
T* Put(TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new T(parent);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

}  // namespace

namespace dumptest {
// A class of the test's own: the dump names the most derived class.
class Shade : public TShape {
public:
    using TShape::TShape;
};
}  // namespace dumptest

namespace {

TEST(ControlDump, ListsTheTreeInCreationOrderWithItsProperties) {
    TPanel root(nullptr);
    root.SetName("Root");
    root.SetBounds(0, 0, 300, 200);
    root.SetCaption("");
    auto* group = Put<TPanel>(&root, "Group", 10, 20, 150, 100);
    group->SetCaption("Grupa \"A\"");
    auto* label = Put<TLabel>(&root, "", 5, 6, 40, 17);  // unnamed, a graphic control after a windowed one
    label->SetAutoSize(false);
    label->SetCaption("dwa\nwiersze\tz\\ukośnikiem"_a);
    auto* edit = Put<TEdit>(group, "Number", 1, 2, 25, 21);
    edit->SetText("12");
    auto* hidden = Put<dumptest::Shade>(group, "Hidden", 3, 4, 5, 6);
    hidden->Hide();
    label->BringToFront();  // z-order changes; the listing does not

    // Compared in UTF-8 so that a difference reads as text; the dump itself is Windows-1250.
    EXPECT_EQ(DumpControlTree(root).ToUtf8(),
              "Root TPanel 0,0 300x200 \"\" visible\n"
              "  Group TPanel 10,20 150x100 \"Grupa \\\"A\\\"\" visible\n"
              "    Number TEdit 1,2 25x21 \"12\" visible\n"
              "    Hidden dumptest::Shade 3,4 5x6 \"\" hidden\n"
              "  <unnamed> TLabel 5,6 40x17 \"dwa\\nwiersze\\tz\\\\ukośnikiem\" visible\n");
}

TEST(ControlDump, ControlCharactersAreEscapedAsHexAndALeafIsOneLine) {
    TEdit edit(nullptr);
    edit.SetBounds(-3, 4, 0, 0);
    edit.SetText(AnsiString("a\x01" "b\x1F\r"));
    EXPECT_EQ(DumpControlTree(edit), "<unnamed> TEdit -3,4 0x0 \"a\\x01b\\x1F\\r\" visible\n");
}

TEST(ControlDump, SameTreeSameText) {
    auto build = [] {
        auto root = std::make_unique<TPanel>(nullptr);
        root->SetBounds(0, 0, 100, 50);
        for (int i = 0; i < 3; ++i) Put<TCheckBox>(root.get(), "", i * 10, 0, 10, 10)->SetCaption(AnsiString(i));
        return root;
    };
    // Two trees built alike list alike, whatever other controls exist meanwhile.
    auto first = build();
    TLabel unrelated(nullptr);
    auto second = build();
    EXPECT_EQ(DumpControlTree(*first), DumpControlTree(*second));
}

}  // namespace
