#include "qt/QtScreenshot.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "qt/QtEmbed.h"
#include "qt/QtWindowSystem.h"
#include "vcl/Forms.h"

QImage RenderScreen() {
    TWindowSystem* ws = WindowSystem();
    if (!ws || !::Screen) return {};
    const TSize size = ws->ScreenSize();
    QImage screen(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
    screen.fill(Qt::black);
    // Creation order is the order the forms opened in; the active one is drawn last.
    std::vector<qtws::MirrorWidget*> windows;
    qtws::MirrorWidget* active = nullptr;
    for (int i = 0; i < ::Screen->FormCount(); ++i) {
        TCustomForm* form = ::Screen->Forms(i);
        qtws::MirrorWidget* widget = qtws::WidgetOf(*form);
        if (!form->Visible() || form->Parent() || qtws::EmbeddingOf(*form) || !widget || !widget->isVisible())
            continue;
        if (form == ::Screen->ActiveForm()) active = widget;
        else windows.push_back(widget);
    }
    if (active) windows.push_back(active);
    if (windows.empty()) return {};
    QPainter painter(&screen);
    for (qtws::MirrorWidget* widget : windows) painter.drawPixmap(widget->geometry().topLeft(), widget->grab());
    painter.end();
    return screen;
}
