#pragma once
// A picture of the whole screen as the user sees it: every shown form's
// window at its place, the active one on top, on a black screen of the
// window system's size.  Forms embedded in a program's window (qt/QtEmbed.h)
// are part of that window, which is not a form and is left out.

#include <QImage>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

// A null image when no form is shown.
QImage RenderScreen();

// Writes `image` to `path` as a PNG, quickly: rows unfiltered and deflated
// at zlib's fastest level.  Qt's writer offers no choice of row filters and
// lets libpng try every filter on every row, which made a screenshot step
// cost ten times the session around it; a screen of flat colours deflates
// well without them.  The pixels are kept exactly (opaque images as RGB,
// others as RGBA).  False, with the file at `path` as it was, when it cannot
// be written.
bool WritePng(const QImage& image, const QString& path);

// Writes PNGs (WritePng) on a thread of its own, one after another in the
// order they were handed over, so that a session taking screenshots pays
// only for drawing each picture.  At most kMaxWaiting pictures wait: a
// caller faster than the writing waits for room, so that waiting pictures
// cannot fill the memory.  Destroying the writer writes what still waits.
class PngWriter {
public:
    static constexpr std::size_t kMaxWaiting = 3;

    PngWriter() = default;
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Queues `image` to be written to `path`; `failure` is what Finish
    // reports when it cannot be.
    void Write(QImage image, QString path, QString failure);
    // Waits until every picture handed over is written; the failures since
    // the last call, in order.
    QStringList Finish();

private:
    struct Picture {
        QImage image;
        QString path;
        QString failure;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Picture> waiting_;
    bool writing_ = false;  // the thread holds a picture it took off the queue
    bool stopping_ = false;
    QStringList failed_;
    std::thread thread_;  // started by the first picture
};
