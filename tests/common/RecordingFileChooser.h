#pragma once

#include "IF_FileChooser.h"

#include <QList>
#include <QStringList>

// Stands in for the file and folder dialogs: answers with what the test queued (an empty answer when none
// is left, that is, cancelled) and records each dialog as "kind|caption|start folder|filter", and who asked.
class RecordingFileChooser : public IF_FileChooser {
public:
    QStringList answers; // taken from the front, one per dialog
    QStringList calls;
    QList<QObject*> askers; // one per dialog, null when the caller named none

    QStringList ChooseFiles(const QString& caption, const QString& startFolder, const QString& filter,
                            QObject* asker = nullptr) override {
        record(QStringLiteral("files"), caption, startFolder, filter, asker);
        const QString answer = next();
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    }
    QString ChooseFile(const QString& caption, const QString& startFolder, const QString& filter,
                       QObject* asker = nullptr) override {
        record(QStringLiteral("file"), caption, startFolder, filter, asker);
        return next();
    }
    QString ChooseFolder(const QString& caption, const QString& startFolder, QObject* asker = nullptr) override {
        record(QStringLiteral("folder"), caption, startFolder, QString(), asker);
        return next();
    }

private:
    void record(const QString& kind, const QString& caption, const QString& start, const QString& filter,
                QObject* asker) {
        calls << QStringList{kind, caption, start, filter}.join(QLatin1Char('|'));
        askers << asker;
    }
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};
