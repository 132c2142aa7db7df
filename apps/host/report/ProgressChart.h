#pragma once
// The chart of a patient's progress over the sessions: the share of correct
// answers (left axis, percent) and the level reached (right axis), one point
// per session that has results, by session number.  The window's history and
// the PDF report draw the same chart.

#include <vector>

#include "store/SessionRecord.h"

class QChart;

// A new chart; the caller (or the chart view it is given to) owns it.
QChart* MakeProgressChart(const std::vector<SessionRecord>& sessions);
