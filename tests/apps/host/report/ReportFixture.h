#pragma once
// Patients' histories as the reports meet them, without a database: Łucja
// Żółkiewska with graded sessions over March (hints and materials of their
// own), one ended too early to grade and one that failed; Zdzisław
// Ćwikliński with none.  WithAnswers gives Łucja's first two sessions their
// attempts: "kura" written "kóra" then corrected, "rzeka" written "żeka",
// "chleb" written "hleb", then a session of right answers, a time-out, a
// skip and a task passed over.

#include <QString>
#include <vector>

#include "report/Reports.h"

namespace reportfixture {

// The settings snapshot of a session, with the hints and material given.
inline QString Props(bool firstLetter, bool proverbs, int missingShare = 0) {
    QString props = "KwelmorCBSzybkosc=normalne; KwelmorCkBrakujaceLitery=%1; KwelmorCkPierwszaLitera=%2; "
                    "KwelmorCkPierwszaSylaba=0; KwelmorCkPorownania=0; KwelmorCkPoziom=%3; KwelmorCkPowiedzenia=0; "
                    "KwelmorCkPrezDzw=1; KwelmorCkPrzyslowia=%4; KwelmorEBrakujaceLitery=%5; KwelmorECzasTreningu=30; "
                    "KwelmorEPoziom=3; ";
    return props.arg(missingShare > 0 ? 1 : 0)
        .arg(firstLetter ? 1 : 0)
        .arg(proverbs ? 0 : 1)
        .arg(proverbs ? 1 : 0)
        .arg(missingShare > 0 ? missingShare : 50);
}

// A graded session on day `day` of March 2026 at 10:00, 25 minutes long.
inline SessionRecord Graded(int number, int day, int correct, int total, int levelStart, int levelStop) {
    SessionRecord s;
    s.patientId = 1;
    s.patientName = QString::fromUtf8("Łucja Żółkiewska");
    s.number = number;
    s.started = QString("2026-03-%1T10:00:00").arg(day, 2, 10, QChar('0'));
    s.ended = QString("2026-03-%1T10:25:00").arg(day, 2, 10, QChar('0'));
    s.returnValue = 2;
    ResultsCopy r;
    r.DateTime = 46082.4166;
    r.CzasPracy = 20.0 / 1440.0;
    r.PauseTime = 30.0 / 86400.0;
    r.LevelStart = levelStart;
    r.LevelStop = levelStop;
    r.Correct = correct;
    r.Incorrect = total - correct;
    r.Total = total;
    r.Score = total ? (static_cast<float>(correct) / static_cast<float>(total) - 0.5f) * 200.0f : 0.0f;
    r.ReactionMin = 1.25f;
    r.ReactionMax = 9.75f;
    r.ReactionMean = 4.0f + static_cast<float>(number) / 3.0f;
    r.Props = Props(number % 2 == 0, number > 4, number == 3 ? 40 : 0);
    r.Completion = 100.0;
    s.results = r;
    return s;
}

// Three answers, then Esc: the module counted no level.
inline SessionRecord TooShort(int number, int day) {
    SessionRecord s = Graded(number, day, 0, 0, 3, 3);
    s.ended = QString("2026-03-%1T10:04:10").arg(day, 2, 10, QChar('0'));
    s.results->CzasPracy = 0;
    s.results->PauseTime = 0;
    s.results->Correct = s.results->Incorrect = s.results->Total = 0;
    s.results->LevelStart = s.results->LevelStop = 0;
    s.results->Score = 0;
    s.results->ReactionMin = 0;
    s.results->ReactionMax = 0;
    s.results->ReactionMean = 0;
    s.results->Completion = 0;
    s.results->UserClosed = 1;
    return s;
}

inline PatientHistory Lucja(int sessionCount = 6) {
    PatientHistory h;
    h.patient.id = 1;
    h.patient.name = QString::fromUtf8("Łucja Żółkiewska");
    h.patient.created = "2026-02-27T09:00:00";
    h.patient.birthYear = 1948;
    h.patient.diagnosis = QString::fromUtf8("afazja ruchowa po udarze; pisze lewą ręką");
    h.patient.therapist = QString::fromUtf8("mgr Ewa Łęcka");
    const int results[][4] = {{5, 10, 1, 1}, {7, 10, 1, 2}, {6, 10, 2, 2}, {9, 10, 2, 3}, {8, 10, 3, 3}, {10, 10, 3, 4}};
    for (int i = 0; i < sessionCount; ++i) {
        const auto& r = results[i % 6];
        h.sessions.push_back(Graded(i + 1, 1 + i % 28, r[0], r[1], r[2], r[3]));
    }
    if (sessionCount >= 2) h.sessions[1].note = QString::fromUtf8("Zmęczona; ćwiczyć „ż” i „rz”.");
    return h;
}

// One attempt at a one-word task of the basic set, level 2.
inline AnswerRecord Attempt(int sequence, int task, int attempt, const char* phrase, int number, const char* expected,
                            const char* typed, AnswerOutcome outcome, bool lastAttempt = true) {
    AnswerRecord a;
    a.sequence = sequence;
    a.sessionMs = 5000 * sequence;
    a.category = "PDST";
    a.level = 2;
    a.task = task;
    a.phrase = QString::fromUtf8(phrase);
    const QString word = QString::fromUtf8(expected);
    a.words = {{number, word, QString::fromUtf8(typed), QString(word.size(), '0')}};
    a.attempt = attempt;
    a.correctionsLeft = attempt == 1 ? 1 : 0;
    a.outcome = outcome;
    a.lastAttempt = lastAttempt;
    a.answerMs = 2300 + 100 * sequence;
    a.replays = sequence % 2;
    a.firstLetter = sequence == 3;
    return a;
}

inline PatientHistory WithAnswers(PatientHistory h) {
    for (std::size_t i = 0; i < h.sessions.size(); ++i) h.sessions[i].id = 100 + static_cast<std::int64_t>(i);
    using O = AnswerOutcome;
    h.answers[100] = {
        Attempt(1, 1, 1, "Kura grzebie w piasku", 1, "kura", "kóra", O::Wrong, false),
        Attempt(2, 1, 2, "Kura grzebie w piasku", 1, "kura", "kura", O::Right),
        Attempt(3, 2, 1, "Płynie szeroka rzeka", 3, "rzeka", "żeka ", O::Wrong, false),
        Attempt(4, 2, 2, "Płynie szeroka rzeka", 3, "rzeka", "żeka ", O::Wrong),
        Attempt(5, 3, 1, "Świeży chleb", 2, "chleb", "hleb ", O::Wrong, false),
        Attempt(6, 3, 2, "Świeży chleb", 2, "chleb", "chleb", O::Right),
    };
    h.answers[101] = {
        Attempt(1, 1, 1, "Kura grzebie w piasku", 1, "kura", "kura", O::Right),
        Attempt(2, 2, 1, "Płynie szeroka rzeka", 3, "rzeka", "rzeka", O::Right),
        Attempt(3, 3, 1, "Świeży chleb", 2, "chleb", "c    ", O::TimeOut),
        Attempt(4, 4, 1, "Boli mnie ząb", 3, "ząb", "   ", O::Skipped),
        Attempt(5, 5, 0, "Stary dąb", 2, "dąb", "", O::PassedOver),
    };
    return h;
}

inline PatientHistory Zdzislaw() {
    PatientHistory h;
    h.patient.id = 2;
    h.patient.name = QString::fromUtf8("Zdzisław Ćwikliński");
    h.patient.created = "2026-03-02T09:00:00";
    return h;
}

}  // namespace reportfixture
