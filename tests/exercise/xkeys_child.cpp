// Run by the keymap test on its own X server: one real session of the
// exercise window, in real time, on a package of one phrase.  Once the task
// waits for its answer it types with the xdotool arguments it is given, then
// commits with Return, and when the answer has been judged it prints the
// cells and the result word, then ends the session:
//   cells <the cells' letters, UTF-8>
//   result <the result word, UTF-8>
// or "timeout" when no judgement came.
//   xkeys_child FOLDER PHRASE-LINE XDOTOOL-ARGUMENTS
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/ModuleObjects.h"
#include "data/PackageWriter.h"
#include "exercise/ShowExerUnit.h"
#include "qt/QtBackend.h"
#include "settings/PanelCont.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace {

void EndSession() {
    // Esc ends the training; Esc again closes the end message at once.
    QTimer::singleShot(0, [] {
        if (KwelmorShowExer) kwinput::KeyDown(*KwelmorShowExer, VK_ESCAPE);
        QTimer::singleShot(0, [] {
            if (KwelmorShowExer && KwelmorShowExer->Visible()) kwinput::KeyDown(*KwelmorShowExer, VK_ESCAPE);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xkeys_child FOLDER PHRASE-LINE XDOTOOL-ARGUMENTS\n");
        return 2;
    }
    InstallQtWindowSystem(argc, argv);
    std::string printed;
    {
        TApplication app;
        const AnsiString folder = IncludeTrailingPathDelimiter(AnsiString(argv[1]));
        const AnsiString phrases = AnsiString::FromUtf8(std::string(argv[2]) + "\n");
        WritePackage(folder + kw::kPackageFileName,
                     {{kw::kMaterialEntry, std::vector<std::uint8_t>(phrases.begin(), phrases.end()), 1}});
        KwelmorData = Create<TKwelmorData>(&app, folder);
        KwelmorShowExer = Create<TKwelmorShowExer>(&app);
        KwelmorPanelForm = Create<TKwelmorPanelForm>(&app);
        KwelmorData->SetSettingsPanel(KwelmorPanelForm->Panel_Kwelmor);
        // Straight to the answer, judged once.
        dynamic_cast<TCheckBox*>(FindSettingsControl(KwelmorData->SettingsPanel(), "CkPrezDzw"))->SetChecked(false);
        dynamic_cast<TEdit*>(FindSettingsControl(KwelmorData->SettingsPanel(), "ELiczbaPoprawek"))->SetText("0");

        const std::string command = "xdotool mousemove 20 20 " + std::string(argv[3]);
        auto typing = std::make_unique<QProcess>();
        auto commit = std::make_unique<QProcess>();
        QObject::connect(typing.get(), &QProcess::finished,
                         [&] { commit->startCommand("xdotool key Return"); });
        bool typed = false;
        KwelmorShowExer->OnStateChange = [&](session::State, session::State to) {
            if (to == session::Input && !typed) {
                typed = true;
                // Typed while the window runs: a key symbol xdotool lends a
                // spare key is only mapped while it runs.
                QTimer::singleShot(300, [&] { typing->startCommand(QString::fromStdString(command)); });
            }
            if ((to == session::AnswerShown || to == session::WrongAnswer) && printed.empty()) {
                AnsiString cells;
                for (int c = 0; c < KwelmorShowExer->CellCount(); ++c) cells += KwelmorShowExer->Cell(c).Text();
                printed = "cells " + cells.ToUtf8() + "\nresult " + KwelmorShowExer->LResultWord->Caption().ToUtf8() +
                          "\n";
                EndSession();
            }
        };
        QTimer::singleShot(30000, [&] {
            if (printed.empty()) printed = "timeout\n";
            EndSession();
        });
        KwelmorShowExer->ShowModal();
        typing->waitForFinished(5000);
        commit->waitForFinished(5000);
        delete KwelmorData;
        KwelmorData = nullptr;
        delete KwelmorPanelForm;
        KwelmorPanelForm = nullptr;
        delete KwelmorShowExer;
        KwelmorShowExer = nullptr;
    }
    std::fputs(printed.c_str(), stdout);
    UninstallQtWindowSystem();
    return 0;
}
