#pragma once

#include "TestService.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The design site as the client's web popups and news window see it: the sign-in redirect, a few simple
// design pages, the navigation banners and the two small polls the popups set off.
//
//   "login/redirect?url=<address>"  302 to the address, recording the raw query and the "Authorization"
//                                   header (400 without "url")
//   "pay/..."                        payment pages; "pay/buy/points" links to a design page, to a foreign
//                                   host whose address names the design host, and to "pay/alipay/checkout"
//   "pay/alipay/..."                 a payment page whose address holds "alipay"
//   "user/biz/members/mine", "model/complate/<id>", "notice/page/mine", "news/page/<n>"   one page each
//   "banner/api/client/nav"          the banners set (SetBanners)
//   "user/api/rotate", "album/api/uncomplate/model/"   answered and counted (Install only)
//
//   "leave/<way>"                    pages that send the user to another host (SetElsewhere) in each way a
//                                    page can: "link" (a link to the sign-in redirect with the other address),
//                                    "meta" (a meta refresh), "form" (a form posted there), "replace"
//                                    (location.replace) and "302" (the server's redirect)
//
//   "framed/<way>"                   a design page with a link ("ownLink") and a form ("ownButton") of its
//                                    own to "pay/buy/record", over a frame ("frame", named "inner") of another
//                                    site (SetFrameSite) showing its "/frame/<way>" page; the page sets
//                                    window.frameReady once the frame tells it is there. Its links to the same
//                                    address whose click sends the page nowhere: "blankLink" (a new window),
//                                    "preventedLink" (its script calls the click off), "confirmLink" (asks
//                                    the user first), "downloadLink" (a download), "hashLink" (to "#record"
//                                    of the page itself) and "frameTargetLink" (into the frame)
//
// Every page carries the ids its links and buttons have ("designLink", "foreignLink", "alipayLink",
// "leaveLink", "leaveButton", "closeButton", and "pointsButton" on the pages of the popups that refresh the
// points: not the notices and model-completion pages). As the design site's pages do, they call their
// popup as ParentWidget.WebUIBridgeCall(command), which the client puts on the page; window.call(command)
// keeps each answer in window.answers. Thread-safe: handlers run on the service's thread; the routes keep
// the role's state alive, so the role object itself may go once installed.
class WebPopupServiceRole {
public:
    struct Redirect {
        QByteArray query;         // raw, as received
        QByteArray authorization; // empty when the header was missing
    };

    explicit WebPopupServiceRole(TestService& service);

    // The pages, the redirect, the banners and the two polls.
    void Install();
    // The pages, the redirect and the banners only (the demo's sample service answers the polls itself).
    void InstallPages();

    // Banners as (order, url); an empty url is sent as "".
    void SetBanners(const QList<QPair<int, QString>>& banners);
    // The notices the "notice/page/" page lists, newest first; with none it says it has none.
    void SetNotices(const QStringList& notices);
    // The address the "leave/<way>" pages send the user to.
    void SetElsewhere(const QByteArray& address);
    // The base of the other site whose "/frame/<way>" pages the "framed/<way>" pages hold.
    void SetFrameSite(const QByteArray& base);
    // Called with every request for the notices page, on the service's thread, before the page is answered:
    // the sample service marks the user's notices read there, as the design site does.
    void SetNoticesOpened(std::function<void(const TestService::Request&)> opened);
    // On: the site keeps its visitor's account as a real site may, which the client cannot know. The sign-in
    // redirect sets the cookie AccountCookie() to the token of its "Authorization" header (when it has one),
    // and every page of the design site answers "Cache-Control: private, max-age=600" and names, in its
    // element "account", the token its cookie carried ("" without one). Off by default.
    void SetAccountPages(bool on);
    static QByteArray AccountCookie() { return "kiv_design_account"; }

    QList<Redirect> Redirects() const;
    int RotateCount() const;
    int UncompleteCount() const;
    void Clear();

    // The foreign link of the points page: another host, with the design host in its query.
    static QByteArray ForeignLink(const QByteArray& designHost);

    // Another site on another service, where a page that left the design site lands: "/landing" (any
    // method) asks for a popup in every way a foreign page could, ParentWidget on its window or a web channel
    // of its own built with the channel's script it serves as "/qwebchannel.js" (the text of
    // "qrc:///qtwebchannel/qwebchannel.js"). It sets window.found to the type of window.ParentWidget,
    // asks "RefreshBonusPoints" and "CloseWidget", keeps what came back in window.answers and sets
    // window.done. The service records every request it gets.
    static void InstallElsewhere(TestService& other, const QByteArray& channelScript);
    static QByteArray LandingPath() { return "/landing"; }
    // Pages of that other site that send the user on to target (a design address), as a foreign page could
    // to act on the user's account there: "/back/link" (a link, id "backLink"), "/back/form" (a form
    // posted there, button id "backButton"), "/back/meta" (a meta refresh), "/back/replace"
    // (location.replace) and "/back/302" (the server's redirect).
    static void InstallWaysBack(TestService& other, const QByteArray& target);

    // Pages of that other site, shown in a frame of a design page, that send the popup on to target (a
    // design address) in each way a frame can, as an advertisement or a widget could to act on the user's
    // account there: "/frame/link" (a link aimed at the whole page, "topLink", filling the frame),
    // "/frame/inside" (a link of the frame's own, "frameLink", filling it), and, each when the page around
    // it posts it "go" (or "go <address>": to that address instead): "/frame/top" (top.location set, no
    // click), "/frame/open" (window.open aimed at the whole page), "/frame/click" (its script clicks its
    // link aimed at the whole page), "/frame/form" (a form aimed at the whole page posted, to target),
    // "/frame/replace" (top.location.replace) and "/frame/self" (the frame sends itself there);
    // "/frame/idle" does nothing. Each tells the page around it "frame-ready" once it listens.
    static void InstallFrames(TestService& other, const QByteArray& target);

private:
    struct State;

    TestService& m_service;
    std::shared_ptr<State> m_state;
};
