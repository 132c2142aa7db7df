// The control bar: arrangements and their geometry, the information panel,
// the feedback word, restoring controls, click binding and button colours.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StatusFixtures.h"
#include "common/Golden.h"
#include "data/ResDatFile.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"
#include "vcl/ControlDump.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"

namespace {

// The package is written at the first call and its path is kept for the rest of the run, so the
// many fixtures below share one file.
const AnsiString& BarPackage() {
    static const AnsiString path = WriteTempPackage("bar", StatusPackageItems());
    return path;
}

// A bar of W x H at the bottom of a window of height P.
struct BarFixture {
    // The bar is owned by the window, so the raw pointer lives as long as the window does. The
    // window's height is a parameter because the information panel picks its fonts by it.
    BarFixture(int W, int H, int P = 768) : window(std::make_unique<TPanel>(nullptr)) {
        window->SetBounds(0, 0, W, P);
        bar = new ControlPanel(window.get(), BarPackage());
        bar->SetParent(window.get());
        bar->SetBounds(0, P - H, W, H);
    }
    std::unique_ptr<TPanel> window;
    ControlPanel* bar = nullptr;
};

TRect Bounds(const TControl* c) { return c->BoundsRect(); }
// Takes width and height, unlike Rect, which takes the right and bottom edges: R(905, 5, 88, 88)
// equals Rect(905, 5, 993, 93).
TRect R(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Returns a copy of the child list, in the order the bar holds it. The tests of creation order
// rely on that order.
std::vector<TControl*> Children(const TWinControl& w) {
    std::vector<TControl*> out;
    for (int i = 0; i < w.ControlCount(); ++i) out.push_back(w.Controls(i));
    return out;
}

std::vector<std::string> ButtonNames(const ControlPanel& bar) {
    std::vector<std::string> names;
    // The cast keeps the buttons and drops the clock, the loudspeaker, the information panel and
    // the feedback label.
    for (TControl* c : Children(bar))
        if (dynamic_cast<ControlButton*>(c)) names.push_back(c->Name());
    return names;
}

TSize Measure(const TFont& font, int size, const std::string& text) {
    // The size is changed on a copy, so measuring does not disturb the font of the control under
    // test.
    TFont copy(font);
    copy.SetSize(size);
    return MeasureText(copy, AnsiString(text));
}

// Right and bottom edges lie outside a rectangle, so two controls that merely touch do not
// overlap: one ending at 585 and one starting at 585 pass.
bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(ControlBar, CreationDefaults) {
    BarFixture f(1024, 96);
    ControlPanel& bar = *f.bar;
    EXPECT_EQ(bar.BevelWidth(), 1);
    EXPECT_EQ(bar.BevelInner(), bvRaised);
    EXPECT_EQ(bar.BevelOuter(), bvSpace);
    EXPECT_EQ(bar.Color(), 13871749);
    EXPECT_FLOAT_EQ(bar.Margin(), 0.06f);
    // 0.06 has no exact float form. The stored value is slightly smaller, so times 100 it is just
    // under 6 and is cut to 5. The layout numbers below depend on this.
    EXPECT_EQ(static_cast<int>(static_cast<double>(bar.Margin()) * 100), 5);
    EXPECT_FALSE(bar.BoldFeedback());
    EXPECT_FALSE(bar.BoldButtons());
    EXPECT_TRUE(bar.InfoEnabled());
    EXPECT_EQ(bar.InfoMode(), 1);
    // A new bar is empty; its controls come from BuildLayout.
    EXPECT_EQ(bar.ControlCount(), 0);
    ASSERT_NE(bar.Package(), nullptr);
    EXPECT_EQ(bar.Package()->Status(), 0);
}

TEST(ControlBar, Arrangement10ToThePixel) {
    BarFixture f(1024, 96);
    ControlPanel& bar = *f.bar;
    bar.BuildLayout(10, true, true, 50, true, true);
    // An area of 50 percent starts at 512. Its right margin is 0.06 * 512 = 30.72, which puts the
    // right edge at 993.
    EXPECT_EQ(bar.ControlRegion(), Rect(512, 5, 993, 93));
    ASSERT_NE(bar.Clock(), nullptr);
    ASSERT_NE(bar.Speaker(), nullptr);
    // The square items use the region's full height, 93 - 5 = 88, and the clock ends at the
    // region's right edge, 905 + 88 = 993.
    EXPECT_EQ(Bounds(bar.Clock()), R(905, 5, 88, 88));
    EXPECT_EQ(Bounds(bar.Speaker()), R(801, 5, 88, 88));
    EXPECT_EQ(bar.Clock()->Layer(7)->BoundsRect(), R(44, 44, 29, 29));
    // The first button is centred on the whole bar, not on the region: (1024 - 146) / 2 = 439. The
    // stacked pair starts 10 pixels to its right, at 439 + 146 + 10 = 595, and ends at the same
    // bottom line: 52 + 40 = 6 + 86 = 92.
    EXPECT_EQ(Bounds(bar.Button(ckGotowe)), R(439, 6, 146, 86));
    EXPECT_EQ(Bounds(bar.Button(ckTak)), R(595, 6, 128, 40));
    EXPECT_EQ(Bounds(bar.Button(ckNie)), R(595, 52, 128, 40));
    ASSERT_NE(bar.InfoPanelControl(), nullptr);
    // The panel keeps 8 pixels free above and below: 96 - 16 = 80. Its width is a sixth of the
    // bar, 1024 / 6 = 170.
    EXPECT_EQ(Bounds(bar.InfoPanelControl()), R(8, 8, 170, 80));
    EXPECT_EQ(bar.InfoPanelControl()->Name(), "PanelInfo");
    EXPECT_EQ(bar.InfoPanelControl()->Color(), 13740163);
    EXPECT_EQ(bar.InfoPanelControl()->BevelInner(), bvLowered);
    EXPECT_EQ(bar.InfoPanelControl()->BevelOuter(), bvNone);

    // Creation order: clock, speaker, GOTOWE, TAK, NIE; the panel above them.
    EXPECT_EQ(ButtonNames(bar), (std::vector<std::string>{"PGotowe", "PTak", "PNie"}));
    EXPECT_EQ(bar.Button(ckGotowe)->Caption(), "GOTOWE");
    EXPECT_EQ(bar.Button(ckTak)->Caption(), "TAK");
    EXPECT_EQ(bar.Button(ckNie)->Caption(), "NIE");
    for (ControlClickKind kind : {ckGotowe, ckTak, ckNie}) {
        ControlButton* b = bar.Button(kind);
        EXPECT_EQ(b->Color(), clLime);
        EXPECT_EQ(b->Font()->Name(), "Arial");
        EXPECT_EQ(b->Canvas()->Font()->Name(), "Arial");
        EXPECT_EQ(b->Font()->Size(), 1) << "only the canvas font grows";
        EXPECT_GT(b->Canvas()->Font()->Size(), 1);
        EXPECT_TRUE(b->Canvas()->Font()->Style().Contains(fsBold));
    }
    // The speaker shows its picture from the bar's package, stretched.
    EXPECT_TRUE(bar.Speaker()->Stretch());
    // 5 is the width of the loudspeaker bitmap in the fixture package, which proves where the
    // picture came from.
    EXPECT_EQ(bar.Speaker()->Picture()->Width(), 5);
    // The clock reads the same package.
    EXPECT_EQ(bar.Clock()->LoadedName(0), CClock::PictureName(0, 60));
}

// The exercise's arrangement as the window first shows it, control by control.
TEST(ControlBar, Arrangement10ControlTreeMatchesItsGoldenFile) {
    BarFixture f(1024, 96);
    f.bar->SetInfoMode(2);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    // One value is filled in, so the dump covers a label with text as well as empty ones.
    f.bar->SetInfoText(1, "Kwelmor Trelvan");
    ExpectMatchesGolden(DumpControlTree(*f.bar), "status/golden/control_bar_10.txt");
}

TEST(ControlBar, MarginJustBelowSixHundredths) {
    // trunc(m * 100) is 5 and trunc(100 - m * 100 / 2) is 97 with m just below 0.06.
    BarFixture f(1000, 100);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    EXPECT_EQ(f.bar->ControlRegion(), Rect(500, 5, 970, 97));
    EXPECT_EQ(f.bar->Clock()->Top(), 5);
}

TEST(ControlBar, Arrangement10ButtonsDoNotDependOnSquareItems) {
    BarFixture ref(1024, 96);
    ref.bar->BuildLayout(10, true, true, 50, true, true);
    struct Case {
        bool speaker, clock;
        int area;
    };
    // The area changes with the number of square items, as it would for a caller. The three
    // buttons must still stand where the full arrangement puts them, because they are placed by
    // the size of the bar.
    for (const Case c : {Case{false, false, 30}, Case{true, false, 40}, Case{false, true, 40}}) {
        SCOPED_TRACE(testing::Message() << c.speaker << c.clock);
        BarFixture f(1024, 96);
        f.bar->BuildLayout(10, c.speaker, c.clock, c.area, true, true);
        EXPECT_EQ(f.bar->Speaker() != nullptr, c.speaker);
        EXPECT_EQ(f.bar->Clock() != nullptr, c.clock);
        for (ControlClickKind kind : {ckGotowe, ckTak, ckNie})
            EXPECT_EQ(Bounds(f.bar->Button(kind)), Bounds(ref.bar->Button(kind))) << kind;
    }
    // One square item: the side uses n = 2.
    BarFixture one(1024, 96);
    one.bar->BuildLayout(10, false, true, 40, true, true);
    // b = 409: region 615..(1024 - 24.54) = 999, 5..93; s = min(88, (384 - 49.08) / 2) = 88.
    EXPECT_EQ(one.bar->ControlRegion(), Rect(615, 5, 999, 93));
    // With a single square item the clock still ends at the region's right edge: 999 - 88 = 911.
    EXPECT_EQ(Bounds(one.bar->Clock()), R(911, 5, 88, 88));
}

TEST(ControlBar, AllArrangementsByTable) {
    struct Case {
        int type;
        std::vector<std::string> withSpeaker;     // buttons in creation order
        std::vector<std::string> withoutSpeaker;
    };
    // The two lists differ for types 8, 9, 12 and 13, where PNext appears only together with the
    // loudspeaker.
    const std::vector<Case> cases = {
        {0, {"PTak", "PNie", "PGotowe"}, {"PTak", "PNie", "PGotowe"}},
        {1, {"PTak", "PNie", "PGotowe"}, {"PTak", "PNie", "PGotowe"}},
        {2, {"PDalej"}, {"PDalej"}},
        {3, {"PDalej"}, {"PDalej"}},
        {4, {"PDalej", "PMinalCzas"}, {"PDalej", "PMinalCzas"}},
        {5, {"PDobrze", "PZle", "PMinalCzas"}, {"PDobrze", "PZle", "PMinalCzas"}},
        {6, {"PDobrze", "PZle", "PMinalCzas"}, {"PDobrze", "PZle", "PMinalCzas"}},
        {7, {"PDobrze", "PZle", "PMinalCzas"}, {"PDobrze", "PZle", "PMinalCzas"}},
        {8, {"PDobrze", "PZle", "PMinalCzas", "PNext"}, {"PDobrze", "PZle", "PMinalCzas"}},
        {9, {"PDalej", "PNext"}, {"PDalej"}},
        {10, {"PGotowe", "PTak", "PNie"}, {"PGotowe", "PTak", "PNie"}},
        {11, {"PMinalCzas", "PDobrze", "PZle"}, {"PMinalCzas", "PDobrze", "PZle"}},
        {12, {"PDalej", "PNext"}, {"PDalej"}},
        {13, {"PMinalCzas", "PDobrze", "PZle", "PNext"}, {"PMinalCzas", "PDobrze", "PZle"}},
        {14, {"PDalej", "PMinalCzas"}, {"PDalej", "PMinalCzas"}},
    };
    for (const Case& c : cases) {
        for (bool speaker : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " speaker " << speaker);
            BarFixture f(1024, 96);
            ControlPanel& bar = *f.bar;
            bar.BuildLayout(c.type, speaker, true, speaker ? 50 : 40, true, true);
            EXPECT_EQ(ButtonNames(bar), speaker ? c.withSpeaker : c.withoutSpeaker);
            ASSERT_NE(bar.Clock(), nullptr);
            EXPECT_EQ(bar.Speaker() != nullptr, speaker);
            ASSERT_NE(bar.InfoPanelControl(), nullptr);
            const TRect whole = Rect(0, 0, 1024, 96);
            std::vector<TRect> placed;
            for (TControl* child : Children(bar)) {
                // The information panel has its own place on the left and is left out of the check
                // for overlaps.
                if (child == bar.InfoPanelControl()) continue;
                const TRect r = Bounds(child);
                EXPECT_GE(r.Left, whole.Left);
                EXPECT_GE(r.Top, whole.Top);
                EXPECT_LE(r.Right, whole.Right);
                EXPECT_LE(r.Bottom, whole.Bottom);
                EXPECT_GT(r.Width(), 0);
                EXPECT_GT(r.Height(), 0);
                // Arrangement 13 puts NASTĘPNE right of the stacked pair, where a
                // loudspeaker of a half-width region stands too.
                const bool known = c.type == 13 && speaker && child->Name() == "PNext";
                if (!known) {
                    for (const TRect& other : placed) EXPECT_FALSE(Overlap(r, other)) << child->Name();
                }
                // Every placed control is recorded, the tolerated one too, so each later control
                // is compared with all those before it.
                placed.push_back(r);
                if (auto* b = dynamic_cast<ControlButton*>(child)) {
                    EXPECT_EQ(b->Font()->Size(), 1);
                    // Every caption is fitted to a useful size that fits its button.
                    EXPECT_GT(b->Canvas()->Font()->Size(), 1) << b->Name();
                    // The caption is measured with a full stop added and one size below the fitted
                    // one, and must then be strictly smaller than the button. The full stop stands
                    // for a little space beside the text.
                    const TSize text = Measure(*b->Canvas()->Font(), b->Canvas()->Font()->Size() - 1,
                                               (b->Caption() + ".").c_str());
                    EXPECT_LT(text.cx, b->Width()) << b->Name();
                    EXPECT_LT(text.cy, b->Height()) << b->Name();
                }
            }
            // Types 8 and 9 use the long caption, 12 and 13 the short one. In other types, and
            // without the loudspeaker, the button is null and nothing is checked.
            if (ControlButton* next = bar.Button(ckNext)) {
                EXPECT_EQ(next->Caption(), c.type >= 12 ? "NASTĘPNE"_a : "NASTĘPNE ZDANIE"_a);
            }
        }
    }
}

TEST(ControlBar, FamiliesPlaceButtonsAsDescribed) {
    // Beside: two buttons side by side on top, the third across the bottom,
    // left of the square items.
    BarFixture beside(1024, 96);
    beside.bar->BuildLayout(0, true, true, 50, true, true);
    const TRect tak = Bounds(beside.bar->Button(ckTak)), nie = Bounds(beside.bar->Button(ckNie)),
                gotowe = Bounds(beside.bar->Button(ckGotowe));
    EXPECT_EQ(tak.Top, nie.Top);
    EXPECT_LT(tak.Right, nie.Left);
    EXPECT_GT(gotowe.Top, tak.Bottom);
    EXPECT_EQ(gotowe.Left, tak.Left);
    EXPECT_EQ(gotowe.Right, nie.Right);
    // Together with the next check this keeps the group inside the control region: it starts no
    // further left than the region and ends before the loudspeaker.
    EXPECT_LE(nie.Right, beside.bar->Speaker()->Left());
    EXPECT_GE(tak.Left, beside.bar->ControlRegion().Left);

    // One row at the bottom, MINĄŁ CZAS first; DALEJ takes its caption size.
    BarFixture row(1024, 96);
    row.bar->BuildLayout(4, true, true, 50, true, true);
    ControlButton* minal = row.bar->Button(ckMinalCzas);
    ControlButton* dalej = row.bar->Button(ckDalej);
    EXPECT_LT(minal->Left(), dalej->Left());
    EXPECT_EQ(minal->Top(), dalej->Top());
    // The row is aligned at the bottom, so its lower edge is the one tied to the region.
    EXPECT_EQ(minal->BoundsRect().Bottom, row.bar->ControlRegion().Bottom);
    EXPECT_EQ(dalej->Canvas()->Font()->Size(), minal->Canvas()->Font()->Size());

    // Above: items on the region's top line, buttons below, speaker centred
    // over the first button and clock over the second.
    BarFixture above(1024, 96);
    above.bar->BuildLayout(6, true, true, 50, true, true);
    ControlButton* first = above.bar->Button(ckDobrze);
    ControlButton* second = above.bar->Button(ckZle);
    const TImage* speaker = above.bar->Speaker();
    const CClock* clock = above.bar->Clock();
    EXPECT_EQ(speaker->Top(), above.bar->ControlRegion().Top);
    EXPECT_EQ(clock->Top(), above.bar->ControlRegion().Top);
    EXPECT_GT(first->Top(), speaker->BoundsRect().Bottom);
    // Half the difference in width, added to the button's left edge, centres the item over its
    // button. The clock below follows the same rule with the second button.
    EXPECT_EQ(speaker->Left(), first->Left() + (first->Width() - speaker->Width()) / 2);
    EXPECT_EQ(clock->Left(), second->Left() + (second->Width() - clock->Width()) / 2);

    // Centred, tall: DALEJ from H/16 to H - H/16, MINĄŁ CZAS of its size to the right.
    BarFixture tall(1024, 96);
    tall.bar->BuildLayout(14, false, false, 30, true, true);
    // 96 / 16 = 6 pixels stay free at both ends: 6 + 84 = 90 = 96 - 6. This height differs from
    // the 86 of the stacked arrangements.
    EXPECT_EQ(Bounds(tall.bar->Button(ckDalej)), R(439, 6, 146, 84));
    EXPECT_EQ(Bounds(tall.bar->Button(ckMinalCzas)), R(595, 6, 146, 84));

    // Arrangement 13: NASTĘPNE of MINĄŁ CZAS's size right of DOBRZE and ŹLE.
    BarFixture thirteen(1024, 96);
    thirteen.bar->BuildLayout(13, true, false, 40, true, true);
    EXPECT_EQ(Bounds(thirteen.bar->Button(ckMinalCzas)), R(439, 6, 146, 86));
    EXPECT_EQ(Bounds(thirteen.bar->Button(ckDobrze)), R(595, 6, 128, 40));
    EXPECT_EQ(Bounds(thirteen.bar->Button(ckZle)), R(595, 52, 128, 40));
    // The fourth button follows the stacked pair after the same gap of 10: 595 + 128 + 10 = 733.
    // It has the size of the first button, not that of the pair.
    EXPECT_EQ(Bounds(thirteen.bar->Button(ckNext)), R(733, 6, 146, 86));
}

TEST(ControlBar, OutOfRangeTypeAndSmallArea) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    // The bar must hold something first, otherwise an empty bar after the bad type would prove
    // nothing.
    ASSERT_GT(f.bar->ControlCount(), 0);
    for (int type : {-1, 15, 99}) {
        // A type outside 0 to 14 still clears the previous arrangement and then builds nothing, so
        // the accessors return null.
        f.bar->BuildLayout(type, true, true, 50, true, true);
        EXPECT_EQ(f.bar->ControlCount(), 0) << type;
        EXPECT_EQ(f.bar->Button(ckTak), nullptr);
        EXPECT_EQ(f.bar->Clock(), nullptr);
    }
    // An area of 3 percent is raised to 10. Ten percent of 1024 is 102.4, cut to 102, so the
    // region starts at 922.
    f.bar->BuildLayout(10, true, true, 3, false, false);
    EXPECT_EQ(f.bar->AreaPercent(), 10);
    EXPECT_EQ(f.bar->ControlRegion().Left, 1024 - 102);
}

TEST(ControlBar, SecondBuildReplacesTheFirstAndClearForgets) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(5, true, true, 50, true, true);
    // The first arrangement has buttons and a loudspeaker that the second lacks. Their accessors
    // must become null instead of keeping pointers to freed controls.
    f.bar->BuildLayout(10, false, true, 40, true, true);
    EXPECT_EQ(ButtonNames(*f.bar), (std::vector<std::string>{"PGotowe", "PTak", "PNie"}));
    EXPECT_EQ(f.bar->Button(ckDobrze), nullptr);
    EXPECT_EQ(f.bar->Speaker(), nullptr);
    EXPECT_EQ(f.bar->ControlCount(), 5);  // clock, three buttons, information panel
    // The feedback label is created outside BuildLayout, so it is put up here to see that ClearBar
    // removes it as well.
    f.bar->ShowFeedback(fbDobrze);
    f.bar->ClearBar();
    EXPECT_EQ(f.bar->ControlCount(), 0);
    // The component count covers everything the bar owns, including the labels inside the
    // information panel, which are not direct children of the bar.
    EXPECT_EQ(f.bar->ComponentCount(), 0);
    EXPECT_EQ(f.bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(f.bar->InfoPanelControl(), nullptr);
    EXPECT_EQ(f.bar->InfoValue(7), nullptr);
    // Operations on absent controls do nothing.
    f.bar->HideSpeaker();
    f.bar->ShowSpeaker();
    f.bar->ShowClock();
    f.bar->SetClockPosition(0.5f);
    f.bar->SetInfoText(2, "x");
    f.bar->BindClick(ckTak, [](TObject*) {});
    EXPECT_EQ(f.bar->ControlCount(), 0);
}

TEST(InfoPanelOfBar, WidthByBarWidth) {
    struct Case {
        int W, width;
    };
    // The width is the bar's width divided by 5 up to 800, by 6 up to 1024, by 7 up to 1280 and by
    // 8 beyond. The pairs sit on both sides of each limit: 800 / 5 = 160, but 801 / 6 = 133.
    for (const Case c : {Case{800, 160}, Case{801, 133}, Case{1024, 170}, Case{1025, 146}, Case{1280, 182},
                         Case{1281, 160}}) {
        BarFixture f(c.W, 96);
        f.bar->BuildLayout(10, true, true, 50, true, true);
        EXPECT_EQ(f.bar->InfoPanelControl()->Width(), c.width) << c.W;
        // A value label runs from its left edge to 2 pixels before the panel's right edge: for
        // 1024 that is 170 - 100 - 2 = 68.
        EXPECT_EQ(f.bar->InfoValue(2)->Width(), c.width - 100 - 2);
        EXPECT_EQ(f.bar->InfoValue(4)->Width(), c.width - 136 - 2);
        // The large number leaves 4 pixels free on either side, hence 8 in all.
        EXPECT_EQ(f.bar->InfoValue(7)->Width(), c.width - 8);
    }
}

TEST(InfoPanelOfBar, FontAndRowsByParentHeight) {
    struct Case {
        int P;
        const char* font;
        int size;
        bool bold;
        int rowTops[6];
    };
    // C = 96, Q = 80: Q / 7 = 11.
    const Case cases[] = {
        {600, "Arial", 7, false, {1, 13, 25, 37, 49, 61}},
        {601, "MS Sans Serif", 8, false, {3, 15, 27, 39, 51, 63}},
        {768, "MS Sans Serif", 8, false, {3, 15, 27, 39, 51, 63}},
        {769, "MS Sans Serif", 8, true, {6, 17, 28, 40, 51, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P);
        BarFixture f(1024, 96, c.P);
        f.bar->SetInfoMode(2);
        f.bar->BuildLayout(10, true, true, 50, true, true);
        for (int r = 1; r <= 6; ++r) {
            TLabel* caption = f.bar->InfoCaption(r);
            TLabel* value = f.bar->InfoValue(r);
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(caption->Parent(), f.bar->InfoPanelControl());
            // Rows are numbered from 1 and the table from 0. Caption and value of one row must
            // share the same top.
            EXPECT_EQ(caption->Top(), c.rowTops[r - 1]) << r;
            EXPECT_EQ(value->Top(), c.rowTops[r - 1]) << r;
            EXPECT_EQ(caption->Left(), 8);
            for (TLabel* l : {caption, value}) {
                EXPECT_EQ(l->Font()->Name(), c.font);
                EXPECT_EQ(l->Font()->Size(), c.size);
                EXPECT_EQ(l->Font()->Style().Contains(fsBold), c.bold);
            }
            EXPECT_FALSE(value->AutoSize());
            EXPECT_TRUE(value->Caption().IsEmpty());
        }
        TLabel* number = f.bar->InfoValue(7);
        // Row 7 is the single large number, four times the size of the other rows: 8 gives 32.
        EXPECT_EQ(number->Font()->Size(), 4 * c.size);
        EXPECT_TRUE(number->Font()->Style().Contains(fsBold));
        EXPECT_EQ(number->Alignment(), taCenter);
        EXPECT_EQ(number->Left(), 4);
        // The panel's height and the label's are halved separately, each with the fraction cut
        // off. Halving their difference could be off by one pixel.
        EXPECT_EQ(number->Top(), 80 / 2 - number->Height() / 2);
    }
}

TEST(InfoPanelOfBar, RowsNamesTextsAndColours) {
    struct Row {
        const char* captionName;
        const char* caption;
        const char* valueName;
        int left;
        TColor colour;
    };
    const Row rows[] = {
        {"LabelNazwa", "Moduł:", "LabelModuleName", 60, clBlue},
        {"LabelCzasMiniony", "Czas pracy:", "LabelTimeExpired", 100, clBlue},
        {"LabelCzasPozostaly", "Czas do końca:", "LabelTimeLeft", 100, clBlue},
        {"LabelPoziomTrudn", "Poziom trudności:", "LabelLevel", 136, clBlue},
        {"LabelPoprawne", "Odp. poprawne:", "LabelCorrect", 136, clGreen},
        {"LabelBledne", "Odp. błędne:", "LabelFailed", 136, clRed},
    };
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    for (int r = 1; r <= 6; ++r) {
        const Row& row = rows[r - 1];
        EXPECT_EQ(f.bar->InfoCaption(r)->Name(), row.captionName);
        // The table holds UTF-8 text, so it is converted before the comparison with the control's
        // caption.
        EXPECT_EQ(f.bar->InfoCaption(r)->Caption(), AnsiString::FromUtf8(row.caption));
        EXPECT_EQ(f.bar->InfoValue(r)->Name(), row.valueName);
        EXPECT_EQ(f.bar->InfoValue(r)->Left(), row.left);
        EXPECT_EQ(f.bar->InfoValue(r)->Font()->Color(), row.colour);
    }
    EXPECT_EQ(f.bar->InfoValue(7)->Name(), "LabelLevelNumber");
    EXPECT_EQ(f.bar->InfoValue(7)->Font()->Color(), clBlue);
    // The lookup goes through the bar, which shows that the bar owns the labels although their
    // parent is the information panel.
    EXPECT_NE(f.bar->FindComponent("LabelFailed"), nullptr);
}

TEST(InfoPanelOfBar, Modes) {
    struct Case {
        int mode;
        bool panel, rows, number;
    };
    // Mode 0 builds no panel at all. Mode 1 shows the large number, mode 2 the six rows, and the
    // unknown value -1 is treated as 1.
    for (const Case c : {Case{0, false, false, false}, Case{1, true, false, true}, Case{2, true, true, false},
                         Case{-1, true, false, true}}) {
        SCOPED_TRACE(c.mode);
        BarFixture f(1024, 96);
        f.bar->SetInfoMode(c.mode);
        f.bar->BuildLayout(10, true, true, 50, true, true);
        EXPECT_EQ(f.bar->InfoEnabled(), c.panel);
        EXPECT_EQ(f.bar->InfoMode(), c.mode == -1 ? 1 : c.mode);
        // The checks below follow pointers to the labels, so a wrong panel state has to stop the
        // test here.
        ASSERT_EQ(f.bar->InfoPanelControl() != nullptr, c.panel);
        if (!c.panel) {
            EXPECT_EQ(f.bar->FindComponent("LabelLevelNumber"), nullptr);
            f.bar->SetInfoText(7, "3");  // changes nothing, nothing to change
            continue;
        }
        for (int r = 1; r <= 6; ++r) {
            // Both sets of labels exist whenever the panel does. The mode only switches their
            // visibility, so text can be set in either of them.
            EXPECT_EQ(f.bar->InfoCaption(r)->Visible(), c.rows) << r;
            EXPECT_EQ(f.bar->InfoValue(r)->Visible(), c.rows) << r;
        }
        EXPECT_EQ(f.bar->InfoValue(7)->Visible(), c.number);
    }
}

TEST(InfoPanelOfBar, SetInfoTextByRow) {
    BarFixture f(1024, 96);
    f.bar->SetInfoMode(2);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    for (int r = 1; r <= 7; ++r) f.bar->SetInfoText(r, AnsiString("v") + std::to_string(r));
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(f.bar->InfoValue(r)->Caption(), "v" + std::to_string(r));
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(f.bar->InfoCaption(r)->Caption() != "x");
    // Rows 0 and 8 lie just outside the valid range 1 to 7. They are ignored, and no neighbouring
    // row may take the text.
    f.bar->SetInfoText(0, "x");
    f.bar->SetInfoText(8, "x");
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(f.bar->InfoValue(r)->Caption(), "v" + std::to_string(r));
}

// ---- the feedback word ----------------------------------------------------


TEST(Feedback, WordForEachKind) {
    struct Case {
        ControlFeedbackKind kind;
        const char* text;
        TColor colour;
        bool visible;
    };
    const Case cases[] = {
        {fbDobrze, "DOBRZE", clGreen, true},
        {fbZle, "ŹLE", clRed, true},
        {fbMinalCzas, "MINĄŁ CZAS", clBlack, true},
        {fbPoprawic, "PROSZĘ POPRAWIĆ", clBlack, true},
        {fbPrawidlowe, "PRAWIDŁOWE WYKONANIE", clBlack, true},
        {fbBlank, " ", -1, false},
        {static_cast<ControlFeedbackKind>(9), " ", -1, false},  // an unknown kind blanks the bar
        {static_cast<ControlFeedbackKind>(-2), " ", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BarFixture f(1024, 96);
        // The last argument is false here and the label is still bold, so its weight comes from
        // the argument before it.
        f.bar->BuildLayout(10, true, true, 50, true, false);
        f.bar->ShowFeedback(c.kind);
        TLabel* label = f.bar->FeedbackLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Parent(), f.bar);
        EXPECT_EQ(label->Caption(), AnsiString::FromUtf8(c.text));
        // A colour of -1 in the table means that the colour is not checked, as the label is
        // invisible in those cases.
        if (c.colour >= 0) {
            EXPECT_EQ(label->Font()->Color(), c.colour);
        }
        // A blank feedback still creates a label, but hides it. Its effect is that the other
        // controls disappear.
        EXPECT_EQ(label->Visible(), c.visible);
        EXPECT_EQ(label->Font()->Name(), "Arial");
        EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
        EXPECT_TRUE(label->AutoSize());
        EXPECT_EQ(label->Color(), f.bar->Color());
        // Centred on the bar.
        EXPECT_EQ(label->Left(), (1024 - label->Width()) / 2);
        EXPECT_EQ(label->Top(), (96 - label->Height()) / 2);
        // Fitted on "PROSZĘ POPRAWIĆ": the size fits the limits, one more does not.
        const double m = 0.06f;
        // The limits leave out seven margins in each direction: 1024 - 430.08 gives 593 and 96 -
        // 40.32 gives 55.
        const int limitW = static_cast<int>(1024 - 7 * m * 1024);
        const int limitH = static_cast<int>(96 - 7 * m * 96);
        const int size = label->Font()->Size();
        // The size comes from one fixed phrase and not from the word shown, so the words appear in
        // the same size whatever their length.
        const TSize fits = Measure(*label->Font(), size, "PROSZĘ POPRAWIĆ"_a);
        const TSize next = Measure(*label->Font(), size + 1, "PROSZĘ POPRAWIĆ"_a);
        EXPECT_TRUE(fits.cx < limitW && fits.cy < limitH);
        // The next size counts as too large as soon as one of the two limits is reached, so the
        // conditions are negated together.
        EXPECT_FALSE(next.cx < limitW && next.cy < limitH);
        // Everything else is hidden.
        for (TControl* child : Children(*f.bar))
            if (child != label) {
                EXPECT_FALSE(child->Visible()) << child->Name();
            }
    }
}

TEST(Feedback, RegularWhenNotBoldAndOnlyOneLabel) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, false, false);
    const int before = f.bar->ControlCount();
    f.bar->ShowFeedback(fbZle);
    f.bar->ShowFeedback(fbDobrze);
    // The second word takes the place of the first, so two calls add a single control.
    EXPECT_EQ(f.bar->ControlCount(), before + 1);
    EXPECT_FALSE(f.bar->FeedbackLabel()->Font()->Style().Contains(fsBold));
    EXPECT_EQ(f.bar->Button(ckTak)->Canvas()->Font()->Style().Contains(fsBold), false);
    f.bar->HideFeedback();
    // Hiding removes the label for good and does not merely make it invisible, as the control
    // count on the next line confirms.
    EXPECT_EQ(f.bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(f.bar->ControlCount(), before);
    f.bar->HideFeedback();  // nothing shown: nothing happens
    EXPECT_EQ(f.bar->ControlCount(), before);
}

TEST(Feedback, RestoreControlsHonoursHiddenOnPurpose) {
    BarFixture f(1024, 96);
    f.bar->SetInfoMode(2);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    f.bar->ShowFeedback(fbBlank);
    for (TControl* child : Children(*f.bar)) EXPECT_FALSE(child->Visible());
    // The loudspeaker is already invisible through the blank feedback. The call matters for the
    // tag: 1 marks a control hidden on purpose, which visibility alone could not tell.
    f.bar->HideSpeaker();
    EXPECT_EQ(f.bar->Speaker()->Tag(), 1);

    // With false, the tagged control stays hidden and the others come back. The feedback label is
    // removed in both variants.
    f.bar->RestoreControls(false);
    EXPECT_EQ(f.bar->FeedbackLabel(), nullptr);
    for (TControl* child : Children(*f.bar))
        EXPECT_EQ(child->Visible(), child != f.bar->Speaker()) << child->Name();

    f.bar->ShowFeedback(fbDobrze);
    // With true, the tag is overruled and reset to 0, so a later plain restore would no longer
    // skip the loudspeaker.
    f.bar->RestoreControls(true);
    for (TControl* child : Children(*f.bar)) {
        EXPECT_TRUE(child->Visible());
        EXPECT_EQ(child->Tag(), 0);
    }
    // Inside the information panel the mode still holds.
    EXPECT_TRUE(f.bar->InfoValue(3)->Visible());
    EXPECT_FALSE(f.bar->InfoValue(7)->Visible());
}

TEST(Feedback, ShowClockAndSpeakerAlone) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    f.bar->ShowFeedback(fbBlank);
    // Each of these calls brings back one control and leaves the rest of the blanked bar as it is.
    f.bar->ShowClock();
    EXPECT_TRUE(f.bar->Clock()->Visible());
    EXPECT_FALSE(f.bar->Speaker()->Visible());
    EXPECT_FALSE(f.bar->Button(ckTak)->Visible());
    EXPECT_FALSE(f.bar->InfoPanelControl()->Visible());
    f.bar->ShowSpeaker();
    EXPECT_TRUE(f.bar->Speaker()->Visible());
    EXPECT_EQ(f.bar->Speaker()->Tag(), 0);
    f.bar->SetClockPosition(0.5f);
    // Half of the time is step 0.5 * 60 = 30.
    EXPECT_EQ(f.bar->Clock()->Step(), 30);
}

// ---- handlers and colours ---------------------------------------------------

TEST(BarClicks, BindClickByKind) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    std::vector<std::pair<int, TObject*>> calls;
    // The range runs past both ends of the valid kinds and includes buttons this arrangement does
    // not have. Such calls must be ignored and must not land on another control.
    for (int kind = -1; kind <= 9; ++kind)
        f.bar->BindClick(static_cast<ControlClickKind>(kind),
                         [&calls, kind](TObject* sender) { calls.emplace_back(kind, sender); });
    f.bar->Button(ckTak)->Click();
    f.bar->Button(ckNie)->Click();
    f.bar->Button(ckGotowe)->Click();
    f.bar->Speaker()->Click();
    // The calls are read by index below, so their number has to be certain first. A fifth entry
    // would mean that one click reached two handlers.
    ASSERT_EQ(calls.size(), 4u);
    // The sender is the clicked control itself, so one handler could serve several buttons.
    EXPECT_EQ(calls[0], std::make_pair(int{ckTak}, static_cast<TObject*>(f.bar->Button(ckTak))));
    EXPECT_EQ(calls[1], std::make_pair(int{ckNie}, static_cast<TObject*>(f.bar->Button(ckNie))));
    EXPECT_EQ(calls[2], std::make_pair(int{ckGotowe}, static_cast<TObject*>(f.bar->Button(ckGotowe))));
    EXPECT_EQ(calls[3], std::make_pair(int{ckSpeaker}, static_cast<TObject*>(f.bar->Speaker())));

    BarFixture g(1024, 96);
    g.bar->BuildLayout(13, true, false, 40, true, true);
    int kindSeen = -1;
    // ckDalej has no button in arrangement 13. It is bound last, so a misdirected binding would
    // overwrite one of the four others and show up below.
    for (ControlClickKind kind : {ckDobrze, ckZle, ckMinalCzas, ckNext, ckDalej})
        g.bar->BindClick(kind, [&kindSeen, kind](TObject*) { kindSeen = kind; });
    for (ControlClickKind kind : {ckDobrze, ckZle, ckMinalCzas, ckNext}) {
        g.bar->Button(kind)->Click();
        EXPECT_EQ(kindSeen, kind);
    }
}

TEST(BarClicks, PressedYellowReleasedWhiteInEveryArrangement) {
    for (int type = 0; type < ControlPanel::ArrangementCount; ++type) {
        BarFixture f(1024, 96);
        f.bar->BuildLayout(type, true, true, 50, true, true);
        f.bar->SetButtonColor(clWhite);
        for (TControl* child : Children(*f.bar)) {
            auto* b = dynamic_cast<ControlButton*>(child);
            if (!b) continue;
            // The button's mouse methods are called directly, without any window. The test after
            // this one takes the way through the form.
            b->MouseDown(mbLeft, {}, 5, 5);
            EXPECT_EQ(b->Color(), clYellow) << type << " " << b->Name();
            b->MouseUp(mbLeft, {}, 5, 5);
            EXPECT_EQ(b->Color(), clWhite) << type << " " << b->Name();
        }
    }
    // The handlers act only for a ControlButton sender.
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, false, false, 30, true, true);
    ControlButton* tak = f.bar->Button(ckTak);
    TLabel other(nullptr);
    // The handler is called by hand with a label as sender. The button must keep the lime colour
    // that BuildLayout gave it.
    tak->OnMouseDown(&other, mbLeft, {}, 0, 0);
    EXPECT_EQ(tak->Color(), clLime);
}

TEST(BarClicks, MouseThroughTheInputPath) {
    TApplication app;
    TForm* form = Create<TForm>(nullptr);
    // The form has no owner, so the smart pointer frees it, together with the bar. It is declared
    // after the application and therefore goes first.
    std::unique_ptr<TForm> owner(form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 1024, 768);
    auto* bar = new ControlPanel(form, BarPackage());
    bar->SetParent(form);
    bar->SetBounds(0, 768 - 96, 1024, 96);
    bar->BuildLayout(10, true, true, 50, true, true);
    // Blanking, recolouring and restoring come before the first click, so the handlers must
    // survive a full cycle of hiding and showing.
    bar->ShowFeedback(fbBlank);
    bar->SetButtonColor(clWhite);
    bar->RestoreControls(false);
    int clicks = 0;
    bar->BindClick(ckGotowe, [&clicks](TObject*) { ++clicks; });
    form->Show();
    ControlButton* gotowe = bar->Button(ckGotowe);
    // A point in the form's client area: the bar's offset, the button's offset within the bar and
    // 20 pixels inwards, here (459, 698).
    const TPoint at{bar->Left() + gotowe->Left() + 20, bar->Top() + gotowe->Top() + 20};
    ASSERT_TRUE(kwinput::MouseDown(*form, at));
    EXPECT_EQ(gotowe->Color(), clYellow);
    ASSERT_TRUE(kwinput::MouseUp(*form, at));
    EXPECT_EQ(gotowe->Color(), clWhite);
    // Pressing and releasing together make one click, so the handler has run once.
    EXPECT_EQ(clicks, 1);
}

TEST(BarColours, CaptionColoursByName) {
    struct Case {
        int type;
        ControlClickKind kind;
        TColor colour;
    };
    const Case cases[] = {
        {10, ckTak, clGreen},       {10, ckNie, clRed},      {10, ckGotowe, clBlue},
        {11, ckMinalCzas, clBlue},  {11, ckDobrze, clGreen}, {11, ckZle, clRed},
        {12, ckDalej, clBlue},      {12, ckNext, clBlue},
    };
    for (const Case& c : cases) {
        BarFixture f(1024, 96);
        f.bar->BuildLayout(c.type, true, true, 50, true, true);
        // The colour passed in is meant for buttons with other names. The known ones keep their
        // fixed green, red or blue, so fuchsia must not appear on them.
        f.bar->SetCaptionColors(clFuchsia);
        ControlButton* b = f.bar->Button(c.kind);
        EXPECT_EQ(b->Font()->Color(), c.colour) << b->Name();
        // The canvas has a font of its own, and the caption is painted with that one, so both
        // fonts have to receive the colour.
        EXPECT_EQ(b->Canvas()->Font()->Color(), c.colour) << b->Name();
    }
    // A button of another name takes the other colour.
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    // The bar owns the extra button, and SetParent makes it a child, which is how SetCaptionColors
    // comes to reach it.
    auto* extra = new ControlButton(f.bar);
    extra->SetName("PInny");
    extra->SetParent(f.bar);
    f.bar->SetCaptionColors(clFuchsia);
    EXPECT_EQ(extra->Canvas()->Font()->Color(), clFuchsia);
    EXPECT_EQ(f.bar->Button(ckTak)->Font()->Color(), clGreen);
}

TEST(BarColours, ButtonColourFrameWidthAndCursors) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, true, true, 50, true, true);
    f.bar->SetButtonColor(clWhite);
    f.bar->SetFrameWidth(3);
    f.bar->SetCursors(crNone);
    EXPECT_EQ(f.bar->Cursor(), crNone);
    for (TControl* child : Children(*f.bar)) {
        // The cursor goes to every child, while colour and frame width go to the buttons alone.
        EXPECT_EQ(child->Cursor(), crNone);
        if (auto* b = dynamic_cast<ControlButton*>(child)) {
            EXPECT_EQ(b->Color(), clWhite);
            EXPECT_EQ(b->FrameWidth(), 3);
        }
    }
    EXPECT_EQ(f.bar->Clock()->Color(), f.bar->Color()) << "the clock is no button";
}

TEST(BarCaptions, FittingGrowsCanvasFontsTogetherAndStopsInsideTheBox) {
    BarFixture f(1024, 96);
    f.bar->BuildLayout(10, false, false, 30, true, true);
    ControlButton* buttons[] = {f.bar->Button(ckTak), f.bar->Button(ckNie), f.bar->Button(ckGotowe)};
    // The box is 1024 / 8 = 128 wide and 0.42 * 96 = 40.32, cut to 40, high.
    const int maxW = 1024 / 8, maxH = static_cast<int>(0.42 * 96);
    auto below = [&](ControlButton& b, int size) {
        const TSize extent = Measure(*b.Canvas()->Font(), size, (b.Caption() + ".").c_str());
        return extent.cx < maxW && extent.cy < maxH;
    };
    bool someoneStopped = false;
    for (ControlButton* b : buttons) {
        const int size = b->Canvas()->Font()->Size();
        EXPECT_TRUE(below(*b, size)) << b->Name();
        // Growth stops for the whole group when one caption would leave the box, so it is enough
        // that one button has reached its limit. The shorter captions may still have room.
        if (!below(*b, size + 1)) someoneStopped = true;
    }
    EXPECT_TRUE(someoneStopped);
    // An empty box leaves the captions at size 1.
    f.bar->FitCaptions(buttons, 3, 0, 0);
    // Nothing is smaller than an empty box, so the growth ends before its first step. That the
    // size falls back to 1 also shows that fitting starts afresh each time.
    for (ControlButton* b : buttons) EXPECT_EQ(b->Canvas()->Font()->Size(), 1);
    ControlButton* none[2] = {nullptr, nullptr};
    f.bar->FitCaptions(none, 2, 100, 100);  // no button: returns at once
}

// ---- the button's own drawing -------------------------------------------------

struct RecordingDevice : TCanvasDevice {
    struct Call {
        std::string what;
        TRect rect;
        TColor colour = 0;
        int width = 0;
        TBrushStyle brush = bsSolid;
        AnsiString text;
    };
    // Calls are kept in the order they arrive, which lets the test check the painting order as
    // well as the values.
    std::vector<Call> calls;
    void FillRect(const TRect& r, const TBrush& b) override { calls.push_back({"fill", r, b.Color(), 0, b.Style(), {}}); }
    void Rectangle(const TRect& r, const TPen& p, const TBrush& b) override {
        calls.push_back({"rect", r, p.Color(), p.Width(), b.Style(), {}});
    }
    void Ellipse(const TRect&, const TPen&, const TBrush&) override { calls.push_back({"ellipse"}); }
    void Line(TPoint, TPoint, const TPen&) override { calls.push_back({"line"}); }
    void TextOut(int x, int y, const AnsiString& t, const TFont& f, const TBrush&) override {
        // The fields are reused for text: the rectangle is an empty one at the output point, and
        // the width holds the font size.
        calls.push_back({"text", Rect(x, y, x, y), f.Color(), f.Size(), bsSolid, t});
    }
    void StretchDraw(const TRect&, const RgbaImage&) override { calls.push_back({"image"}); }
    // A fixed 10 by 14 per character makes centring predictable without any real font.
    TSize TextExtent(const TFont&, const AnsiString& t) override { return {10 * t.Length(), 14}; }
};

TEST(ControlButtonLook, DefaultsAndPaint) {
    ControlButton button(nullptr);
    EXPECT_EQ(button.Color(), clBtnFace);
    EXPECT_EQ(button.Width(), 100);
    EXPECT_EQ(button.Height(), 20);
    EXPECT_EQ(button.FrameWidth(), 1);
    EXPECT_EQ(button.FrameColor(), clBlack);

    button.SetBounds(0, 0, 120, 40);
    button.SetCaption("TAK");
    button.SetColor(clWhite);
    button.SetFrameWidth(3);
    button.SetFrameColor(clNavy);
    button.Canvas()->Font()->SetColor(clGreen);
    button.Canvas()->Font()->SetSize(17);
    RecordingDevice device;
    button.Canvas()->SetDevice(&device);
    button.Paint();
    // The device is declared after the button and is destroyed before it, so the canvas must let
    // go of it first.
    button.Canvas()->SetDevice(nullptr);
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0].what, "fill");
    // The fill is inset by the frame width of 3 on each side, leaving the border to the frame.
    EXPECT_EQ(device.calls[0].rect, Rect(3, 3, 117, 37));
    EXPECT_EQ(device.calls[0].colour, clWhite);
    EXPECT_EQ(device.calls[1].what, "text");
    EXPECT_EQ(device.calls[1].text, "TAK");
    // Three characters measure 30 by 14, so the caption starts at (45, 13).
    EXPECT_EQ(device.calls[1].rect.Left, (120 - 30) / 2);
    EXPECT_EQ(device.calls[1].rect.Top, (40 - 14) / 2);
    EXPECT_EQ(device.calls[1].colour, clGreen);
    EXPECT_EQ(device.calls[1].width, 17) << "drawn with the canvas font";
    EXPECT_EQ(device.calls[2].what, "rect");
    // The pen is centred on its line. An inset of 3 / 2 = 1 keeps the 3 pixel wide frame within
    // the button.
    EXPECT_EQ(device.calls[2].rect, Rect(1, 1, 119, 39));
    EXPECT_EQ(device.calls[2].colour, clNavy);
    EXPECT_EQ(device.calls[2].width, 3);
    // The frame is drawn last, so its brush has to be clear. A solid one would cover the
    // background and the caption.
    EXPECT_EQ(device.calls[2].brush, bsClear);
}

}  // namespace
