// The drop-down list of a combo box: a real Qt popup below the control.  The
// user's choice goes to TComboBox::UserSelect; the popup keeps no state of
// its own beyond its lifetime.
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include "qt/QtPaint.h"
#include "qt/QtWindowSystem.h"
#include "vcl/StdCtrls.h"

namespace qtws {
namespace {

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
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    void Choose(int index) {
        // Close first: the handlers may show a dialog or destroy the combo box.
        QPointer<MirrorWidget> owner = owner_;
        close();
        if (!owner || !owner->Control()) return;
        if (auto* combo = dynamic_cast<TComboBox*>(owner->Control())) combo->UserSelect(index);
    }
    QPointer<MirrorWidget> owner_;
};

}  // namespace

void OpenComboList(MirrorWidget& widget) {
    auto* combo = dynamic_cast<TComboBox*>(widget.Control());
    if (!combo) return;
    auto* list = new ComboList(widget, *combo);
    const int rows = std::max(1, std::min(combo->Items()->Count(), std::max(1, combo->DropDownCount())));
    const int rowHeight = std::max(list->sizeHintForRow(0), 1);
    list->resize(std::max(combo->Width(), 40), rows * rowHeight + 2 * list->frameWidth());
    list->move(widget.mapToGlobal(QPoint(0, widget.height())));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

}  // namespace qtws
