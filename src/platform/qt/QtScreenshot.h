#pragma once
// A picture of the whole screen as the user sees it: every shown form's
// window at its place, the active one on top, on a black screen of the
// window system's size.  Forms embedded in a program's window (qt/QtEmbed.h)
// are part of that window, which is not a form and is left out.

#include <QImage>

// A null image when no form is shown.
QImage RenderScreen();
