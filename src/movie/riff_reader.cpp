/*
 * Finds sub-chunks of a RIFF form. OpenForm checks the 12-byte form header and sets formEnd_,
 * which bounds every FindChunk walk; before a successful OpenForm formEnd_ is 0 and FindChunk
 * finds nothing.
 */
#include "movie/riff_reader.h"
#include "movie/byte_order.h"

#include <algorithm>
#include <cstring>

using byteorder::le32;

bool TRiffReader::OpenForm(const char* formType)
{
    formEnd_ = 0;
    const std::size_t fileSize = stream_.Size();
    std::uint8_t header[12];
    stream_.SetPosition(0);
    if (stream_.Read(header, sizeof header) != sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, formType, 4) != 0)
        return false;
    const std::size_t declaredEnd = 8 + static_cast<std::size_t>(le32(header + 4));
    // A size field of 0 gives 8, below the form header, so the file size is used; formEnd_ never
    // exceeds the file size.
    formEnd_ = (declaredEnd < 12 || declaredEnd > fileSize) ? fileSize : declaredEnd;
    return true;
}

std::optional<TRiffChunk> TRiffReader::FindChunk(const char* id)
{
    const std::size_t fileSize = stream_.Size();
    // Every search restarts at the first sub-chunk, so FindChunk calls may come in any order.
    std::size_t position = 12;
    while (position + 8 <= formEnd_) {
        std::uint8_t header[8];
        stream_.SetPosition(position);
        if (stream_.Read(header, sizeof header) != sizeof header)
            break;
        const std::uint32_t declared = le32(header + 4);
        const std::size_t dataStart = position + 8;
        if (std::memcmp(header, id, 4) == 0) {
            TRiffChunk chunk;
            chunk.Id.assign(reinterpret_cast<const char*>(header), 4);
            chunk.Offset = dataStart;
            chunk.DeclaredSize = declared;
            // position + 8 <= formEnd_ <= file size, so dataStart never passes the file size and
            // this subtraction cannot wrap.
            chunk.Size = std::min<std::size_t>(declared, fileSize - dataStart);
            return chunk;
        }
        // Chunks are padded to an even size.
        position = dataStart + static_cast<std::size_t>(declared) + (declared & 1u);
    }
    return std::nullopt;
}
