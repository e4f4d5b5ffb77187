/*
 * Answers the client's news requests from a list held in memory and draws the pictures that list
 * points to. The list route reads the shared state under its mutex and counts each request; the
 * picture route needs no state, as the file name alone decides between a drawing, a 404 and
 * silence. SetMessages may be called before or after Install, because the installed route reads
 * the list anew each time.
 */
#include "NewsServiceRole.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

struct NewsServiceRole::State {
    mutable QMutex mutex;
    QList<Message> messages;
    int listRequests = 0;
};

NewsServiceRole::NewsServiceRole(TestService& service)
    : m_service(service), m_state(std::make_shared<State>()) {}

void NewsServiceRole::SetMessages(const QList<Message>& messages) {
    QMutexLocker lock(&m_state->mutex);
    m_state->messages = messages;
}

int NewsServiceRole::ListRequests() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->listRequests;
}

// Built by plain joining, so it counts on the static role's base ending in a slash. The path must
// stay in step with the prefix Install serves.
QString NewsServiceRole::PictureUrl(int n) const {
    return m_service.roleBase(QStringLiteral("static")) + QStringLiteral("news/%1.png").arg(n);
}

QString NewsServiceRole::MissingPictureUrl() const {
    return m_service.roleBase(QStringLiteral("static")) + QStringLiteral("news/missing.png");
}

QString NewsServiceRole::SilentPictureUrl() const {
    return m_service.roleBase(QStringLiteral("static")) + QStringLiteral("news/never.png");
}

void NewsServiceRole::Install() {
    const std::shared_ptr<State> state = m_state;
    m_service.setHandler("/design/news/api/list", [state](const TestService::Request&) {
        QJsonArray list;
        // Held until the reply is built, so the count and the list sent belong to the same moment
        // even if SetMessages runs on another thread.
        QMutexLocker lock(&state->mutex);
        ++state->listRequests;
        for (const Message& m : std::as_const(state->messages))
            list.append(QJsonObject{
                {"id", m.id}, {"title", m.title}, {"summary", m.summary}, {"url", m.url}, {"pic", m.pic}});
        return TestService::Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
    });
    m_service.setPrefixHandler("/static/news/", [](const TestService::Request& r) {
        const QByteArray name = r.path.mid(r.path.lastIndexOf('/') + 1);
        if (name == "never.png") {
            TestService::Reply silent;
            silent.never = true;
            return silent;
        }
        bool ok = false;
        // "12.png" gives 12. "missing.png" has no case of its own: its stem is not a number, so it
        // falls into the 404 here.
        const int n = QString::fromLatin1(name.left(name.indexOf('.'))).toInt(&ok);
        if (!ok || !name.endsWith(".png"))
            return TestService::Reply::raw("not found", "text/plain", 404);
        return TestService::Reply::raw(Picture(n), "image/png");
    });
}

QByteArray NewsServiceRole::Picture(int n) {
    QImage image(320, 240, QImage::Format_RGB32);
    // The hue steps by 67 degrees for each n and wraps at 360: picture 1 has 67, picture 4 has 268
    // and picture 6 has 42. The sun's place repeats every four pictures.
    image.fill(QColor::fromHsv((n * 67) % 360, 70, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A sun over hills: enough shape to tell pictures apart.
    p.setBrush(QColor::fromHsv((n * 67 + 40) % 360, 160, 250));
    p.drawEllipse(QRect(200 - (n % 4) * 30, 30, 70, 70));
    p.setBrush(QColor::fromHsv((n * 67 + 150) % 360, 120, 150));
    p.drawEllipse(QRect(-60, 150, 260, 200));
    p.setBrush(QColor::fromHsv((n * 67 + 170) % 360, 140, 120));
    p.drawEllipse(QRect(120, 170, 300, 200));
    // Painting must end before the image is saved, so that the finished drawing is what gets
    // encoded.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The order carries meaning: the first entry is the one DemoStore::SeedNews leaves out of the
// local store. The ids must differ, because it deletes the stored row of each id before writing.
QList<NewsServiceRole::Message> NewsServiceRole::SampleMessages(const QString& staticBase) {
    auto picture = [&staticBase](const QString& name) { return staticBase + QStringLiteral("news/") + name; };
    return {
        {104, QStringLiteral("限时活动：精选模型本周免费下载"),
         QStringLiteral("北欧客厅、现代餐厅等一百余款精选模型，活动期间全部免费，欢迎体验。"),
         QStringLiteral("https://www.example.com/news/104"), picture(QStringLiteral("4.png"))},
        {103, QStringLiteral("设计师访谈：小户型也能住得宽敞"),
         QStringLiteral("三位设计师分享他们在六十平米以内的空间里做收纳与分区的心得。"),
         QStringLiteral("https://www.example.com/news/103"), picture(QStringLiteral("missing.png"))},
        {102, QStringLiteral("客户端新版本发布，传输记录更清楚"),
         QStringLiteral(
             "新版客户端可以在传输记录里看到每个下载和上传的进度、大小与结果，失败的下载可以一键重新开始。"),
         QStringLiteral("https://www.example.com/news/102"), QString()},
        {101, QStringLiteral("本周精选：温暖的原木风卧室"),
         QStringLiteral("原木家具搭配亚麻织物，十二款卧室模型一次收齐。"),
         QStringLiteral("https://www.example.com/news/101"), picture(QStringLiteral("1.png"))},
    };
}
