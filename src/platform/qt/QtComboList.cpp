// The drop-down list of a combo box: a real Qt popup below the control,
// shown while the core's combo box is dropped down.  The user's choice goes
// to TComboBox::UserSelect; leaving the list without a choice (Esc, a click
// elsewhere) closes it in the core.  The popup keeps no state of its own
// beyond its lifetime.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>

#include "qt/QtPaint.h"
#include "qt/QtWindowSystem.h"
#include "vcl/StdCtrls.h"

namespace qtws {
namespace {

TComboBox* ComboOf(const QPointer<MirrorWidget>& owner) {
    return owner ? dynamic_cast<TComboBox*>(owner->Control()) : nullptr;
}

class ComboList : public QListWidget {
public:
    ComboList(MirrorWidget& owner, TComboBox& combo) : QListWidget(&owner), owner_(&owner) {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_DeleteOnClose);
        setFont(qtpaint::ToQFont(*combo.Font()));
        for (int i = 0; i < combo.Items()->Count(); ++i) addItem(qtpaint::ToQString(combo.Items()->Strings(i)));
        if (combo.ItemIndex() >= 0) setCurrentRow(combo.ItemIndex());
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(row(item)); });
        connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Choose(row(item)); });
    }

protected:
    // A press outside the list closes it; on the combo box itself that is
    // all it does (handed on to the box, the press would open the list
    // again).  Such a press comes to the list widget itself, not to its
    // viewport, and a scroll area lets those pass: it is taken here.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (!rect().contains(press->position().toPoint())) {
                const QPoint onOwner = owner_ ? owner_->mapFromGlobal(press->globalPosition().toPoint()) : QPoint();
                if (owner_ && owner_->rect().contains(onOwner)) setAttribute(Qt::WA_NoMouseReplay);
                close();
                return true;
            }
        }
        return QListWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        QListWidget::hideEvent(event);
        // However the popup went, the core's list is closed with it.
        if (TComboBox* combo = ComboOf(owner_)) combo->SetDroppedDown(false);
    }

private:
    void Choose(int index) {
        // Close first: the handlers may show a dialog or destroy the combo box.
        QPointer<MirrorWidget> owner = owner_;
        close();
        if (TComboBox* combo = ComboOf(owner)) combo->UserSelect(index);
    }
    QPointer<MirrorWidget> owner_;
};

void Open(MirrorWidget& widget, TComboBox& combo) {
    auto* list = new ComboList(widget, combo);
    const int rows = std::max(1, std::min(combo.Items()->Count(), std::max(1, combo.DropDownCount())));
    const int rowHeight = std::max(list->sizeHintForRow(0), 1);
    list->resize(std::max(combo.Width(), 40), rows * rowHeight + 2 * list->frameWidth());
    list->move(widget.mapToGlobal(QPoint(0, widget.height())));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

}  // namespace

void SyncComboList(MirrorWidget& widget) {
    auto* combo = dynamic_cast<TComboBox*>(widget.Control());
    if (!combo) return;
    ComboList* open = widget.findChild<ComboList*>(QString(), Qt::FindDirectChildrenOnly);
    if (open && !open->isVisible()) open = nullptr;  // closing already
    if (combo->DroppedDown() && !open)
        Open(widget, *combo);
    else if (!combo->DroppedDown() && open)
        open->close();
}

}  // namespace qtws
