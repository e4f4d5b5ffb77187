/*
 * Writes a list of entries into a new zip archive, and makes the three kinds of entry (file,
 * folder, symbolic link) that differ only in their mode bits and content. Entries are only
 * registered while the list is walked; the archive is written when it is closed. Any step that
 * fails drops the whole archive and gives false.
 */
#include "ZipBuilder.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

// A folder is told by the trailing slash of its name alone, not by its mode. A file name given
// twice keeps the later content.
bool BuildZip(const QString& path, const QList<ZipItem>& items) {
    QFile::remove(path);
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    for (const ZipItem& item : items) {
        zip_int64_t index = -1;
        const QByteArray name = item.name.toUtf8();
        if (item.name.endsWith(QLatin1Char('/'))) {
            index = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip reads the buffer when the archive is closed; it keeps its own copy (freep = 1).
            void* copy = std::malloc(static_cast<size_t>(item.data.size()) + 1);
            // The extra byte in the allocation keeps its size above zero for an empty entry, where
            // malloc may return null.
            std::memcpy(copy, item.data.constData(), static_cast<size_t>(item.data.size()));
            zip_source_t* src = zip_source_buffer(za, copy, static_cast<zip_uint64_t>(item.data.size()), 1);
            if (!src) {
                // Without a source nobody else owns the copy yet, so it is freed by hand.
                std::free(copy);
                zip_discard(za);
                return false;
            }
            index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // The archive takes over the source only when the add succeeds; after a failure,
            // freeing the source frees the copy too.
            if (index < 0)
                zip_source_free(src);
        }
        if (index < 0) {
            zip_discard(za);
            return false;
        }
        if (item.mtime >= 0 && zip_file_set_mtime(za, static_cast<zip_uint64_t>(index),
                                                  static_cast<time_t>(item.mtime), 0) != 0) {
            zip_discard(za);
            return false;
        }
        // Unix modes sit in the upper 16 bits of the attributes: a file of 0644 has mode 0x81A4,
        // stored as 0x81A40000.
        if (item.mode != 0 &&
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(item.mode) << 16) != 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

ZipItem ZipFile(const QString& name, const QByteArray& data, unsigned permissions) {
    return {name, data, S_IFREG | permissions};
}

ZipItem ZipFolder(const QString& name) { return {name, QByteArray(), S_IFDIR | 0755}; }

ZipItem ZipLink(const QString& name, const QByteArray& target) { return {name, target, S_IFLNK | 0777}; }
