#include "session/SessionRunner.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "HostText.h"
#include "module/ModuleHost.h"
#include "module/PanelSettings.h"
#include "store/UnsavedSessions.h"
#include "sys/SysUtils.h"
#include "vcl/ExtCtrls.h"
#include "win/WinApi.h"

namespace {
// Where the results of the runner whose session is on go: the module's
// callback is a plain function.
std::optional<ResultsCopy>* gReceived = nullptr;
}  // namespace

QString ClockText(double days) {
    // Whole days and the time of day, as the library keeps them: local time, no zone arithmetic.
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::min(MSecsPerDay - 1, std::round((days - whole) * MSecsPerDay)));
    return QDateTime(date, QTime(0, 0).addMSecs(ms)).toString(Qt::ISODate);
}

SessionRunner::SessionRunner(ModuleHost& module, PatientStore& store) : module_(module), store_(store) {
    gReceived = &received_;
    module_.SetCallback(&SessionRunner::ReceiveResults);
}

SessionRunner::~SessionRunner() {
    if (gReceived == &received_) {
        module_.SetCallback(nullptr);
        gReceived = nullptr;
    }
}

void SessionRunner::ReceiveResults(TRN_RESULTS& results) {
    // The texts are the module's until this returns: copied now.
    if (gReceived) *gReceived = ResultsCopy::From(results);
}

QString SessionRunner::KeepSettings(const Patient& patient) const {
    TPanel* panel = module_.Panel();
    if (!panel || !store_.IsOpen()) return {};
    return store_.SaveSettings(patient.id, module_.ModuleCode(), ReadPanelValues(*panel));
}

SessionOutcome SessionRunner::Run(const Patient& patient, const std::function<void()>& beforeShow) {
    SessionOutcome outcome;
    SessionRecord& record = outcome.record;
    record.patientId = patient.id;
    record.patientName = patient.name;
    record.number = store_.IsOpen() ? store_.NextSessionNumber(patient.id) : 1;
    outcome.settingsError = KeepSettings(patient);

    received_.reset();
    const std::size_t boxesBefore = winapi::RecordedMessageBoxes().size();
    if (beforeShow) beforeShow();
    record.started = ClockText(Now());
    record.returnValue = module_.ShowExerForm(static_cast<long>(patient.id), record.number);
    record.ended = ClockText(Now());
    record.results = received_;

    switch (record.returnValue) {
    case scriptmodule::kSessionDone:
        if (!record.results)
            record.failure = Say("moduł nie przekazał wyników", "the module handed over no results");
        break;
    case scriptmodule::kNotReady:
        record.failure = Say("moduł nie był gotowy (-1)", "the module was not ready (-1)");
        break;
    case scriptmodule::kSessionException: {
        // The module showed the exception's message in a message box.
        const auto& boxes = winapi::RecordedMessageBoxes();
        const QString message = boxes.size() > boxesBefore ? FromModuleText(boxes.back().text) : QString();
        record.failure = Say("sesję przerwał wyjątek (-2)", "an exception ended the session (-2)");
        if (!message.isEmpty()) record.failure += ": " + message;
        break;
    }
    default:
        record.failure = Say("nieoczekiwany wynik ShowExerForm: %1", "unexpected ShowExerForm result %1")
                             .arg(record.returnValue);
    }

    // The results first: they are what must never be lost.
    outcome.storeError = store_.IsOpen() ? store_.AddSession(record, module_.ModuleCode())
                                         : Say("baza danych nie jest otwarta", "the database is not open");
    if (!outcome.storeError.isEmpty()) {
        QString writeError;
        outcome.savedTo = SaveBeside(store_, record, module_.ModuleCode(), &writeError);
        if (outcome.savedTo.isEmpty()) outcome.storeError += "; " + writeError;
    }
    // The level the module wrote back is what the patient goes on with.
    if (QString error = KeepSettings(patient); !error.isEmpty()) outcome.settingsError = error;
    return outcome;
}
