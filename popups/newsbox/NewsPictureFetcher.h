#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

// Fetches the pictures of the news rows with one network manager and shows each, decoded and scaled on a
// worker, in the label that asked for it. Only http and https addresses are fetched, and a reply larger
// than a picture can reasonably be is cut off. A picture that cannot be had is told through pictureMissing
// for each label that asked for it, so its row can give the room back. Pictures already shown, and the
// addresses that gave none, are kept (a few dozen each), so rows made again by a reload show them at once.
class NewsPictureFetcher : public QObject {
    Q_OBJECT
public:
    explicit NewsPictureFetcher(QObject* parent = nullptr);

    // A known missing picture is told at once, before Show returns.
    void Show(const QString& url, QLabel* label, QSize box);

signals:
    void pictureMissing(QLabel* label);

private:
    struct Waiting {
        QList<QPointer<QLabel>> labels;
        QSize box;
    };

    void Finished(QNetworkReply* reply, const QString& url);
    void Decoded(const QString& url, const QImage& image);
    // The fetch of the address gave no picture: every label still waiting for it is told.
    void Missing(const QString& url);
    static void Put(QLabel* label, const QImage& image);

    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, Waiting> m_waiting; // by address, while its fetch runs
    QHash<QString, QImage> m_shown;    // decoded pictures by address
    QList<QString> m_shownOrder;       // oldest first, to bound m_shown
    QList<QString> m_missing;          // addresses that gave no picture, oldest first
};
