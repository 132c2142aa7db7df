// The standard looks of the controls, rendered without widgets.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <memory>

#include "PaintFixtures.h"
#include "qt/QtPaint.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using painttest::BoundsOf;
using painttest::HasColor;
using painttest::PixelColor;

// Red is the low byte: 133 + 170 * 256 + 211 * 65536 = 13871749.
constexpr TColor kBarColour = 13871749;  // red 133, green 170, blue 211
constexpr TColor kShadow = 0xA0A0A0;     // clBtnShadow
constexpr TColor kDkShadow = 0x696969;   // cl3DDkShadow

// A flat white panel to put graphic controls on.
std::unique_ptr<TPanel> Surface(int w, int h, TColor color = clWhite) {
    // Without an owner the panel belongs to the returned pointer alone.
    auto panel = std::make_unique<TPanel>(nullptr);
    panel->SetBounds(0, 0, w, h);
    // Without a bevel the face reaches the edge, so a probe at (0, 0) reads the panel's colour or
    // the control placed there.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(color);
    return panel;
}

// Builds an opaque picture from colours listed row by row from the top left. The list must hold w
// * h colours, since nothing here fills up a short one: for 2 x 2, {red, lime, blue, black} puts
// red and lime in the top row.
RgbaImage Pixels(int w, int h, std::initializer_list<TColor> colors) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    for (TColor c : colors) {
        image.pixels.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        image.pixels.push_back(static_cast<std::uint8_t>(GetGValue(c)));
        image.pixels.push_back(static_cast<std::uint8_t>(GetBValue(c)));
        image.pixels.push_back(255);
    }
    return image;
}

// The pixels are moved into the bitmap and the bitmap into the picture, so no copy stays with the
// caller.
void SetPicture(TImage& image, RgbaImage pixels) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(std::move(pixels));
    image.Picture()->SetGraphic(std::move(bitmap));
}

// Pure red on grounds without red lets BoundsOf and HasColor find the text. They match exact
// colours only, so blended glyph edges do not count; the large bold strokes leave enough
// full-colour pixels.
TLabel* RedLabel(TPanel& parent, const AnsiString& caption) {
    auto* label = new TLabel(&parent);
    label->SetParent(&parent);
    label->Font()->SetName("Arial");
    label->Font()->SetSize(20);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(clRed);
    label->SetCaption(caption);
    return label;
}

// Three cases go through the three alignments and the three layouts in pairs; each is judged by
// where the red pixels lie.
TEST(LabelLook, AlignmentAndLayoutPlaceTheText) {
    struct Case {
        TAlignment alignment;
        TTextLayout layout;
    };
    const Case cases[] = {{taLeftJustify, tlTop}, {taRightJustify, tlBottom}, {taCenter, tlCenter}};
    for (const Case& c : cases) {
        auto panel = Surface(160, 90);
        TLabel* label = RedLabel(*panel, "H");
        // With auto-sizing on, the label would shrink to its text and leave no room for alignment
        // or layout to show.
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 160, 90);
        label->SetAlignment(c.alignment);
        label->SetLayout(c.layout);
        const QRect text = BoundsOf(qtpaint::RenderTree(*panel), clRed);
        // An empty rectangle has left 0 and bottom -1, which would pass the left and top checks
        // below without any text drawn.
        ASSERT_FALSE(text.isEmpty());
        const QPoint centre = text.center();
        switch (c.alignment) {
            case taLeftJustify: EXPECT_LT(text.left(), 10); break;
            case taRightJustify: EXPECT_GT(text.right(), 150); break;
            case taCenter: EXPECT_NEAR(centre.x(), 80, 3); break;
        }
        // The label is 90 high. The limits are loose because the height of the letter depends on
        // the font found; the centred text need only keep clear of the top 20 and bottom 20 rows
        // or so.
        switch (c.layout) {
            case tlTop: EXPECT_LT(text.bottom(), 40); break;
            case tlBottom: EXPECT_GT(text.top(), 50); break;
            case tlCenter:
                EXPECT_GT(text.top(), 20);
                EXPECT_LT(text.bottom(), 70);
                break;
        }
    }
}

// Both labels take their size from the caption, so the probes are worked out from Width and Height
// rather than fixed.
TEST(LabelLook, OpaqueLabelFillsItsColourTransparentOneShowsTheParent) {
    auto panel = Surface(200, 60, clNavy);
    TLabel* opaque = RedLabel(*panel, "H");
    opaque->SetColor(clYellow);
    TLabel* clear = RedLabel(*panel, "H");
    clear->SetLeft(100);
    clear->SetTransparent(true);
    const QImage image = qtpaint::RenderTree(*panel);
    EXPECT_EQ(PixelColor(image, 0, 0), clYellow);
    // The last pixel inside the label is still yellow, while a column just past its right edge is
    // the panel's navy again.
    EXPECT_EQ(PixelColor(image, opaque->Width() - 1, opaque->Height() - 1), clYellow);
    EXPECT_EQ(PixelColor(image, opaque->Width() + 1, 0), clNavy);
    EXPECT_EQ(PixelColor(image, 100, 0), clNavy);
    // The red proves that the transparent label drew its text, and is not merely absent from the
    // picture.
    EXPECT_TRUE(HasColor(image, QRect(100, 0, clear->Width(), clear->Height()), clRed));
}

// Two labels share one navy panel: a wrapped one at the left and a disabled one from x = 150. The
// first must keep within its 70 pixels, so that its red does not reach the area searched for the
// second.
TEST(LabelLook, WrappedLabelDrawsSeveralLinesAndDisabledTextIsGrey) {
    auto panel = Surface(300, 200, clNavy);
    TLabel* wrapped = RedLabel(*panel, "HH HH HH");
    wrapped->SetTransparent(true);
    wrapped->SetWordWrap(true);
    wrapped->SetAutoSize(false);
    // Too narrow for the whole caption, so the text has to break at its spaces.
    wrapped->SetBounds(0, 0, 70, 150);
    // Measured with the label's own font, so the check follows whatever font the machine supplies.
    const int lineHeight = MeasureText(*wrapped->Font(), "HH").cy;
    TLabel* disabled = RedLabel(*panel, "HH");
    disabled->SetLeft(150);
    disabled->SetTransparent(true);
    disabled->SetEnabled(false);
    const QImage image = qtpaint::RenderTree(*panel);
    const QRect text = BoundsOf(image, clRed);
    // Two lines of text cannot reach this height: the red spans two full line steps and a letter
    // only when there are three lines.
    EXPECT_GT(text.height(), 2 * lineHeight);
    EXPECT_LT(text.right(), 70);
    // One pixel larger than the label each way, so that an edge of the text shifted by a pixel is
    // still searched.
    const QRect grey(150, 0, disabled->Width() + 1, disabled->Height() + 1);
    EXPECT_FALSE(HasColor(image, grey, clRed));
    EXPECT_TRUE(HasColor(image, grey, kShadow));
    // The panel is navy, so white here can come only from the disabled text, which is drawn in
    // grey and white.
    EXPECT_TRUE(HasColor(image, grey, clWhite));
}

// Draws each shape in the same 80 x 40 bounds with a pen 2 wide and probes five pixels of outline,
// fill and surroundings.
TEST(ShapeLook, EveryShapeKeepsItsPenInsideItsBounds) {
    struct Probe {
        int x, y;
        TColor color;
    };
    struct Case {
        TShapeType type;
        Probe probes[5];
    };
    // Square, round square and circle use the shorter side, 40, and are centred: (80 - 40) / 2 =
    // 20, so they cover columns 20 to 59. The square's pen takes columns 20 and 21, which makes 22
    // the first lime one, and 19 and 60 stay white. Rounded shapes are also probed at corners they
    // must leave white.
    const Case cases[] = {
        {stRectangle, {{0, 0, clBlack}, {1, 1, clBlack}, {2, 2, clLime}, {79, 39, clBlack}, {40, 20, clLime}}},
        {stSquare, {{19, 20, clWhite}, {20, 20, clBlack}, {22, 20, clLime}, {59, 39, clBlack}, {60, 20, clWhite}}},
        {stRoundRect, {{0, 0, clWhite}, {0, 20, clBlack}, {40, 0, clBlack}, {40, 20, clLime}, {79, 39, clWhite}}},
        {stRoundSquare, {{20, 0, clWhite}, {20, 20, clBlack}, {40, 0, clBlack}, {40, 20, clLime}, {0, 20, clWhite}}},
        {stEllipse, {{1, 1, clWhite}, {1, 20, clBlack}, {40, 1, clBlack}, {40, 20, clLime}, {78, 38, clWhite}}},
        {stCircle, {{19, 20, clWhite}, {21, 20, clBlack}, {21, 1, clWhite}, {40, 20, clLime}, {40, 1, clBlack}}},
    };
    for (const Case& c : cases) {
        auto panel = Surface(80, 40);
        auto* shape = new TShape(panel.get());
        shape->SetParent(panel.get());
        shape->SetBounds(0, 0, 80, 40);
        shape->SetShape(c.type);
        // Only the width is set; the black in the table is the pen's default colour.
        shape->Pen()->SetWidth(2);
        shape->Brush()->SetColor(clLime);
        const QImage image = qtpaint::RenderTree(*panel);
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelColor(image, p.x, p.y), p.color) << "shape " << c.type << " at " << p.x << "," << p.y;
    }
}

TEST(ImageLook, PlainCentredStretchedAndProportional) {
    // Plain centring puts the picture at ((20 - 2) / 2, (20 - 1) / 2) = (9, 9) in whole numbers,
    // so red is at x = 9, lime at 10, and 8 stays white.
    struct Case {
        bool stretch, center, proportional;
        int x, y;
        TColor color;
    };
    // A 2 x 1 picture, red then lime, in a 20 x 20 image.
    const Case cases[] = {
        {false, false, false, 0, 0, clRed},  {false, false, false, 1, 0, clLime}, {false, false, false, 2, 0, clWhite},
        {false, true, false, 9, 9, clRed},   {false, true, false, 10, 9, clLime}, {false, true, false, 8, 9, clWhite},
        {true, false, false, 9, 19, clRed},  {true, false, false, 10, 0, clLime},
        {true, false, true, 0, 9, clRed},    {true, false, true, 19, 9, clLime},  {true, false, true, 0, 10, clWhite},
        {true, true, true, 0, 4, clWhite},   {true, true, true, 0, 5, clRed},     {true, true, true, 19, 14, clLime},
    };
    // Stretching makes each source pixel 10 wide, so red ends at x = 9 and lime starts at 10.
    // Keeping proportions gives 20 x 10: rows 0 to 9 at the top, or, when centred, from (20 - 10)
    // / 2 = 5 to 14.
    for (const Case& c : cases) {
        auto panel = Surface(20, 20);
        auto* image = new TImage(panel.get());
        image->SetParent(panel.get());
        image->SetBounds(0, 0, 20, 20);
        SetPicture(*image, Pixels(2, 1, {clRed, clLime}));
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        image->SetProportional(c.proportional);
        EXPECT_EQ(PixelColor(qtpaint::RenderTree(*panel), c.x, c.y), c.color)
            << c.stretch << c.center << c.proportional << " at " << c.x << "," << c.y;
    }
}

// Paints itself with its canvas font, grown apart from the control's own font.
class OwnerDrawnButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
    // The font size seen during painting; it stays 0 when Paint has not run.
    int paintedFontSize = 0;
    void Paint() override {
        TCanvas* canvas = Canvas();
        paintedFontSize = canvas->Font()->Size();
        canvas->Brush()->SetColor(clLime);
        // The right and bottom edges are not filled: at 60 x 30 this covers columns 3 to 56 and
        // rows 3 to 26.
        canvas->FillRect(Rect(3, 3, Width() - 3, Height() - 3));
        canvas->Pen()->SetColor(clBlue);
        canvas->Pen()->SetWidth(2);
        // A clear brush makes Rectangle draw the outline only, leaving the lime inside as it is.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(1, 1, Width() - 1, Height() - 1);
    }
};

TEST(SpeedButtonLook, OwnerDrawingRunsWithTheCanvasBoundAndItsOwnFont) {
    auto panel = Surface(100, 40, clNavy);
    auto* button = new OwnerDrawnButton(panel.get());
    button->SetParent(panel.get());
    button->SetBounds(10, 5, 60, 30);
    // The two fonts get sizes far apart, so a canvas font overwritten with the control's would
    // show as 1 instead of 30.
    button->Font()->SetSize(1);
    button->Canvas()->Font()->SetSize(30);
    const QImage image = qtpaint::RenderTree(*panel);
    EXPECT_EQ(button->paintedFontSize, 30);
    EXPECT_EQ(button->Canvas()->Device(), nullptr);  // unbound after painting
    EXPECT_EQ(PixelColor(image, 10, 5), clNavy);      // rim outside the frame
    // Probes are in panel coordinates, the button's plus (10, 5): this is (1, 1) in the button,
    // the lime one below is (4, 4), and (68, 33) is (58, 28) on the far corner of the frame.
    // Column 70 is the first past the button.
    EXPECT_EQ(PixelColor(image, 11, 6), clBlue);
    EXPECT_EQ(PixelColor(image, 14, 9), clLime);
    EXPECT_EQ(PixelColor(image, 68, 33), clBlue);
    EXPECT_EQ(PixelColor(image, 70, 20), clNavy);
}

// One button is left up and the other set down; their corner pixels show the light edge and the
// dark edge changing places.
TEST(SpeedButtonLook, DefaultLookIsRaisedAndSunkenWhenDown) {
    auto panel = Surface(100, 40);
    auto* up = new TSpeedButton(panel.get());
    up->SetParent(panel.get());
    up->SetBounds(0, 0, 40, 30);
    up->SetCaption("HH");
    up->Font()->SetName("Arial");
    up->Font()->SetSize(14);
    up->Font()->SetStyle(TFontStyles{fsBold});
    up->Font()->SetColor(clRed);
    auto* down = new TSpeedButton(panel.get());
    down->SetParent(panel.get());
    down->SetBounds(50, 0, 40, 30);
    // Set before SetDown, as a button outside a group does not stay down.
    down->SetGroupIndex(1);
    down->SetDown(true);
    const QImage image = qtpaint::RenderTree(*panel);
    EXPECT_EQ(PixelColor(image, 0, 0), clWhite);
    EXPECT_EQ(PixelColor(image, 39, 29), kDkShadow);
    EXPECT_EQ(PixelColor(image, 5, 5), ColorToRGB(clBtnFace));
    EXPECT_TRUE(HasColor(image, QRect(0, 0, 40, 30), clRed));
    // The second button starts at x = 50 and is 40 wide, so its corners are (50, 0) and (89, 29).
    // Its shadow is now at the top left and its white at the bottom right.
    EXPECT_EQ(PixelColor(image, 50, 0), kShadow);
    EXPECT_EQ(PixelColor(image, 89, 29), clWhite);
}

// Renders the same panel twice: first without a caption, so the bevel probes and the middle read
// bare colours, then with one and no inner bevel, to find where the text lies.
TEST(PanelLook, BevelsBorderAndCaption) {
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 50);
    panel.SetColor(kBarColour);
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelInner(bvLowered);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(3);
    const QImage image = qtpaint::RenderTree(panel);
    struct Probe {
        int x, y;
        TColor color;
    };
    // Outer raised bevel at 0-1, border at 2-4, inner lowered bevel at 5-6, face from 7.
    const Probe probes[] = {{0, 0, clWhite},     {1, 1, clWhite},     {50, 0, clWhite},     {0, 25, clWhite},
                            {99, 49, kShadow},   {98, 48, kShadow},   {99, 25, kShadow},    {50, 49, kShadow},
                            {2, 2, kBarColour},  {4, 4, kBarColour},  {5, 5, kShadow},      {6, 25, kShadow},
                            {94, 44, clWhite},   {50, 43, clWhite},   {7, 7, kBarColour},   {50, 25, kBarColour}};
    // From the right and bottom the rings count back from 99 and 49: the outer bevel is at columns
    // 98 and 99, the border at 95 to 97, the inner bevel at 93 and 94. So (94, 44) is the inner
    // bevel's outer corner, white because it is lowered.
    for (const Probe& p : probes) EXPECT_EQ(PixelColor(image, p.x, p.y), p.color) << p.x << "," << p.y;

    panel.SetBevelInner(bvNone);
    panel.SetCaption("HH");
    panel.Font()->SetName("Arial");
    panel.Font()->SetSize(16);
    panel.Font()->SetColor(clRed);
    const QRect text = BoundsOf(qtpaint::RenderTree(panel), clRed);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 50, 2);
    // Looser than across: the line of text leaves room below for descenders, which HH lacks, so
    // its ink need not sit in the exact middle.
    EXPECT_NEAR(text.center().y(), 25, 4);
}

// PaintWindowed draws one control onto a given painter, where RenderTree draws the children as
// well.
TEST(PanelLook, PaintsOnlyItsOwnSurface) {
    auto panel = Surface(60, 30, clNavy);
    panel->SetBevelOuter(bvLowered);
    auto* shape = new TShape(panel.get());
    shape->SetParent(panel.get());
    shape->SetBounds(10, 10, 20, 10);
    QImage image = painttest::Blank(60, 30);
    {
        // The painter ends with this block, before the image is read.
        QPainter painter(&image);
        qtpaint::PaintWindowed(*panel, painter);
    }
    EXPECT_EQ(PixelColor(image, 0, 0), kShadow);
    EXPECT_EQ(PixelColor(image, 59, 29), clWhite);
    EXPECT_EQ(PixelColor(image, 15, 15), clNavy);  // children are not the surface
}

// The frame is a grey line with a white one beside it, and its top side runs at half the height of
// a line of text.
TEST(GroupBoxLook, EtchedFrameBrokenByTheCaption) {
    TGroupBox box(nullptr);
    box.SetBounds(0, 0, 120, 60);
    box.Font()->SetName("Arial");
    box.Font()->SetSize(10);
    box.Font()->SetColor(clRed);
    box.SetCaption("Tempo");
    const QImage image = qtpaint::RenderTree(box);
    // The row of the top line comes from the font: a text height of 16 would give 16 / 2 - 1 = 7,
    // with the white line on row 8.
    const int line = MeasureText(*box.Font(), "0").cy / 2 - 1;
    EXPECT_EQ(PixelColor(image, 0, 40), kShadow);
    EXPECT_EQ(PixelColor(image, 1, 40), clWhite);
    // Column 110 lies near the right end of the 120-pixel box, beyond the caption, where the frame
    // is whole.
    EXPECT_EQ(PixelColor(image, 110, line), kShadow);
    EXPECT_EQ(PixelColor(image, 110, line + 1), clWhite);
    const QRect text = BoundsOf(image, clRed);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 8);
    // Within the caption the frame must be interrupted, so the same row does not show the line's
    // grey there.
    EXPECT_NE(PixelColor(image, text.left() + 1, line), kShadow);
}

// Puts graphic and windowed controls on one panel, renders it without widgets and probes each.
// Positions are chosen so that each probe falls on one known control.
TEST(RenderTree, PanelWithGraphicAndWindowedChildren) {
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 260, 150);
    panel.SetColor(kBarColour);

    TLabel* label = RedLabel(panel, "Źle"_a);
    label->SetLeft(10);
    label->SetTop(10);
    label->SetColor(clYellow);

    auto* shape = new TShape(&panel);
    shape->SetParent(&panel);
    shape->SetBounds(100, 10, 60, 40);
    shape->Pen()->SetWidth(2);
    shape->Brush()->SetColor(clLime);

    auto* image = new TImage(&panel);
    image->SetParent(&panel);
    image->SetBounds(10, 60, 40, 40);
    image->SetStretch(true);
    // Stretched from 2 x 2 to 40 x 40, each colour fills a 20 x 20 quarter: (15, 65) lies in the
    // red top left one and (45, 95) in the black bottom right one.
    SetPicture(*image, Pixels(2, 2, {clRed, clLime, clBlue, clBlack}));

    auto* hidden = new TShape(&panel);
    hidden->SetParent(&panel);
    hidden->SetBounds(60, 60, 30, 30);
    hidden->Brush()->SetColor(clFuchsia);
    // Its area, 60 to 89 both ways, holds nothing else, so a probe at (75, 75) shows the panel's
    // face only if the shape is skipped.
    hidden->Hide();

    // Windowed children lie above graphic ones, whatever the order.
    auto* under = new TShape(&panel);
    under->SetParent(&panel);
    under->SetBounds(170, 5, 80, 60);
    under->Brush()->SetColor(clFuchsia);
    auto* inner = new TPanel(&panel);
    inner->SetParent(&panel);
    inner->SetBounds(190, 15, 40, 40);
    inner->SetBevelOuter(bvNone);
    inner->SetColor(clNavy);
    // Raised after the inner panel is made, and still expected below it: order counts among
    // graphic controls, but they do not rise above windowed ones. Navy at (210, 35) shows the
    // panel on top, fuchsia at (180, 10) the part it leaves free.
    under->BringToFront();

    auto* edit = new TEdit(&panel);
    edit->SetParent(&panel);
    edit->SetBounds(100, 60, 60, 24);
    edit->SetText("45");
    auto* check = new TCheckBox(&panel);
    check->SetParent(&panel);
    check->SetBounds(100, 90, 100, 20);
    check->SetCaption("Poziom");
    check->SetChecked(true);
    auto* radio = new TRadioButton(&panel);
    radio->SetParent(&panel);
    radio->SetBounds(100, 115, 100, 20);
    radio->SetCaption("wolne");
    radio->SetChecked(true);
    auto* combo = new TComboBox(&panel);
    combo->SetParent(&panel);
    combo->SetBounds(170, 70, 80, 24);
    combo->Items()->Add("poziom");
    combo->SetItemIndex(0);
    auto* button = new TButton(&panel);
    button->SetParent(&panel);
    button->SetBounds(170, 100, 60, 30);
    button->SetCaption("OK");
    auto* upDown = new TUpDown(&panel);
    upDown->SetParent(&panel);
    upDown->SetBounds(235, 100, 17, 24);

    const QImage shot = qtpaint::RenderTree(panel);
    ASSERT_EQ(shot.size(), QSize(260, 150));
    const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots";
    // QImage::save does not make folders, so this one must exist first.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / "canvas.png").string())));

    // The panel's raised bevel and face.
    EXPECT_EQ(PixelColor(shot, 0, 0), clWhite);
    EXPECT_EQ(PixelColor(shot, 259, 149), kShadow);
    EXPECT_EQ(PixelColor(shot, 5, 140), kBarColour);
    // Label, shape, image.
    EXPECT_EQ(PixelColor(shot, 10, 10), clYellow);
    EXPECT_TRUE(HasColor(shot, QRect(10, 10, label->Width(), label->Height()), clRed));
    // The shape starts at (100, 10) with a pen 2 wide, so this is the inner pixel of its corner.
    EXPECT_EQ(PixelColor(shot, 101, 11), clBlack);
    EXPECT_EQ(PixelColor(shot, 130, 30), clLime);
    EXPECT_EQ(PixelColor(shot, 15, 65), clRed);
    EXPECT_EQ(PixelColor(shot, 45, 95), clBlack);
    // Hidden: nothing; windowed above graphic.
    EXPECT_EQ(PixelColor(shot, 75, 75), kBarColour);
    EXPECT_EQ(PixelColor(shot, 210, 35), clNavy);
    EXPECT_EQ(PixelColor(shot, 180, 10), clFuchsia);
    // Edit: white box with its text; check box ticked; combo box arrow button.
    EXPECT_EQ(PixelColor(shot, 155, 63), clWhite);
    // Searches only the left half of the edit, where the text starts; the white probe above is
    // near the right end, clear of it.
    EXPECT_TRUE(HasColor(shot, QRect(100, 60, 30, 24), clBlack));
    // Covers the tick box at the left of the control, not the caption, whose black letters would
    // also match.
    EXPECT_TRUE(HasColor(shot, QRect(102, 93, 10, 10), clBlack));
    // The offsets, 6 across and 10 down, point at the middle of the round button in a control 20
    // high.
    EXPECT_EQ(PixelColor(shot, 100 + 6, 115 + 10), clBlack);  // radio dot
    // Five pixels in from the combo box's right edge, at (245, 74), which falls on the arrow
    // button's face.
    EXPECT_EQ(PixelColor(shot, 170 + 80 - 5, 70 + 4), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelColor(shot, 170, 100), clWhite);  // raised button
}

}  // namespace
