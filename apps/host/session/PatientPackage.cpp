/*
 * Turns a patient's chosen package name into a folder and hands that folder to the module. The
 * name is looked up per patient and module code, and an error from the lookup stops the call
 * before the module is touched.
 */
#include "session/PatientPackage.h"

#include <QFileInfo>

#include "HostText.h"
#include "MaterialPackage.h"
#include "module/ModuleHost.h"
#include "store/PatientStore.h"

// An empty name returns an empty folder and leaves the error alone, so callers must tell failure
// by the error text, not by the empty folder.
QString PackageFolderOf(const QString& name, QString* error) {
    if (name.isEmpty()) return {};
    const std::string utf8 = name.toStdString();
    if (const std::optional<authoring::NameProblem> problem = authoring::PackageNameProblem(utf8)) {
        *error = Say("Pakiet „%1”: %2.", "The package \"%1\": %2.")
                     .arg(name, Say(problem->polish.c_str(), problem->english.c_str()));
        return {};
    }
    const QString file = QString::fromStdString(authoring::UserPackagePath(utf8).string());
    if (!QFileInfo(file).isFile()) {
        *error = Say("Pakietu „%1” nie ma już w %2: wybierz pacjentowi inny w zakładce Materiał.",
                     "The package \"%1\" is no longer in %2: choose the patient another on the Materiał tab.")
                     .arg(name, file);
        return {};
    }
    return QFileInfo(file).absolutePath();
}

QString UsePatientPackage(ModuleHost& module, const PatientStore& store, std::int64_t patientId) {
    QString error;
    const QString folder = PackageFolderOf(store.PatientPackage(patientId, module.ModuleCode()), &error);
    if (!error.isEmpty()) return error;
    return module.UsePackageFolder(folder);
}
