/*
 * Fills a form from a patient, reads it back into a copy and hands that copy to a callback that
 * decides whether the dialog may close. The constructor builds the fields and leads both OK and
 * Enter to accept(). accept() gathers the form through Particulars() and passes it to keep_: an
 * empty answer closes the dialog, any other text appears in problem_ above the buttons.
 */
#include "window/PatientDialog.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

// The spin box's lowest value stands for "not given".
constexpr int kNoBirthYear = kEarliestBirthYear - 1;

}  // namespace

PatientDialog::PatientDialog(QWidget* parent, const Patient& patient, const QStringList& therapists,
                             std::function<QString(const Patient&)> keep)
    : QDialog(parent), patient_(patient), keep_(std::move(keep)) {
    setObjectName("patientDialog");
    setWindowTitle(patient.id == 0 ? Pl("Nowy pacjent") : Pl("Dane pacjenta"));
    name_ = new QLineEdit(patient.name, this);
    name_->setObjectName("patientName");
    name_->setMinimumWidth(320);
    birthYear_ = new QSpinBox(this);
    birthYear_->setObjectName("birthYear");
    // The range has to come before the value: QSpinBox clamps to the range in force, 0 to 99 by
    // default, so 1950 set first would become 99.
    birthYear_->setRange(kNoBirthYear, QDate::currentDate().year());
    birthYear_->setSpecialValueText(Pl("nie podano"));
    birthYear_->setValue(patient.birthYear > 0 ? patient.birthYear : kNoBirthYear);
    diagnosis_ = new QPlainTextEdit(patient.diagnosis, this);
    diagnosis_->setObjectName("diagnosis");
    diagnosis_->setTabChangesFocus(true);
    diagnosis_->setPlaceholderText(Pl("np. afazja ruchowa po udarze; pisze lewą ręką"));
    therapist_ = new QComboBox(this);
    therapist_->setObjectName("therapist");
    therapist_->setEditable(true);
    therapist_->setInsertPolicy(QComboBox::NoInsert);
    therapist_->addItems(therapists);
    // Set after addItems(), which makes the first therapist current. In an editable box this also
    // shows a name that is not in the list, or an empty one.
    therapist_->setCurrentText(patient.therapist);
    // Enter keeps the particulars here too, as in every other field (the combo box would keep the Enter).
    connect(therapist_->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
    problem_ = new QLabel(this);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("QLabel { color: #a01010; }");
    problem_->hide();

    auto* form = new QFormLayout;
    form->addRow(Pl("&Imię i nazwisko:"), name_);
    form->addRow(Pl("&Rok urodzenia:"), birthYear_);
    form->addRow(Pl("Rozpoznanie i &uwagi:"), diagnosis_);
    form->addRow(Pl("&Terapeuta:"), therapist_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    name_->setFocus();
}

Patient PatientDialog::Particulars() const {
    // Starting from the stored patient carries over what the form has no field for, the id among
    // them.
    Patient p = patient_;
    p.name = name_->text();
    // Turns the "not given" value back into 0, the reverse of what the constructor does.
    p.birthYear = birthYear_->value() == kNoBirthYear ? 0 : birthYear_->value();
    p.diagnosis = diagnosis_->toPlainText();
    p.therapist = therapist_->currentText();
    return p;
}

void PatientDialog::accept() {
    // One Enter may come twice (the field's and the dialog's): the particulars are kept once.
    if (!isVisible()) return;
    // Without a callback there is nothing to object, so the dialog closes as accepted.
    const QString problem = keep_ ? keep_(Particulars()) : QString();
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    problem_->setText(problem);
    problem_->show();
}
