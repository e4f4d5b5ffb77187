#include "MaxThumbnailReader.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTransform>

#include "StructuredStorage.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Status codes for the console line, the values the structured-storage calls report for the same cases.
constexpr std::uint32_t kStgFileNotFound = 0x80030002u;
constexpr std::uint32_t kStgInvalidHeader = 0x800300FBu;
constexpr std::uint32_t kPropertyAbsent = 0x00000001u; // S_FALSE
constexpr std::uint32_t kBadClipFormat = 0x8004006Au;  // DV_E_CLIPFORMAT
constexpr std::uint32_t kReadFault = 0x8003001Eu;      // STG_E_READFAULT

// Layout of the preview block: width and height as 16-bit values, then the rows from this offset.
constexpr int kWidthOffset = 6;
constexpr int kHeightOffset = 8;
constexpr int kPixelOffset = 99;

bool Fail(const char* message, std::uint32_t status) {
    std::printf("Error:  %s (hr=%08x)\n", message, unsigned(status));
    std::fflush(stdout);
    return false;
}

int ReadU16(const QByteArray& data, int offset) {
    return int(std::uint8_t(data[offset])) | (int(std::uint8_t(data[offset + 1])) << 8);
}

} // namespace

bool ReadMaxThumbnail(const wchar_t* path, QImage& image) {
    const QString file = path ? QString::fromWCharArray(path) : QString();
    QByteArray data;
    switch (StructuredStorage::ReadSummaryThumbnail(file, data)) {
    case StructuredStorage::ReadStatus::Ok:
        break;
    case StructuredStorage::ReadStatus::NotStorage:
        return Fail("Failed StgOpenStorageEx", kStgInvalidHeader);
    case StructuredStorage::ReadStatus::NoSummary:
        return Fail("Failed IPropertySetStorage::Open", kStgFileNotFound);
    case StructuredStorage::ReadStatus::NoProperty:
        return Fail("Property didn't exist after reopening the property set", kPropertyAbsent);
    case StructuredStorage::ReadStatus::NotClipboardData:
        return Fail("Thumbnail property is not clipboard data", kBadClipFormat);
    }
    std::printf("Success\n");
    std::fflush(stdout);

    if (data.size() < kPixelOffset)
        return Fail("Thumbnail data is shorter than its header", kReadFault);
    const int width = ReadU16(data, kWidthOffset);
    const int height = ReadU16(data, kHeightOffset);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (width == 0 || height == 0 || data.size() - kPixelOffset < stride * height)
        return Fail("Thumbnail data is shorter than its picture", kReadFault);

    // The rows are stored blue, green, red; the padding at the end of each row stays as it is.
    QByteArray rows = data.mid(kPixelOffset, stride * height);
    auto* bytes = reinterpret_cast<uchar*>(rows.data());
    for (int y = 0; y < height; ++y) {
        uchar* pixel = bytes + y * stride;
        for (int x = 0; x < width; ++x, pixel += 3)
            std::swap(pixel[0], pixel[2]);
    }
    const QImage stored(bytes, width, height, stride, QImage::Format_RGB888);
    // transformed() makes a deep copy, so the image does not point into rows.
    image = stored.transformed(QTransform().rotate(180), Qt::FastTransformation);
    return true;
}
