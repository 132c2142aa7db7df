#include "vcl/Graphics.h"

#include <cstdint>
#include <vector>

#include "sys/Exceptions.h"

namespace {

// The stream's bytes from its current position to its end.
std::vector<std::uint8_t> ReadRest(TStream& stream)
{
    const long left = stream.Size() - stream.Position();
    std::vector<std::uint8_t> bytes(left > 0 ? static_cast<std::size_t>(left) : 0);
    if (!bytes.empty()) bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), left)));
    return bytes;
}

// The file name's extension from its last dot on, lower-cased; empty when the
// last path component has no dot.
AnsiString Extension(const AnsiString& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t sep = path.find_last_of("/\\");
    if (dot == AnsiString::npos || (sep != AnsiString::npos && dot < sep)) return AnsiString();
    return AnsiString(path.substr(dot)).LowerCase();
}

}  // namespace

void TGraphic::LoadFromFile(const AnsiString& path)
{
    TMemoryStream stream;
    stream.LoadFromFile(path);
    LoadFromStream(stream);
}

// Each decoder builds a complete image first, so a failure leaves image_ as it was.
void TJPEGImage::LoadFromStream(TStream& stream)
{
    const std::vector<std::uint8_t> bytes = ReadRest(stream);
    image_ = DecodeJpeg(bytes.data(), bytes.size());
    Changed();
}

void TBitmap::LoadFromStream(TStream& stream)
{
    const std::vector<std::uint8_t> bytes = ReadRest(stream);
    image_ = DecodeBmp(bytes.data(), bytes.size());
    Changed();
}

void TPicture::LoadFromFile(const AnsiString& path)
{
    const AnsiString ext = Extension(path);
    std::unique_ptr<TGraphic> graphic;
    if (ext == ".jpg" || ext == ".jpeg")
        graphic = std::make_unique<TJPEGImage>();
    else if (ext == ".bmp")
        graphic = std::make_unique<TBitmap>();
    else
        throw EInvalidGraphic("Unknown picture file extension in \"" + path + "\"");
    graphic->LoadFromFile(path);
    SetGraphic(std::move(graphic));
}

TPicture::~TPicture() {
    if (graphic_) graphic_->OnChange = nullptr;
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    if (graphic_) graphic_->OnChange = nullptr;
    graphic_ = std::move(graphic);
    if (graphic_) graphic_->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}
