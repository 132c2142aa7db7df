// The window as a therapist uses it every day, on Qt's offscreen platform:
// settings kept as soon as they change, patients added with their
// particulars and compared in Polish, searched and erased, a session too
// short to grade said so and its note kept, sound that will not play said
// before the session, Qt's own buttons in Polish, and the keyboard reaching
// every control with mnemonics of their own.
// Screenshots: build/screenshots/host_patient_dialog.png,
// host_delete_confirmation.png, host_history_note.png, host_keyboard_focus.png.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <map>
#include <set>

#include "apps/host/HostWindowFixture.h"
#include "common/QtPrinters.h"
#include "qt/QtEmbed.h"
#include "report/SessionTable.h"
#include "window/PatientDialog.h"

namespace {

using namespace hostwindow;

QString Pl(const char* text) { return QString::fromUtf8(text); }

struct EverydayTest : HostWindowTest {
    EverydayTest() : window(options, app, module, store) {
        window.resize(kWindowWidth, kWindowHeight);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        EXPECT_TRUE(module.Ready()) << window.findChild<QLabel*>("moduleMessage")->text().toStdString();
    }
    ~EverydayTest() override { window.close(); }
    QListWidget* Patients() { return window.findChild<QListWidget*>("patients"); }
    QStringList ShownPatients() {
        QStringList names;
        for (int row = 0; row < Patients()->count(); ++row)
            if (!Patients()->item(row)->isHidden()) names << Patients()->item(row)->text();
        return names;
    }

    ModuleHost module;
    MainWindow window;
};

// Each kind of control, changed as a therapist changes it: the value is in
// the database at once, another patient is shown with theirs, and coming
// back shows it again; the same after the window is gone.
TEST_F(EverydayTest, PanelChangesAreKeptAsSoonAsMadeAndFollowThePatient) {
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    const struct {
        const char* control;
        const char* value;
        std::function<void()> change;
    } changes[] = {
        {"KwelmorCkPierwszaLitera", "1", [&] { ClickPanelControl(window, "KwelmorCkPierwszaLitera"); }},
        {"KwelmorCkInformacjaSluchowa", "1", [&] { ClickPanelControl(window, "KwelmorCkInformacjaSluchowa"); }},
        {"KwelmorCkPorownania", "1", [&] { ClickPanelControl(window, "KwelmorCkPorownania"); }},
        {"KwelmorRBAnaliza", "1", [&] { ClickPanelControl(window, "KwelmorRBAnaliza"); }},
        {"KwelmorECzasTreningu", "5", [&] {
             ClickPanelControl(window, "KwelmorECzasTreningu");
             PressKey(Qt::Key_Backspace);
             PressKey(Qt::Key_Backspace);
             PressKey(Qt::Key_5, Qt::NoModifier, "5");
         }},
        {"KwelmorCBSzybkosc", "szybkie", [&] {
             ClickPanelControl(window, "KwelmorCBSzybkosc");
             PressKey(Qt::Key_Escape);  // the list the click opened
             PressKey(Qt::Key_Down);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.control);
        c.change();
        QApplication::processEvents();
        EXPECT_EQ(store.Settings(anna, "Kwelmor")[c.control], c.value) << "kept as soon as it changed";
    }
    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    EXPECT_EQ(PanelEdit(module, "KwelmorECzasTreningu")->Text(), "30");
    EXPECT_TRUE(store.Settings(jan, "Kwelmor").empty() || store.Settings(jan, "Kwelmor")["KwelmorCkPierwszaLitera"] == "0");
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_EQ(PanelEdit(module, "KwelmorECzasTreningu")->Text(), "5");
    EXPECT_EQ(store.Settings(anna, "Kwelmor")["KwelmorCBSzybkosc"], "szybkie");
}

// A value typed out of range and left by choosing another patient (or by
// closing the window) is checked as leaving the field would check it: the
// panel's error shows, the value goes back, and what is kept is the value
// the panel shows, not the one it refused.
TEST_F(EverydayTest, ATypedValueOutOfRangeIsRefusedBeforeThePatientIsLeft) {
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"another patient chosen", [&] { Patients()->setCurrentRow(ShownPatients().indexOf("Jan Kowalski")); }},
        {"the window closed", [&] { window.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
        ClickPanelControl(window, "KwelmorECzasTreningu");
        PressKey(Qt::Key_Backspace);
        PressKey(Qt::Key_Backspace);
        PressKey(Qt::Key_9, Qt::NoModifier, "9");
        PressKey(Qt::Key_9, Qt::NoModifier, "9");
        ASSERT_EQ(store.Settings(anna, "Kwelmor")["KwelmorECzasTreningu"], "99") << "kept as typed, for a crash";
        // The class library's boxes are answered at once here (nobody to ask).
        winapi::ClearRecordedMessageBoxes();
        way.leave();
        QApplication::processEvents();
        ASSERT_EQ(winapi::RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(AnsiString(winapi::RecordedMessageBoxes()[0].text).ToUtf8(),
                  "Wartość poza zakresem: 99.\nDopuszczalny zakres to: 5 - 60.");
        ControlValues kept = store.Settings(anna, "Kwelmor");
        EXPECT_EQ(kept["KwelmorECzasTreningu"], "30");
        EXPECT_EQ(kept["KwelmorUDCzasTreningu"], "30");
    }
}

TEST_F(EverydayTest, PatientsAreAddedWithTheirParticularsAndComparedInPolish) {
    auto add = [&](const QString& name, int birthYear, const QString& diagnosis, const QString& therapist) {
        QString problem;
        WhenShown<PatientDialog> fill([&](PatientDialog& dialog) {
            dialog.findChild<QLineEdit*>("patientName")->setText(name);
            dialog.findChild<QSpinBox*>("birthYear")->setValue(birthYear);
            dialog.findChild<QPlainTextEdit*>("diagnosis")->setPlainText(diagnosis);
            dialog.findChild<QComboBox*>("therapist")->setCurrentText(therapist);
            if (name.startsWith(Pl("Łucja"))) {
                EXPECT_TRUE(dialog.grab().save(ShotPath("host_patient_dialog.png")));
            }
            dialog.accept();
            if (dialog.isVisible()) {
                problem = dialog.findChild<QLabel*>("problem")->text();
                dialog.reject();
            }
        });
        window.findChild<QPushButton*>("addButton")->click();
        EXPECT_TRUE(fill.Done());
        return problem;
    };
    EXPECT_EQ(add(Pl("Łucja Żółkiewska"), 1948, Pl("afazja ruchowa po udarze"), Pl("mgr Ewa Łęcka")), "");
    EXPECT_EQ(add(Pl("Zdzisław Ćwikliński"), 1956, "", Pl("mgr Ewa Łęcka")), "");
    EXPECT_EQ(add(Pl("łucja żółkiewska"), 1950, "", ""), Pl("Pacjent o imieniu i nazwisku „Łucja Żółkiewska” już istnieje."))
        << "the same name in small letters is the same patient";
    EXPECT_EQ(add("   ", 1950, Pl("coś wpisane"), ""), Pl("Podaj imię i nazwisko pacjenta."))
        << "said in the dialog, which keeps what was typed";

    EXPECT_EQ(ShownPatients(), (QStringList{Pl("Zdzisław Ćwikliński"), "Jan Kowalski", "Anna Nowak", Pl("Łucja Żółkiewska")}))
        << "in the order of surnames, Ż last";
    const std::optional<Patient> lucja = store.FindPatient(Pl("ŁUCJA ŻÓŁKIEWSKA"));
    ASSERT_TRUE(lucja);
    EXPECT_EQ(lucja->birthYear, 1948);
    EXPECT_EQ(lucja->therapist, Pl("mgr Ewa Łęcka"));
    ASSERT_TRUE(window.SelectPatient(Pl("łucja żółkiewska")));
    EXPECT_EQ(window.findChild<QLabel*>("patientLine")->text(), Pl("Łucja Żółkiewska (ur. 1948, terapeuta: mgr Ewa Łęcka)"));

    // The search keeps the patients whose names hold what is typed, in any letter case.
    auto* search = window.findChild<QLineEdit*>("patientSearch");
    search->setText(Pl("ŻÓŁ"));
    EXPECT_EQ(ShownPatients(), QStringList{Pl("Łucja Żółkiewska")});
    EXPECT_EQ(window.CurrentPatient()->name, Pl("Łucja Żółkiewska")) << "the chosen patient is one shown";
    search->setText("k");
    EXPECT_EQ(ShownPatients(), (QStringList{Pl("Zdzisław Ćwikliński"), "Jan Kowalski", "Anna Nowak", Pl("Łucja Żółkiewska")}));
    search->clear();

    // The Polish buttons are Qt's own, translated.
    WhenShown<PatientDialog> look([&](PatientDialog& dialog) {
        QStringList texts;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) texts << button->text();
        EXPECT_TRUE(texts.contains("Anuluj")) << texts.join(", ").toStdString();
        dialog.reject();
    });
    window.findChild<QPushButton*>("editButton")->click();
    EXPECT_TRUE(look.Done());
}

// Another copy of the program added the patient a moment ago, before this
// window's list shows them: adding them here says so and chooses them.
TEST_F(EverydayTest, APatientAnotherCopyJustAddedIsChosenInsteadOfAddedTwice) {
    PatientStore otherCopy;
    ASSERT_EQ(otherCopy.Open(options.databasePath), "");
    std::int64_t ewa = 0;
    ASSERT_EQ(otherCopy.AddPatient(Pl("Ewa Łęcka"), &ewa), "");
    ASSERT_FALSE(ShownPatients().contains(Pl("Ewa Łęcka"))) << "not in this window's list yet";
    QString problem;
    WhenShown<PatientDialog> fill([&](PatientDialog& dialog) {
        dialog.findChild<QLineEdit*>("patientName")->setText(Pl("EWA ŁĘCKA"));
        dialog.accept();
        problem = dialog.findChild<QLabel*>("problem")->text();
        EXPECT_EQ(window.CurrentPatient()->id, ewa) << "chosen behind the dialog at once";
        dialog.reject();
    });
    window.findChild<QPushButton*>("addButton")->click();
    ASSERT_TRUE(fill.Done());
    EXPECT_EQ(problem, Pl("Pacjent o imieniu i nazwisku „Ewa Łęcka” już istnieje."));
    EXPECT_EQ(window.CurrentPatient()->id, ewa);
    EXPECT_EQ(store.Patients(false).size(), 3u);
}

// The sessions that did not end as sessions do stand apart in the table.
TEST_F(EverydayTest, InterruptedAndFailedSessionsStandApartInTheHistory) {
    auto begin = [&](PatientStore& copy, int day) {
        SessionRecord s = Stored(jan, 0, 0, 0, 1, 1);
        s.started = QString("2026-03-%1T10:00:00").arg(day, 2, 10, QChar('0'));
        s.results.reset();
        EXPECT_EQ(copy.BeginSession(s, "Kwelmor"), "");
        return s;
    };
    {
        PatientStore gone;  // its copy of the program ends inside the session, as kill -9 would end it
        ASSERT_EQ(gone.Open(options.databasePath), "");
        begin(gone, 1);
    }
    EXPECT_EQ(store.MarkInterrupted().size(), 1u) << "as the next start finds it";
    begin(store, 2);  // this copy's, running still
    SessionRecord failed = Stored(jan, 3, 0, 0, 1, 1);
    failed.results.reset();
    failed.failure = Pl("sesję przerwał wyjątek (-2)");
    ASSERT_EQ(store.StoreSession(failed, "Kwelmor"), "");
    ASSERT_EQ(store.StoreSession(Stored(jan, 4, 8, 10, 1, 2), "Kwelmor"), "");
    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));

    auto* table = window.findChild<QTableWidget*>("historyTable");
    ASSERT_EQ(table->rowCount(), 4);
    const int state = static_cast<int>(SessionColumns().size()) - 2;  // "Stan", before "Notatka"
    ASSERT_EQ(table->horizontalHeaderItem(state)->text(), "Stan");
    const struct {
        const char* text;
        bool italic;
        QColor colour;
    } rows[] = {
        {"przerwana", true, QColor(130, 80, 0)},
        {"w toku", true, QColor(30, 80, 170)},
        {"nieudana: sesję przerwał wyjątek (-2)", false, QColor(170, 40, 40)},
        {"zakończona", false, table->palette().color(QPalette::Text)},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QTableWidgetItem* item = table->item(row, state);
        EXPECT_EQ(item->text(), Pl(rows[row].text));
        EXPECT_EQ(item->font().italic(), rows[row].italic);
        const QColor shown = item->foreground().style() == Qt::NoBrush ? table->palette().color(QPalette::Text)
                                                                       : item->foreground().color();
        EXPECT_EQ(shown, rows[row].colour);
    }
    EXPECT_NE(table->item(0, 0)->background().style(), Qt::NoBrush) << "an interrupted row has a ground of its own";
}

TEST_F(EverydayTest, AnErasureNamesWhatGoesOffersTheDataFirstAndTakesEverything) {
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    // First "no": nothing goes.
    QString asked;
    {
        WhenShown<QMessageBox> cancel(
            [&](QMessageBox& box) {
                asked = box.text();
                EXPECT_TRUE(box.grab().save(ShotPath("host_delete_confirmation.png")));
                box.button(QMessageBox::Cancel)->click();
            },
            "deleteConfirmation");
        window.findChild<QPushButton*>("deleteButton")->click();
        EXPECT_TRUE(cancel.Done());
    }
    EXPECT_TRUE(asked.contains(Pl("Usunąć pacjenta „Anna Nowak” na zawsze?")));
    EXPECT_TRUE(asked.contains(Pl("wszystkie jego sesje: 6 (od 2026-03-01 10:00 do 2026-03-06 10:00)"))) << asked.toStdString();
    EXPECT_EQ(store.Sessions(anna).size(), 6u);

    // Then "yes": the patient, the sessions and the settings go at once.
    ASSERT_EQ(store.SaveSettings(anna, "Kwelmor", {{"KwelmorEPoziom", "3"}}), "");
    WhenShown<QMessageBox> erase(
        [&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::DestructiveRole) button->click();
        },
        "deleteConfirmation");
    window.findChild<QPushButton*>("deleteButton")->click();
    EXPECT_TRUE(erase.Done());
    EXPECT_FALSE(store.PatientById(anna));
    EXPECT_TRUE(store.Sessions(anna).empty());
    EXPECT_TRUE(store.Settings(anna, "Kwelmor").empty());
    EXPECT_EQ(ShownPatients(), QStringList{"Jan Kowalski"});
}

TEST_F(EverydayTest, ASessionTooShortToGradeIsSaidSoAndItsNoteIsKept) {
    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    RunEndedSession(window, module);
    const QString last = window.findChild<QLabel*>("lastSession")->text();
    EXPECT_TRUE(last.contains(Pl("Sesja 1 (")) && last.contains(Pl("zakończona – za krótka, by ją ocenić"))) << last.toStdString();
    EXPECT_FALSE(last.contains(Pl("poziom 0"))) << last.toStdString();
    EXPECT_FALSE(last.contains(Pl("dobrze 0 z 0"))) << last.toStdString();

    window.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* note = window.findChild<QPlainTextEdit*>("sessionNote");
    ASSERT_TRUE(note->isEnabled());
    note->setFocus();
    note->setPlainText(Pl("Przerwał po chwili; zmęczony. Następnym razem krócej."));
    // Choosing another control keeps what was typed, with nothing pressed.
    window.findChild<QPushButton*>("reportButton")->setFocus();
    QApplication::processEvents();
    const std::vector<SessionRecord> sessions = store.Sessions(jan);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].note, Pl("Przerwał po chwili; zmęczony. Następnym razem krócej."));
    EXPECT_TRUE(window.grab().save(ShotPath("host_history_note.png")));
}

TEST_F(EverydayTest, SoundThatWillNotPlayIsSaidBeforeTheSession) {
    // The tests run on SDL's dummy driver: nothing is heard.
    ASSERT_EQ(qgetenv("SDL_AUDIODRIVER"), "dummy");
    auto* notice = window.findChild<QLabel*>("soundNotice");
    for (int i = 0; i < 50 && !notice->isVisible(); ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), Pl("Dźwięk nie zagra: dźwięk wyłączono zmienną środowiska SDL_AUDIODRIVER=dummy. "
                                 "Ćwiczenie pójdzie bez czytania zdań i bez sygnałów dźwiękowych."));
}

// The mnemonic letter of a text ("&Nowy…" → 'n'), or 0.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every mnemonic the window offers now, with what carries it.
std::multimap<QChar, QString> Mnemonics(QWidget& window) {
    std::multimap<QChar, QString> found;
    auto note = [&found](const QString& text) {
        if (const QChar letter = Mnemonic(text); !letter.isNull()) found.emplace(letter, text);
    };
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible()) note(button->text());
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && label->buddy()) note(label->text());
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i) note(bar->tabText(i));
    for (QAction* action : window.findChild<QMenuBar*>()->actions()) note(action->text());
    return found;
}

TEST_F(EverydayTest, EveryControlIsReachedByTabAndEachMnemonicIsTheOnlyOne) {
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    auto* tabs = window.findChild<QTabWidget*>("tabs");
    auto* start = window.findChild<QPushButton*>("startButton");
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const std::multimap<QChar, QString> mnemonics = Mnemonics(window);
        for (auto it = mnemonics.begin(); it != mnemonics.end(); it = mnemonics.upper_bound(it->first)) {
            QStringList carriers;
            for (auto same = mnemonics.equal_range(it->first); same.first != same.second; ++same.first)
                carriers << same.first->second;
            EXPECT_EQ(carriers.size(), 1) << "Alt+" << QString(it->first).toStdString() << ": " << carriers.join(", ").toStdString();
        }
        EXPECT_TRUE(start->isVisible()) << "Start is at hand on either tab";
        EXPECT_EQ(Mnemonic(start->text()), 'r');
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go from tab to tab, wherever the keyboard is.
    tabs->setCurrentIndex(0);
    window.findChild<QLineEdit*>("patientSearch")->setFocus();
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Tab goes round: the patients' pane, the tabs, into the panel and through
    // every control of it, out to Start and round to the search field again.
    window.findChild<QLineEdit*>("patientSearch")->setFocus();
    std::vector<QString> stops;
    std::set<TWinControl*> panelControls;
    bool shot = false;
    for (int i = 0; i < 300; ++i) {
        PressKey(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus->objectName() == "patientSearch") break;
        if (stops.empty() || stops.back() != focus->objectName()) stops.push_back(focus->objectName());
        if (TWinControl* control = TWinControl::FocusedControl(); control && module.Panel()->ContainsControl(control)) {
            panelControls.insert(control);
            if (!shot && control->Name() == "KwelmorCkPierwszaLitera")
                shot = window.grab().save(ShotPath("host_keyboard_focus.png"));
        }
    }
    const std::vector<QString> expected = {"patients", "showArchived", "addButton", "editButton", "archiveButton",
                                           "deleteButton", "qt_tabwidget_tabbar"};
    ASSERT_GE(stops.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<QString>(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(stops.back(), "startButton") << "Start is the last stop before the search field again";
    EXPECT_GE(panelControls.size(), 30u) << "every control of the panel is a stop of its own";
    EXPECT_TRUE(shot) << "the panel's first hint was reached";
}

}  // namespace
