#include "vcl/Canvas.h"

#include "vcl/Graphics.h"

TCanvas::TCanvas() = default;

void TCanvas::FillRect(const TRect& rect) {
    if (device_) device_->FillRect(rect, brush_);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (device_) device_->Rectangle(Rect(left, top, right, bottom), pen_, brush_);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (device_) device_->Ellipse(Rect(left, top, right, bottom), pen_, brush_);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (device_) device_->RoundRect(Rect(left, top, right, bottom), cornerWidth, cornerHeight, pen_, brush_);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = Point(x, y); }

void TCanvas::LineTo(int x, int y) {
    if (device_) device_->Line(penPos_, Point(x, y), pen_);
    penPos_ = Point(x, y);
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (device_) device_->TextOut(x, y, text, font_, brush_);
    // The pen ends behind the text, ready for the next piece of it.
    penPos_ = Point(x + TextWidth(text), y);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (!device_ || !graphic || graphic->Empty()) return;
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    device_->StretchDraw(rect, graphic->Image());
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic) return;
    StretchDraw(Rect(x, y, x + graphic->Width(), y + graphic->Height()), graphic);
}

TSize TCanvas::TextExtent(const AnsiString& text) const {
    if (device_) return device_->TextExtent(font_, text);
    return MeasureText(font_, text);
}
