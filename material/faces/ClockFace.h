#pragma once
// The pictures of the control bar's clock and loudspeaker.  Every clock
// picture is its layer's rectangle cut from one drawing of the whole clock in
// the state the picture's number stands for, so the eight layers shown at any
// step put together one clean face: a white dial on which a red sector grows
// anticlockwise from twelve as the answer time runs out, full and darker
// when it is over, with two bells ringing above.  The clock stands on the
// bar's own colour, as it has its parent's colour.

#include <QImage>

// The side the clock pictures are drawn for; the layer rectangles fall on
// whole pixels at it, and the bar shrinks them a little at most.
constexpr int kClockSide = 192;

// The whole clock after `number` of the 60 steps (60: the time is over).
QImage DrawClock(int number);
// The picture of `layer` with number `number`: DrawClock(number) cut to the
// layer's rectangle at kClockSide.
QImage ClockPicture(int layer, int number);

// The loudspeaker the patient clicks to hear the phrase again.
QImage DrawSpeaker(int side);
