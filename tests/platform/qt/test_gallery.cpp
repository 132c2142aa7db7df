// Every control on one shown form, rendered from its widgets to
// build/screenshots/gallery.png for review.
#include <QImage>
#include <filesystem>

#include "QtFixture.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// A colour wheel-ish test picture: red rising to the right, blue downwards.
std::unique_ptr<TGraphic> MakePicture(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Four bytes for each pixel, row after row: at width 64, pixel (3, 2) starts at byte (2 * 64 +
    // 3) * 4 = 524.
    image.pixels.resize(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * width + x) * 4)];
            // Dividing by width - 1 lets the last column reach the full 255: at width 64, x = 63
            // gives 255 * 63 / 63. Both sizes must therefore be at least 2, or the division is by
            // zero.
            p[0] = static_cast<std::uint8_t>(255 * x / (width - 1));
            // Green makes a checkerboard of 8-pixel squares: (8, 0) has the odd sum 1 and gets
            // 200, (8, 8) has the even sum 2 and gets 90.
            p[1] = static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 200 : 90);
            p[2] = static_cast<std::uint8_t>(255 * y / (height - 1));
            p[3] = 255;
        }
    }
    auto graphic = std::make_unique<TBitmap>();
    graphic->SetImage(std::move(image));
    return graphic;
}

// Makes a control with the parent passed both to its constructor and as the parent it is shown in.
// The bounds are relative to that parent, so children of the group box count from its corner, not
// the form's.
template <class T>
T* Put(TWinControl* parent, int left, int top, int width, int height) {
    T* control = new T(parent);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

class Gallery : public QtBackendTest {};

// Builds the form, shows it, renders it to a file and reads the file back, so the pixel checks
// cover the whole way to the PNG.
TEST_F(Gallery, EveryControlRendersToPng) {
    TForm* form = MakeForm(520, 330);
    form->SetColor(RGB(236, 233, 216));
    form->SetCaption("Galeria"_a);

    auto* panel = Put<TPanel>(form, 10, 10, 240, 90);
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(2);
    panel->SetCaption("Panel z ramką"_a);
    panel->SetAlignment(taCenter);

    // The zero size is only a start: the label takes its size from its caption and font.
    auto* label = Put<TLabel>(form, 10, 110, 0, 0);
    label->Font()->SetName("Arial");
    label->Font()->SetSize(12);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(clNavy);
    label->SetCaption("Zażółć gęślą jaźń"_a);

    auto* shape = Put<TShape>(form, 270, 10, 70, 50);
    shape->SetShape(stRoundRect);
    shape->Brush()->SetColor(clYellow);
    shape->Pen()->SetColor(clRed);
    shape->Pen()->SetWidth(3);
    auto* circle = Put<TShape>(form, 350, 10, 50, 50);
    circle->SetShape(stCircle);
    circle->Brush()->SetColor(clAqua);

    auto* image = Put<TImage>(form, 420, 10, 90, 70);
    image->Picture()->SetGraphic(MakePicture(64, 48));
    image->SetStretch(true);

    auto* edit = Put<TEdit>(form, 10, 145, 120, 24);
    edit->SetText("Tekst"_a);
    auto* number = Put<TEdit>(form, 140, 145, 40, 24);
    auto* upDown = Put<TUpDown>(form, 180, 145, 17, 24);
    // The range is set before the position, so that 3 already lies within 1 to 9 when it is given.
    upDown->SetMin(1);
    upDown->SetMax(9);
    upDown->SetAssociate(number);
    upDown->SetPosition(3);

    auto* check = Put<TCheckBox>(form, 10, 180, 150, 17);
    check->SetCaption("Pierwsza sylaba"_a);
    check->SetChecked(true);
    auto* unchecked = Put<TCheckBox>(form, 10, 200, 150, 17);
    unchecked->SetCaption("Samogłoski"_a);

    auto* group = Put<TGroupBox>(form, 270, 80, 240, 110);
    group->SetCaption("Urządzenie"_a);
    auto* radio1 = Put<TRadioButton>(group, 10, 20, 200, 17);
    radio1->SetCaption("Klawiatura"_a);
    auto* radio2 = Put<TRadioButton>(group, 10, 42, 200, 17);
    radio2->SetCaption("Mysz"_a);
    radio2->SetChecked(true);
    auto* combo = Put<TComboBox>(group, 10, 70, 150, 21);
    combo->SetStyle(csDropDownList);
    for (const char* item : {"wolno", "średnio", "szybko"}) combo->Items()->Add(AnsiString::FromUtf8(item));
    // Chosen after the items are added, since index 1, the second item, must exist.
    combo->SetItemIndex(1);

    auto* button = Put<TButton>(form, 10, 230, 90, 28);
    button->SetCaption("GOTOWE"_a);
    button->SetDefault(true);
    auto* disabled = Put<TButton>(form, 110, 230, 90, 28);
    disabled->SetCaption("NIE"_a);
    disabled->SetEnabled(false);

    auto* speed = Put<TSpeedButton>(form, 270, 210, 80, 30);
    speed->SetCaption("TAK"_a);
    auto* down = Put<TSpeedButton>(form, 360, 210, 80, 30);
    down->SetCaption("Wciśnięty"_a);
    // A speed button stays down only as part of a group, so the index is set to a non-zero value
    // before SetDown.
    down->SetGroupIndex(1);
    down->SetDown(true);

    auto* timer = new TTimer(form);
    timer->SetEnabled(false);

    auto* bottom = Put<TPanel>(form, 10, 270, 500, 50);
    bottom->SetColor(RGB(90, 120, 200));
    bottom->SetBevelOuter(bvLowered);
    auto* onPanel = Put<TLabel>(bottom, 10, 15, 0, 0);
    onPanel->SetTransparent(true);
    onPanel->Font()->SetColor(clWhite);
    onPanel->SetCaption("Etykieta na panelu"_a);

    form->Show();
    // Lets Qt handle the events that showing the form has queued before the widgets are rendered.
    Pump();

    const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "gallery.png";
    // A picture left by an earlier run must not satisfy the checks below when rendering writes
    // nothing.
    std::filesystem::remove(file);
    ASSERT_NE(WindowSystem(), nullptr);
    ASSERT_TRUE(WindowSystem()->RenderToPng(*form, AnsiString(file.string())));

    QImage shot(QString::fromStdString(file.string()));
    ASSERT_FALSE(shot.isNull());
    // The form is borderless, so the picture has exactly the size given to MakeForm.
    EXPECT_EQ(shot.size(), QSize(520, 330));
    // The widgets' pixels are the core's: form colour, the picture, the panel colour.
    EXPECT_EQ(shot.pixelColor(260, 5), QColor(236, 233, 216));
    // The image covers rows 10 to 79, so row 75 is 65 of 70 rows down the stretched picture, about
    // source row 44, where blue is 255 * 44 / 47 = 238.
    EXPECT_EQ(shot.pixelColor(505, 75).blue() > 150, true);
    EXPECT_EQ(shot.pixelColor(400, 300), QColor(90, 120, 200));
    // Something was drawn on the bare edit: its text darkens some pixels.
    bool dark = false;
    // The edit covers 10 to 129 across and 145 to 168 down. The scan starts a few pixels inside,
    // so that its frame cannot pass for text, and stops at the first dark pixel.
    for (int x = 14; x < 60 && !dark; ++x)
        for (int y = 148; y < 166 && !dark; ++y) dark = shot.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(dark);
    // Rendering an unshown tree uses the same looks.
    TForm* hidden = MakeForm(100, 60);
    // This form is never shown; its plain lime face is then probed at the middle.
    hidden->SetColor(clLime);
    EXPECT_TRUE(WindowSystem()->RenderToPng(*hidden, AnsiString((dir / "gallery_hidden.png").string())));
    EXPECT_EQ(QImage(QString::fromStdString((dir / "gallery_hidden.png").string())).pixelColor(50, 30),
              QColor(0, 255, 0));
    // A file that cannot be written is reported as false.
    EXPECT_FALSE(WindowSystem()->RenderToPng(*form, "/nonexistent-dir/x.png"));
}

}  // namespace
