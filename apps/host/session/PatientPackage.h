#pragma once
// The resource package a patient trains with: the one beside the program
// (the sample) or one of the therapist's own, by its name (their folders in
// the user's data folder, apps/authoring/MaterialPackage.h), chosen per
// patient and module in the store.  Before every session the module is
// pointed at it; a chosen package that is gone or damaged runs no session
// (the sample is never put in its place unasked).

#include <QString>
#include <cstdint>

class ModuleHost;
class PatientStore;

// The folder of the package of that name; empty for the empty name (the
// package beside the program).  `error` says why a name has none (a name
// no folder may have, no package in it); the folder is empty then.
QString PackageFolderOf(const QString& name, QString* error);

// Points the module at the patient's package; why it could not, empty when it did.
[[nodiscard]] QString UsePatientPackage(ModuleHost& module, const PatientStore& store, std::int64_t patientId);
