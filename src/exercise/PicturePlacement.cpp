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

constexpr int kProverbPictureClearance = 20;

// The keyboard's panel over the line: at the top of the window, or, with
// the scramble or the vowels, two thirds of the way down from picture 0 to
// the line; never reaching into the line.
void PlaceKeyboardTop(Layout& layout) {
    Rect& kbd = layout.Keyboard();
    const int cellTop = layout.FirstCellTop();
    if (layout.KeyboardUnderPictures()) {
        const Rect& picture = layout.out.pictures[0].bounds;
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
int PictureBase(Layout& layout) {
    int base = layout.FirstCellTop();
    for (int j = 0; j < layout.wordCount; ++j)
        if (!layout.WordAt(j).plain) base = std::min(base, layout.FrameAt(j).bounds.top);
    return base;
}

// The top of a picture whose bottom stands above the line.
int PictureTop(Layout& layout, int height) {
    const int top =
        layout.KeyboardUnderPictures() ? layout.in.formHeight / 19 : PictureBase(layout) - height - kPictureAboveLine;
    return std::max(kPictureTopMin, top);
}

// The largest side of a shown picture that keeps it clear of the keyboard's
// panel and of the line.  On a window much wider than high the first size
// would reach over them: over the panel at the top, or, where the panel
// stands under the pictures, into the room the panel needs there (its
// height and half as much again as it is raised by, since it comes down
// two thirds of what is left).
int TallestPicture(Layout& layout) {
    if (layout.KeyboardUnderPictures()) {
        const int room = layout.Keyboard().height + kKeyboardAbovePictureGap * 3 / 2;
        return layout.FirstCellTop() - room - std::max(kPictureTopMin, layout.in.formHeight / 19);
    }
    const int top = layout.LettersOnly() ? layout.Keyboard().height + kKeyboardClearance : kPictureTopMin;
    return PictureBase(layout) - kPictureAboveLine - top;
}

// A shown picture's side: `side`, or less where there is not the room.
void SizeShownPicture(Layout& layout, int i, int side) {
    Result::Picture& picture = layout.PictureAt(i);
    if (picture.visible) side = std::max(1, std::min(side, TallestPicture(layout)));
    picture.bounds.width = side;
    picture.bounds.height = side;
}

}  // namespace

void PlacePictures(Layout& layout) {
    for (int i = 0; i < layout.pictureCount; ++i) {
        SizeShownPicture(layout, i, layout.firstPictureSize);
        if (layout.PictureAt(i).visible) layout.out.pictureSize = layout.PictureAt(i).bounds.width;
        Rect& picture = layout.PictureAt(i).bounds;
        const HorizontalSpan& span = At(layout.spans, i);
        picture.left = (span.left + span.right - picture.width) / 2;
        picture.top = PictureTop(layout, picture.height);
    }
    PlaceKeyboardTop(layout);
}

void PlaceProverbPicture(Layout& layout) {
    const Input& in = layout.in;
    Rect& kbd = layout.Keyboard();
    Rect& picture = layout.out.pictures[0].bounds;
    SizeShownPicture(layout, 0,
                     std::max(1, Pixels((layout.FirstCellTop() - kbd.height - kProverbPictureClearance) * 0.75)));
    picture.left = (in.clientWidth - picture.width) / 2;
    picture.top = PictureTop(layout, picture.height);
    for (int i = 1; i < kMaxPictures; ++i) layout.PictureAt(i).visible = false;

    PlaceKeyboardTop(layout);
    // The height the keys would like stands only when no share of the form
    // gives it (SizeFonts set those).
    if (!layout.LettersOnly() && !layout.KeyboardUnderPictures())
        kbd.height = Pixels(in.keyboardModel.preferredHeight(kbd.width, kbd.height) * 1.25);
}

}  // namespace tasklayout
