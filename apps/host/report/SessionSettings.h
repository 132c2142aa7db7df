#pragma once
// What a session was set to, in a therapist's words: the material it drew
// its phrases from and the hints the patient had, read from the settings
// the session kept (the panel's values, "name=value; " each, as the module's
// settings snapshot writes them).  The names are those of the exercise's
// settings panel, with or without the module code in front; a session of
// another module, or one without settings, has no words.

#include <QString>
#include <QStringList>

#include "module/PanelSettings.h"

// The pairs of a settings text ("KwelmorCkPoziom=1; KwelmorEPoziom=3; ").
// A part without "=" is passed over; the last of two equal names counts.
ControlValues ParseSettingsText(const QString& text);

struct SettingsInWords {
    QString material;   // "zestaw podstawowy", "porównania", ...; empty when unknown
    QStringList hints;  // "pierwsza litera", "brakujące litery (50 %)", ...; empty for none
    bool known = false; // the settings are this exercise's
};

SettingsInWords DescribeSettings(const ControlValues& values);

// The hints as one text: "pierwsza litera, prezentacja słuchowa", "bez
// podpowiedzi" for none, empty when the settings are unknown.
QString HintsText(const SettingsInWords& words);
