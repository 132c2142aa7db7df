#pragma once
// The charts of a patient's progress, one point per graded session at the
// time it started: the share of correct answers (0 to 100 %) and, in a chart
// of its own, the level reached, on the level's own whole-number scale, so
// that a level is never read as a percentage.  The window's history and the
// PDF report draw the same charts.

#include <QDate>
#include <vector>

#include "store/SessionRecord.h"

class QChart;
class QDateTimeAxis;

enum class ProgressMeasure { CorrectShare, Level };

// A new chart; the caller (or the chart view it is given to) owns it.
QChart* MakeProgressChart(const std::vector<SessionRecord>& sessions, ProgressMeasure measure);

// The dates axis of these charts: the days from `first` to `last`, a day
// wider on each side, so that a point never sits on the frame; the labels
// short enough for a narrow chart, the year below them when it is one.
// Today alone when either day is invalid.
QDateTimeAxis* MakeDateAxis(QChart* chart, QDate first, QDate last);
