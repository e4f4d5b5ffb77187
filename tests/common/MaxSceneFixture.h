#pragma once

// libgsf's headers come first: GLib names a struct member "signals", which Qt defines as a macro.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// A 3ds Max scene as far as the client reads one: an OLE compound file written with libgsf, with a "Scene"
// stream and the summary information whose thumbnail property (17) holds the preview as clipboard data.
namespace MaxSceneFixture {

inline QByteArray Le16(quint16 v) {
    QByteArray b(2, '\0');
    b[0] = char(v & 0xff);
    b[1] = char(v >> 8);
    return b;
}

inline QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

inline void PadTo4(QByteArray& b) {
    while (b.size() % 4)
        b.append('\0');
}

// The value of property 17 as stored: clipboard data (VT_CF) with the Windows clipboard format tag.
inline QByteArray ClipboardValue(const QByteArray& block) {
    QByteArray v = Le32(71) + Le32(quint32(block.size() + 4)) + Le32(quint32(-1)) + block;
    PadTo4(v);
    return v;
}

inline QByteArray TextValue(const QByteArray& text) {
    QByteArray v = Le32(30) + Le32(quint32(text.size() + 1)) + text + QByteArray(1, '\0');
    PadTo4(v);
    return v;
}

// A summary-information property set with a code page and, when given, property 17.
inline QByteArray SummaryStream(const QByteArray& thumbnailValue) {
    static const char fmtid[] = "\xe0\x85\x9f\xf2\xf9\x4f\x68\x10\xab\x91\x08\x00\x2b\x27\xb3\xd9";
    const QByteArray codePage = Le32(2) + Le16(1252) + Le16(0);
    const int count = thumbnailValue.isEmpty() ? 1 : 2;
    const int headerSize = 8 + 8 * count;
    QByteArray section = Le32(1) + Le32(quint32(headerSize));
    if (count == 2)
        section += Le32(17) + Le32(quint32(headerSize + codePage.size()));
    section += codePage + thumbnailValue;
    section = Le32(quint32(section.size() + 8)) + Le32(quint32(count)) + section;

    QByteArray stream = QByteArray("\xfe\xff\x00\x00\x04\x0a\x02\x00", 8) + QByteArray(16, '\0') + Le32(1);
    stream += QByteArray(fmtid, 16) + Le32(48);
    return stream + section;
}

// A device-independent bitmap block of width x height with rowsPresent rows; rows stored blue, green, red
// with padding bytes 0xEE, stored pixel (x, y) being (blue x, green 10 y, red 200 - x).
inline QByteArray PreviewBlock(int width, int height, int rowsPresent) {
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray block(99, '\0');
    block[0] = 8; // format tag, not read
    block.replace(6, 2, Le16(quint16(width)));
    block.replace(8, 2, Le16(quint16(height)));
    for (int y = 0; y < rowsPresent; ++y) {
        QByteArray row(stride, char(0xEE));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = char(x);           // blue
            row[3 * x + 1] = char(y * 10);  // green
            row[3 * x + 2] = char(200 - x); // red
        }
        block += row;
    }
    return block;
}

// Writes a compound file with libgsf's writer: a "Scene" stream (filled with sceneByte) and, when given,
// the summary information.
inline bool WriteCompoundFile(const QString& path, const QByteArray& summary, char sceneByte = 'S') {
    gsf_init();
    GError* error = nullptr;
    GsfOutput* out = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!out) {
        g_clear_error(&error);
        return false;
    }
    GsfOutfile* storage = gsf_outfile_msole_new(out);
    g_object_unref(out);
    bool ok = true;
    auto addStream = [&](const char* name, const QByteArray& bytes) {
        GsfOutput* child = gsf_outfile_new_child(storage, name, FALSE);
        ok =
            ok && child &&
            gsf_output_write(child, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData()));
        ok = ok && gsf_output_close(child);
        if (child)
            g_object_unref(child);
    };
    addStream("Scene", QByteArray(600, sceneByte));
    if (!summary.isEmpty())
        addStream("\005SummaryInformation", summary);
    ok = gsf_output_close(GSF_OUTPUT(storage)) && ok;
    g_object_unref(storage);
    return ok;
}

// A scene with a readable width x height preview.
inline bool WriteMaxScene(const QString& path, int width, int height, char sceneByte = 'S') {
    return WriteCompoundFile(path, SummaryStream(ClipboardValue(PreviewBlock(width, height, height))),
                             sceneByte);
}

} // namespace MaxSceneFixture
