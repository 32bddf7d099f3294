/*
 * Decodes pictures and animations held in the program's resources into premultiplied 32-bit
 * images, and offers them as icons, menu bitmaps or blended drawing. Loading takes one path:
 * Decoder opens the resource through the Windows Imaging Component, FramePixels converts a frame,
 * and the pixels are copied into a DibImage. An animation also merges its frames on a canvas
 * first. Icons and menu pictures are cached by name, failures included, so a name is decoded for
 * each of them only once.
 */
#include "Pictures_win32.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <objbase.h>
#include <wincodec.h>

namespace {

// Holds a COM interface and releases it.
template <typename Interface> class Com {
public:
    Com() = default;
    ~Com() { Reset(); }
    // Not copyable: two holders of one pointer would release the same reference twice.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    Interface** Out() {
        // Releases what was held before the slot is handed out to be overwritten, so a holder can
        // be filled again without losing a reference.
        Reset();
        return &pointer_;
    }
    explicit operator bool() const { return pointer_ != nullptr; }
    void Reset() {
        if (pointer_) {
            pointer_->Release();
            pointer_ = nullptr;
        }
    }

private:
    Interface* pointer_ = nullptr;
};

IWICImagingFactory* Factory() {
    // Made at the first call and kept. A failure is kept too: the pointer stays null and Decoder
    // returns false each time.
    static IWICImagingFactory* factory = [] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* made = nullptr;
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(&made));
        return made;
    }();
    return factory;
}

// The resource's bytes, which live as long as the program.
bool ResourceBytes(const std::string& name, const BYTE*& bytes, DWORD& size) {
    std::wstring upper;
    for (const char c : name) {
        // Resource compilers store names in upper case. The cast to unsigned char is needed
        // because toupper is undefined for negative values.
        upper.push_back(static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c))));
    }
    const HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, upper.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found) {
        return false;
    }
    HGLOBAL loaded = ::LoadResource(module, found);
    bytes = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    size = ::SizeofResource(module, found);
    return bytes != nullptr && size > 0;
}

bool Decoder(const std::string& name, Com<IWICBitmapDecoder>& decoder) {
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    IWICImagingFactory* factory = Factory();
    if (!factory || !ResourceBytes(name, bytes, size)) {
        return false;
    }
    Com<IWICStream> stream;
    // The stream reads the resource's memory in place, without a copy, which works because those
    // bytes stay for the program's life.
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size))) {
        return false;
    }
    // The decoder keeps its own reference to the stream, so the local one may be released on
    // return.
    return SUCCEEDED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                      WICDecodeMetadataCacheOnLoad, decoder.Out()));
}

// A frame's pixels as premultiplied BGRA, `width` x `height`.
bool FramePixels(IWICBitmapFrameDecode* frame, std::vector<std::uint32_t>& pixels, UINT& width,
                 UINT& height) {
    Com<IWICBitmapSource> converted;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame, converted.Out()))) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Four bytes a pixel and no padding: a frame of 100 x 50 has rows of 400 bytes and 20000 bytes
    // in all.
    return SUCCEEDED(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                           reinterpret_cast<BYTE*>(pixels.data())));
}

// A number among a frame's or a picture's metadata, or `otherwise`.
unsigned Metadata(IWICMetadataQueryReader* reader, const wchar_t* name, unsigned otherwise) {
    // The reader is null when the picture offers no metadata; callers pass it on unchecked.
    if (!reader) {
        return otherwise;
    }
    PROPVARIANT value;
    ::PropVariantInit(&value);
    unsigned result = otherwise;
    if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
        // Fields come in different widths, so the type tag selects the member to read. An
        // unexpected type leaves `otherwise`.
        switch (value.vt) {
        case VT_UI1:
            result = value.bVal;
            break;
        case VT_UI2:
            result = value.uiVal;
            break;
        case VT_UI4:
            result = value.ulVal;
            break;
        default:
            break;
        }
    }
    ::PropVariantClear(&value);
    return result;
}

// The loop count of a NETSCAPE2.0 block; no block: played once.
int LoopCount(IWICBitmapDecoder* decoder) {
    Com<IWICMetadataQueryReader> reader;
    if (FAILED(decoder->GetMetadataQueryReader(reader.Out()))) {
        return 1;
    }
    PROPVARIANT application;
    PROPVARIANT data;
    ::PropVariantInit(&application);
    ::PropVariantInit(&data);
    int loops = 1;
    // Each test guards the next: type and length are checked before the bytes are read. The second
    // block starts with its length and a 1, then holds the count with its low byte first.
    if (SUCCEEDED(reader->GetMetadataByName(L"/appext/application", &application)) &&
        application.vt == (VT_UI1 | VT_VECTOR) && application.caub.cElems == 11 &&
        std::memcmp(application.caub.pElems, "NETSCAPE2.0", 11) == 0 &&
        SUCCEEDED(reader->GetMetadataByName(L"/appext/data", &data)) &&
        data.vt == (VT_UI1 | VT_VECTOR) && data.caub.cElems >= 4 && data.caub.pElems[1] == 1) {
        // Bytes 5 and 0 give 5, bytes 0 and 1 give 256. A count of 0 means endless repetition by
        // the convention of this block.
        loops = data.caub.pElems[2] | data.caub.pElems[3] << 8;
    }
    ::PropVariantClear(&application);
    ::PropVariantClear(&data);
    return loops;
}

} // namespace

bool LoadPicture(const std::string& name, DibImage& image) {
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    std::vector<std::uint32_t> pixels;
    UINT width = 0;
    UINT height = 0;
    if (!Decoder(name, decoder) || FAILED(decoder->GetFrame(0, frame.Out())) ||
        !FramePixels(frame.Get(), pixels, width, height)) {
        return false;
    }
    image.Create(static_cast<int>(width), static_cast<int>(height), 0);
    if (image.Empty()) {
        return false;
    }
    // Both sides hold width x height pixels of 32 bits without row padding, so one copy is enough.
    std::copy(pixels.begin(), pixels.end(), image.Bits());
    return true;
}

bool LoadAnimation(const std::string& name, Animation& animation) {
    Com<IWICBitmapDecoder> decoder;
    UINT count = 0;
    if (!Decoder(name, decoder) || FAILED(decoder->GetFrameCount(&count)) || count == 0) {
        return false;
    }
    Com<IWICMetadataQueryReader> global;
    // The result may be ignored: without a reader both sizes become 0 and are taken from the first
    // frame below.
    decoder->GetMetadataQueryReader(global.Out());
    int width = static_cast<int>(Metadata(global.Get(), L"/logscrdesc/Width", 0));
    int height = static_cast<int>(Metadata(global.Get(), L"/logscrdesc/Height", 0));
    animation.loops = LoopCount(decoder.Get());

    // A GIF frame may be only a patch on what was shown before. The canvas carries the whole
    // picture from frame to frame, and a full copy of it is stored for each one.
    std::vector<std::uint32_t> canvas;
    std::vector<std::uint32_t> saved;
    RECT previous{};
    unsigned previousDisposal = 0;
    for (UINT i = 0; i < count; ++i) {
        Com<IWICBitmapFrameDecode> frame;
        std::vector<std::uint32_t> pixels;
        UINT frameWidth = 0;
        UINT frameHeight = 0;
        if (FAILED(decoder->GetFrame(i, frame.Out())) ||
            !FramePixels(frame.Get(), pixels, frameWidth, frameHeight)) {
            // An unreadable frame ends the animation but keeps the frames before it; the load
            // fails only if there were none.
            break;
        }
        Com<IWICMetadataQueryReader> reader;
        frame->GetMetadataQueryReader(reader.Out());
        const int x0 = static_cast<int>(Metadata(reader.Get(), L"/imgdesc/Left", 0));
        const int y0 = static_cast<int>(Metadata(reader.Get(), L"/imgdesc/Top", 0));
        // Hundredths of a second; browsers show a delay below 2 as 100 ms.
        const unsigned delay = Metadata(reader.Get(), L"/grctlext/Delay", 10);
        const unsigned disposal = Metadata(reader.Get(), L"/grctlext/Disposal", 0);
        // A first frame 30 wide placed at 10 gives a width of 40. The size then stays fixed, and
        // later frames are cut to it.
        if (width == 0 || height == 0) {
            width = x0 + static_cast<int>(frameWidth);
            height = y0 + static_cast<int>(frameHeight);
        }
        if (canvas.empty()) {
            canvas.assign(static_cast<std::size_t>(width) * height, 0);
        }
        // What the frame before asked to be done once it was shown.
        if (previousDisposal == 2) {
            // Disposal 2 makes the old frame's area transparent again. The area is cut to the
            // canvas, since a frame may reach past it.
            for (int y = std::max(0L, previous.top); y < std::min<long>(height, previous.bottom); ++y) {
                for (int x = std::max(0L, previous.left); x < std::min<long>(width, previous.right);
                     ++x) {
                    canvas[static_cast<std::size_t>(y) * width + x] = 0;
                }
            }
        } else if (previousDisposal == 3 && !saved.empty()) {
            canvas = saved;
        }
        // Saved after the previous frame's disposal and before this frame is drawn, so that
        // disposal 3 brings back the picture without this frame.
        if (disposal == 3) {
            saved = canvas;
        }
        for (UINT y = 0; y < frameHeight; ++y) {
            for (UINT x = 0; x < frameWidth; ++x) {
                const int cx = x0 + static_cast<int>(x);
                const int cy = y0 + static_cast<int>(y);
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * frameWidth + x];
                // Fully transparent pixels let the canvas show through; the others replace it.
                if (cx < width && cy < height && (pixel >> 24) != 0) {
                    canvas[static_cast<std::size_t>(cy) * width + cx] = pixel;
                }
            }
        }
        auto image = std::make_unique<DibImage>();
        image->Create(width, height, 0);
        if (image->Empty()) {
            return false;
        }
        std::copy(canvas.begin(), canvas.end(), image->Bits());
        animation.frames.push_back(std::move(image));
        // In milliseconds: a delay of 5 gives 50, while 0 or 1 gives 100. A frame without a delay
        // was read as 10 and gives 100 too.
        animation.delays.push_back(delay < 2 ? 100 : delay * 10);
        // Kept for the next turn: this frame's disposal is applied only when another one follows.
        previous = RECT{x0, y0, x0 + static_cast<int>(frameWidth), y0 + static_cast<int>(frameHeight)};
        previousDisposal = disposal;
    }
    animation.width = width;
    animation.height = height;
    return !animation.frames.empty();
}

// The icon belongs to the cache and is shared by all who ask for the name, so callers must not
// destroy it. A failed load is remembered as null.
HICON IconFromPicture(const std::string& name) {
    static std::map<std::string, HICON> icons;
    if (const auto found = icons.find(name); found != icons.end()) {
        return found->second;
    }
    DibImage color;
    HICON icon = nullptr;
    if (LoadPicture(name, color)) {
        HBITMAP mask = ::CreateBitmap(color.Width(), color.Height(), 1, 1, nullptr);
        ICONINFO info{};
        info.fIcon = TRUE;
        info.hbmColor = color.Bitmap();
        info.hbmMask = mask;
        // The icon gets copies of both bitmaps, so the mask can be deleted and the colour image
        // may go at the end of the function.
        icon = ::CreateIconIndirect(&info);
        ::DeleteObject(mask);
    }
    icons.emplace(name, icon);
    return icon;
}

// The bitmap stays owned by the cache, so callers must not delete it. An empty pointer in the map
// marks a name that failed to load.
HBITMAP MenuPicture(const std::string& name) {
    // Never selected into a DC: a menu draws it itself.
    static std::map<std::string, std::unique_ptr<DibImage>> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        auto image = std::make_unique<DibImage>();
        if (!LoadPicture(name, *image)) {
            image.reset();
        }
        found = pictures.emplace(name, std::move(image)).first;
    }
    return found->second ? found->second->Bitmap() : nullptr;
}

void DrawPicture(HDC dc, DibImage& image, const RECT& where) {
    if (image.Empty()) {
        return;
    }
    // AC_SRC_ALPHA uses each pixel's own alpha and expects premultiplied colours, as FramePixels
    // makes them; 255 adds no further fading. The image is stretched to fill `where`.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc, where.left, where.top, where.right - where.left, where.bottom - where.top,
                 image.Dc(), 0, 0, image.Width(), image.Height(), blend);
}
