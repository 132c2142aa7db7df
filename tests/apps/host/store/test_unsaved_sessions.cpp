// Sessions kept beside the database when it cannot take them: written whole
// to the first place that takes a file, taken in from every place a record
// may be, once and only once, and a record that breaks the record's rules
// set aside with a message naming it instead of being stored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "apps/host/BadFiles.h"
#include "apps/host/store/StoreFixture.h"
#include "store/PatientStore.h"
#include "store/UnsavedSessions.h"

namespace {

using namespace storetest;

// Points an environment variable elsewhere for the life of the object.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const QString& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentOverride() {
        if (wasSet_) qputenv(name_, saved_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

// A test's own user data folder and temporary folder: both are places a record may go.
struct UnsavedTest : StoreTest {
    UnsavedTest() : xdg("XDG_DATA_HOME", Path("xdg")), tmp("TMPDIR", Path("tmp")) { QDir().mkpath(Path("tmp")); }
    // A record of Anna's session kept beside the database at `path` (which takes no writes meanwhile).
    QString KeptRecord(const QString& path, int number, const QString& uid = {}) {
        ::chmod(QFile::encodeName(path).constData(), 0444);
        PatientStore readOnly;
        EXPECT_EQ(readOnly.Open(path), "");
        SessionRecord record = SampleSession(anna, number);
        record.uid = uid;
        QString error;
        const QString kept = SaveBeside(readOnly, record, "Kwelmor", &error);
        EXPECT_NE(kept, "") << error.toStdString();
        ::chmod(QFile::encodeName(path).constData(), 0644);
        return kept;
    }
    QStringList Records(const QString& folder) const { return QDir(folder).entryList({"*.unsaved-*"}, QDir::Files); }
    // The database at `path` opened, the kept records taken in (`expected` of
    // them), and the numbers of Anna's sessions it then holds.
    std::vector<int> NumbersAfterTakingIn(const QString& path, int expected) {
        PatientStore store;
        QStringList problems;
        EXPECT_EQ(store.Open(path), "");
        EXPECT_EQ(ImportUnsaved(store, &problems), expected) << problems.join("; ").toStdString();
        std::vector<int> numbers;
        for (const SessionRecord& s : store.Sessions(anna)) numbers.push_back(s.number);
        return numbers;
    }

    EnvironmentOverride xdg, tmp;
    std::int64_t anna = 0;
};

TEST_F(UnsavedTest, AKeptRecordIsTheOwnersOnlyAndStoredOnceThoughItIsThereTwice) {
    const QString path = Path("once.sqlite");
    anna = WithAnna(path, 1);
    const QString kept = KeptRecord(path, 2, "a-token-of-its-own");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The same record twice, as a crash between storing and deleting would leave it.
    ASSERT_TRUE(QFile::copy(kept, QString(kept).replace(".json", "-copy.json")));
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    QStringList problems;
    EXPECT_EQ(ImportUnsaved(store, &problems), 1) << problems.join("; ").toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    EXPECT_EQ(store.Sessions(anna).size(), 2u);
    EXPECT_TRUE(Records(Path("")).isEmpty());
}

TEST_F(UnsavedTest, AKeptRecordCompletesTheRowItsSessionStartedWith) {
    const QString path = Path("row.sqlite");
    anna = WithAnna(path, 1);
    SessionRecord started;
    started.patientId = anna;
    started.started = "2026-03-01T10:00:00";
    {
        PatientStore gone;
        ASSERT_EQ(gone.Open(path), "");
        ASSERT_EQ(gone.BeginSession(started, "Kwelmor"), "");
    }
    KeptRecord(path, started.number, started.uid);
    PatientStore store;
    const StoreOpening opening = OpenAndTakeIn(store, path);
    EXPECT_EQ(opening.imported, 1);
    EXPECT_TRUE(opening.interrupted.empty()) << "its results came back: it is no interrupted session";
    const std::vector<SessionRecord> rows = store.Sessions(anna);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, started.id);
    EXPECT_EQ(rows[1].state, SessionState::Done);
    ASSERT_TRUE(rows[1].results);
    EXPECT_EQ(rows[1].results->Correct, 8);
}

// A record may lie beside the database, in the user's data folder or in the
// temporary folder; in the shared places only this database's are taken,
// and only the user's own files are read.
TEST_F(UnsavedTest, KeptRecordsAreTakenInFromEveryPlaceARecordMayGo) {
    const QString path = Path("db/places.sqlite");
    anna = WithAnna(path);
    const QStringList folders = UnsavedFolders(path);
    ASSERT_EQ(folders, (QStringList{Path("db"), Path("xdg/tbz-host"), Path("tmp")}));
    QDir().mkpath(Path("xdg/tbz-host"));
    for (int number = 1; number <= 3; ++number) {
        const QString kept = KeptRecord(path, number);
        if (number > 1) {
            ASSERT_TRUE(QFile::rename(kept, folders[number - 1] + "/" + QFileInfo(kept).fileName()));
        }
    }
    // Another database of the same name, and a file of another user.
    const QString other = Path("other/places.sqlite");
    WithAnna(other);
    const QString foreign = KeptRecord(other, 4);
    const QString foreignInTmp = Path("tmp/") + QFileInfo(foreign).fileName();
    ASSERT_TRUE(QFile::rename(foreign, foreignInTmp));
    const QString planted = KeptRecord(path, 5);
    const QString plantedInTmp = Path("tmp/") + QString(QFileInfo(planted).fileName()).replace(".json", "-planted.json");
    ASSERT_TRUE(QFile::rename(planted, plantedInTmp));
    ASSERT_EQ(::chown(QFile::encodeName(plantedInTmp).constData(), 65534, 65534), 0) << "needs root";

    EXPECT_EQ(NumbersAfterTakingIn(path, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(QFile::exists(foreignInTmp)) << "another database's record stays for it";
    EXPECT_TRUE(QFile::exists(plantedInTmp)) << "another user's file is not read";
    EXPECT_TRUE(Records(Path("db")).isEmpty());
    EXPECT_TRUE(Records(Path("xdg/tbz-host")).isEmpty());
}

// The temporary folder holds many files of others: among them, records of
// this database are found by their name in any letter case, as a folder's
// name filter finds them, but not hidden ones, folders or links.
TEST_F(UnsavedTest, OnlyThisDatabasesRecordsAreTakenFromAFolderOfOtherFiles) {
    const QString path = Path("db/crowd.sqlite");
    anna = WithAnna(path);
    auto intoTmp = [&](int number, const QString& name) {
        const QString kept = KeptRecord(path, number);
        const QString moved = Path("tmp/") + name;
        EXPECT_TRUE(QFile::rename(kept, moved));
        return moved;
    };
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(badfiles::WriteFresh(Path("tmp/c") + QString::number(i) + ".dat", "x"));
    intoTmp(1, "crowd.unsaved-plain.json");
    intoTmp(2, "CROWD.UNSAVED-upper.JSON");
    const QString hidden = intoTmp(3, ".crowd.unsaved-hidden.json");
    const QString linked = intoTmp(4, "elsewhere.json");
    ASSERT_EQ(::symlink(QFile::encodeName(linked).constData(),
                        QFile::encodeName(Path("tmp/crowd.unsaved-link.json")).constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(Path("tmp/crowd.unsaved-folder.json")));

    EXPECT_EQ(NumbersAfterTakingIn(path, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(QFile::exists(hidden));
    EXPECT_TRUE(QFile::exists(linked));
}

// Each record breaks one rule; it is set aside under its name with
// ".refused", the message names it and the rule, nothing is stored, and it
// is not read again.
struct BadRecord {
    const char* name;
    std::function<void(QJsonObject& record, QByteArray& bytes)> spoil;
    const char* says;
};

void PrintTo(const BadRecord& bad, std::ostream* out) { *out << bad.name; }

void SetResult(QJsonObject& record, const char* field, double value) {
    QJsonObject results = record["results"].toObject();
    results[field] = value;
    record["results"] = results;
}

const BadRecord kBadRecords[] = {
    {"NegativeCount", [](QJsonObject& r, QByteArray&) { SetResult(r, "Correct", -5); }, "Correct is -5, outside 0 to 100000"},
    {"TotalThatDoesNotAddUp", [](QJsonObject& r, QByteArray&) { SetResult(r, "Total", 999999); },
     "Total is 999999, outside 0 to 100000"},
    {"CountsThatDoNotAddUp", [](QJsonObject& r, QByteArray&) { SetResult(r, "Total", 11); },
     "Total is 11, but Correct + Incorrect + TimeExp is 10"},
    {"HugeScore", [](QJsonObject& r, QByteArray&) { SetResult(r, "Score", 1e30); }, "Score is 1e+30, outside -100 to 100"},
    {"ScoreBeyondAFloat", [](QJsonObject& r, QByteArray&) { SetResult(r, "ReactionMax", 1e300); }, "ReactionMax is 1e+300, out of range"},
    {"ScoreBeyondItsScale", [](QJsonObject& r, QByteArray&) { SetResult(r, "Score", 250); }, "Score is 250, outside -100 to 100"},
    {"LevelBeyondAnyModule", [](QJsonObject& r, QByteArray&) { SetResult(r, "LevelStart", 2147483647); },
     "LevelStart is 2147483647, outside 0 to 100"},
    {"CountThatIsNoWholeNumber", [](QJsonObject& r, QByteArray&) { SetResult(r, "Replays", 2.5); },
     "Replays is 2.5, not a whole number of its type"},
    {"NameWithANul", [](QJsonObject& r, QByteArray&) { r["patient"] = QString::fromUtf8("A\0la", 4); },
     "The name holds a control character (U+0000)."},
    {"PropsWithANul", [](QJsonObject& r, QByteArray&) {
         QJsonObject results = r["results"].toObject();
         results["Props"] = QString::fromUtf8("KwelmorEPoziom=3\0; ", 19);
         r["results"] = results;
     },
     "Props holds a NUL byte"},
    {"StartThatIsNoDate", [](QJsonObject& r, QByteArray&) { r["started"] = "yesterday"; }, "started \"yesterday\" is not a date"},
    {"EmptyFile", [](QJsonObject&, QByteArray& bytes) { bytes.clear(); }, "not a readable session record (the file is empty)"},
    {"CutOffFile", [](QJsonObject&, QByteArray& bytes) { bytes.truncate(bytes.size() / 2); }, "not a readable session record"},
};

class BadKeptRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadKeptRecord, IsSetAsideWithAMessageNamingIt) {
    SetHostLanguage(HostLanguage::English);
    ScratchFolder folder("host_unsaved_bad");
    const QString path = QString::fromStdString((folder.Dir() / "bad.sqlite").string());
    std::int64_t anna = 0;
    QString kept;
    {
        PatientStore store;
        ASSERT_EQ(store.Open(path), "");
        ASSERT_EQ(store.AddPatient("Anna Nowak", &anna), "");
        QString error;
        kept = SaveBeside(store, SampleSession(anna, 1), "Kwelmor", &error);
        ASSERT_NE(kept, "") << error.toStdString();
    }
    QByteArray bytes = badfiles::ReadAll(kept);
    QJsonObject record = QJsonDocument::fromJson(bytes).object();
    GetParam().spoil(record, bytes);
    if (!bytes.isEmpty() && bytes == badfiles::ReadAll(kept)) bytes = QJsonDocument(record).toJson();
    ASSERT_TRUE(badfiles::WriteFresh(kept, bytes));

    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    QStringList problems;
    EXPECT_EQ(ImportUnsaved(store, &problems), 0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(kept + ": set aside as " + kept + ".refused, because ")) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(GetParam().says)) << problems[0].toStdString();
    EXPECT_TRUE(store.Sessions(anna).empty());
    EXPECT_EQ(store.Patients(true).size(), 1u) << "no patient made from a bad name";
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(badfiles::ReadAll(kept + ".refused"), bytes) << "set aside as it was";
    problems.clear();
    EXPECT_EQ(ImportUnsaved(store, &problems), 0);
    EXPECT_TRUE(problems.isEmpty()) << "not read again";
}

INSTANTIATE_TEST_SUITE_P(Records, BadKeptRecord, ::testing::ValuesIn(kBadRecords),
                         [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

// A place that takes no file leaves nothing in it, the next one is tried,
// and when none takes it the error names every place.
TEST_F(UnsavedTest, ARecordGoesToTheNextPlaceWhenOneTakesNoFile) {
    PatientStore nowhere;
    EXPECT_NE(nowhere.Open("/proc/tbz-host-test/host.sqlite"), "");
    QString error;
    const QString kept = SaveBeside(nowhere, SampleSession(1, 1), "Kwelmor", &error);
    EXPECT_EQ(kept, Path("xdg/tbz-host/") + QFileInfo(kept).fileName()) << error.toStdString();
    EXPECT_TRUE(kept.contains("/host.unsaved-"));
    QJsonObject record = QJsonDocument::fromJson(badfiles::ReadAll(kept)).object();
    EXPECT_EQ(record["database"].toString(), "/proc/tbz-host-test/host.sqlite");
    EXPECT_EQ(record["results"].toObject()["Correct"].toInt(), 8);

    EnvironmentOverride noData("XDG_DATA_HOME", "/proc/tbz-host-test/data");
    EnvironmentOverride noTmp("TMPDIR", "/proc");
    error.clear();
    EXPECT_EQ(SaveBeside(nowhere, SampleSession(1, 2), "Kwelmor", &error), "");
    for (const char* place : {"/proc/tbz-host-test/host.unsaved-", "/proc/tbz-host-test/data/tbz-host/host.unsaved-",
                              "/proc/host.unsaved-"})
        EXPECT_TRUE(error.contains(place)) << error.toStdString();
    EXPECT_EQ(Records(Path("xdg/tbz-host")).size(), 1) << "nothing more anywhere";
}

}  // namespace
