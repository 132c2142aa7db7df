/*
 * Draws and measures the cells that carry HTML, and leaves the others to QStyledItemDelegate.
 * paint() and sizeHint() prepare their documents through the same LayOut(), so both work with the
 * same margin and the option's font. paint() has the style draw an empty cell first and then lays
 * the document over it.
 */
#include "window/RichTextDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

void LayOut(QTextDocument& document, const QStyleOptionViewItem& option, const QString& html) {
    document.setDefaultFont(option.font);
    document.setDocumentMargin(2);
    document.setHtml(html);
}

}  // namespace

void RichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString html = index.data(kRichTextRole).toString();
    if (html.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Otherwise the style would draw the plain text underneath the HTML.
    cell.text.clear();
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // The cell's background, selection and focus as for any other cell.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QTextDocument document;
    LayOut(document, cell, html);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = cell.state & QStyle::State_Selected;
    context.palette = cell.palette;
    // Text without a colour of its own in the HTML takes this one, so it stays readable on the
    // selection's background.
    context.palette.setColor(QPalette::Text, cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    // Centres the document: 20 high in an area of 30 starts 5 down. One taller than the area
    // starts at its top, not above it.
    const int top = area.top() + std::max(0, (area.height() - static_cast<int>(document.size().height())) / 2);
    painter->translate(area.left(), top);
    // The clip is in translated coordinates, hence the origin at 0, 0.
    painter->setClipRect(QRect(0, 0, area.width(), area.height()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize RichTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString html = index.data(kRichTextRole).toString();
    if (html.isEmpty()) return QStyledItemDelegate::sizeHint(option, index);
    QTextDocument document;
    LayOut(document, option, html);
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    return {static_cast<int>(document.idealWidth()) + 8, std::max(plain.height(), static_cast<int>(document.size().height()))};
}
