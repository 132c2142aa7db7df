#pragma once
// The charts of a patient's progress, one point per graded session at the
// time it started: the share of correct answers (0 to 100 %) and, in a chart
// of its own, the level reached, on the level's own whole-number scale, so
// that a level is never read as a percentage.  The window's history and the
// PDF report draw the same charts (charts/Charts.h draws them).

#include <vector>

#include "charts/LineChart.h"
#include "store/SessionRecord.h"

enum class ProgressMeasure { CorrectShare, Level };

LineChart ProgressChart(const std::vector<SessionRecord>& sessions, ProgressMeasure measure);
