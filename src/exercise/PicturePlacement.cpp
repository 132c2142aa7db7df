// The pictures and the keyboard's panel over the line: each missing word's
// picture centred over its cells (a proverb's one picture over the whole
// phrase), its bottom a little above the line, and the panel at the top of
// the window or, with the scramble or the vowels, between the pictures and
// the line.  Where the window is too wide for its height the pictures take
// the height there is, so that they reach neither over the panel nor into
// the line.

#include <algorithm>

#include "exercise/TaskLayoutSteps.h"

namespace tasklayout {
namespace {

constexpr int kPictureAboveLine = 16;      // picture bottom above the line
constexpr int kPictureTopMin = 4;
constexpr int kKeyboardClearance = 4;      // the panel may come this close to the line
constexpr int kKeyboardAboveLine = 14;     // where it goes when it would come closer
constexpr int kKeyboardAbovePictureGap = 10;
constexpr int kProverbPictureClearance = 20;

// The keyboard's panel over the line: at the top of the window, or, with
// the scramble or the vowels, two thirds of the way down from picture 0 to
// the line; never reaching into the line.
void PlaceKeyboardTop(Layout& l) {
    Rect& kbd = l.Keyboard();
    const int cellTop = l.FirstCellTop();
    if (l.KeyboardUnderPictures()) {
        const Rect& picture = l.out.pictures[0].bounds;
        kbd.top = Pixels((cellTop - picture.top - picture.height - kbd.height) * 2 * (1.0 / 3.0) + picture.top +
                         picture.height - kKeyboardAbovePictureGap);
    } else {
        kbd.top = 0;
    }
    if (cellTop < kbd.top + kbd.height + kKeyboardClearance) kbd.top = cellTop - kbd.height - kKeyboardAboveLine;
}

// What a picture stands above: the line's first cell, or the frames of the
// missing words where they reach higher (at large sizes they do, and they are
// shown with the pictures when the answer is shown).
int PictureBase(Layout& l) {
    int base = l.FirstCellTop();
    for (int j = 0; j < l.wordCount; ++j)
        if (!l.WordAt(j).plain) base = std::min(base, l.FrameAt(j).bounds.top);
    return base;
}

// The top of a picture whose bottom stands above the line.
int PictureTop(Layout& l, int height) {
    const int top = l.KeyboardUnderPictures() ? l.in.formHeight / 19 : PictureBase(l) - height - kPictureAboveLine;
    return std::max(kPictureTopMin, top);
}

// The largest side of a shown picture that keeps it clear of the keyboard's
// panel and of the line.  On a window much wider than high the first size
// would reach over them: over the panel at the top, or, where the panel
// stands under the pictures, into the room the panel needs there (its
// height and half as much again as it is raised by, since it comes down
// two thirds of what is left).
int TallestPicture(Layout& l) {
    if (l.KeyboardUnderPictures()) {
        const int room = l.Keyboard().height + kKeyboardAbovePictureGap * 3 / 2;
        return l.FirstCellTop() - room - std::max(kPictureTopMin, l.in.formHeight / 19);
    }
    const int top = l.LettersOnly() ? l.Keyboard().height + kKeyboardClearance : kPictureTopMin;
    return PictureBase(l) - kPictureAboveLine - top;
}

// A shown picture's side: `side`, or less where there is not the room.
void SizeShownPicture(Layout& l, int i, int side) {
    Result::Picture& picture = l.PictureAt(i);
    if (picture.visible) side = std::max(1, std::min(side, TallestPicture(l)));
    picture.bounds.width = side;
    picture.bounds.height = side;
}

}  // namespace

void PlacePictures(Layout& l) {
    for (int i = 0; i < l.pictureCount; ++i) {
        SizeShownPicture(l, i, l.firstPictureSize);
        if (l.PictureAt(i).visible) l.out.pictureSize = l.PictureAt(i).bounds.width;
        Rect& picture = l.PictureAt(i).bounds;
        const Span& span = l.spans[static_cast<std::size_t>(i)];
        picture.left = (span.left + span.right - picture.width) / 2;
        picture.top = PictureTop(l, picture.height);
    }
    PlaceKeyboardTop(l);
}

void PlaceProverbPicture(Layout& l) {
    const Input& in = l.in;
    Rect& kbd = l.Keyboard();
    Rect& picture = l.out.pictures[0].bounds;
    SizeShownPicture(l, 0, std::max(1, Pixels((l.FirstCellTop() - kbd.height - kProverbPictureClearance) * 0.75)));
    picture.left = (in.clientWidth - picture.width) / 2;
    picture.top = PictureTop(l, picture.height);
    for (int i = 1; i < kMaxPictures; ++i) l.PictureAt(i).visible = false;

    PlaceKeyboardTop(l);
    // The height the keys would like stands only when no share of the form
    // gives it (SizeFonts set those).
    if (!l.LettersOnly() && !l.KeyboardUnderPictures())
        kbd.height = Pixels(in.keyboardModel.preferredHeight(kbd.width, kbd.height) * 1.25);
}

}  // namespace tasklayout
