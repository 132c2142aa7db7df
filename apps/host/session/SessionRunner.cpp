#include "session/SessionRunner.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>

#include "HostText.h"
#include "module/ModuleHost.h"
#include "module/PanelSettings.h"
#include "session/PatientPackage.h"
#include "session/SessionEnd.h"
#include "sys/SysUtils.h"
#include "vcl/ExtCtrls.h"
#include "win/WinApi.h"

namespace {
// Where the results of the runner whose session is on go: the module's
// callback is a plain function.
std::optional<ResultsCopy>* gReceived = nullptr;

// How often the session looks whether the program was asked to end.
constexpr unsigned kEndSignalPollMs = 100;
}  // namespace

QString ClockText(double days) {
    // Whole days and the time of day, as the library keeps them: local time, no zone arithmetic.
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::min(MSecsPerDay - 1, std::round((days - whole) * MSecsPerDay)));
    return QDateTime(date, QTime(0, 0).addMSecs(ms)).toString(Qt::ISODate);
}

QString SettingsText(const ControlValues& values) {
    QString text;
    for (const auto& [name, value] : values) text += name + "=" + value + "; ";
    return text;
}

SessionRunner::SessionRunner(ModuleHost& module, PatientStore& store) : module_(module), store_(store) {
    gReceived = &received_;
    module_.SetCallback(&SessionRunner::ReceiveResults);
    module_.SetAnswerCallback(&SessionRunner::ReceiveAnswer, this);
}

SessionRunner::~SessionRunner() {
    if (gReceived == &received_) {
        module_.SetCallback(nullptr);
        gReceived = nullptr;
    }
    module_.SetAnswerCallback(nullptr, nullptr);
}

void SessionRunner::ReceiveResults(TRN_RESULTS& results) {
    // The texts are the module's until this returns: copied now.
    if (gReceived) *gReceived = ResultsCopy::From(results);
}

void SessionRunner::ReceiveAnswer(const TRN_ANSWER& answer, void* context) {
    auto& runner = *static_cast<SessionRunner*>(context);
    if (!runner.current_) return;
    SessionOutcome& outcome = *runner.current_;
    SessionRecord& record = outcome.record;
    record.answers.push_back(AnswerRecord::From(answer, static_cast<int>(record.answers.size()) + 1));
    // Stored before the patient sees the feedback; one the database does
    // not take goes with the session at its end.
    if (record.id == 0 || !runner.store_.IsOpen()) return;
    const QString error = runner.store_.AddAnswer(record.id, record.answers.back());
    if (!error.isEmpty() && outcome.answerError.isEmpty()) outcome.answerError = error;
}

QString SessionRunner::FailureOf(int returnValue, std::size_t boxesBefore, bool hasResults) const {
    switch (returnValue) {
    case scriptmodule::kSessionDone:
        return hasResults ? QString() : Say("moduł nie przekazał wyników", "the module handed over no results");
    case scriptmodule::kNotReady: return Say("moduł nie był gotowy (-1)", "the module was not ready (-1)");
    case scriptmodule::kSessionException: {
        // The module showed the exception's message in a message box.
        const auto& boxes = winapi::RecordedMessageBoxes();
        const QString message = boxes.size() > boxesBefore ? FromModuleText(boxes.back().text) : QString();
        const QString failure = Say("sesję przerwał wyjątek (-2)", "an exception ended the session (-2)");
        return message.isEmpty() ? failure : failure + ": " + message;
    }
    default: return Say("nieoczekiwany wynik ShowExerForm: %1", "unexpected ShowExerForm result %1").arg(returnValue);
    }
}

SessionOutcome SessionRunner::Run(const Patient& patient, PatientSettings& settings,
                                  const std::function<void()>& beforeShow) {
    SessionOutcome outcome;
    SessionRecord& record = outcome.record;
    record.patientId = patient.id;
    record.patientName = patient.name;
    record.origin = origin_;
    outcome.packageError = UsePatientPackage(module_, store_, patient.id);
    if (!outcome.packageError.isEmpty()) return outcome;
    const SettingsKeeping kept = settings.Keep();
    outcome.settingsError = kept.error;
    if (kept.changedElsewhere) {
        outcome.settingsChangedElsewhere = true;
        return outcome;
    }
    if (TPanel* panel = module_.Panel()) record.settings = SettingsText(ReadPanelValues(*panel));

    received_.reset();
    const std::size_t boxesBefore = winapi::RecordedMessageBoxes().size();
    if (beforeShow) beforeShow();
    record.started = ClockText(Now());
    // The row exists from the start: a program that ends inside the session leaves it behind.
    outcome.startError = store_.IsOpen() ? store_.BeginSession(record, module_.ModuleCode())
                                         : Say("baza danych nie jest otwarta", "the database is not open");
    if (!outcome.startError.isEmpty()) record.number = store_.IsOpen() ? store_.NextSessionNumber(patient.id) : 1;

    // A program asked to end meanwhile ends the session as Esc would.
    std::unique_ptr<TTimer> endWatch(new TTimer(nullptr));
    endWatch->SetInterval(kEndSignalPollMs);
    endWatch->OnTimer = [this, &outcome](TObject*) {
        if (EndSignal() == 0) return;
        outcome.endSignal = EndSignal();
        PressEscapeInSession(module_);
    };
    current_ = &outcome;
    record.returnValue = module_.ShowExerForm(static_cast<long>(patient.id), record.number);
    current_ = nullptr;
    endWatch.reset();
    record.ended = ClockText(Now());
    record.results = received_;
    record.failure = FailureOf(record.returnValue, boxesBefore, record.results.has_value());
    record.state = record.Failed() ? SessionState::Failed : SessionState::Done;

    // The results first: they are what must never be lost.
    const SessionKeeping keeping = KeepSession(store_, record, module_.ModuleCode());
    outcome.storeError = keeping.storeError;
    outcome.savedTo = keeping.savedTo;
    outcome.saveError = keeping.saveError;
    // The level the module wrote back is what the patient goes on with (over
    // what another copy may have changed meanwhile, which the panel takes in first).
    SettingsKeeping after = settings.Keep();
    if (after.changedElsewhere) after = settings.Keep();
    if (!after.error.isEmpty()) outcome.settingsError = after.error;
    return outcome;
}
