#pragma once

#include "IF_FileChooser.h"

#include <QStringList>

// Stands in for the file and folder dialogs: answers with what the test queued (an empty answer when none
// is left, that is, cancelled) and records each dialog as "kind|caption|start folder|filter".
class RecordingFileChooser : public IF_FileChooser {
public:
    QStringList answers; // taken from the front, one per dialog
    QStringList calls;

    QStringList ChooseFiles(const QString& caption, const QString& startFolder,
                            const QString& filter) override {
        record(QStringLiteral("files"), caption, startFolder, filter);
        const QString answer = next();
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    }
    QString ChooseFile(const QString& caption, const QString& startFolder, const QString& filter) override {
        record(QStringLiteral("file"), caption, startFolder, filter);
        return next();
    }
    QString ChooseFolder(const QString& caption, const QString& startFolder) override {
        record(QStringLiteral("folder"), caption, startFolder, QString());
        return next();
    }

private:
    void record(const QString& kind, const QString& caption, const QString& start, const QString& filter) {
        calls << QStringList{kind, caption, start, filter}.join(QLatin1Char('|'));
    }
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};
