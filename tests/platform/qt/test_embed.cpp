// A form inside a program's own Qt window, met with the keyboard: the
// program's Tab goes into the form, through its controls and on to the
// program's next widget, both ways; the focused control shows a ring only
// while the form has the keyboard; leaving runs the control's OnExit.
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "QtFixture.h"
#include "qt/QtEmbed.h"
#include "vcl/StdCtrls.h"

namespace {

// The window holds a line edit, a container with the embedded form, and a push button, side by
// side. Each test starts with the keyboard in the line edit and an empty list of exits.
class Embedded : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        auto* layout = new QHBoxLayout(&window);
        before = new QLineEdit(&window);
        container = new QWidget(&window);
        container->setFixedSize(220, 80);
        after = new QPushButton("po", &window);
        layout->addWidget(before);
        layout->addWidget(container);
        layout->addWidget(after);
        form = MakeForm(220, 80);
        first = AddBox(10, "first");
        second = AddBox(40, "second");
        EmbedForm(*form, *container);
        form->Show();
        surface = EmbeddedSurface(*form);
        // The two calls chain the tab order as before, surface, after. The surface has to exist by
        // now, so the form is embedded and shown first.
        QWidget::setTabOrder(before, surface);
        QWidget::setTabOrder(surface, after);
        window.show();
        // Qt gives keyboard focus only within the active window, so the window is activated before
        // the line edit asks for it.
        QApplication::setActiveWindow(&window);
        before->setFocus(Qt::OtherFocusReason);
        Pump();
        // Drops any exits the set-up itself caused, so a test counts only its own.
        exits.clear();
    }
    TCheckBox* AddBox(int top, const char* name) {
        auto* box = new TCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, top, 150, 20);
        // The lambda keeps the bare pointer, so the name must outlive the box; the callers pass
        // string literals.
        box->OnExit = [this, name](TObject*) { exits.push_back(name); };
        return box;
    }
    // One key as the keyboard gives it to the widget that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        // A failed ASSERT leaves only Press, not the test that called it.
        ASSERT_NE(target, nullptr);
        const QString text = key == Qt::Key_Space ? " " : key == Qt::Key_Tab ? "\t" : "";
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        // The press may already have moved the focus, so the release goes to the widget that has
        // it now, as it would from a real keyboard.
        QCoreApplication::sendEvent(QApplication::focusWidget(), &up);
        Pump();
    }
    bool RingOn(TWinControl& control) {
        // Probes one pixel near the left edge at half height, for a box 20 pixels high (1, 10),
        // and compares it with the palette's highlight colour.
        const QImage shot = qtws::WidgetOf(control)->grab().toImage();
        return shot.pixelColor(1, shot.height() / 2) == window.palette().color(QPalette::Highlight);
    }

    // Built with the fixture object, before SetUp runs, so a QApplication must exist by then. It
    // owns the widgets made with it as parent.
    QWidget window;
    QLineEdit* before = nullptr;
    QWidget* container = nullptr;
    QPushButton* after = nullptr;
    QWidget* surface = nullptr;
    TForm* form = nullptr;
    TCheckBox* first = nullptr;
    TCheckBox* second = nullptr;
    std::vector<std::string> exits;
};

TEST_F(Embedded, TabGoesIntoThroughAndOutOfTheFormBothWays) {
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), before);
    Press(Qt::Key_Tab);
    // Qt sees one focus widget, the surface, for the whole form; which control inside has the
    // keyboard is asked of TWinControl.
    EXPECT_EQ(QApplication::focusWidget(), surface);
    EXPECT_EQ(TWinControl::FocusedControl(), first);
    EXPECT_TRUE(RingOn(*first));
    EXPECT_FALSE(RingOn(*second));

    Press(Qt::Key_Tab);
    EXPECT_EQ(TWinControl::FocusedControl(), second);
    Press(Qt::Key_Space);
    EXPECT_TRUE(second->Checked());
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab at the last control goes on to the program's next widget";
    // The second Tab left the first box and the third left the second, so the order of the names
    // is checked too.
    EXPECT_EQ(exits, (std::vector<std::string>{"first", "second"})) << "the control left hears OnExit";
    EXPECT_FALSE(RingOn(*second)) << "no ring while the form lacks the keyboard";

    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), surface);
    EXPECT_EQ(TWinControl::FocusedControl(), second) << "Shift+Tab comes in at the last control";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(TWinControl::FocusedControl(), first);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

}  // namespace
