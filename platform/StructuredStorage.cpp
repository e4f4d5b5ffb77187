/*
 * Opens a file as an OLE compound file with libgsf, parses its summary stream and copies the
 * thumbnail's clipboard block into the caller's array. Each step returns early with a status that
 * tells how far the read came. The objects the function owns sit in Ref guards, which release them
 * in reverse order on every return path.
 */
#include "StructuredStorage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gsf/gsf-blob.h>
#include <gsf/gsf-clip-data.h>
#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace {

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Drops one GObject reference when it leaves scope.
template <typename T>
struct Ref {
    T* p = nullptr;
    // Takes over a reference the caller already holds and adds none; null is allowed.
    explicit Ref(T* object) : p(object) {}
    ~Ref() {
        if (p)
            g_object_unref(p);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
};

} // namespace

namespace StructuredStorage {

ReadStatus ReadSummaryThumbnail(const QString& path, QByteArray& data) {
    InitGsf();
    GError* error = nullptr;
    Ref<GsfInput> input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    // Clearing also sets error back to null, which GLib requires before the variable is passed to
    // the next call.
    if (error)
        g_clear_error(&error);
    if (!input.p)
        return ReadStatus::NotStorage;

    Ref<GsfInfile> storage(gsf_infile_msole_new(input.p, &error));
    if (error)
        g_clear_error(&error);
    if (!storage.p)
        return ReadStatus::NotStorage;

    Ref<GsfInput> stream(gsf_infile_child_by_name(storage.p, "\005SummaryInformation"));
    if (!stream.p)
        return ReadStatus::NoSummary;

    Ref<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    if (GError* readError = gsf_doc_meta_data_read_from_msole(meta.p, stream.p)) {
        g_error_free(readError);
        return ReadStatus::NoSummary;
    }

    GsfDocProp* prop = gsf_doc_meta_data_lookup(meta.p, GSF_META_NAME_THUMBNAIL);
    if (!prop)
        return ReadStatus::NoProperty;
    // The property and its value belong to meta, so neither is released here.
    const GValue* value = gsf_doc_prop_get_val(prop);
    if (!value || !G_VALUE_HOLDS(value, GSF_TYPE_CLIP_DATA))
        return ReadStatus::NotClipboardData;
    auto* clip = static_cast<GsfClipData*>(g_value_get_object(value));
    // The getter returns a new reference to the blob, which the guard drops, while clip is only
    // borrowed from the value.
    Ref<GsfBlob> blob(clip ? gsf_clip_data_get_data_blob(clip) : nullptr);
    if (!blob.p)
        return ReadStatus::NotClipboardData;
    const auto* bytes = static_cast<const char*>(gsf_blob_peek_data(blob.p));
    const gsize size = gsf_blob_get_size(blob.p);
    // The bytes are copied, so data outlives the blob; an empty block still counts as Ok.
    data = size ? QByteArray(bytes, qsizetype(size)) : QByteArray();
    return ReadStatus::Ok;
}

} // namespace StructuredStorage
