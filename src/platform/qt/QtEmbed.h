#pragma once
// A form of the class library inside a widget of the program's own Qt
// window, the way a form with a parent window lives inside a foreign window:
// the form keeps no parent control and stays a form of its own (it is shown,
// activated and takes keys and mouse like any form), but its surface is a
// child widget of `container`, at the container's top left corner, instead
// of a window.  A host program puts a module's settings panel on such a form.
//
// Embedding is decided when the form is next shown; a form shown already
// moves into the container at once.  The form never runs modally there.
//
// The keyboard: the surface is one stop of the program's tab order.  Tab
// coming in goes to the form's first control (Shift+Tab: its last), Tab goes
// through the form's controls as the form's own tab order says, and Tab at
// its last control (Shift+Tab at its first) goes on to the program's next
// widget; leaving, the focused control is left as within the form (its
// OnExit runs).  While the surface has the keyboard, the focused control
// shows a ring in the program's highlight colour.

class QWidget;
class TCustomForm;

void EmbedForm(TCustomForm& form, QWidget& container);
// Back to a window of its own when next shown.
void ReleaseEmbeddedForm(TCustomForm& form);
// The widget an embedded form is drawn on, once shown (nullptr before): the
// program places it in its own tab order with QWidget::setTabOrder.
QWidget* EmbeddedSurface(const TCustomForm& form);

namespace qtws {
// The container a form is embedded in, or nullptr.
QWidget* EmbeddingOf(const TCustomForm& form);
}  // namespace qtws
