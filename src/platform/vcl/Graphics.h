#pragma once
// Pictures of the class library: a graphic holds one decoded image; a picture
// owns one graphic, which may be replaced.

#include <memory>

#include <functional>

#include "image/RgbaImage.h"
#include "sys/Classes.h"
#include "text/AnsiString.h"
#include "vcl/Components.h"

class TGraphic {
public:
    virtual ~TGraphic() = default;
    // Runs after the image changed (loaded or set); the picture holding the
    // graphic sets it.
    std::function<void()> OnChange;
    // Decode from the stream's current position to its end; failure raises
    // (EJPEG or EInvalidGraphic) and leaves the previous image in place.
    virtual void LoadFromStream(TStream& stream) = 0;
    void LoadFromFile(const AnsiString& path);
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    bool Empty() const { return image_.IsEmpty(); }
    const RgbaImage& Image() const { return image_; }
    void SetImage(RgbaImage image) {
        image_ = std::move(image);
        Changed();
    }

protected:
    void Changed() {
        if (OnChange) OnChange();
    }
    RgbaImage image_;
};

class TJPEGImage : public TGraphic {
public:
    void LoadFromStream(TStream& stream) override;
};

class TBitmap : public TGraphic {
public:
    void LoadFromStream(TStream& stream) override;
};

// OnChange runs whenever the graphic is replaced or emptied, a file is
// loaded, or the graphic's own image changes; a failed load changes nothing.
class TPicture : public TObject {
public:
    ~TPicture() override;
    TGraphic* Graphic() const { return graphic_.get(); }
    // Takes ownership of `graphic` (nullptr empties the picture).
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // Chooses the graphic by the file's extension (.jpg/.jpeg or .bmp) and loads it.
    void LoadFromFile(const AnsiString& path);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};
