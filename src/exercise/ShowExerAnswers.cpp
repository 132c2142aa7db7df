// Every attempt at a task, handed to the host's answer callback as it is
// judged: the window gathers what its cells hold and the data module makes
// the call (data/AnswerRecord.h, abi/TrnAnswer.h).

#include <cmath>

#include "data/AnswerRecord.h"
#include "data/DataModule.h"
#include "exercise/ShowExerUnit.h"
#include "sys/SysUtils.h"

std::int64_t TKwelmorShowExer::SessionMs() const {
    return std::llround((static_cast<double>(Now()) - static_cast<double>(sessionStart_)) * MSecsPerDay);
}

void TKwelmorShowExer::ReportAttempt(TrnAnswerOutcome outcome, bool last) {
    TKwelmorData& data = Data();
    if (!data.HasAnswerCallback()) return;
    AttemptFacts facts;
    facts.task = taskNumber_;
    facts.attempt = attempt_;
    facts.correctionsLeft = task_.CorrectionsLeft;
    facts.outcome = outcome;
    facts.last = last;
    facts.sessionMs = SessionMs();
    // The ticks the answer time ran, as the results count it.
    facts.answerMs = (task_.AnswerLimit * 10 - answerTicksLeft_) * session::kTickMs;
    facts.replays = repeatsAtStart_ - task_.RepeatsLeft;
    for (int i = 0; i < missingCount_; ++i) {
        AttemptWord word;
        word.number = missingWord_[static_cast<std::size_t>(i)] + 1;
        const int first = missingFirstCell_[static_cast<std::size_t>(i)];
        const int end = missingFirstCell_[static_cast<std::size_t>(i) + 1];
        for (int c = first; c < end; ++c) {
            word.expected += expectedLetter_[static_cast<std::size_t>(c)];
            const AnsiString& text = cells_[static_cast<std::size_t>(c)]->Text();
            word.typed += text.empty() ? ' ' : text[0];
            word.given.push_back(given_[static_cast<std::size_t>(c)]);
        }
        facts.words.push_back(std::move(word));
    }
    data.ReportAnswer(MakeAnswerRecord(task_, facts, Settings()));
}

void TKwelmorShowExer::ReportPassedOver() {
    TKwelmorData& data = Data();
    if (!data.HasAnswerCallback()) return;
    AttemptFacts facts;
    facts.task = taskNumber_;
    facts.correctionsLeft = task_.CorrectionsLeft;
    facts.outcome = aoPassedOver;
    facts.last = true;
    facts.sessionMs = SessionMs();
    facts.words = WordsOfPhrase(task_);
    data.ReportAnswer(MakeAnswerRecord(task_, facts, Settings()));
}
