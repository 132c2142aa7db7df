#pragma once
// The answer pictures of a therapist's phrase, made as the sample package's
// are: pictograms drawn on a white square (pictures/EmojiPicture.h), or a
// photo (JPEG or PNG, turned upright by its EXIF orientation) cut to a
// square, both scaled to the package's picture side and stored as baseline
// JPEG (pictures/PictureJpeg.h).  Needs a Qt GUI application (the offscreen
// platform will do); raises AuthoringError for a pictogram that cannot be
// drawn or a photo that cannot be read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>

#include "PictogramIndex.h"

namespace authoring {

QImage PictogramPicture(const std::vector<Pictogram>& pictograms, int side);

// The photo as read, upright; raises AuthoringError when it is no JPEG or PNG picture.
QImage ReadPhoto(const std::filesystem::path& file);
// The largest square in the middle of a picture of that size.
QRect CentredSquare(QSize size);
// `square` of the photo (clipped to it; the centred square when empty), `side` pixels a side.
QImage PhotoPicture(const QImage& photo, std::optional<QRect> square, int side);

// The picture as the package stores it.
std::vector<std::uint8_t> PictureEntry(const QImage& picture);

// What --picture NAME=VALUE (and the window's picture field) may give:
// a photo file when one of that name exists, else a pictogram written
// "noto:EMOJI" or "openmoji:HEXCODE", an emoji itself, or a Polish word of
// the pictogram index.  Empty when none of them fits.
std::optional<std::vector<Pictogram>> PictogramsOf(const std::string& value);

// The picture entry of such a value, `side` pixels a side; raises
// AuthoringError when it is neither a picture file nor a pictogram.
std::vector<std::uint8_t> PictureFromValue(const std::string& value, int side);

}  // namespace authoring
