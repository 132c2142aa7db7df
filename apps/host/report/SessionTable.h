#pragma once
// How a patient's sessions are shown to a therapist: the columns of the
// history table (the window's and the PDF report's) and the two values the
// progress chart draws.

#include <QString>
#include <optional>
#include <vector>

#include "store/SessionRecord.h"

struct SessionColumn {
    QString header;
    QString (*text)(const SessionRecord& session);
    bool numeric;  // right-aligned
};

// The table's columns, in order.
const std::vector<SessionColumn>& SessionColumns();

// Share of correct answers in percent, for a session with a results record and at least one answer.
std::optional<double> CorrectShare(const SessionRecord& session);
// The level the session ended at, for a session whose results hold a level record.
std::optional<int> LevelReached(const SessionRecord& session);
