#pragma once
// A patient's particulars in a dialog, for a new patient and for one kept
// already: "Imię i nazwisko", birth year, diagnosis and notes, therapist.
// OK hands the particulars to `keep`; what it finds wrong is said in the
// dialog, which stays open with everything typed, so nothing is lost.

#include <QDialog>
#include <functional>

#include "store/PatientStore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class PatientDialog : public QDialog {
    Q_OBJECT
public:
    // `keep` writes the particulars and returns what is wrong with them ("" when kept).
    PatientDialog(QWidget* parent, const Patient& patient, const QStringList& therapists,
                  std::function<QString(const Patient&)> keep);
    // The particulars as the dialog holds them.
    Patient Particulars() const;

    void accept() override;

private:
    Patient patient_;
    std::function<QString(const Patient&)> keep_;
    QLineEdit* name_;
    QSpinBox* birthYear_;
    QPlainTextEdit* diagnosis_;
    QComboBox* therapist_;
    QLabel* problem_;
};
