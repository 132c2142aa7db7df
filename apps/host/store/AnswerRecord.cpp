/*
 * Carries one attempt from the module's struct into the program's own record, and from there to
 * JSON text and back. AnswerFromJson reads the keys AnswerJson writes, then has CheckAnswerRecord
 * judge the values, so a record comes back only when both its shape and its values hold. The keys
 * are spelled out separately in the writer and the reader, so a change to one needs the same
 * change in the other. Of several problems, the first one found is reported.
 */
#include "store/AnswerRecord.h"

#include <QJsonObject>
#include <QStringList>
#include <algorithm>

#include "HostText.h"
#include "store/SessionRecord.h"

namespace {

// OutcomeFromCode searches this list, so an outcome left out of it could be written by OutcomeCode
// but not read back.
constexpr AnswerOutcome kOutcomes[] = {AnswerOutcome::Right, AnswerOutcome::Wrong, AnswerOutcome::TimeOut,
                                       AnswerOutcome::Skipped, AnswerOutcome::PassedOver};
// A closed list: CheckAnswerRecord refuses a record whose category is not spelled exactly like one
// of these.
constexpr const char* kCategories[] = {"PDST", "DPOR", "DPOW", "DPRZ"};

// A value outside the enumeration falls through the switch and counts as Wrong.
AnswerOutcome OutcomeOf(TrnAnswerOutcome outcome) {
    switch (outcome) {
    case aoRight: return AnswerOutcome::Right;
    case aoWrong: return AnswerOutcome::Wrong;
    case aoTimeOut: return AnswerOutcome::TimeOut;
    case aoSkipped: return AnswerOutcome::Skipped;
    case aoPassedOver: return AnswerOutcome::PassedOver;
    }
    return AnswerOutcome::Wrong;
}

// Bare JSON words without quotes, because the reader accepts only a JSON boolean for these fields.
QString Flag(bool on) { return on ? "true" : "false"; }

// Reads the fields of one JSON object, keeping the first problem.
struct JsonReader {
    // Only a reference, so the object must be a named variable that outlives the reader; a
    // temporary would leave it dangling.
    const QJsonObject& object;
    QString problem;

    // A missing key yields an undefined value, whose type matches none asked for, so absent and
    // mistyped fields end in the same problem. Reading goes on with the value as it is, and the
    // conversions below then give 0, false or an empty text. Callers therefore check the problem
    // once, at the end.
    QJsonValue Value(const char* name, QJsonValue::Type type) {
        const QJsonValue value = object.value(QString::fromLatin1(name));
        if (problem.isEmpty() && value.type() != type)
            problem = Say("odpowiedź: brak pola %1 albo jest złego rodzaju", "answer: %1 is missing or of the wrong kind")
                          .arg(name);
        return value;
    }
    std::int64_t Number(const char* name) {
        const double value = Value(name, QJsonValue::Double).toDouble();
        // Whole numbers only, within what 53 bits hold exactly.
        if (problem.isEmpty() && (value != static_cast<double>(static_cast<std::int64_t>(value)) || value > 9e15 || value < -9e15))
            problem = Say("odpowiedź: %1 nie jest liczbą całkowitą", "answer: %1 is not a whole number").arg(name);
        return static_cast<std::int64_t>(value);
    }
    // Clamped before narrowing so that a huge number cannot wrap round into a plausible one: a
    // letterSharePercent of 3000000000 becomes 2000000000, which the 0 to 100 check then refuses.
    int Int(const char* name) { return static_cast<int>(std::clamp<std::int64_t>(Number(name), -2000000000, 2000000000)); }
    bool Bool(const char* name) { return Value(name, QJsonValue::Bool).toBool(); }
    QString Text(const char* name) { return Value(name, QJsonValue::String).toString(); }
};

}  // namespace

// These codes are what the JSON holds, unlike the translated texts of OutcomeText. Changing one
// makes records written earlier unreadable.
const char* OutcomeCode(AnswerOutcome outcome) {
    switch (outcome) {
    case AnswerOutcome::Right: return "right";
    case AnswerOutcome::Wrong: return "wrong";
    case AnswerOutcome::TimeOut: return "timeout";
    case AnswerOutcome::Skipped: return "skipped";
    case AnswerOutcome::PassedOver: return "passed_over";
    }
    return "wrong";
}

// The match is exact, including case. An unknown code gives no value, leaving the caller to decide
// what that means.
std::optional<AnswerOutcome> OutcomeFromCode(const QString& code) {
    for (AnswerOutcome outcome : kOutcomes)
        if (code == OutcomeCode(outcome)) return outcome;
    return std::nullopt;
}

QString OutcomeText(AnswerOutcome outcome) {
    switch (outcome) {
    case AnswerOutcome::Right: return Say("dobrze", "right");
    case AnswerOutcome::Wrong: return Say("źle", "wrong");
    case AnswerOutcome::TimeOut: return Say("minął czas", "time out");
    case AnswerOutcome::Skipped: return Say("pominięte", "skipped");
    case AnswerOutcome::PassedOver: return Say("nie do pokazania", "passed over");
    }
    return {};
}

// Copies every field out of the module's struct, so the record does not depend on it afterwards.
// The sequence comes from the caller. Values are taken as they are, apart from the word count;
// CheckAnswerRecord is not run here.
AnswerRecord AnswerRecord::From(const TRN_ANSWER& a, int sequence) {
    AnswerRecord r;
    r.sequence = sequence;
    r.sessionMs = a.SessionMs;
    r.category = ModuleText(a.Category, sizeof a.Category);
    r.level = a.Level;
    r.task = a.Task;
    r.phrase = ModuleText(a.Phrase, sizeof a.Phrase);
    // The count bounds the walk over a fixed array: -1 gives no words, and one above kAnswerWords
    // stops at the array's end.
    const int wordCount = std::clamp(a.WordCount, 0, kAnswerWords);
    for (int i = 0; i < wordCount; ++i) {
        const TRN_ANSWER_WORD& w = a.Words[i];
        AnswerWord word;
        word.number = w.Number;
        word.expected = ModuleText(w.Expected, sizeof w.Expected);
        word.typed = ModuleText(w.Typed, sizeof w.Typed);
        // One mark per letter of the expected word: a three-letter word with only its first cell
        // given yields "100". The second limit keeps the index inside the Given array.
        for (qsizetype c = 0; c < word.expected.size() && c < kAnswerWordCells; ++c) word.given += w.Given[c] ? '1' : '0';
        r.words.push_back(word);
    }
    r.attempt = a.Attempt;
    r.correctionsLeft = a.CorrectionsLeft;
    r.outcome = OutcomeOf(a.Outcome);
    r.lastAttempt = a.LastAttempt != 0;
    r.answerMs = a.AnswerMs;
    r.replays = a.Replays;
    r.firstLetter = a.FirstLetter != 0;
    r.firstSyllable = a.FirstSyllable != 0;
    r.vowelsOnly = a.VowelsOnly != 0;
    r.letterShare = a.LetterShare != 0;
    r.letterSharePercent = a.LetterSharePercent;
    r.scramble = a.Scramble != 0;
    r.lettersOnScreen = a.LettersOnScreen != 0;
    return r;
}

QString AnswerJson(const AnswerRecord& a) {
    QStringList words;
    for (const AnswerWord& w : a.words)
        words << QString("{\"number\": %1, \"expected\": %2, \"typed\": %3, \"given\": %4}")
                     .arg(w.number)
                     .arg(JsonString(w.expected), JsonString(w.typed), JsonString(w.given));
    QString out = "{";
    out += "\"sequence\": " + QString::number(a.sequence);
    out += ", \"sessionMs\": " + QString::number(a.sessionMs);
    out += ", \"category\": " + JsonString(a.category);
    out += ", \"level\": " + QString::number(a.level);
    out += ", \"task\": " + QString::number(a.task);
    out += ", \"phrase\": " + JsonString(a.phrase);
    out += ", \"words\": [" + words.join(", ") + "]";
    out += ", \"attempt\": " + QString::number(a.attempt);
    out += ", \"correctionsLeft\": " + QString::number(a.correctionsLeft);
    out += ", \"outcome\": " + JsonString(OutcomeCode(a.outcome));
    out += ", \"lastAttempt\": " + Flag(a.lastAttempt);
    out += ", \"answerMs\": " + QString::number(a.answerMs);
    out += ", \"replays\": " + QString::number(a.replays);
    out += ", \"hints\": {\"firstLetter\": " + Flag(a.firstLetter);
    out += ", \"firstSyllable\": " + Flag(a.firstSyllable);
    out += ", \"vowelsOnly\": " + Flag(a.vowelsOnly);
    out += ", \"letterShare\": " + Flag(a.letterShare);
    out += ", \"letterSharePercent\": " + QString::number(a.letterSharePercent);
    out += ", \"scramble\": " + Flag(a.scramble);
    out += ", \"lettersOnScreen\": " + Flag(a.lettersOnScreen) + "}";
    return out + "}";
}

QString AnswersJson(const std::vector<AnswerRecord>& answers) {
    QStringList items;
    for (const AnswerRecord& answer : answers) items << AnswerJson(answer);
    return "[" + items.join(", ") + "]";
}

// Reads every field first and looks at the collected problem only at the end. The problem pointer
// may be null when the caller only needs to know whether it worked.
std::optional<AnswerRecord> AnswerFromJson(const QJsonValue& value, QString* problem) {
    if (!value.isObject()) {
        if (problem) *problem = Say("odpowiedź nie jest obiektem JSON", "an answer is not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    JsonReader read{object, {}};
    AnswerRecord a;
    a.sequence = read.Int("sequence");
    a.sessionMs = read.Number("sessionMs");
    a.category = read.Text("category");
    a.level = read.Int("level");
    a.task = read.Int("task");
    a.phrase = read.Text("phrase");
    for (const QJsonValue& item : read.Value("words", QJsonValue::Array).toArray()) {
        // An item that is not an object becomes an empty one here, so it is reported as a missing
        // number.
        const QJsonObject wordObject = item.toObject();
        JsonReader word{wordObject, {}};
        AnswerWord w;
        w.number = word.Int("number");
        w.expected = word.Text("expected");
        w.typed = word.Text("typed");
        w.given = word.Text("given");
        // Each word has its own reader, so its problem is handed up here unless an earlier one
        // stands.
        if (read.problem.isEmpty()) read.problem = word.problem;
        a.words.push_back(w);
    }
    a.attempt = read.Int("attempt");
    a.correctionsLeft = read.Int("correctionsLeft");
    const std::optional<AnswerOutcome> outcome = OutcomeFromCode(read.Text("outcome"));
    // When the outcome is missing or not a string, that problem is already noted and this one
    // stays silent.
    if (!outcome && read.problem.isEmpty())
        read.problem = Say("odpowiedź: nieznany wynik „%1”", "answer: unknown outcome \"%1\"").arg(object.value("outcome").toString());
    // The fallback only fills the field: without an outcome a problem is set, so this record is
    // not returned.
    a.outcome = outcome.value_or(AnswerOutcome::Wrong);
    a.lastAttempt = read.Bool("lastAttempt");
    a.answerMs = read.Int("answerMs");
    a.replays = read.Int("replays");
    const QJsonObject hintsObject = read.Value("hints", QJsonValue::Object).toObject();
    JsonReader hints{hintsObject, {}};
    a.firstLetter = hints.Bool("firstLetter");
    a.firstSyllable = hints.Bool("firstSyllable");
    a.vowelsOnly = hints.Bool("vowelsOnly");
    a.letterShare = hints.Bool("letterShare");
    a.letterSharePercent = hints.Int("letterSharePercent");
    a.scramble = hints.Bool("scramble");
    a.lettersOnScreen = hints.Bool("lettersOnScreen");
    if (read.problem.isEmpty()) read.problem = hints.problem;
    // Values are judged only once the shape is right; otherwise a missing field, read as 0, could
    // be reported as out of range.
    if (read.problem.isEmpty()) read.problem = CheckAnswerRecord(a);
    if (!read.problem.isEmpty()) {
        if (problem) *problem = read.problem;
        return std::nullopt;
    }
    return a;
}

// Returns the first problem as text, or an empty string for a record that holds. The simple fields
// come first, then the category, then each word.
QString CheckAnswerRecord(const AnswerRecord& a) {
    const auto outside = [](const char* name, std::int64_t value, std::int64_t low, std::int64_t high) -> QString {
        if (value >= low && value <= high) return {};
        return Say("odpowiedź: %1 = %2 leży poza zakresem od %3 do %4", "answer: %1 is %2, outside %3 to %4")
            .arg(name)
            .arg(value)
            .arg(low)
            .arg(high);
    };
    const auto text = [](const char* name, const QString& value, qsizetype longest) -> QString {
        if (value.contains(QChar(0))) return Say("odpowiedź: %1 zawiera bajt zerowy", "answer: %1 holds a NUL byte").arg(name);
        // Length is counted in UTF-16 units, as QString counts them.
        if (value.size() > longest)
            return Say("odpowiedź: %1 jest za długi", "answer: %1 is too long").arg(name);
        return {};
    };
    // A session's attempts, times and counts stay far inside these.
    const std::int64_t kDayMs = 86400000;
    // The whole list is built before the loop starts, so its order decides which problem is
    // reported, not which checks run. Both ends of each range are allowed.
    for (const QString& problem :
         {outside("sequence", a.sequence, 1, kMaxCount), outside("sessionMs", a.sessionMs, 0, 8 * kDayMs),
          outside("level", a.level, 0, kMaxLevel), outside("task", a.task, 0, kMaxCount),
          outside("attempt", a.attempt, 0, kMaxCount), outside("correctionsLeft", a.correctionsLeft, 0, kMaxCount),
          outside("answerMs", a.answerMs, 0, kDayMs), outside("replays", a.replays, 0, kMaxCount),
          outside("letterSharePercent", a.letterSharePercent, 0, 100),
          outside("words", static_cast<std::int64_t>(a.words.size()), 0, kAnswerWords),
          text("phrase", a.phrase, kAnswerPhraseChars)})
        if (!problem.isEmpty()) return problem;
    if (std::find(std::begin(kCategories), std::end(kCategories), a.category) == std::end(kCategories))
        return Say("odpowiedź: nieznana kategoria „%1”", "answer: unknown category \"%1\"").arg(a.category);
    for (const AnswerWord& w : a.words) {
        for (const QString& problem : {outside("number", w.number, 1, 1000), text("expected", w.expected, kAnswerWordCells),
                                       text("typed", w.typed, kAnswerWordCells)})
            if (!problem.isEmpty()) return problem;
        // An empty typed text is accepted. Otherwise it must fill the word: two letters typed for
        // an expected three are refused.
        if (!w.typed.isEmpty() && w.typed.size() != w.expected.size())
            return Say("odpowiedź: wpisane „%1” nie ma tylu liter co „%2”", "answer: typed \"%1\" is not as long as \"%2\"")
                .arg(w.typed, w.expected);
        // True for an empty text as well, so the length comparison below is what catches missing
        // marks. For a three-letter word "100" passes, while "10" and "1x0" do not.
        const bool marks = std::all_of(w.given.begin(), w.given.end(), [](QChar c) { return c == '0' || c == '1'; });
        if (w.given.size() != w.expected.size() || !marks)
            return Say("odpowiedź: znaczniki podanych liter „%1” nie pasują do „%2”",
                       "answer: the given marks \"%1\" do not fit \"%2\"")
                .arg(w.given, w.expected);
    }
    return {};
}
