// What the store keeps of a patient and a session for the therapist: Polish
// names compared whatever their letter case and kept in the order of Polish
// surnames, the particulars (birth year, diagnosis, therapist) checked as
// they are written, a patient erased with everything kept of them, a
// session's note and who ran it, the clinic's name; and a database of the
// schema before, whose patients differ only in letter case, taken over whole.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>

#include "apps/host/store/StoreFixture.h"
#include "common/QtPrinters.h"
#include "store/PatientNames.h"
#include "store/Schema.h"
#include "store/SqliteEngine.h"

namespace {

using namespace storetest;

// Decodes the bytes of a literal as UTF-8, so that names with Polish letters reach the store and
// the expectations as the same characters.
QString Pl(const char* text) { return QString::fromUtf8(text); }

// Each test gets a new fixture, and so starts with one patient, whose id is in `lucja`. The checks
// here are EXPECT because ASSERT returns from the function, which a constructor does not allow; a
// failed Open is reported, yet the test body still runs.
struct PatientsTest : StoreTest {
    PatientsTest() {
        EXPECT_EQ(store.Open(Path("host.sqlite")), "");
        EXPECT_EQ(store.AddPatient(Pl("Łucja Żółkiewska"), &lucja), "");
    }
    std::vector<QString> Names(bool withArchived = false) const {
        std::vector<QString> names;
        for (const Patient& p : store.Patients(withArchived)) names.push_back(p.name);
        return names;
    }
    // Counts through a second connection to the store's own file, so a row left behind shows even
    // where the store's methods would not list it. The table name goes into the SQL as text, so it
    // has to be a plain table name. A result of -1 means that no count was read, which keeps a
    // failed query from passing for an empty table.
    int Rows(const char* table, std::int64_t patient) const {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
        int count = -1;
        {
            db.setDatabaseName(store.Path());
            EXPECT_TRUE(db.open());
            // The query lives in this inner block so that it is gone before the connection is
            // removed below.
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QString("SELECT COUNT(*) FROM %1 WHERE patient_id = %2").arg(table).arg(patient)));
            if (query.next()) count = query.value(0).toInt();
            db.close();
        }
        // `db` is itself a handle on the connection. It is emptied first because Qt warns when a
        // connection is removed while still in use, and the name "count" is taken again by the
        // next call.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("count");
        return count;
    }

    PatientStore store;
    std::int64_t lucja = 0;
};

TEST_F(PatientsTest, APolishNameIsOnePatientWhateverItsLetterCase) {
    const struct {
        const char* what;
        QString name;
    } same[] = {
        {"small letters", Pl("łucja żółkiewska")},
        {"capitals", Pl("ŁUCJA ŻÓŁKIEWSKA")},
        {"spaces round and between", Pl("  Łucja   Żółkiewska ")},
        {"Ż written as Z and a combining dot", QString("Łucja Z\u0307ółkiewska")},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(c.what);
        std::int64_t id = 0;
        // The refusal quotes the name as stored, not as typed, which is why one message fits all
        // four spellings.
        EXPECT_EQ(store.AddPatient(c.name, &id), Pl("A patient named \"Łucja Żółkiewska\" exists already."));
        ASSERT_TRUE(store.FindPatient(c.name));
        EXPECT_EQ(store.FindPatient(c.name)->id, lucja);
    }
    std::int64_t ewa = 0;
    ASSERT_EQ(store.AddPatient(Pl("Ewa Łęcka"), &ewa), "");
    EXPECT_EQ(store.RenamePatient(ewa, Pl("ŁUCJA żółkiewska")), Pl("A patient named \"Łucja Żółkiewska\" exists already."));
    std::int64_t plain = 0;
    // Folding the letter case does not turn Ł into L or Ż into Z, so this is a new patient and not
    // a duplicate.
    EXPECT_EQ(store.AddPatient("Lucja Zolkiewska", &plain), "") << "letters without their diacritics are another name";
    // The name matches a row, but it is the patient's own row, so it is no clash. The capitals are
    // kept as typed while the two spaces become one, as the next check shows.
    EXPECT_EQ(store.RenamePatient(lucja, Pl("Łucja  ŻÓŁKIEWSKA")), "") << "a patient may change the case of their own name";
    EXPECT_EQ(store.PatientById(lucja)->name, Pl("Łucja ŻÓŁKIEWSKA"));
}

TEST_F(PatientsTest, PatientsComeInTheOrderOfTheirSurnamesInPolish) {
    for (const char* name : {"Zdzisław Ćwikliński", "Ewa Łęcka", "Jan Lis", "Anna Żak", "Piotr Zając", "Olga Cebula",
                             "Marek Łabędź", "adam nowak", "Sknerus"}) {
        std::int64_t id = 0;
        ASSERT_EQ(store.AddPatient(Pl(name), &id), "") << name;
    }
    // Ordering by code point would fail here: Ć, Ł and Ż all lie beyond Z, and the small "adam
    // nowak" would follow every plain capital. In Polish order Ćwikliński follows Cebula, Łabędź
    // and Łęcka follow Lis, and Żak follows Zając. "Sknerus", a single word, is placed as a
    // surname.
    EXPECT_EQ(Names(), (std::vector<QString>{Pl("Olga Cebula"), Pl("Zdzisław Ćwikliński"), Pl("Jan Lis"),
                                             Pl("Marek Łabędź"), Pl("Ewa Łęcka"), Pl("adam nowak"), Pl("Sknerus"),
                                             Pl("Piotr Zając"), Pl("Anna Żak"), Pl("Łucja Żółkiewska")}));
    // A part of the name is enough and its letter case does not matter, but the diacritics do:
    // "Zolk" finds nothing.
    EXPECT_TRUE(NameMatches(Pl("Łucja Żółkiewska"), Pl("ŻÓŁK")));
    EXPECT_FALSE(NameMatches(Pl("Łucja Żółkiewska"), Pl("Zolk")));
}

TEST_F(PatientsTest, ParticularsAreKeptAndCheckedAsTheyAreWritten) {
    // Starts from the stored patient so that the id and the name go back unchanged with the
    // update.
    Patient p = *store.PatientById(lucja);
    p.birthYear = 1948;
    p.diagnosis = Pl("afazja ruchowa po udarze\npisze lewą ręką");
    p.therapist = Pl("mgr  Ewa Łęcka ");
    ASSERT_EQ(store.UpdatePatient(p), "");
    const Patient back = *store.PatientById(lucja);
    EXPECT_EQ(back.birthYear, 1948);
    EXPECT_EQ(back.diagnosis, Pl("afazja ruchowa po udarze\npisze lewą ręką"));
    // The therapist's name is tidied like a patient's, with the double space made one and the last
    // one dropped, while the diagnosis above keeps its line break.
    EXPECT_EQ(back.therapist, Pl("mgr Ewa Łęcka"));

    // Taken from today's date, so the case stays one year past the present whenever the test runs;
    // 1899 is likewise one below the lower limit.
    const int nextYear = QDate::currentDate().year() + 1;
    const struct {
        const char* what;
        int birthYear;
        QString diagnosis;
        QString therapist;
        const char* problem;
    } refused[] = {
        {"a birth year too early", 1899, "", "", "Birth year: 1900 to"},
        {"a birth year to come", nextYear, "", "", "Birth year: 1900 to"},
        {"a NUL in the diagnosis", 1948, QString("a") + QChar(0) + "b", "", "Diagnosis and notes: the text holds a control character (U+0000)"},
        {"a diagnosis too long", 1948, QString(kMaxNoteLength + 1, 'x'), "", "Diagnosis and notes: the text is too long"},
        {"a line break in the therapist's name", 1948, "", "Ewa\nŁęcka", "Therapist: the text holds a control character (U+000a)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Patient wrong = back;
        // Each case starts again from the stored particulars, and the three fields are replaced
        // together.
        wrong.birthYear = c.birthYear;
        wrong.diagnosis = c.diagnosis;
        wrong.therapist = c.therapist;
        EXPECT_TRUE(store.UpdatePatient(wrong).startsWith(Pl(c.problem))) << store.UpdatePatient(wrong).toStdString();
        // The diagnosis in each refused case differs from the stored one, even where another field
        // is at fault, so a partial write would show here.
        EXPECT_EQ(store.PatientById(lucja)->diagnosis, back.diagnosis) << "nothing of it is written";
    }
    // Zero lies outside the range that begins at 1900, but stands for a year not given.
    p.birthYear = 0;
    EXPECT_EQ(store.UpdatePatient(p), "") << "no birth year at all is allowed";
}

TEST_F(PatientsTest, ErasingAPatientTakesEverySessionAndSettingWithIt) {
    std::int64_t jan = 0;
    ASSERT_EQ(store.AddPatient("Jan Kowalski", &jan), "");
    // Both patients get sessions and settings, so the checks below can tell erasing one patient
    // from emptying the tables.
    for (int number = 1; number <= 3; ++number) ASSERT_EQ(store.StoreSession(SampleSession(lucja, number), "Kwelmor"), "");
    ASSERT_EQ(store.StoreSession(SampleSession(jan, 1), "Kwelmor"), "");
    ASSERT_EQ(store.SaveSettings(lucja, "Kwelmor", {{"KwelmorEPoziom", "3"}}), "");
    ASSERT_EQ(store.SaveSettings(jan, "Kwelmor", {{"KwelmorEPoziom", "5"}}), "");
    ASSERT_EQ(store.SetPatientPackage(lucja, "Kwelmor", "Moje"), "");

    // Not while a session of hers runs: it would be stored again under nobody.
    SessionRecord running = SampleSession(lucja, 0);
    // BeginSession fills in the record, and the same record is handed to StoreSession below. That
    // completes the running row, after which the erasure is accepted.
    ASSERT_EQ(store.BeginSession(running, "Kwelmor"), "");
    EXPECT_TRUE(store.DeletePatient(lucja).startsWith("The patient has a session running"));
    ASSERT_EQ(store.StoreSession(running, "Kwelmor"), "");

    ASSERT_EQ(store.DeletePatient(lucja), "");
    // Archived patients are listed too, so a patient merely archived would fail this check.
    EXPECT_EQ(Names(true), (std::vector<QString>{"Jan Kowalski"}));
    EXPECT_EQ(Rows("sessions", lucja), 0);
    EXPECT_EQ(Rows("patient_module_settings", lucja), 0);
    EXPECT_EQ(Rows("patient_packages", lucja), 0);
    EXPECT_EQ(store.Sessions(jan).size(), 1u);
    EXPECT_EQ(store.Settings(jan, "Kwelmor").at("KwelmorEPoziom"), "5");
    EXPECT_NE(store.DeletePatient(lucja), "") << "no such patient any more";
}

TEST_F(PatientsTest, ASessionsNoteAndWhoRanItAreKept) {
    SessionRecord demo = SampleSession(lucja, 0);
    demo.origin = SessionOrigin::Demo;
    // The row has to exist first: the id that BeginSession puts into `demo` is the one the note is
    // set by further down.
    ASSERT_EQ(store.BeginSession(demo, "Kwelmor"), "");
    ASSERT_EQ(store.StoreSession(demo, "Kwelmor"), "");
    SessionRecord script = SampleSession(lucja, 0);
    script.origin = SessionOrigin::Script;
    script.note = Pl("z pliku");
    ASSERT_EQ(store.StoreSession(script, "Kwelmor"), "") << "a session kept beside the database comes in with both";
    ASSERT_EQ(store.SetSessionNote(demo.id, Pl("  Pacjentka zmęczona; powtórzyć poziom 3.\nDobrze z „ż”. ")), "");

    const std::vector<SessionRecord> sessions = store.Sessions(lucja);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].origin, SessionOrigin::Demo);
    // Spaces round the note are trimmed, but the line break inside it stays.
    EXPECT_EQ(sessions[0].note, Pl("Pacjentka zmęczona; powtórzyć poziom 3.\nDobrze z „ż”."));
    EXPECT_EQ(sessions[1].origin, SessionOrigin::Script);
    EXPECT_EQ(sessions[1].note, Pl("z pliku"));
    EXPECT_TRUE(SessionJson(sessions[0]).contains("\"origin\": \"demo\""));
    EXPECT_NE(store.SetSessionNote(demo.id, QString(kMaxNoteLength + 1, 'x')), "");
    EXPECT_NE(store.SetSessionNote(987654, "x"), "") << "no such session";
}

TEST_F(PatientsTest, ThePackageAPatientTrainsWithIsKeptPerModule) {
    EXPECT_EQ(store.PatientPackage(lucja, "Kwelmor"), "") << "the package beside the program until one is given";
    ASSERT_EQ(store.SetPatientPackage(lucja, "Kwelmor", Pl("Głoski szumiące")), "");
    ASSERT_EQ(store.SetPatientPackage(lucja, "Inny", "B"), "");
    EXPECT_EQ(store.PatientPackage(lucja, "Kwelmor"), Pl("Głoski szumiące"));
    ASSERT_EQ(store.SetPatientPackage(lucja, "Kwelmor", "C"), "") << "another one in its place";
    EXPECT_EQ(store.PatientPackage(lucja, "Kwelmor"), "C");
    EXPECT_EQ(store.PatientPackage(lucja, "Inny"), "B");
    // An empty name takes the choice back.
    ASSERT_EQ(store.SetPatientPackage(lucja, "Kwelmor", ""), "");
    EXPECT_EQ(store.PatientPackage(lucja, "Kwelmor"), "");
    // The row left is the one for "Inny": the empty name removed the row for "Kwelmor" instead of
    // storing an empty text in it.
    EXPECT_EQ(Rows("patient_packages", lucja), 1);
    EXPECT_NE(store.SetPatientPackage(987654, "Kwelmor", "C"), "") << "no such patient";
    EXPECT_NE(store.SetPatientPackage(lucja, "Kwelmor", QString("a\nb")), "") << "a control character";
}

TEST_F(PatientsTest, TheClinicsNameIsKept) {
    EXPECT_EQ(store.Clinic(), "");
    // The spaces at both ends are dropped on writing; an empty name is accepted too, and clears
    // the one before.
    ASSERT_EQ(store.SetClinic(Pl(" Poradnia Logopedyczna „Słowo”, Łódź ")), "");
    EXPECT_EQ(store.Clinic(), Pl("Poradnia Logopedyczna „Słowo”, Łódź"));
    ASSERT_EQ(store.SetClinic(""), "");
    EXPECT_EQ(store.Clinic(), "");
}

// Applies the migrations up to `version` to a new file, as an older program made it.
void MakeDatabaseOfSchema(const QString& path, int version, const std::function<void(QSqlQuery&)>& fill) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const schema::Migration& migration : schema::Migrations()) {
            // Stopping at the first later version relies on the migrations being listed in
            // ascending order.
            if (migration.version > version) break;
            for (const schema::MigrationStep& step : migration.steps) {
                // A step may carry SQL, code or both; with both, the SQL runs first.
                if (step.sql) {
                    ASSERT_TRUE(query.exec(SqliteEngine().Dialect(step.sql))) << step.sql;
                }
                if (step.code) {
                    ASSERT_EQ(step.code(db), "");
                }
            }
        }
        ASSERT_TRUE(query.exec(QString("PRAGMA user_version = %1").arg(version)));
        fill(query);
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
}

TEST_F(StoreTest, PatientsOfAnOlderSchemaThatDifferOnlyInLetterCaseStayBoth) {
    const QString path = Path("older.sqlite");
    // The ids are written out so that the checks below can say which of the two namesakes is
    // found. The plain INSERT goes round the store's own check of names, which would refuse the
    // second.
    MakeDatabaseOfSchema(path, 3, [](QSqlQuery& query) {
        for (const char* row : {"1, 'Łucja Żółkiewska'", "2, 'łucja żółkiewska'", "3, 'Jan Lis'"})
            ASSERT_TRUE(query.exec(QString::fromUtf8("INSERT INTO patients (id, name, archived, created) VALUES (%1, 0, 'x')").arg(row)));
    });
    PatientStore store;
    ASSERT_EQ(store.Open(path), "");
    EXPECT_EQ(store.SchemaVersion(), schema::kCurrentVersion);
    EXPECT_EQ(store.Patients(false).size(), 3u);
    ASSERT_TRUE(store.FindPatient(Pl("ŁUCJA ŻÓŁKIEWSKA")));
    EXPECT_EQ(store.FindPatient(Pl("ŁUCJA ŻÓŁKIEWSKA"))->id, 1) << "the first of the two keeps the name";
    // Small letters find a name stored with capitals, so the rows taken over can be looked up like
    // those the store adds itself.
    EXPECT_EQ(store.FindPatient("jan lis")->id, 3);
    EXPECT_EQ(store.RenamePatient(2, Pl("Łucja Żółkiewska (2)")), "") << "the second can be renamed apart";
    // The old row was given no birth year, and reads as 0, the value for none.
    EXPECT_EQ(store.PatientById(1)->birthYear, 0);
}

}  // namespace
