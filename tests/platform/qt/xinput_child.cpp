// Run by the X test on its own X server: shows a form with an edit, a check
// box, an up-down and a combo box, sends real keystrokes and clicks with
// xdotool, and prints what the class library's handlers received, one line
// each:
//   down <key> <S|C|A...>   press <byte>   click   text <hex bytes of the edit>
//   arrow <next|prev> <position>   list <open|closed>   choose <item index>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qt/QtWindowSystem.h"
#include "qt/QtBackend.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

std::string ShiftText(TShiftState shift) {
    std::string s;
    if (shift.Contains(ssShift)) s += 'S';
    if (shift.Contains(ssCtrl)) s += 'C';
    if (shift.Contains(ssAlt)) s += 'A';
    return s.empty() ? "-" : s;
}

template <class Done>
void PumpUntil(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) WindowSystem()->ProcessEvents(20);
}

}  // namespace

int main(int argc, char** argv) {
    InstallQtWindowSystem(argc, argv);
    std::vector<std::string> log;
    {
        TApplication app;
        TForm* form = Create<TForm>(&app);
        form->SetBorderStyle(bsNone);
        form->SetBounds(50, 40, 300, 200);
        auto* edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(20, 20, 200, 24);
        auto* check = new TCheckBox(form);
        check->SetParent(form);
        check->SetBounds(20, 70, 150, 17);
        check->SetCaption("Pole");
        bool clicked = false;
        // Screen 300,60 to 317,84: the upper arrow above y 72.
        auto* number = new TEdit(form);
        number->SetParent(form);
        number->SetBounds(220, 20, 30, 24);
        auto* upDown = new TUpDown(form);
        upDown->SetParent(form);
        upDown->SetBounds(250, 20, 17, 24);
        upDown->SetAssociate(number);
        upDown->SetPosition(3);
        // Screen 70,190 to 220,211, its list below it.
        auto* combo = new TComboBox(form);
        combo->SetParent(form);
        combo->SetStyle(csDropDownList);
        combo->SetBounds(20, 150, 150, 21);
        for (const char* item : {"jeden", "dwa", "trzy"}) combo->Items()->Add(item);

        form->SetKeyPreview(true);
        form->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
            log.push_back("down " + std::to_string(key) + " " + ShiftText(shift));
        };
        form->OnKeyPress = [&](TObject*, char& key) {
            log.push_back("press " + std::to_string(static_cast<unsigned char>(key)));
        };
        check->OnClick = [&](TObject*) {
            log.push_back("click");
            clicked = true;
        };
        upDown->OnArrowClick = [&](TObject*, TUDBtnType button) {
            log.push_back(std::string("arrow ") + (button == btNext ? "next " : "prev ") + number->Text());
        };
        combo->OnClick = [&](TObject*) { log.push_back("choose " + std::to_string(combo->ItemIndex())); };
        form->Show();
        edit->SetFocus();
        QWidget* window = qtws::WidgetOf(*form);
        PumpUntil([&] { return window->isActiveWindow(); }, 5000);
        if (!window->isActiveWindow()) log.push_back("window not active");

        // Whether the X server's keyboard has the Polish layout's AltGr letters.
        const bool polish = std::system("xkbcomp -xkb \"$DISPLAY\" - 2>/dev/null | grep -q aogonek") == 0;
        log.push_back(polish ? "layout pl" : "layout without AltGr letters");
        const char* commands[] = {
            "xdotool mousemove 150 70",
            "xdotool type --delay 30 Kot",
            "xdotool key BackSpace",
            // With AltGr where the server takes the Polish layout, else by the
            // letters' keysyms (xdotool lends them a spare key) after AltGr alone.
            polish ? "xdotool keydown ISO_Level3_Shift key a key z keyup ISO_Level3_Shift"
                   : "xdotool key --delay 200 ISO_Level3_Shift aogonek zabovedot",
            polish ? "xdotool keydown ISO_Level3_Shift key shift+l keyup ISO_Level3_Shift"
                   : "xdotool key --delay 200 lstroke",
            "xdotool key Escape Pause KP_Multiply F5 Left",
            "xdotool mousemove 80 118 click 1",
        };
        auto run = [&](const std::string& command) {
            // Events are handled while xdotool runs: a keysym it lends a spare
            // key is only mapped until it exits.
            QProcess process;
            process.startCommand(QString::fromStdString(command));
            PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 10000);
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                log.push_back("failed: " + command);
            PumpUntil([] { return false; }, 150);
        };
        for (const char* command : commands) run(command);
        PumpUntil([&] { return clicked; }, 5000);

        // The up-down's upper arrow, then the combo box's list and its second item.
        run("xdotool mousemove 308 64 click 1");
        QWidget* comboWidget = qtws::WidgetOf(*combo);
        auto list = [&] { return comboWidget->findChild<QListWidget*>(); };
        run("xdotool mousemove 100 200 click 1");
        PumpUntil([&] { return list() && list()->isVisible(); }, 5000);
        const bool open = combo->DroppedDown() && list() && list()->isVisible();
        log.push_back(std::string("list ") + (open ? "open" : "closed"));
        if (QListWidget* shown = list()) {
            const QPoint item = shown->viewport()->mapToGlobal(shown->visualItemRect(shown->item(1)).center());
            run("xdotool mousemove " + std::to_string(item.x()) + " " + std::to_string(item.y()) + " click 1");
            PumpUntil([&] { return !combo->DroppedDown(); }, 5000);
        }
        log.push_back(std::string("list ") + (combo->DroppedDown() ? "open" : "closed"));
        // A second press on the box while its list is open closes it.
        run("xdotool mousemove 100 200 click 1");
        PumpUntil([&] { return list() && list()->isVisible(); }, 5000);
        run("xdotool mousemove 100 200 click 1");
        PumpUntil([] { return false; }, 300);
        log.push_back(std::string("again ") + (combo->DroppedDown() ? "open" : "closed") + " " +
                      (list() && list()->isVisible() ? "shown" : "gone"));

        std::string hex;
        char buf[4];
        for (unsigned char c : edit->Text()) {
            std::snprintf(buf, sizeof buf, "%02X", c);
            hex += buf;
        }
        log.push_back("text " + hex);
    }
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
    UninstallQtWindowSystem();
    return 0;
}
