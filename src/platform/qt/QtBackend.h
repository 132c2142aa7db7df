#pragma once
// The entry point of the on-screen backend, the one public header of the
// tbzvcl_qt library (it includes no Qt header).  A program calls it once,
// before it creates forms; the core (tbzvcl) never depends on the backend.

// Creates the one GUI application object unless the process already has one
// (Qt reads its options from argc/argv, which must outlive the application)
// and installs the Qt window system: shown forms get windows, controls are
// mirrored as widgets, text is measured with the drawing font engine and,
// when the user sees the screen, message boxes are real dialogs.  Calling it
// again does nothing.
void InstallQtWindowSystem(int& argc, char** argv);
// The same with an empty command line.
void InstallQtWindowSystem();
// Removes the window system again (the windows of shown forms go with it,
// and the text measurer is back to the estimate); the application object
// stays for a later InstallQtWindowSystem.  Destroying the application
// object removes the window system first, by itself.
void UninstallQtWindowSystem();
