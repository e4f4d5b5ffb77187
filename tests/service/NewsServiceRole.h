#pragma once

#include "TestService.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// The news side of the design service: "news/api/list" answers the news messages as a bare JSON array,
// newest first (the client takes the first as the pushed message), and "/static/news/" serves their
// pictures: "<n>.png" a drawn picture, "missing.png" a 404, "never.png" no answer at all.
//
// Copies share one list; the routes keep it alive, so a role may go out of scope after Install(). Every
// call is thread-safe: the handlers run on the service's thread.
class NewsServiceRole {
public:
    struct Message {
        int id = 0;
        QString title;
        QString summary;
        QString url;
        QString pic; // the picture's whole address; empty for none
    };

    explicit NewsServiceRole(TestService& service);

    void Install();
    // Newest first.
    void SetMessages(const QList<Message>& messages);
    // Requests "news/api/list" answered so far.
    int ListRequests() const;

    // Addresses under the service's static role.
    QString PictureUrl(int n) const;
    QString MissingPictureUrl() const;
    QString SilentPictureUrl() const;
    // Picture n as "<n>.png" serves it: a PNG of 320 x 240 drawn from n, without text.
    static QByteArray Picture(int n);

    // The sample service's news, newest first: the pushed message with a picture, then an older one with a
    // picture, one without and one whose picture cannot be had. staticBase is the static role's address
    // ending in "/".
    static QList<Message> SampleMessages(const QString& staticBase);

private:
    struct State;
    TestService& m_service;
    std::shared_ptr<State> m_state;
};
