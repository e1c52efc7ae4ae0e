// Pictures the control drew, written for the native decoder check that runs after the Windows
// tests (scripts/test): a grey-scale PGM and, beside it, the text it must decode to.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// n HIMETRIC units in the context's device pixels across.
inline LONG PixelsAcross(HDC dc, LONG n) {
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_HIMETRIC);
    POINT points[2] = {{0, 0}, {n, 0}};
    LPtoDP(dc, points, 2);
    RestoreDC(dc, saved);
    return points[1].x - points[0].x;
}

// A 32-bit top-down memory picture, white to begin with, selected into a memory context.
class MemoryPicture {
public:
    MemoryPicture(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        std::fill_n(bits_, static_cast<std::size_t>(width) * height, 0x00FFFFFFu);
    }
    ~MemoryPicture() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00RRGGBB
    std::uint32_t At(int x, int y) const {
        GdiFlush();
        return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
    }
    bool Dark(int x, int y) const { return At(x, y) != 0xFFFFFF; }

    // The smallest rectangle holding every pixel that is not white; empty when there is none.
    RECT DarkBounds() const {
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (Dark(x, y)) {
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    // Writes name.pgm and name.txt into the capture folder.
    void Capture(const std::string& name, const std::string& text) const {
        const std::string base = std::string(ORRINET_CAPTURE_DIR) + "/" + name;
        CreateDirectoryA(ORRINET_CAPTURE_DIR, nullptr);
        std::ofstream pgm(base + ".pgm", std::ios::binary);
        pgm << "P5\n" << width_ << " " << height_ << "\n255\n";
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t rgb = At(x, y);
                const int grey = ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3;
                pgm.put(static_cast<char>(grey));
            }
        }
        std::ofstream(base + ".txt", std::ios::binary) << text;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};
