/*
 * Supplies the columns, cell texts and filters for tables of a session's answers and of a
 * patient's spelling contrasts. A column pairs a header with plain functions that turn one record
 * into text, so a table can be filled by walking the columns for each row. The word cells pass
 * through Words, which combines a marking function with a rendering one, so HTML and plain text
 * show the same marks. The contrast columns read figures already tallied elsewhere and only format
 * them.
 */
#include "report/AnswerTable.h"

#include <QStringList>

#include "report/AnswerAnalysis.h"
#include "report/Formats.h"
#include "report/SessionSettings.h"

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

// `mark` cuts a word into pieces and `show` renders them; the four Expected and Typed functions
// below differ only in the pair they pass.
QString Words(const AnswerRecord& answer, std::vector<MarkedPiece> (*mark)(const AnswerWord&),
              QString (*show)(const std::vector<MarkedPiece>&)) {
    QStringList words;
    for (const AnswerWord& word : answer.words) words << show(mark(word));
    return words.join(Pl(" · "));
}

// A task passed over was never shown: nothing was typed, nothing differs.
std::vector<MarkedPiece> ExpectedPieces(const AnswerWord& word) {
    if (word.typed.isEmpty()) return {{word.expected, false}};
    return MarkedExpected(word);
}
// An empty `typed` gets a dash here, because MarkedTyped would otherwise show "_" for units never
// asked for.
std::vector<MarkedPiece> TypedPieces(const AnswerWord& word) {
    if (word.typed.isEmpty()) return {{Pl("—"), false}};
    return MarkedTyped(word);
}
// A function pointer carries no default arguments, so MarkedHtml needs this wrapper to fit `show`
// and keep its own colour.
QString Html(const std::vector<MarkedPiece>& pieces) { return MarkedHtml(pieces); }

// The suffix goes only to a wrong or timed-out attempt that was not the last one for its task; a
// right answer or a skip never gets it.
QString OutcomeWithCorrection(const AnswerRecord& a) {
    QString text = OutcomeText(a.outcome);
    const bool missed = a.outcome == AnswerOutcome::Wrong || a.outcome == AnswerOutcome::TimeOut;
    if (missed && !a.lastAttempt) text += Pl(" (poprawka)");
    return text;
}

// Green for right, red for the two kinds of miss, grey for the rest; a new outcome would turn grey
// unless it is given a case.
QString OutcomeHtml(const AnswerRecord& a) {
    const QString text = OutcomeWithCorrection(a).toHtmlEscaped();
    switch (a.outcome) {
    case AnswerOutcome::Right: return QString("<span style=\"color:#1d6b2c\">%1</span>").arg(text);
    case AnswerOutcome::Wrong:
    case AnswerOutcome::TimeOut: return QString("<span style=\"color:#c00000\">%1</span>").arg(text);
    default: return QString("<span style=\"color:#5a5a5a\">%1</span>").arg(text);
    }
}

}  // namespace

const std::vector<AnswerColumn>& AnswerColumns() {
    using A = const AnswerRecord&;
    // Built once, on the first call, so the returned reference stays valid while the program runs.
    // The lambdas capture nothing, which lets them serve as plain function pointers.
    static const std::vector<AnswerColumn> columns = {
        {Pl("Zadanie"), [](A a) { return QString::number(a.task); }, nullptr, true},
        {Pl("Próba"), [](A a) { return a.attempt > 0 ? QString::number(a.attempt) : QString(); }, nullptr, true},
        {Pl("Fraza"), [](A a) { return a.phrase; }, PhraseHtml, false},
        {Pl("Oczekiwane"), ExpectedPlain, ExpectedHtml, false},
        {Pl("Wpisane"), TypedPlain, TypedHtml, false},
        {Pl("Wynik"), OutcomeWithCorrection, OutcomeHtml, false},
        {Pl("Czas odpowiedzi (s)"), AnswerSecondsText, nullptr, true},
        {Pl("Powtórzenia"), [](A a) { return QString::number(a.replays); }, nullptr, true},
        {Pl("Podpowiedzi"), AnswerHintsText, nullptr, false},
    };
    return columns;
}

// Looks at the outcome alone, so a miss that was later corrected still counts.
bool MissedAttempt(const AnswerRecord& answer) {
    return answer.outcome == AnswerOutcome::Wrong || answer.outcome == AnswerOutcome::TimeOut;
}

QString CategoryText(const QString& tag) {
    if (tag == "PDST") return Pl("zestaw podstawowy");
    if (tag == "DPOR") return Pl("porównania");
    if (tag == "DPOW") return Pl("powiedzenia");
    if (tag == "DPRZ") return Pl("przysłowia");
    return tag;
}

QString AnswerHintsText(const AnswerRecord& a) {
    SettingsInWords words;
    // The answer itself carries its hint flags, so the hints are known even when none is set and
    // the list stays empty.
    words.known = true;
    if (a.firstLetter) words.hints << Pl("pierwsza litera");
    if (a.firstSyllable) words.hints << Pl("pierwsza sylaba");
    // Only "%1" is a place to fill; the lone "%" stays as the percent sign, so 50 gives "(50 %)".
    if (a.letterShare) words.hints << Pl("brakujące litery (%1 %)").arg(a.letterSharePercent);
    if (a.vowelsOnly) words.hints << Pl("brakujące samogłoski");
    if (a.scramble) words.hints << Pl("rozsypanka literowa");
    if (a.lettersOnScreen) words.hints << Pl("litery na ekranie");
    return HintsText(words);
}

// Word numbers start at 1 and count the words between spaces, with repeated spaces skipped.
// Escaping comes before the bold tags, which would otherwise be escaped too. A number outside the
// phrase is ignored.
QString PhraseHtml(const AnswerRecord& a) {
    QStringList words = a.phrase.split(' ', Qt::SkipEmptyParts);
    for (QString& word : words) word = word.toHtmlEscaped();
    for (const AnswerWord& missing : a.words)
        if (missing.number >= 1 && missing.number <= words.size())
            words[missing.number - 1] = "<b>" + words[missing.number - 1] + "</b>";
    return words.join(' ');
}

QString ExpectedHtml(const AnswerRecord& a) { return Words(a, ExpectedPieces, Html); }
QString TypedHtml(const AnswerRecord& a) { return Words(a, TypedPieces, Html); }
QString ExpectedPlain(const AnswerRecord& a) { return Words(a, ExpectedPieces, MarkedPlain); }
QString TypedPlain(const AnswerRecord& a) { return Words(a, TypedPieces, MarkedPlain); }

// A task passed over gets an empty cell, not a time of zero. Dividing by 1000.0 keeps the
// fraction: 2345 ms is 2.345 s, shown as "2,3".
QString AnswerSecondsText(const AnswerRecord& a) {
    return a.outcome == AnswerOutcome::PassedOver ? QString() : DecimalText(a.answerMs / 1000.0, 1);
}

// Relies on the values of Contrast running from 0 to kContrastCount - 1 without gaps.
std::vector<spelling::Contrast> AllContrasts() {
    std::vector<spelling::Contrast> all;
    for (std::size_t i = 0; i < spelling::kContrastCount; ++i) all.push_back(static_cast<spelling::Contrast>(i));
    return all;
}

const std::vector<ContrastColumn>& ContrastColumns() {
    using C = spelling::Contrast;
    using F = const spelling::ContrastFigures&;
    // Only the first column needs the contrast itself; the others work from its figures.
    static const std::vector<ContrastColumn> columns = {
        {Pl("Kontrast"), [](C c, F) { return QString::fromUtf8(spelling::ContrastLabel(c)); }, false},
        {Pl("Wystąpienia"), [](C, F f) { return QString::number(f.occurrences); }, true},
        {Pl("Dobrze"), [](C, F f) { return QString::number(f.right); }, true},
        {Pl("Źle"), [](C, F f) { return QString::number(f.wrong); }, true},
        {Pl("Dobrze (%)"), [](C, F f) { return ShareText(RightShare(f)); }, true},
        {Pl("Zapisane zamiast"), [](C, F f) { return SubstitutionsText(f); }, false},
    };
    return columns;
}

// Contrasts without an occurrence are left out, so the rows kept always have a share to show.
std::vector<spelling::Contrast> ContrastsHeld(const spelling::SpellingTally& tally) {
    std::vector<spelling::Contrast> held;
    for (const spelling::Contrast c : AllContrasts())
        if (tally.Figures(c).occurrences > 0) held.push_back(c);
    return held;
}

// No share gives an empty cell, which keeps "never occurred" apart from "0,0", never written
// right.
QString ShareText(std::optional<double> share) { return share ? DecimalText(*share, 1) : QString(); }

std::optional<double> RightShare(const spelling::ContrastFigures& f) {
    // Avoids dividing by zero. Otherwise 100.0 makes the sum a fractional one: 5 right of 8 is
    // 62.5.
    if (f.occurrences == 0) return std::nullopt;
    return 100.0 * f.right / f.occurrences;
}

// Keeps the order that Substitutions() returns and cuts it after `most` entries. An expected "ó"
// written as "u" three times reads "u zamiast ó (3×)"; with nothing written it reads "brak ó
// (3×)".
QString SubstitutionsText(const spelling::ContrastFigures& figures, int most) {
    const std::vector<spelling::Substitution> list = figures.Substitutions();
    QStringList parts;
    for (std::size_t i = 0; i < list.size() && static_cast<int>(i) < most; ++i) {
        const spelling::Substitution& s = list[i];
        const QString expected = QString::fromStdString(s.expected);
        const QString text = s.written.empty() ? Pl("brak %1").arg(expected)
                                               : Pl("%1 zamiast %2").arg(QString::fromStdString(s.written), expected);
        parts << Pl("%1 (%2×)").arg(text).arg(s.count);
    }
    // With `most` at 3, a list of four ends in "…", while a list of exactly three does not.
    if (static_cast<int>(list.size()) > most) parts << Pl("…");
    return parts.join(", ");
}
