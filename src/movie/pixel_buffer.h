// A plain 32-bit picture in memory: what stands in for a bitmap handle between the imaging code and the
// movie objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Byte order of one pixel in memory.
enum class TPixelOrder {
    RGBA,  // R, G, B, A
    BGRA,  // B, G, R, A (the order of a 32-bit Windows DIB)
};

// Rows run top to bottom without padding, 4 bytes per pixel. When hasAlpha is false the alpha bytes are 255
// and carry nothing.
struct TPixelBuffer {
    int width = 0;
    int height = 0;
    TPixelOrder order = TPixelOrder::RGBA;
    bool hasAlpha = false;
    std::vector<std::uint8_t> pixels;

    TPixelBuffer() = default;
    TPixelBuffer(int w, int h, TPixelOrder pixelOrder = TPixelOrder::RGBA)
        : width(w), height(h), order(pixelOrder),
          pixels(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0) * 4, 0)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    std::size_t Stride() const { return static_cast<std::size_t>(width) * 4; }
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }
};
