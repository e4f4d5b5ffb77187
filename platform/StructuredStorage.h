#pragma once

class QByteArray;
class QString;

// The summary-information property set ("\005SummaryInformation") of an OLE compound file, the
// structured-storage format of 3ds Max scenes, read with libgsf.
namespace StructuredStorage {

enum class ReadStatus {
    Ok,
    NotStorage,       // missing, unreadable, or not a compound file
    NoSummary,        // no summary-information stream, or one that cannot be parsed
    NoProperty,       // the property is absent
    NotClipboardData, // the property holds a value of another type
};

// Reads the thumbnail property (identifier 17). On Ok, data holds its clipboard data block: the bytes that
// follow the stored size and format tag. data is left alone otherwise.
ReadStatus ReadSummaryThumbnail(const QString& path, QByteArray& data);

} // namespace StructuredStorage
