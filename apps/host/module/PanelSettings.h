#pragma once
// A module's settings panel as name and value pairs, the form in which the
// host keeps a patient's settings: every edit, up-down, combo box, check box
// and radio button inside the panel, by its component name.  Values are
// text: an edit's text, an up-down's position, a combo box's selected item,
// "1" or "0" for a check box or radio button.
//
// Putting values back goes by name: an unknown name is ignored, and a value a
// control refuses (a combo box item it lacks, a position outside the range,
// a check box value other than 0 or 1, an edit text longer than it takes)
// leaves the control as it was.  The panel's own rules run as each control
// changes and may change others; values are therefore put back again until
// the panel holds them all or nothing changes any more.

#include <QString>
#include <QStringList>
#include <map>

class TWinControl;

using ControlValues = std::map<QString, QString>;

ControlValues ReadPanelValues(TWinControl& panel);

enum class SetOutcome { Applied, UnknownControl, Refused };

// One control by name; `name` may leave out the module code before it.
[[nodiscard]] SetOutcome SetPanelValue(TWinControl& panel, const QString& name, const QString& value,
                                       const QString& moduleCode = {});

struct ApplyReport {
    QStringList unknown;  // names the panel does not have
    QStringList refused;  // values a control did not take
};
ApplyReport ApplyPanelValues(TWinControl& panel, const ControlValues& values);
