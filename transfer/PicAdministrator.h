#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// Keeps the thumbnail folder bounded: a queue of the local picture paths it knows, trimmed to the newest
// 1000 every 15 minutes; the pictures that fall out of the queue are deleted.
class PicAdministrator : public QObject {
    Q_OBJECT
public:
    PicAdministrator();
    ~PicAdministrator() override;

    void Start();
    void StartTimer();
    void StopTimer();
    void AppendOnePic(const QString& path);
    void EnqueuePath(const QString& path);
    void TrimQueue();
    void SweepUnnecessaryPic();
    void DeleteOnePic(const QString& path);

    // The trim period; 900000 ms unless a test shortens it before StartTimer.
    void SetTrimIntervalMs(int ms) { trimIntervalMs = ms; }
    QList<QString> QueuedPaths();

    virtual void LoadCurrentQueue() = 0;

    static constexpr int kKeptPictures = 1000;

public slots:
    void Slot_Thumb_Finishedloading(QString path);

protected:
    void timerEvent(QTimerEvent* event) override;

    int timerId = 0;
    QList<QString> queue;
    QMutex queueMutex;
    QList<QString> deleteList;
    QMutex deleteMutex;

private:
    int trimIntervalMs = 900000;
};
