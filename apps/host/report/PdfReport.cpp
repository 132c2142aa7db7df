// The PDF report of Reports.h.  The document is laid out twice: once to
// count its pages (nothing drawn), then drawn with "strona N z M" below
// every page.  A patient's part is a list of sections, each of which takes
// the room it needs from the page flow and goes on on a new page when the
// page is full; the table of sessions repeats its header on every page.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <numeric>

#include "HostText.h"
#include "charts/Charts.h"
#include "report/AnswerTable.h"
#include "report/ContrastChart.h"
#include "report/Formats.h"
#include "report/ProgressChart.h"
#include "report/Reports.h"
#include "report/SessionTable.h"

namespace {

constexpr int kDpi = 150;
const QColor kRuleColour(200, 200, 200);
const QColor kHeaderFill(225, 232, 245);
const QColor kQuietText(90, 90, 90);

QString Pl(const char* text) { return QString::fromUtf8(text); }

struct Fonts {
    QFont title{"DejaVu Sans", 15, QFont::Bold};
    QFont heading{"DejaVu Sans", 10, QFont::Bold};
    QFont body{"DejaVu Sans", 8};
    QFont small{"DejaVu Sans", 7};
};

// The pages as they fill: where the next section starts, and the page's
// heading and footer drawn as a page begins and ends.  Without a painter it
// only counts.
class PageFlow {
public:
    PageFlow(QPaintDevice& device, QPainter* painter, QPdfWriter* writer, const ReportHeading& heading, int pageCount)
        : device_(device), painter_(painter), writer_(writer), heading_(heading), pageCount_(pageCount) {
        const int margin = kDpi * 2 / 5;
        page_ = QRect(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
        BeginPage();
    }

    QPainter* Painter() const { return painter_; }
    QPaintDevice& Device() const { return device_; }
    const Fonts& Font() const { return fonts_; }
    int Width() const { return body_.width(); }
    int Left() const { return body_.left(); }
    int Pages() const { return pageNumber_; }
    bool AtTop() const { return y_ == body_.top(); }

    // A band of `height` at the current place, on a new page when it does not fit here.
    QRect Take(int height) {
        if (y_ + height > body_.bottom() && !AtTop()) NewPage();
        const QRect band(body_.left(), y_, body_.width(), std::min(height, body_.bottom() - y_));
        y_ += height;
        return band;
    }
    // Room left on this page.
    int Room() const { return body_.bottom() - y_; }
    void Skip(int height) { y_ = std::min(y_ + height, body_.bottom()); }

    void NewPage() {
        EndPage();
        if (writer_) writer_->newPage();
        BeginPage();
    }
    void Finish() { EndPage(); }

    int LineHeight(const QFont& font) const { return QFontMetrics(font, &device_).height(); }
    // The height of a text wrapped to `width`.
    int TextHeight(const QFont& font, int width, const QString& text) const {
        return QFontMetrics(font, &device_).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    }
    // A wrapped paragraph at the current place.
    void Paragraph(const QFont& font, const QString& text, const QColor& colour = Qt::black) {
        const QRect band = Take(TextHeight(font, Width(), text));
        if (!painter_) return;
        painter_->setFont(font);
        painter_->setPen(colour);
        painter_->drawText(band, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        painter_->setPen(Qt::black);
    }

private:
    void BeginPage() {
        ++pageNumber_;
        const int line = LineHeight(fonts_.small);
        body_ = page_.adjusted(0, line * 2, 0, -line * 2);
        y_ = body_.top();
        if (!painter_) return;
        painter_->setFont(fonts_.small);
        painter_->setPen(kQuietText);
        const QRect top(page_.left(), page_.top(), page_.width(), line);
        painter_->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                           heading_.clinic.isEmpty() ? heading_.moduleName
                                                     : QString("%1 · %2").arg(heading_.clinic, heading_.moduleName));
        painter_->drawText(top, Qt::AlignRight | Qt::AlignVCenter,
                           Pl("raport z %1").arg(heading_.made.toString("yyyy-MM-dd HH:mm")));
        painter_->setPen(kRuleColour);
        painter_->drawLine(page_.left(), top.bottom() + line / 2, page_.right(), top.bottom() + line / 2);
        painter_->setPen(Qt::black);
    }
    void EndPage() {
        if (!painter_) return;
        const int line = LineHeight(fonts_.small);
        painter_->setFont(fonts_.small);
        painter_->setPen(kQuietText);
        painter_->drawText(QRect(page_.left(), page_.bottom() - line, page_.width(), line), Qt::AlignCenter,
                           Pl("strona %1 z %2").arg(pageNumber_).arg(pageCount_));
        painter_->setPen(Qt::black);
    }

    QPaintDevice& device_;
    QPainter* painter_;
    QPdfWriter* writer_;
    const ReportHeading& heading_;
    int pageCount_;
    Fonts fonts_;
    QRect page_;
    QRect body_;
    int y_ = 0;
    int pageNumber_ = 0;
};

// ---- a patient's sections ---------------------------------------------------------

using Section = std::function<void(PageFlow&, const PatientHistory&)>;

QString PeriodText(const std::vector<SessionRecord>& sessions) {
    QDate first, last;
    for (const SessionRecord& s : sessions) {
        const QDate day = StoredTime(s.started).date();
        if (!day.isValid()) continue;
        if (!first.isValid() || day < first) first = day;
        if (!last.isValid() || day > last) last = day;
    }
    if (!first.isValid()) return Pl("brak sesji");
    if (first == last) return DayText(first);
    return QString("%1 – %2").arg(DayText(first), DayText(last));
}

void Particulars(PageFlow& flow, const PatientHistory& history) {
    const Patient& p = history.patient;
    const Fonts& fonts = flow.Font();
    flow.Paragraph(fonts.title, p.name);
    QStringList facts;
    if (p.birthYear > 0) facts << Pl("rok urodzenia: %1").arg(p.birthYear);
    if (!p.therapist.isEmpty()) facts << Pl("terapeuta: %1").arg(p.therapist);
    const int graded = static_cast<int>(std::count_if(history.sessions.begin(), history.sessions.end(), Graded));
    facts << Pl("okres: %1").arg(PeriodText(history.sessions));
    facts << Pl("sesji: %1 (ocenionych: %2)").arg(history.sessions.size()).arg(graded);
    flow.Paragraph(fonts.body, facts.join(" · "));
    if (!p.diagnosis.isEmpty()) flow.Paragraph(fonts.body, Pl("Rozpoznanie i uwagi: %1").arg(p.diagnosis));
    flow.Skip(flow.LineHeight(fonts.body));
}

// The two progress charts side by side.  That they can be drawn is known:
// WritePdfReport checks before it lays anything out.
void Charts(PageFlow& flow, const PatientHistory& history) {
    const int gap = kDpi / 5;
    const int width = (flow.Width() - gap) / 2;
    const QRect band = flow.Take(std::min(kDpi * 2, flow.Room()));
    flow.Skip(flow.LineHeight(flow.Font().body));
    QPainter* painter = flow.Painter();
    if (!painter) return;
    const ProgressMeasure measures[] = {ProgressMeasure::CorrectShare, ProgressMeasure::Level};
    for (int i = 0; i < 2; ++i) {
        const QRect area(band.left() + i * (width + gap), band.top(), width, band.height());
        // Laid out at three quarters of the page's pixels: text about the size of the table's.
        static_cast<void>(DrawChart(*painter, area, QSizeF(area.size() * 0.75), ProgressChart(history.sessions, measures[i])));
    }
}

void SessionsTable(PageFlow& flow, const PatientHistory& history) {
    const Fonts& fonts = flow.Font();
    std::vector<const SessionColumn*> columns;
    for (const SessionColumn& column : SessionColumns())
        if (column.inReport) columns.push_back(&column);
    const QFontMetrics metrics(fonts.body, &flow.Device());
    // Each column as wide as its longest text, headers wrapping at their
    // words; when that is more than the page, every column keeps room for
    // its longest word and the rest is shared by what each would still want.
    const int padding = metrics.averageCharWidth();
    auto longestWord = [&metrics](const QString& text) {
        int widest = 0;
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    };
    std::vector<int> natural(columns.size()), least(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        natural[c] = least[c] = longestWord(columns[c]->header);
        for (const SessionRecord& s : history.sessions) {
            const QString text = columns[c]->text(s);
            natural[c] = std::max(natural[c], metrics.horizontalAdvance(text));
            least[c] = std::max(least[c], columns[c]->wraps ? longestWord(text) : metrics.horizontalAdvance(text));
        }
        natural[c] += 2 * padding;
        least[c] += 2 * padding;
    }
    const auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    std::vector<int> widths = natural;
    if (const int wanted = sum(natural); wanted > flow.Width()) {
        const int floor = sum(least);
        const double share = floor < wanted ? std::max(0.0, double(flow.Width() - floor) / (wanted - floor)) : 0.0;
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = least[c] + static_cast<int>((natural[c] - least[c]) * share);
    }
    const int spare = std::max(0, flow.Width() - sum(widths)) / static_cast<int>(columns.size());
    for (int& w : widths) w += spare;

    // Headers wrap at their words, cells only where the column wraps.
    auto wraps = [&](std::size_t c, bool header) { return header || columns[c]->wraps; };
    auto rowHeight = [&](const std::function<QString(std::size_t)>& textOf, bool header) {
        int height = metrics.height();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (wraps(c, header)) height = std::max(height, flow.TextHeight(fonts.body, widths[c] - 2 * padding, textOf(c)));
        return height + metrics.height() / 3;
    };
    auto drawRow = [&](const QRect& band, const std::function<QString(std::size_t)>& textOf, bool header) {
        QPainter* painter = flow.Painter();
        if (!painter) return;
        painter->setFont(fonts.body);
        if (header) painter->fillRect(band, kHeaderFill);
        int x = band.left();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QRect cell(x + padding, band.top(), widths[c] - 2 * padding, band.height());
            const int align = Qt::AlignVCenter | (columns[c]->numeric ? Qt::AlignRight : Qt::AlignLeft);
            if (wraps(c, header)) painter->drawText(cell, align | Qt::TextWordWrap, textOf(c));
            else painter->drawText(cell, align, metrics.elidedText(textOf(c), Qt::ElideRight, cell.width() + padding));
            x += widths[c];
        }
        painter->setPen(kRuleColour);
        painter->drawLine(band.left(), band.bottom(), band.right(), band.bottom());
        painter->setPen(Qt::black);
    };
    const auto headerText = [&](std::size_t c) { return columns[c]->header; };
    const int headerHeight = rowHeight(headerText, true);
    if (history.sessions.empty()) {
        flow.Paragraph(fonts.body, Pl("Brak sesji."));
        return;
    }
    bool headerDrawn = false;
    for (const SessionRecord& s : history.sessions) {
        const auto cellText = [&](std::size_t c) { return columns[c]->text(s); };
        const int height = rowHeight(cellText, false);
        // A row never stands on a page without the header above it.
        if (!headerDrawn || flow.Room() < height) {
            if (flow.Room() < headerHeight + height) flow.NewPage();
            drawRow(flow.Take(headerHeight), headerText, true);
            headerDrawn = true;
        }
        drawRow(flow.Take(height), cellText, false);
    }
    flow.Skip(metrics.height());
}

// The therapist's notes on the sessions, each under its session's number and date.
void Notes(PageFlow& flow, const PatientHistory& history) {
    const Fonts& fonts = flow.Font();
    bool headed = false;
    for (const SessionRecord& s : history.sessions) {
        if (s.note.isEmpty()) continue;
        if (!headed) {
            flow.Paragraph(fonts.heading, Pl("Notatki do sesji"));
            headed = true;
        }
        flow.Paragraph(fonts.body, Pl("Sesja %1 (%2): %3").arg(s.number).arg(DateTimeText(s.started), s.note));
    }
    if (headed) flow.Skip(flow.LineHeight(fonts.body));
}

// The figures of the spelling contrasts the patient's written words held,
// over every session, on a page of their own, with the charts of the
// contrasts most often written wrong below them.  A patient without written
// attempts gets no such page.
void SpellingContrasts(PageFlow& flow, const PatientHistory& history) {
    const std::vector<SessionContrasts> sessions = ContrastsBySession(history.sessions, history.answers);
    spelling::SpellingTally all;
    int sessionsWithAnswers = 0;
    for (const SessionContrasts& session : sessions) {
        all.Merge(session.tally);
        if (session.tally.Answers() > 0) ++sessionsWithAnswers;
    }
    if (all.Answers() == 0) return;
    const Fonts& fonts = flow.Font();
    if (!flow.AtTop()) flow.NewPage();
    flow.Paragraph(fonts.heading, Pl("Błędy pisowni według kontrastów: %1").arg(history.patient.name));
    flow.Paragraph(fonts.body, Pl("Wpisane słowa: %1 w sesjach: %2 (%3). Liczą się tylko litery wpisane przez "
                                  "pacjenta, nie te pokazane przez podpowiedź ani pozostawione po poprzedniej próbie.")
                                   .arg(all.Answers())
                                   .arg(sessionsWithAnswers)
                                   .arg(PeriodText(history.sessions)));
    flow.Skip(flow.LineHeight(fonts.body) / 2);

    const std::vector<ContrastColumn>& columns = ContrastColumns();
    const std::vector<spelling::Contrast> held = ContrastsHeld(all);
    const QFontMetrics metrics(fonts.body, &flow.Device());
    const QFontMetrics headerMetrics(fonts.heading, &flow.Device());
    const int padding = metrics.averageCharWidth();
    std::vector<int> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        widths[c] = headerMetrics.horizontalAdvance(columns[c].header);
        for (const spelling::Contrast contrast : held)
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(columns[c].text(contrast, all.Figures(contrast))));
        widths[c] += 2 * padding;
    }
    // The last column (what was written instead) takes what is left, and is cut short when that is too little.
    const int others = std::accumulate(widths.begin(), widths.end() - 1, 0);
    widths.back() = std::max(flow.Width() - others, 4 * padding);
    const int rowHeight = metrics.height() + metrics.height() / 3;
    auto drawRow = [&](const std::function<QString(std::size_t)>& textOf, bool header) {
        const QRect band = flow.Take(rowHeight);
        QPainter* painter = flow.Painter();
        if (!painter) return;
        painter->setFont(header ? fonts.heading : fonts.body);
        if (header) painter->fillRect(band, kHeaderFill);
        int x = band.left();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QRect cell(x + padding, band.top(), widths[c] - 2 * padding, band.height());
            const int align = Qt::AlignVCenter | (columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft);
            painter->drawText(cell, align,
                              QFontMetrics(painter->font(), &flow.Device()).elidedText(textOf(c), Qt::ElideRight, cell.width() + padding));
            x += widths[c];
        }
        painter->setPen(kRuleColour);
        painter->drawLine(band.left(), band.bottom(), band.right(), band.bottom());
        painter->setPen(Qt::black);
    };
    drawRow([&](std::size_t c) { return columns[c].header; }, true);
    for (const spelling::Contrast contrast : held)
        drawRow([&](std::size_t c) { return columns[c].text(contrast, all.Figures(contrast)); }, false);
    flow.Skip(flow.LineHeight(fonts.body));

    // The three contrasts written wrong most often (of those written wrong at all), over the sessions' dates.
    std::vector<spelling::Contrast> charted;
    for (const spelling::Contrast contrast : held)
        if (all.Figures(contrast).wrong > 0) charted.push_back(contrast);
    std::stable_sort(charted.begin(), charted.end(), [&](spelling::Contrast a, spelling::Contrast b) {
        return all.Figures(a).wrong > all.Figures(b).wrong;
    });
    if (charted.size() > 3) charted.resize(3);
    if (charted.empty()) return;
    flow.Paragraph(fonts.body, Pl("Kontrasty najczęściej zapisywane źle, sesja po sesji:"));
    const int gap = kDpi / 5;
    const int width = (flow.Width() - 2 * gap) / 3;
    const QRect band = flow.Take(std::min(kDpi * 2, std::max(flow.Room(), kDpi)));
    flow.Skip(flow.LineHeight(fonts.body));
    QPainter* painter = flow.Painter();
    if (!painter) return;
    for (std::size_t i = 0; i < charted.size(); ++i) {
        const QRect area(band.left() + static_cast<int>(i) * (width + gap), band.top(), width, band.height());
        static_cast<void>(DrawChart(*painter, area, QSizeF(area.size() * 0.75), ContrastChart(sessions, charted[i])));
    }
}

void Explanations(PageFlow& flow, const PatientHistory&) {
    const Fonts& fonts = flow.Font();
    flow.Paragraph(fonts.small,
                   Pl("%1: odsetek odpowiedzi dobrych wśród wszystkich zadań sesji (także tych, na które minął czas). "
                      "%2: poziom trudności materiału, od 1 (najłatwiejszy) w górę; to numer poziomu, nie odsetek. "
                      "%3: od pierwszego do ostatniego zadania, z przerwami.")
                       .arg(Pl(quantity::kCorrectShare), Pl(quantity::kLevel), Pl(quantity::kDuration)),
                   kQuietText);
    flow.Paragraph(fonts.small, ScoreExplanation(), kQuietText);
    flow.Paragraph(fonts.small,
                   Pl("Sesja „za krótka, by ją ocenić” skończyła się przed liczbą zadań, od której ćwiczenie "
                      "ocenia poziom; jej odpowiedzi nie wchodzą do wyników."),
                   kQuietText);
}

// The parts of a patient's report, in order.
const std::vector<Section>& PatientSections() {
    static const std::vector<Section> sections = {Particulars, Charts, SessionsTable, Notes, SpellingContrasts,
                                                  Explanations};
    return sections;
}

// Lays the whole document out on `device`; returns the number of pages.
int LayOut(QPaintDevice& device, QPainter* painter, QPdfWriter* writer, const std::vector<PatientHistory>& histories,
           const ReportHeading& heading, int pageCount) {
    PageFlow flow(device, painter, writer, heading, pageCount);
    for (std::size_t i = 0; i < histories.size(); ++i) {
        if (i > 0) flow.NewPage();
        for (const Section& section : PatientSections()) section(flow, histories[i]);
    }
    flow.Finish();
    return flow.Pages();
}

QString WriteFailure(const QString& path, const QString& why) {
    return Say("Nie można zapisać %1: %2", "Cannot write %1: %2").arg(path, why);
}

}  // namespace

QString WritePdfReport(const std::vector<PatientHistory>& histories, const ReportHeading& heading, const QString& path) {
    if (histories.empty()) return Say("Nie ma pacjentów do raportu.", "There are no patients to report on.");
    // A report without its charts would pass for a whole one.
    if (QString whyNot; !LoadedCharts(&whyNot))
        return Say("Nie można narysować wykresów raportu: %1", "Cannot draw the report's charts: %1").arg(whyNot);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        writer.setResolution(kDpi);
        writer.setTitle(Pl("Raport: %1").arg(heading.moduleName));
        writer.setCreator("tbz-host");
        const int pages = LayOut(writer, nullptr, nullptr, histories, heading, 0);
        QPainter painter(&writer);
        LayOut(writer, &painter, &writer, histories, heading, pages);
    }
    if (!file.commit()) return WriteFailure(path, file.errorString());
    return {};
}
