// The window's start: the database opened and the sessions kept beside it
// taken in before the window shows, the therapist told what that came to,
// and the loop that runs until the window is closed.  Part of MainWindow.

#include <QMessageBox>
#include <QTimer>

#include "HostText.h"
#include "window/MainWindow.h"
#include "module/ModuleHost.h"
#include "vcl/Forms.h"
#include "vcl/ModalLoop.h"

void MainWindow::TellStoreOpening(const StoreOpening& opening) {
    const QString title = Say("Baza danych", "Database");
    if (!opening.error.isEmpty())
        QMessageBox::critical(this, title,
                              Say("%1\n\nPacjentów nie można teraz zapisywać; wyniki sesji trafią do pliku obok bazy.",
                                  "%1\n\nPatients cannot be kept now; session results go to a file beside the database.")
                                  .arg(opening.error));
    else if (!store_.ReadOnlyReason().isEmpty())
        QMessageBox::warning(this, title,
                             Say("Baza %1 nie przyjmuje zapisu: %2.\n\nPacjentów nie można teraz dodawać ani zmieniać; "
                                 "wyniki sesji trafią do pliku obok bazy.",
                                 "The database %1 takes no writes: %2.\n\nPatients cannot be added or changed now; "
                                 "session results go to a file beside the database.")
                                 .arg(store_.Path(), store_.ReadOnlyReason()));
    if (opening.imported > 0 || !opening.problems.isEmpty())
        QMessageBox::information(this, title,
                                 Say("Przeniesiono do bazy %1 zapisanych wcześniej sesji.", "%1 sessions kept earlier are stored now.")
                                         .arg(opening.imported) +
                                     (opening.problems.isEmpty() ? QString() : "\n\n" + opening.problems.join("\n")));
}

int RunMainWindow(const HostOptions& options, TApplication& app) {
    PatientStore store;
    const StoreOpening opening =
        OpenAndTakeIn(store, options.databasePath.isEmpty() ? DefaultDatabasePath() : options.databasePath);
    ModuleHost module;
    int status = 0;
    {
        MainWindow window(options, app, module, store);
        window.show();
        // Without a window manager nobody else gives the window the keyboard.
        window.raise();
        window.activateWindow();
        window.TellStoreOpening(opening);
        if (options.exitWhenReady) QTimer::singleShot(0, &window, [&window] { window.close(); });
        kwloop::RunUntil([&window] { return window.Closed(); });
        status = module.Ready() ? 0 : 1;
    }
    module.Unload();
    return status;
}
