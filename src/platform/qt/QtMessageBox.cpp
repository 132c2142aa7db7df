// The real message box: a modal Qt dialog with the buttons, icon and default
// button the MB_ flags ask for.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <iterator>
#include <vector>

#include "qt/QtWindowSystem.h"
#include "text/AnsiString.h"

namespace qtws {
namespace {

constexpr UINT kButtonsMask = 0xF;
constexpr UINT kIconMask = 0xF0;
constexpr UINT kDefaultMask = 0xF00;

struct ButtonRow {
    QMessageBox::StandardButton button;
    int id;
};

struct ButtonSet {
    UINT type;
    std::vector<ButtonRow> buttons;  // in the order the box shows them
    int escapeId;                    // 0: Esc does not close the box
};

const std::vector<ButtonSet>& ButtonSets() {
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {{QMessageBox::Ok, IDOK}}, IDOK},
        {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, IDCANCEL},
        {MB_YESNOCANCEL,
         {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}},
         IDCANCEL},
        {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 0},
    };
    return sets;
}

// Every button a dialog may name, by its answer.
const std::vector<ButtonRow>& NamedButtons() {
    static const std::vector<ButtonRow> rows = {
        {QMessageBox::Ok, IDOK},       {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, 3},
        {QMessageBox::Retry, 4},       {QMessageBox::Ignore, 5},        {QMessageBox::Yes, IDYES},
        {QMessageBox::No, IDNO},
    };
    return rows;
}

// The buttons named one by one; Esc answers Cancel when there is one.
ButtonSet NamedButtonSet(const std::vector<int>& ids) {
    ButtonSet set{0, {}, 0};
    for (int id : ids)
        for (const ButtonRow& row : NamedButtons())
            if (row.id == id) set.buttons.push_back(row);
    for (const ButtonRow& row : set.buttons)
        if (row.id == IDCANCEL) set.escapeId = IDCANCEL;
    if (set.buttons.empty()) set.buttons.push_back({QMessageBox::Ok, IDOK});
    return set;
}

// The patients and therapists read Polish: the buttons say what the system's
// own Polish message boxes say.
QString PolishText(int id) {
    struct Row {
        int id;
        const char* text;
    };
    static constexpr Row kTexts[] = {
        {IDOK, "OK"},  {IDCANCEL, "Anuluj"}, {3, "Przerwij"}, {4, "Ponów"},
        {5, "Ignoruj"}, {IDYES, "Tak"},       {IDNO, "Nie"},
    };
    for (const Row& row : kTexts)
        if (row.id == id) return QString::fromUtf8(row.text);
    return QString();
}

struct IconRow {
    UINT flag;
    QMessageBox::Icon icon;
};
constexpr IconRow kIcons[] = {
    {MB_ICONERROR, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONWARNING, QMessageBox::Warning},
    {MB_ICONINFORMATION, QMessageBox::Information},
};

QString FromAnsi(const std::string& text) {
    return QString::fromStdString(AnsiString(text).ToUtf8());
}

}  // namespace

int ShowMessageBox(const winapi::MessageBoxCall& call) {
    const UINT buttons = call.type & kButtonsMask;
    const ButtonSet* set = &ButtonSets().front();
    for (const ButtonSet& s : ButtonSets())
        if (s.type == buttons) set = &s;
    const ButtonSet named = NamedButtonSet(call.buttons);
    if (!call.buttons.empty()) set = &named;

    QMessageBox box;
    box.setWindowTitle(FromAnsi(call.caption));
    box.setText(FromAnsi(call.text));
    box.setIcon(QMessageBox::NoIcon);
    for (const IconRow& row : kIcons)
        if ((call.type & kIconMask) == row.flag) box.setIcon(row.icon);
    box.setWindowModality(Qt::ApplicationModal);

    // The n-th button is the default for MB_DEFBUTTONn.
    const std::size_t defaultIndex = (call.type & kDefaultMask) >> 8;
    for (std::size_t i = 0; i < set->buttons.size(); ++i) {
        QPushButton* button = box.addButton(set->buttons[i].button);
        button->setText(PolishText(set->buttons[i].id));
        if (i == defaultIndex) box.setDefaultButton(button);
    }
    if (defaultIndex >= set->buttons.size()) box.setDefaultButton(set->buttons.front().button);
    if (set->escapeId != 0) {
        for (const ButtonRow& row : set->buttons)
            if (row.id == set->escapeId) box.setEscapeButton(box.button(row.button));
    }

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonRow& row : set->buttons)
        if (clicked && clicked == box.button(row.button)) return row.id;
    return set->escapeId != 0 ? set->escapeId : winapi::DefaultButton(call);
}

}  // namespace qtws
