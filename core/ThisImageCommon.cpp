/*
 * Finds the PNG picture embedded in a model file by its signature and closing chunk, and saves
 * those bytes unchanged at the path PreviewPath gives.
 */
#include "ThisImageCommon.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kPngEnd("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);

} // namespace

QString ThisImageCommon::PreviewPath(const QString& modelPath) {
    const QFileInfo info(modelPath);
    const QString target = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png");
    if (QFileInfo(target).absoluteFilePath() == info.absoluteFilePath())
        return QString();
    return target;
}

int ThisImageCommon::MakeThumbFromFile(QString path) {
    QByteArray content;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    file.close();

    const qsizetype start = content.indexOf(kPngSignature);
    const qsizetype end = content.indexOf(kPngEnd);
    // A signature at offset 0 is refused too: that file is itself a PNG. An unopened file leaves
    // the content empty and fails here.
    if (start <= 0 || end < 0 || end < start) {
        qDebug() << "find thumbnail fail! @ThisImageCommon::MakeThumbFromFile";
        return 0;
    }
    const QString target = PreviewPath(path);
    if (target.isEmpty())
        return 0;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    // The closing chunk is included: start 100 and end 500 write 500 + 12 - 100 = 412 bytes.
    out.write(content.constData() + start, end + kPngEnd.size() - start);
    // An existing preview is replaced only when the commit succeeds.
    return out.commit() ? 1 : 0;
}
