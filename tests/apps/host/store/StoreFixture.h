#pragma once
// What the store's tests share: a session as the module hands one over, and
// a scratch folder with a database in it.

#include <gtest/gtest.h>

#include <QString>

#include "HostText.h"
#include "common/Sandbox.h"
#include "store/PatientStore.h"

namespace storetest {

inline SessionRecord SampleSession(std::int64_t patient, int number) {
    SessionRecord s;
    s.patientId = patient;
    s.patientName = "Anna Nowak";
    s.number = number;
    s.started = "2026-03-01T10:00:00";
    s.ended = "2026-03-01T10:20:00";
    s.returnValue = 2;
    ResultsCopy r;
    r.DateTime = 46082.4166;
    r.CzasPracy = 0.0125;
    r.PauseTime = 0.0001;
    r.HostValue1 = static_cast<std::int32_t>(patient);
    r.HostValue2 = number;
    r.LevelStart = 3;
    r.LevelStop = 4;
    r.Correct = 8;
    r.Incorrect = 2;
    r.Total = 10;
    r.TimeExp = 0;
    r.PausesAvg = 1;
    r.Replays = 3;
    r.CorrectionsAvg = 2;
    r.Score = 60.0f;
    r.ReactionMin = 1.25f;
    r.ReactionMax = 7.5f;
    r.ReactionMean = 3.333f;
    r.Script = "";
    r.Props = "KwelmorCkPoziom=1; KwelmorEPoziom=3; Żółć=ą; ";
    r.Completion = 100.0;
    r.UserClosed = 1;
    s.results = r;
    return s;
}

struct StoreTest : ::testing::Test {
    StoreTest() : folder("host_store") { SetHostLanguage(HostLanguage::English); }
    QString Path(const char* name) const { return QString::fromStdString((folder.Dir() / name).string()); }
    // A database at `path` with the patient Anna Nowak and her first `sessions` sessions; her id.
    std::int64_t WithAnna(const QString& path, int sessions = 0) {
        PatientStore store;
        std::int64_t id = 0;
        EXPECT_EQ(store.Open(path), "");
        EXPECT_EQ(store.AddPatient("Anna Nowak", &id), "");
        for (int number = 1; number <= sessions; ++number) EXPECT_EQ(store.StoreSession(SampleSession(id, number), "Kwelmor"), "");
        return id;
    }
    ScratchFolder folder;
};

}  // namespace storetest
