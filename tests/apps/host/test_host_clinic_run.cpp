// tbz-host with a clinic's database on a real PostgreSQL server, run as a
// program: the administrator sets the clinic up (again, changing nothing),
// a therapist's scripted sessions go to the server under their own role,
// a practice's file is moved onto it once however often the import runs,
// and an address with a password in it is refused without being repeated.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "common/PostgresServer.h"
#include "store/PatientStore.h"

namespace {

const QByteArray kOneAnswer = "answer\nwait 1500\nkey RETURN\nwait 1000\nkey ESCAPE\n";

TEST(HostClinicRun, TheClinicIsSetUpItsTherapistsTrainAndAPracticeMovesInOnce) {
    pgtest::Database database("hostclinic");
    HostRun host("host_clinic_run");
    const QString admin = database.MakeRole("admin");
    for (int run = 0; run < 2; ++run) {
        const HostResult setUp = host.Run({"--init-clinic", database.Uri(), "--admin", admin});
        ASSERT_EQ(setUp.exitCode, 0) << setUp.err.toStdString();
        EXPECT_TRUE(setUp.out.contains(database.Name() + "_therapists")) << setUp.out.toStdString();
    }
    const QString anna = database.MakeRole("anna");
    database.Server().Execute(database.Name(), {QString("GRANT %1_therapists TO %2").arg(database.Name(), anna)});

    host.SetDatabase(database.Uri(anna));
    const HostResult session = host.Script(kOneAnswer, "Ola Lis");
    ASSERT_EQ(session.exitCode, 0) << session.err.toStdString();

    // A practice of one computer: its own file, with a session of its own.
    HostRun practice("host_clinic_practice");
    ASSERT_EQ(practice.Script(kOneAnswer, "Jan Kos").exitCode, 0);
    const QStringList import = {"--import", practice.Database(), "--database", database.Uri(anna)};
    const HostResult first = host.Run(import);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("patients: 1 added")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("sessions: 1 copied")) << first.out.toStdString();
    const HostResult second = host.Run(import);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("patients: 0 added, 1 there already")) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains("sessions: 0 copied, 1 there already")) << second.out.toStdString();

    PatientStore store;
    ASSERT_EQ(store.Open(database.Uri(admin)), "");
    ASSERT_EQ(store.Patients(true).size(), 2u);
    for (const Patient& patient : store.Patients(true)) {
        EXPECT_EQ(patient.owner, anna) << patient.name.toStdString();
        EXPECT_EQ(store.Sessions(patient.id).size(), 1u) << patient.name.toStdString();
    }
}

TEST(HostClinicRun, AnAddressWithAPasswordIsRefusedWithoutRepeatingIt) {
    HostRun host("host_clinic_password");
    const HostResult result = host.Run({"--export", host.Path("out.csv"), "--database",
                                        "postgresql://anna:Sekret123@db.clinic.example/tbz"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(".pgpass")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("Sekret123")) << result.err.toStdString();
    EXPECT_FALSE(result.out.contains("Sekret123"));
}

}  // namespace
