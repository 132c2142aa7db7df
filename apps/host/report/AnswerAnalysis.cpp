/*
 * Turns the classifier's reading of expected and typed words into tallies per session and into
 * marked text. AnalyseWord supplies both halves: its occurrences, less those the patient was
 * given, feed the tallies, and its alignment steps drive MarkedExpected and MarkedTyped. These two
 * yield pieces that MarkedHtml or MarkedPlain then render. The classifier gets UTF-8, yet its
 * positions are used here to index QString, so they must count letters and not bytes.
 */
#include "report/AnswerAnalysis.h"

#include <algorithm>

namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Appends `text` to the pieces, joined to the last one when it is marked alike.
void Append(std::vector<MarkedPiece>& pieces, const QString& text, bool differs) {
    // Skipping empty text and merging like neighbours keeps each run of differing letters in one
    // piece, and so in one pair of brackets or one span.
    if (text.isEmpty()) return;
    if (!pieces.empty() && pieces.back().differs == differs)
        pieces.back().text += text;
    else
        pieces.push_back({text, differs});
}

}  // namespace

spelling::WordAnalysis AnalyseAnswerWord(const AnswerWord& word) {
    spelling::WordAnalysis analysis = spelling::AnalyseWord(Utf8(word.expected), Utf8(word.typed));
    const auto given = [&word](std::size_t cell) {
        // `given` may be shorter than the word: a cell past its end counts as written by the
        // patient.
        return cell < static_cast<std::size_t>(word.given.size()) && word.given[static_cast<qsizetype>(cell)] == '1';
    };
    // One written cell is enough to keep a unit. With given "0110", a unit on cells 1 and 2 is
    // dropped, while one on cells 2 and 3 stays, because cell 3 is "0". The alignment steps are
    // not touched.
    std::erase_if(analysis.occurrences, [&given](const spelling::Occurrence& occurrence) {
        for (std::size_t cell = occurrence.start; cell < occurrence.start + occurrence.length; ++cell)
            if (!given(cell)) return false;
        return true;
    });
    return analysis;
}

spelling::SpellingTally TallyOfAnswers(const std::vector<AnswerRecord>& answers) {
    spelling::SpellingTally tally;
    for (const AnswerRecord& answer : answers) {
        if (!answer.Written()) continue;
        for (const AnswerWord& word : answer.words) tally.Add(AnalyseAnswerWord(word));
    }
    return tally;
}

std::vector<SessionContrasts> ContrastsBySession(const std::vector<SessionRecord>& sessions,
                                                 const AnswersBySession& answers) {
    std::vector<SessionContrasts> list;
    list.reserve(sessions.size());
    for (const SessionRecord& session : sessions) {
        SessionContrasts contrasts;
        contrasts.sessionId = session.id;
        contrasts.number = session.number;
        contrasts.started = session.started;
        // A session without stored answers keeps its empty tally and its place, so the list has
        // one entry per session.
        if (const auto found = answers.find(session.id); found != answers.end())
            contrasts.tally = TallyOfAnswers(found->second);
        list.push_back(std::move(contrasts));
    }
    return list;
}

std::vector<MarkedPiece> MarkedExpected(const AnswerWord& word) {
    const spelling::WordAnalysis analysis = spelling::AnalyseWord(Utf8(word.expected), Utf8(word.typed));
    std::vector<MarkedPiece> pieces;
    for (const spelling::AlignmentStep& step : analysis.steps) {
        // A step without expected letters, such as an added letter, has nothing to show in this
        // word; MarkedTyped shows it.
        if (step.expectedLength == 0) continue;
        Append(pieces, word.expected.mid(static_cast<qsizetype>(step.expectedStart), static_cast<qsizetype>(step.expectedLength)),
               step.kind != spelling::StepKind::Same);
    }
    return pieces;
}

std::vector<MarkedPiece> MarkedTyped(const AnswerWord& word) {
    const spelling::WordAnalysis analysis = spelling::AnalyseWord(Utf8(word.expected), Utf8(word.typed));
    const auto cells = static_cast<std::size_t>(word.typed.size());
    std::vector<bool> differs(cells, false);
    std::vector<bool> gap(cells, false);     // an empty cell where a unit was left out
    // One slot more than there are cells, so that units left out after the last letter have a
    // place too.
    std::vector<int> gapsBefore(cells + 1, 0);  // units left out with no empty cell of their own
    for (const spelling::AlignmentStep& step : analysis.steps) {
        switch (step.kind) {
        case spelling::StepKind::Same: break;
        case spelling::StepKind::Changed:
        case spelling::StepKind::Extra:
            for (std::size_t c = step.typedStart; c < step.typedStart + step.typedLength && c < cells; ++c) differs[c] = true;
            break;
        // A blank stands for one unit only, which is why a cell already taken is passed by. If the
        // step points at cell 2 in "mo ze", that blank becomes the "_" and the word reads "mo_ze";
        // in "moze" neither cell 2 nor cell 1 is blank, so a "_" is counted before cell 2, with
        // the same result.
        case spelling::StepKind::Missing: {
            // The empty cell at that place (or just before it) stands for the unit.
            const std::size_t at = std::min(step.typedStart, cells);
            const auto emptyCell = [&](std::size_t c) { return c < cells && word.typed[static_cast<qsizetype>(c)] == ' ' && !gap[c]; };
            if (emptyCell(at))
                gap[at] = true;
            else if (at > 0 && emptyCell(at - 1))
                gap[at - 1] = true;
            else
                ++gapsBefore[at];
            break;
        }
        }
    }
    std::vector<MarkedPiece> pieces;
    // Runs one step past the last cell to bring out the gaps counted there, and leaves before
    // reading a letter that does not exist.
    for (std::size_t c = 0; c <= cells; ++c) {
        for (int n = 0; n < gapsBefore[c]; ++n) Append(pieces, "_", true);
        if (c == cells) break;
        const QChar letter = word.typed[static_cast<qsizetype>(c)];
        // Tested before the blank, since a gap cell is itself a blank and would otherwise appear
        // as an unmarked dot.
        if (gap[c])
            Append(pieces, "_", true);
        else if (letter == ' ')
            Append(pieces, QString(QChar(0x00B7)), false);
        else
            Append(pieces, QString(letter), differs[c]);
    }
    return pieces;
}

QString MarkedHtml(const std::vector<MarkedPiece>& pieces, const QString& colour) {
    QString html;
    for (const MarkedPiece& piece : pieces) {
        // The text is escaped before the markup goes round it, so a typed "<" appears as a letter.
        // Colour and text are filled in by one arg call, so a "%1" within the text is not
        // replaced.
        const QString text = piece.text.toHtmlEscaped();
        html += piece.differs
                    ? QString("<span style=\"color:%1; font-weight:bold; text-decoration:underline\">%2</span>").arg(colour, text)
                    : text;
    }
    return html;
}

QString MarkedPlain(const std::vector<MarkedPiece>& pieces) {
    QString plain;
    // Pieces "g", marked "u" and "ra" give "g[u]ra".
    for (const MarkedPiece& piece : pieces) plain += piece.differs ? "[" + piece.text + "]" : piece.text;
    return plain;
}
