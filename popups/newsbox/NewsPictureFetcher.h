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
// than a picture can reasonably be is cut off. A picture that cannot be had leaves its label empty.
// Pictures already shown are kept (a few dozen), so rows made again by a reload show them at once.
class NewsPictureFetcher : public QObject {
    Q_OBJECT
public:
    explicit NewsPictureFetcher(QObject* parent = nullptr);

    void Show(const QString& url, QLabel* label, QSize box);

private:
    struct Waiting {
        QList<QPointer<QLabel>> labels;
        QSize box;
    };

    void Finished(QNetworkReply* reply, const QString& url);
    void Decoded(const QString& url, const QImage& image);
    static void Put(QLabel* label, const QImage& image);

    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, Waiting> m_waiting; // by address, while its fetch runs
    QHash<QString, QImage> m_shown;    // decoded pictures by address
    QList<QString> m_shownOrder;       // oldest first, to bound m_shown
};
