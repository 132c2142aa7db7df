#include "qt/QtEmbed.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "qt/QtWindowSystem.h"
#include "vcl/ComponentRef.h"
#include "vcl/Forms.h"

namespace {

struct Embedding {
    std::unique_ptr<TComponentRef> form;  // turns null when the form goes
    QPointer<QWidget> container;
};

std::vector<Embedding>& Embeddings() {
    static std::vector<Embedding> list;
    return list;
}

// Drops the entries whose form or container is gone.
void Prune() {
    std::erase_if(Embeddings(), [](const Embedding& e) { return !*e.form || !e.container; });
}

// The form's surface moves: the widgets go and come back where the form now belongs.
void Remirror(TCustomForm& form) {
    if (!qtws::WidgetOf(form)) return;
    form.SetPeer(nullptr);
    if (form.Visible())
        if (TWindowSystem* ws = WindowSystem()) ws->FormShown(form, false);
}

}  // namespace

namespace qtws {
QWidget* EmbeddingOf(const TCustomForm& form) {
    Prune();
    for (const Embedding& e : Embeddings())
        if (e.form->Get() == &form) return e.container.data();
    return nullptr;
}
}  // namespace qtws

void EmbedForm(TCustomForm& form, QWidget& container) {
    ReleaseEmbeddedForm(form);
    Embeddings().push_back({std::make_unique<TComponentRef>(&form), QPointer<QWidget>(&container)});
    Remirror(form);
}

QWidget* EmbeddedSurface(const TCustomForm& form) {
    return qtws::EmbeddingOf(form) ? qtws::WidgetOf(form) : nullptr;
}

void ReleaseEmbeddedForm(TCustomForm& form) {
    Prune();
    const auto before = Embeddings().size();
    std::erase_if(Embeddings(), [&form](const Embedding& e) { return e.form->Get() == &form; });
    if (Embeddings().size() != before) Remirror(form);
}
