#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class UtilityLoopDownloaderRole;

// The cover pictures of one album tile: the album's "cover" text split at commas (two or three parts
// stand as the first alone), each part resolved against the album's "media_url" unless it is an address
// of its own ("http:" or "https:", any letter case), present files shown at once, missing ones queued on
// the shared picture downloader. Every tile hears every finished picture: the tile's
// Slot_head_pic_loaded(QString) asks Arrived() whether the file is one of its own.
//
// A place is the part's number from 1; the tile decides where a place shows. An address that the page
// manager refuses (it would lead out of the picture folder) has no local file and is neither shown nor
// fetched. GUI thread.
class AlbumCoverPictures {
public:
    enum class EmptyParts { Skip, KeepPlace };
    // The downloader's task id of a place.
    using TaskId = std::function<int(int place)>;
    using ShowFile = std::function<void(int place, const QString& path)>;

    // The tile receives the downloader's finished pictures in its Slot_head_pic_loaded(QString); logName
    // names it in the log of a refused address.
    AlbumCoverPictures(QObject* tile, EmptyParts emptyParts, const QString& logName);

    // Shows the present pictures of cover and queues the others. The cover count is set before the first
    // picture shows.
    void Load(const QString& cover, const QString& mediaUrl, const TaskId& taskId, const ShowFile& show);
    // The parts left after the split: 1 is one large cover, 4 or more the mosaic.
    int Count() const { return count; }
    // The place of a picture this tile still waits for, forgotten from now on; 0 for any other file.
    int Arrived(const QString& localPath);
    bool IsWaiting() const { return !pending.isEmpty(); }
    // Moves the pictures still awaited to the head of the downloader's queue, the first place first: the
    // tile is in view.
    void ToFront();

private:
    QObject* tile = nullptr;
    EmptyParts emptyParts;
    QString logName;
    UtilityLoopDownloaderRole* downloader = nullptr;
    int count = 0;
    struct Awaited {
        int place = 0;
        int taskId = 0;
        QString url;
    };
    QMap<QString, Awaited> pending; // local file -> the picture
};
