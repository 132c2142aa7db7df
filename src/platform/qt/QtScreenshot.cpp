/*
 * Draws the shown form windows into one picture and writes pictures to disk as PNG, either at once
 * or on a background thread. WritePng converts the pixels and has WritePngRows feed them through
 * libpng into a QSaveFile, which replaces the target only on commit. PngWriter queues pictures for
 * its Run loop, which calls WritePng for each one. One mutex guards the queue, the flags and the
 * failure list, and one condition variable signals every change to them.
 */
#include "qt/QtScreenshot.h"

#include <png.h>
#include <zlib.h>

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <utility>
#include <vector>

#include "qt/QtEmbed.h"
#include "qt/QtWindowSystem.h"
#include "vcl/Forms.h"

QImage RenderScreen() {
    TWindowSystem* ws = WindowSystem();
    if (!ws || !::Screen) return {};
    const TSize size = ws->ScreenSize();
    // At least 1 by 1, since a QImage with a zero side is null and cannot be painted on.
    QImage screen(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
    screen.fill(Qt::black);
    // Creation order is the order the forms opened in; the active one is drawn last.
    std::vector<qtws::MirrorWidget*> windows;
    qtws::MirrorWidget* active = nullptr;
    for (int i = 0; i < ::Screen->FormCount(); ++i) {
        TCustomForm* form = ::Screen->Forms(i);
        qtws::MirrorWidget* widget = qtws::WidgetOf(*form);
        // Child forms are skipped because grabbing a window draws its child widgets too.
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

namespace {

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* file = static_cast<QSaveFile*>(png_get_io_ptr(png));
    // A short write counts as failure. png_error does not return: it jumps to the setjmp in
    // WritePngRows.
    if (file->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        png_error(png, "the file takes no more bytes");
}

// Given a null flush function, libpng may fall back to its stdio one, which would take the
// QSaveFile for a FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by a long jump: this frame holds nothing that needs a destructor.
bool WritePngRows(QSaveFile& file, const QImage& image, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first; a later libpng error comes back here with a nonzero value, and both
    // structs are freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, &WriteBytes, &FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    // Qt's 32-bit pixels are B, G, R, A in memory: swapped to R, G, B, and
    // the unused fourth byte of an opaque image dropped.
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the rows are handed to libpng as B, G, R, A bytes");
    const bool alpha = image.hasAlphaChannel();
    // PNG stores straight alpha, so premultiplied pixels are converted as well as other layouts.
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Written beside the path and put in its place when complete: a failed
    // write leaves no broken picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!WritePngRows(file, rows, alpha)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// ---- PngWriter -----------------------------------------------------------------
PngWriter::~PngWriter() {
    {
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PngWriter::Write(QImage image, QString path, QString failure) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // With one picture being written and three waiting, a fifth call blocks here until Run takes
    // the next.
    changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
    waiting_.push_back({std::move(image), std::move(path), std::move(failure)});
    lock.unlock();
    // Run, Write and Finish wait on the same variable, so waking just one could pick the wrong
    // waiter.
    changed_.notify_all();
}

QStringList PngWriter::Finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last picture may still be in Run's hands.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
    return std::exchange(failed_, {});
}

void PngWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
        if (waiting_.empty()) return;  // stopping, and nothing left to write
        Picture picture = std::move(waiting_.front());
        waiting_.pop_front();
        // Set in the same locked stretch as the pop, so Finish never sees an empty queue with the
        // picture unaccounted for.
        writing_ = true;
        lock.unlock();
        changed_.notify_all();
        const bool written = WritePng(picture.image, picture.path);
        picture.image = QImage();  // its memory goes before the next picture is taken
        lock.lock();
        writing_ = false;
        // Recorded before the lock is released, so a Finish woken by this picture includes its
        // failure.
        if (!written) failed_ << picture.failure;
        changed_.notify_all();
    }
}
