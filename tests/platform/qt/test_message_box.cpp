// The real message box: its buttons come from the box's type or are named one
// by one, they speak Polish, and the one clicked is the answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "qt/QtWindowSystem.h"
#include "win/WinApi.h"

namespace {

struct Shown {
    QStringList buttons;
    QString defaultButton;
};

// Shows the box, notes its buttons, then clicks the one with `clickText`
// (or presses Esc when it is empty) and returns the answer.
int ShowAndAnswer(const winapi::MessageBoxCall& call, const QString& clickText, Shown& shown) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) shown.buttons << b->text().remove('&');
        if (box->defaultButton()) shown.defaultButton = box->defaultButton()->text().remove('&');
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == clickText) { b->click(); return; }
        box->reject();
    });
    return qtws::ShowMessageBox(call);
}

TEST(QtMessageBox, ButtonsFollowTheTypeOrTheNamedList) {
    struct Case {
        winapi::MessageBoxCall call;
        QString click;
        int answer;
        int buttonCount;
    } cases[] = {
        {{"a", "b", MB_OK, {}}, "OK", IDOK, 1},
        {{"a", "b", MB_YESNO | MB_DEFBUTTON2, {}}, "Nie", IDNO, 2},
        {{"a", "b", MB_OKCANCEL, {}}, "", IDCANCEL, 2},
        {{"a", "b", MB_ICONERROR, {IDCANCEL}}, "Anuluj", IDCANCEL, 1},
        {{"a", "b", MB_ICONERROR, {IDCANCEL}}, "", IDCANCEL, 1},
        {{"a", "b", 0, {IDYES, IDNO}}, "Tak", IDYES, 2},
    };
    for (const Case& c : cases) {
        Shown shown;
        EXPECT_EQ(ShowAndAnswer(c.call, c.click, shown), c.answer) << c.call.type << " " << c.click.toStdString();
        EXPECT_EQ(shown.buttons.size(), c.buttonCount);
    }
}

TEST(QtMessageBox, TheDefaultButtonIsTheOneTheTypeNames) {
    Shown shown;
    ShowAndAnswer({"a", "b", MB_YESNO | MB_DEFBUTTON2, {}}, "Tak", shown);
    EXPECT_EQ(shown.defaultButton, "Nie");
    EXPECT_EQ(shown.buttons, (QStringList{"Tak", "Nie"})) << "Polish button texts";
}

}  // namespace
