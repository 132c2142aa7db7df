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

class QWidget;
class TCustomForm;

void EmbedForm(TCustomForm& form, QWidget& container);
// Back to a window of its own when next shown.
void ReleaseEmbeddedForm(TCustomForm& form);

namespace qtws {
// The container a form is embedded in, or nullptr.
QWidget* EmbeddingOf(const TCustomForm& form);
}  // namespace qtws
