// The end of the application object takes the window system with it: no
// window, observer or text measurer is left to reach a font engine that is
// gone.  A program of its own, as it ends its one application object.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt/QtBackend.h"
#include "vcl/Forms.h"
#include "vcl/WindowSystem.h"

TEST(QtExit, DestroyingTheApplicationObjectRemovesTheWindowSystemFirst) {
    TFont font;
    font.SetName("Arial");
    font.SetSize(30);
    const TSize estimate = MeasureText(font, "Wwww iii");
    auto vclApp = std::make_unique<TApplication>();
    {
        int argc = 1;
        char name[] = "test_qt_exit";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        InstallQtWindowSystem();
        ASSERT_NE(WindowSystem(), nullptr);
        EXPECT_NE(MeasureText(font, "Wwww iii"), estimate) << "the font engine measures";
        TForm* form = Create<TForm>(vclApp.get());
        form->Show();
        ASSERT_NE(form->Peer(), nullptr);
    }
    EXPECT_EQ(WindowSystem(), nullptr);
    EXPECT_EQ(TControl::Observer(), nullptr);
    EXPECT_EQ(Screen->Forms(0)->Peer(), nullptr);
    EXPECT_EQ(MeasureText(font, "Wwww iii"), estimate);
    vclApp.reset();  // the form goes without a backend
}
