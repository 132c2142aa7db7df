// The table of standard looks: every kind of control drawn by its own
// painter through whatever device its canvas has, a derived class in its
// base's look, an owner-drawn control by itself.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Looks.h"
#include "vcl/StdCtrls.h"

namespace {

// Records every drawing call as one line of text.
class RecordingDevice : public TCanvasDevice {
public:
    // The calls stay in drawing order, and the tests compare whole lists, so the same shapes drawn
    // in another order count as a different look.
    std::vector<std::string> calls;

    // A fill is recorded with its brush colour, the outlined shapes and lines with their pen
    // colour. The brush passed to Rectangle, Ellipse or RoundRect is dropped, so looks that differ
    // only there compare equal.
    void FillRect(const TRect& r, const TBrush& b) override { Add("fill", r, b.Color()); }
    void Rectangle(const TRect& r, const TPen& p, const TBrush&) override { Add("rect", r, p.Color()); }
    void Ellipse(const TRect& r, const TPen& p, const TBrush&) override { Add("ellipse", r, p.Color()); }
    void RoundRect(const TRect& r, int, int, const TPen& p, const TBrush&) override { Add("round", r, p.Color()); }
    void Line(TPoint a, TPoint b, const TPen& p) override { Add("line", Rect(a.x, a.y, b.x, b.y), p.Color()); }
    void TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush&) override {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text + " " +
                        std::to_string(font.Color()));
    }
    void StretchDraw(const TRect& r, const RgbaImage&) override { Add("image", r, 0); }
    // Seven pixels a character and the font size plus 4 in height, whatever fonts the machine has:
    // "Tak" at size 8 measures 21 by 12.
    TSize TextExtent(const TFont& font, const AnsiString& text) override {
        return {static_cast<int>(text.size()) * 7, font.Size() + 4};
    }

private:
    void Add(const char* what, const TRect& r, TColor colour) {
        calls.push_back(std::string(what) + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                        std::to_string(r.Right) + "," + std::to_string(r.Bottom) + " " + std::to_string(colour));
    }
};

// Each call has a fresh canvas and device, so no pen, font or earlier call leaks from one
// control's list into another's.
std::vector<std::string> Drawn(TControl& control) {
    TCanvas canvas;
    RecordingDevice device;
    canvas.SetDevice(&device);
    PaintLook(control, canvas);
    return device.calls;
}

// The control has no owner, so the returned pointer alone frees it. Callers pass nothing but the
// type, which leaves the look as the only source of differences between kinds.
template <class Control>
std::unique_ptr<TControl> Make(const AnsiString& caption = "Tak") {
    auto control = std::make_unique<Control>(nullptr);
    control->SetBounds(0, 0, 80, 24);
    control->SetCaption(caption);
    return control;
}

class DerivedPanel : public TPanel {
public:
    using TPanel::TPanel;
};

// Twelve kinds give 66 pairs, each compared once. Emptiness is checked separately, for a kind that
// draws nothing could still differ from all the others.
TEST(Looks, EveryKindIsDrawnByAPainterOfItsOwn) {
    struct Kind {
        const char* name;
        std::unique_ptr<TControl> control;
    };
    std::vector<Kind> kinds;
    kinds.push_back({"plain windowed control", Make<TWinControl>()});
    kinds.push_back({"panel", Make<TPanel>()});
    kinds.push_back({"group box", Make<TGroupBox>()});
    kinds.push_back({"edit", Make<TEdit>()});
    kinds.push_back({"check box", Make<TCheckBox>()});
    kinds.push_back({"radio button", Make<TRadioButton>()});
    kinds.push_back({"combo box", Make<TComboBox>()});
    kinds.push_back({"button", Make<TButton>()});
    kinds.push_back({"up-down", Make<TUpDown>()});
    kinds.push_back({"label", Make<TLabel>()});
    kinds.push_back({"shape", Make<TShape>()});
    // At rest a speed button is raised as a button is: a flat one is not.
    auto speedButton = Make<TSpeedButton>();
    // Make returns the base type. The cast back is valid because the template argument above built
    // this very class.
    static_cast<TSpeedButton&>(*speedButton).SetFlat(true);
    kinds.push_back({"flat speed button", std::move(speedButton)});
    std::vector<std::vector<std::string>> drawn;
    for (Kind& kind : kinds) {
        drawn.push_back(Drawn(*kind.control));
        EXPECT_FALSE(drawn.back().empty()) << kind.name << " draws nothing";
    }
    for (std::size_t a = 0; a < kinds.size(); ++a)
        for (std::size_t b = a + 1; b < kinds.size(); ++b)
            EXPECT_NE(drawn[a], drawn[b]) << kinds[a].name << " and " << kinds[b].name << " look alike";
}

TEST(Looks, ADerivedClassIsDrawnInItsBasesLook) {
    TPanel panel(nullptr);
    DerivedPanel derived(nullptr);
    for (TPanel* p : {&panel, static_cast<TPanel*>(&derived)}) {
        p->SetBounds(0, 0, 60, 30);
        p->SetBevelOuter(bvLowered);
        p->SetCaption("Pauza");
    }
    EXPECT_EQ(derived.Look(), LookKind::Panel);
    // Checked before the comparison, since two empty lists would be equal and prove nothing.
    EXPECT_FALSE(Drawn(panel).empty());
    EXPECT_EQ(Drawn(derived), Drawn(panel));
}

// With LookKind::None, PaintLook must leave the canvas untouched.
TEST(Looks, AGraphicControlWithoutALookDrawsNothing) {
    TGraphicControl bare(nullptr);
    bare.SetBounds(0, 0, 40, 20);
    EXPECT_EQ(bare.Look(), LookKind::None);
    EXPECT_TRUE(Drawn(bare).empty());
}

class PaintCounter : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
    int own = 0;
    // The inherited Paint is not called, so the counter is the only trace this painting leaves.
    void Paint() override { ++own; }
};

TEST(SpeedButton, OwnPaintingReplacesTheDefaultLook) {
    // Declared before the buttons and so destroyed after them: the canvases hold pointers to these
    // devices.
    RecordingDevice standardDevice, customDevice;
    TSpeedButton standard(nullptr);
    PaintCounter custom(nullptr);
    for (TSpeedButton* button : {&standard, static_cast<TSpeedButton*>(&custom)}) button->SetBounds(0, 0, 40, 20);
    standard.Canvas()->SetDevice(&standardDevice);
    custom.Canvas()->SetDevice(&customDevice);
    standard.Paint();
    // The call goes through the base class to prove that Paint is dispatched virtually; otherwise
    // own would stay 0.
    static_cast<TGraphicControl&>(custom).Paint();
    EXPECT_FALSE(standardDevice.calls.empty()) << "the standard look draws through the canvas";
    EXPECT_TRUE(customDevice.calls.empty());
    EXPECT_EQ(custom.own, 1);
}

}  // namespace
