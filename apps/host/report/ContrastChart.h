#pragma once
// The chart of one spelling contrast over a patient's sessions: at each
// session's date, the share of the contrast's occurrences written right (0
// to 100 %), one point for each session whose words held the contrast at
// all.  The window's history and the PDF report draw the same chart.

#include <vector>

#include "analysis/SpellingAnalysis.h"
#include "report/AnswerAnalysis.h"

class QChart;

// A new chart; the caller (or the chart view it is given to) owns it.
QChart* MakeContrastChart(const std::vector<SessionContrasts>& sessions, spelling::Contrast contrast);
