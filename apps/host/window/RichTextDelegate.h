#pragma once
// Table cells that show a little rich text (bold, colour, underline): the
// history's task list marks the letters a patient wrote otherwise.  A cell
// whose item holds HTML in kRichTextRole is drawn from it; its plain text
// (the item's own, for copying, tooltips and screen readers) is not drawn
// then.  Any other cell is drawn as usual.

#include <QStyledItemDelegate>

inline constexpr int kRichTextRole = Qt::UserRole + 1;

class RichTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
