// The training summary: its fixed layout and the figures it writes from a
// filled results record.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "status/InfoPanel.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"

namespace {

// The split keeps the minute argument of EncodeTime within 0 to 59: 60 becomes 1 hour 0 minutes,
// 15 becomes 0 hours 15 minutes. `s` is passed on as it is, so it must already be below 60.
TDateTime Minutes(int m, int s = 0) { return EncodeTime(static_cast<Word>(m / 60), static_cast<Word>(m % 60), static_cast<Word>(s), 0); }

// The label of `parent` at (left, top), or nullptr.
TLabel* LabelAt(TWinControl& parent, int left, int top) {
    // Only direct children are searched, and their positions are relative to `parent`, so a label
    // in a group box is found only when that box is passed. Other kinds of control fail the cast
    // and are skipped; if two labels share a position, the first in control order wins.
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(parent.Controls(i)); l && l->Left() == left && l->Top() == top) return l;
    return nullptr;
}

TEST(SummaryPanel, PlacementAndFixedTexts) {
    InfoPanel panel(nullptr);  // no screen installed: 1280 x 1024
    // Left is (1280 - 457) / 2 = 411 in whole pixels. Top is 1024 - 230 - 0.13 * 1024 = 660.88,
    // cut to 660.
    EXPECT_EQ(panel.BoundsRect(), Rect(411, 660, 411 + 457, 660 + 230));

    struct Fixed {
        // Indexes `boxes` below, so the order of that array must match these numbers.
        int box;  // 0 panel, 1 level, 2 answers
        // Left and top locate the label and must match exactly; width and height are only printed
        // when a size check fails.
        int left, top, width, height;
        const char* caption;
        bool bold;
    };
    const Fixed fixed[] = {
        {0, 8, 8, 122, 13, "Trening - podsumowanie", true},
        {0, 32, 40, 23, 13, "Data", false},
        {0, 32, 64, 60, 13, "Czas trwania", false},
        {0, 184, 64, 60, 13, "min", false},
        {0, 232, 64, 60, 13, "Czas do końca", false},
        {0, 384, 64, 60, 13, "min", false},
        {0, 30, 208, 222, 13, "Liczba powtórzeń prezentacji dźwiękowej", false},
        {1, 8, 16, 57, 13, "początkowy", false},
        {1, 8, 36, 43, 13, "aktualny", false},
        {2, 8, 16, 55, 13, "prawidłowe", false},
        {2, 8, 32, 34, 13, "błędne", false},
        {2, 8, 48, 63, 13, "przekr. czasu", false},
        {2, 120, 32, 3, 13, "(", false},
        {2, 170, 48, 11, 13, "%)", false},
        {2, 8, 80, 81, 13, "Liczba poprawek", false},
    };
    TWinControl* boxes[] = {&panel, panel.LevelBox(), panel.AnswersBox()};
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.caption);
        TLabel* label = LabelAt(*boxes[f.box], f.left, f.top);
        // Stops the test here, since the checks below dereference the label.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), AnsiString::FromUtf8(f.caption));
        // Sized to its text (the table's sizes are those of the original font).
        EXPECT_TRUE(label->AutoSize());
        EXPECT_EQ(label->Width(), label->TextExtent().cx) << f.width;
        EXPECT_EQ(label->Height(), label->TextExtent().cy) << f.height;
        EXPECT_EQ(label->Font()->Name(), "MS Sans Serif");
        // A negative height gives the character height without internal leading; 11 pixels is
        // about 8 points at 96 dpi.
        EXPECT_EQ(label->Font()->Height(), -11);
        EXPECT_FALSE(label->ParentFont());
        EXPECT_EQ(label->Font()->Style().Contains(fsBold), f.bold);
    }
    // Rect takes right and bottom edges, not sizes: this box is 185 x 57 and the answers box 205 x
    // 105.
    EXPECT_EQ(panel.LevelBox()->BoundsRect(), Rect(24, 88, 209, 145));
    EXPECT_EQ(panel.LevelBox()->Caption(), "Poziom");
    EXPECT_EQ(panel.AnswersBox()->BoundsRect(), Rect(232, 88, 437, 193));
    EXPECT_EQ(panel.AnswersBox()->Caption(), "Odpowiedzi");
    EXPECT_EQ(panel.AnswersBox()->Font()->Name(), "MS Sans Serif");

    struct ValuePlace {
        InfoPanel::Value value;
        TWinControl* parent;
        // Relative to `parent`, so values in different boxes can share the same coordinates.
        int left, top;
    };
    const ValuePlace places[] = {
        {InfoPanel::vDate, &panel, 128, 40},          {InfoPanel::vDuration, &panel, 128, 64},
        {InfoPanel::vTimeLeft, &panel, 328, 64},      {InfoPanel::vReplays, &panel, 260, 208},
        {InfoPanel::vLevelStart, boxes[1], 104, 16},  {InfoPanel::vLevelNow, boxes[1], 104, 36},
        {InfoPanel::vCorrect, boxes[2], 88, 16},      {InfoPanel::vCorrectShare, boxes[2], 126, 16},
        {InfoPanel::vWrong, boxes[2], 88, 32},        {InfoPanel::vWrongShare, boxes[2], 126, 32},
        {InfoPanel::vTimeOut, boxes[2], 88, 48},      {InfoPanel::vTimeOutShare, boxes[2], 126, 48},
        {InfoPanel::vCorrections, boxes[2], 96, 80},
    };
    for (const ValuePlace& p : places) {
        TLabel* label = panel.ValueLabel(p.value);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Parent(), p.parent) << p.value;
        EXPECT_EQ(label->Left(), p.left) << p.value;
        EXPECT_EQ(label->Top(), p.top) << p.value;
        EXPECT_EQ(label->Width(), label->TextExtent().cx) << p.value;
        // Until ShowSummary runs, each value label holds this placeholder, so the width checked
        // above is that of the placeholder text.
        EXPECT_EQ(label->Caption(), "Data");
        EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
        EXPECT_EQ(label->Font()->Color(), clWindowText);
        EXPECT_TRUE(label->AutoSize());
    }
}

TEST(SummaryPanel, PlacedOnTheInstalledScreen) {
    // Must be constructed before the panel, which takes its position from the screen when it is
    // created. Being declared first, it also outlives the panel.
    TApplication app;  // headless screen, 1280 x 1024
    InfoPanel panel(nullptr);
    EXPECT_EQ(panel.Left(), (Screen->Width() - 457) / 2);
    // The cast comes last, on the whole difference: 794 - 133.12 = 660.88 gives 660, while cutting
    // 133.12 to 133 first would give 661.
    EXPECT_EQ(panel.Top(), static_cast<int>((Screen->Height() - 230) - 0.13 * Screen->Height()));
}

TEST(SummaryPanel, FiguresFromResults) {
    struct Case {
        int correct, incorrect, timeExp;
        int levelStart, levelStop, replays, corrections;
        // Both feed the expected times: 30 minutes less 754 seconds leaves 1046 seconds, hence
        // "00:17:26" beside a duration of "00:12:34".
        int workSeconds, trainingMinutes;
        const char* shares[3];
        const char* duration;
        const char* left;
    };
    // The rows cover uneven shares that do not add up to 100, a session with no answers at all,
    // training time used up exactly, and a session of timeouts only.
    const Case cases[] = {
        {1, 1, 1, 2, 3, 4, 1, 754, 30, {"33,00", "33,00", "33,00"}, "00:12:34", "00:17:26"},
        {0, 0, 0, 1, 1, 0, 0, 0, 15, {"0,00", "0,00", "0,00"}, "00:00:00", "00:15:00"},
        {8, 2, 0, 5, 6, 12, 2, 3600, 60, {"80,00", "20,00", "0,00"}, "01:00:00", "00:00:00"},
        {2, 1, 0, 1, 2, 0, 0, 61, 10, {"66,00", "33,00", "0,00"}, "00:01:01", "00:08:59"},
        {0, 0, 7, 9, 9, 3, 0, 59, 5, {"0,00", "0,00", "100,00"}, "00:00:59", "00:04:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workSeconds);
        TRN_RESULTS results;
        // The time of day is set on purpose: the date label is expected to show the day alone.
        results.DateTime = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0);
        // Working time as the data module sums it: 100 ms ticks / 864 000.
        results.CzasPracy = (c.workSeconds * 10) / 864000.0;
        results.Correct = c.correct;
        results.Incorrect = c.incorrect;
        results.TimeExp = c.timeExp;
        // The base of the three shares. It is 0 in the second row, where each share must still
        // come out as "0,00".
        results.Total = c.correct + c.incorrect + c.timeExp;
        results.LevelStart = c.levelStart;
        results.LevelStop = c.levelStop;
        results.Replays = c.replays;
        results.CorrectionsAvg = c.corrections;
        InfoPanel panel(nullptr);
        // Hidden first, so that the visibility check proves ShowSummary itself brings the panel
        // up.
        panel.Hide();
        panel.ShowSummary(results, Minutes(c.trainingMinutes));
        EXPECT_TRUE(panel.Visible());
        // Copying the caption into a std::string makes the checks below compare characters, also
        // against the `const char*` fields of the table.
        auto text = [&](InfoPanel::Value v) { return std::string(panel.ValueLabel(v)->Caption()); };
        EXPECT_EQ(text(InfoPanel::vDate), "2024-03-05");
        EXPECT_EQ(text(InfoPanel::vDuration), c.duration);
        EXPECT_EQ(text(InfoPanel::vTimeLeft), c.left);
        EXPECT_EQ(text(InfoPanel::vLevelStart), std::to_string(c.levelStart));
        EXPECT_EQ(text(InfoPanel::vLevelNow), std::to_string(c.levelStop));
        EXPECT_EQ(text(InfoPanel::vReplays), std::to_string(c.replays));
        EXPECT_EQ(text(InfoPanel::vCorrections), std::to_string(c.corrections));
        EXPECT_EQ(text(InfoPanel::vCorrect), std::to_string(c.correct));
        EXPECT_EQ(text(InfoPanel::vWrong), std::to_string(c.incorrect));
        EXPECT_EQ(text(InfoPanel::vTimeOut), std::to_string(c.timeExp));
        EXPECT_EQ(text(InfoPanel::vCorrectShare), c.shares[0]);
        EXPECT_EQ(text(InfoPanel::vWrongShare), c.shares[1]);
        EXPECT_EQ(text(InfoPanel::vTimeOutShare), c.shares[2]);
        // Values follow their text.
        TLabel* date = panel.ValueLabel(InfoPanel::vDate);
        // The date replaced the shorter or longer placeholder, so this fails if the label keeps
        // its earlier width.
        EXPECT_EQ(date->Width(), date->TextExtent().cx);
    }
}

// The percentage is cut to a whole number before the two decimals are written, so they are "00" in
// each case here: 2 of 3 is 66.67 percent and gives "66,00", not "67,00" or "66,67".
TEST(SummaryPanel, ShareIsTheWholeQuotient) {
    EXPECT_EQ(InfoPanel::Share(1, 3), "33,00");
    EXPECT_EQ(InfoPanel::Share(2, 3), "66,00");
    EXPECT_EQ(InfoPanel::Share(0, 0), "0,00");
    // With the total taken as 1, 5 * 100 / 1 gives 500, so a share is not capped at 100.
    EXPECT_EQ(InfoPanel::Share(5, 0), "500,00") << "a total of 0 counts as 1";
}

}  // namespace
