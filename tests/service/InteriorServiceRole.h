#pragma once

#include "TestService.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// What the Interior model tiles and tag bars ask of the design service, kept in memory: users known by their
// design token with their points, Interior models with their owners, prices and review states, and the hot
// and per-user album tags. Install() routes
//   - "pay/api/check/model/<id>" and "pay/api/buy/model/<id>": flag 1 for a free or bought model, 2 for one
//     that costs points, 3 when the user has fewer points than the price, 0 with the model's refusal text;
//     a purchase takes the points and makes the model bought;
//   - "user/api/rotate": the user's points ("remain_points") and unread notices ("msg_num", 0 unless set);
//   - DELETE "model/api/<id>": the owner's model goes ({"status": 200}); anyone else's is refused with 403
//     and {"detail": "..."}, an unknown model with 404;
//   - "model/api/page/mine/": the user's own models in pages of 140, filtered by "uncomplate=yes" or
//     "audit=<n>";
//   - "model/api/stats/mine/": how many of the user's own models there are ("model_num"), incomplete
//     ("uncomplate_num"), waiting ("audit_wait_num", audit 0), refused ("audit_no_num", 2) and passed
//     ("audit_ok_num", 1);
//   - "tag/api/hot/list" and "tag/api/album/mine".
// Beside the album role (the demo's service), InstallBesideAlbums() routes only the points, the poll and the
// user's own model pages and counts: deletes and the album tags stay the album role's.
// A request without a known token gets 401. One or two slashes after "/design" are both served; a path
// under "model/api/" that the role does not know is answered 404, while longer routes set on the service
// (the model pages, "model/api/list/"…) keep theirs.
//
// Copies share one state; the routes keep it alive, so the object that installed them may go. Every call
// is thread-safe: the handlers run on the service's thread.
class InteriorServiceRole {
public:
    struct Model {
        int id = 0;
        int user = 0;           // the owner
        int price = 0;          // points; 0 is free
        QString refusal;        // not empty: the points check refuses the download with this text
        QJsonObject record;     // the model as the service lists it; "id" is set from the id
    };

    explicit InteriorServiceRole(TestService& service);

    void Install();
    void InstallBesideAlbums();
    void Reset();

    void AddUser(int userId, const QString& token, int points);
    // The unread notices the general poll reports to the user.
    void SetUnread(int userId, int count);
    // The notices of the user the "Authorization" header's token names are read: the poll counts none.
    void MarkNoticesRead(const QByteArray& authorization);
    void AddModel(const Model& model);
    void SetHotTags(const QList<QPair<int, QString>>& tags);
    void SetUserTags(int userId, const QList<QPair<int, QString>>& tags);

    bool HasModel(int modelId) const;
    int PointsOf(int userId) const;
    bool HasBought(int userId, int modelId) const;

    // The review-state members of a model record: "is_complate" (left out when complete is -1) and
    // "audit_status" (left out when audit is -1).
    static void SetReviewState(QJsonObject& record, int complete, int audit);

    struct State;

private:
    TestService& m_service;
    std::shared_ptr<State> m_state;
};
