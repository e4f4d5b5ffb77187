#pragma once

#include <QByteArray>
#include <QWebEngineUrlRequestInterceptor>

// Gives every request of one web page the same "Referer": the engine drops a Referer set on a load
// request itself, and the static host serves pictures only to requests that carry the expected one.
class PictureRefererInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    PictureRefererInterceptor(QByteArray referer, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QByteArray m_referer;
};
