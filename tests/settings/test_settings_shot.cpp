// The settings window on the Qt backend, rendered for review to
// <build>/screenshots/settings.png.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "settings/PanelCont.h"
#include "qt/QtBackend.h"
#include "vcl/WindowSystem.h"
#include "win/WinApi.h"

TEST(SettingsScreenshot, WindowRendersToPng) {
    InstallQtWindowSystem();
    winapi::SetMessageBoxEcho(false);
    {
        auto app = std::make_unique<TApplication>();
        auto* form = Create<TKwelmorPanelForm>(app.get());
        form->Show();

        const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "settings.png";
        std::filesystem::remove(file);
        ASSERT_NE(WindowSystem(), nullptr);
        ASSERT_TRUE(WindowSystem()->RenderToPng(*form, AnsiString(file.string())));

        QImage shot(QString::fromStdString(file.string()));
        ASSERT_FALSE(shot.isNull());
        // The picture is the client area with the border width round it, or
        // the whole window with its frame.
        const bool framed = shot.width() == form->Width();
        const int dx = form->BorderWidth() + (framed ? form->FrameWidth() : 0);
        const int dy = form->BorderWidth() + (framed ? form->FrameWidth() + form->CaptionHeight() : 0);
        EXPECT_EQ(shot.width(), framed ? form->Width() : form->ClientWidth() + 2 * form->BorderWidth());
        // The border width wears the form's colour.
        const TColor face = ColorToRGB(clBtnFace);
        EXPECT_EQ(shot.pixelColor(dx - 4, dy + 250), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
        // Bare panel between the groups, and a group's fill away from its controls.
        EXPECT_EQ(shot.pixelColor(dx + 8, dy + 250), QColor(140, 169, 217));
        EXPECT_EQ(shot.pixelColor(dx + 585, dy + 80), QColor(166, 202, 240));
        // The titles and captions drew dark text into the basic group.
        int dark = 0;
        for (int x = 20; x < 200; ++x)
            for (int y = 18; y < 45; ++y) dark += shot.pixelColor(dx + x, dy + y).lightness() < 80;
        EXPECT_GT(dark, 20);
        form->Hide();
    }
    UninstallQtWindowSystem();
    winapi::SetMessageBoxEcho(true);
}
