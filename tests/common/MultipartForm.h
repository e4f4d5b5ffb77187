/*
 * Splits a request body into its fields in one pass from front to back, then answers lookups by
 * name from the resulting list. Parse takes the boundary from the content-type header and moves
 * from delimiter to delimiter. Fields read before a break in the form are kept, so only isValid
 * tells a complete body from a cut one.
 */
#pragma once

#include "TestService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A multipart/form-data request body read back field by field, as the service sees it. A body that does not
// follow the form (no boundary, a field without its header end, a missing closing delimiter) is not valid.
class MultipartForm {
public:
    struct Field {
        QString name;
        QByteArray fileName; // raw bytes of the filename attribute; empty for a text field
        bool isFile = false;
        QByteArray data;
    };

    static MultipartForm Parse(const TestService::Request& request) {
        MultipartForm form;
        const QByteArray type = request.header("content-type");
        const QByteArray marker = "boundary=";
        const qsizetype at = type.indexOf(marker);
        if (!type.startsWith("multipart/form-data") || at < 0)
            return form;
        // With "boundary=abc" the delimiter is "--abc". All that follows the marker is taken, so
        // the boundary must be the last parameter and unquoted.
        const QByteArray delimiter = "--" + type.mid(at + marker.size()).trimmed();
        const QByteArray& body = request.body;
        if (!body.startsWith(delimiter))
            return form;
        qsizetype pos = delimiter.size();
        while (true) {
            // Two dashes right after a delimiter close the form; this is the only way to a valid
            // result.
            if (body.mid(pos, 2) == "--") {
                form.m_valid = true;
                return form;
            }
            if (body.mid(pos, 2) != "\r\n")
                return form;
            pos += 2;
            const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
            if (headerEnd < 0)
                return form;
            const QByteArray headers = body.mid(pos, headerEnd - pos);
            const qsizetype dataStart = headerEnd + 4;
            // The line break before a delimiter belongs to the delimiter, so it stays out of the
            // data, while line breaks inside the data are kept.
            const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
            if (next < 0)
                return form;
            Field field;
            field.name = QString::fromUtf8(attribute(headers, "name"));
            field.isFile = headers.contains("; filename=\"");
            field.fileName = attribute(headers, "filename");
            field.data = body.mid(dataStart, next - dataStart);
            form.m_fields.append(field);
            // With "--abc" and two data bytes starting at 50, next is 52 and pos becomes 52 + 2 +
            // 5 = 59, just past the delimiter.
            pos = next + 2 + delimiter.size();
        }
    }

    bool isValid() const { return m_valid; }
    // Field names in body order.
    QStringList names() const {
        QStringList out;
        for (const Field& p : m_fields)
            out << p.name;
        return out;
    }
    bool has(const QString& name) const { return find(name) != nullptr; }
    // A text field's value (UTF-8); empty when absent.
    QString text(const QString& name) const {
        const Field* p = find(name);
        return p ? QString::fromUtf8(p->data) : QString();
    }
    // Empty for an absent field and for an empty one alike; has() tells them apart.
    QByteArray data(const QString& name) const {
        const Field* p = find(name);
        return p ? p->data : QByteArray();
    }
    bool isFile(const QString& name) const {
        const Field* p = find(name);
        return p && p->isFile;
    }
    QList<Field> fields() const { return m_fields; }

private:
    static QByteArray attribute(const QByteArray& headers, const QByteArray& key) {
        // The leading "; " keeps a search for name from matching the end of filename.
        const QByteArray marker = "; " + key + "=\"";
        const qsizetype at = headers.indexOf(marker);
        if (at < 0)
            return QByteArray();
        const qsizetype from = at + marker.size();
        const qsizetype end = headers.indexOf('"', from);
        return end < 0 ? QByteArray() : headers.mid(from, end - from);
    }
    // With duplicate names the first in body order wins. The pointer leads into m_fields and lasts
    // only as long as the form.
    const Field* find(const QString& name) const {
        for (const Field& p : m_fields)
            if (p.name == name)
                return &p;
        return nullptr;
    }

    bool m_valid = false;
    QList<Field> m_fields;
};
