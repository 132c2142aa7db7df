#pragma once
// The training summary shown while the training is paused: date, working
// time, time left, starting and current level, correct, wrong and timed-out
// answers with their shares, corrections and replays of the spoken phrase.
// A fixed layout of labels; it shows only what it is given.

#include <array>

#include "abi/TrnResults.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class InfoPanel : public TPanel {
public:
    static constexpr int PanelWidth = 457;
    static constexpr int PanelHeight = 230;

    // The figures ShowSummary writes, one value label each.
    enum Value {
        vDate,
        vDuration,
        vTimeLeft,
        vLevelStart,
        vLevelNow,
        vReplays,
        vCorrections,
        vCorrect,
        vWrong,
        vTimeOut,
        vCorrectShare,
        vWrongShare,
        vTimeOutShare,
        ValueCount
    };

    // Centred across the screen, 13 % of its height above the bottom edge.
    explicit InfoPanel(TComponent* owner);

    // Writes the figures of `results` (time left is trainingTime less the
    // working time) and shows the panel.
    void ShowSummary(const TRN_RESULTS& results, TDateTime trainingTime);

    TLabel* ValueLabel(Value value) const { return values_[value]; }
    TLabel* Title() const { return title_; }
    TGroupBox* LevelBox() const { return levelBox_; }
    TGroupBox* AnswersBox() const { return answersBox_; }

    // A share of the answers in percent: the whole-number quotient, formatted
    // with two decimals and digit grouping.  A total of 0 counts as 1.
    static AnsiString Share(int count, int total);

private:
    TLabel* title_ = nullptr;
    TGroupBox* levelBox_ = nullptr;
    TGroupBox* answersBox_ = nullptr;
    std::array<TLabel*, ValueCount> values_{};
};
