#pragma once
// The chart of one spelling contrast over a patient's sessions: at each
// session's start, the share of the contrast's occurrences written right (0
// to 100 %), one point for each session whose words held the contrast at
// all.  The window's history and the PDF report draw the same chart
// (charts/Charts.h draws it).

#include <vector>

#include "analysis/SpellingAnalysis.h"
#include "charts/LineChart.h"
#include "report/AnswerAnalysis.h"

LineChart ContrastChart(const std::vector<SessionContrasts>& sessions, spelling::Contrast contrast);
