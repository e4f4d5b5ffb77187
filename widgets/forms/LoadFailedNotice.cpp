/*
 * Builds a message line above a retry button and, when made by Over, keeps itself centred on a
 * host widget. The constructor leaves it hidden until the owner shows it. Its own show event and
 * the host's resize and show events all lead to CentreOnHost. A click on the button is only passed
 * on as retryClicked; loading again and hiding are left to the owner.
 */
#include "LoadFailedNotice.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kButtonStyle =
    "QPushButton{color:#ffffff;background-color:#2f89e3;border:none;border-radius:3px;font:13px;}"
    "QPushButton:hover{background-color:#4a9cf0;}"
    "QPushButton:pressed{background-color:#2474c4;}";

} // namespace

const QString& LoadFailedNotice::DefaultText() {
    // The client's own words for a list request that failed, as the loading mask says them.
    static const QString text = QStringLiteral("获取数据失败，请检查网络后重试。");
    return text;
}

LoadFailedNotice::LoadFailedNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailedNotice"));
    textLabel = new QLabel(DefaultText(), this);
    textLabel->setObjectName(QStringLiteral("loadFailedText"));
    textLabel->setAlignment(Qt::AlignCenter);
    retryButton = new QPushButton(QStringLiteral("重试"), this);
    retryButton->setObjectName(QStringLiteral("loadFailedRetry"));
    retryButton->setFixedSize(90, 30);
    retryButton->setCursor(Qt::PointingHandCursor);
    retryButton->setStyleSheet(QLatin1String(kButtonStyle));
    SetTextColor(QStringLiteral("rgb(102,102,102)"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(14);
    column->addWidget(textLabel, 0, Qt::AlignHCenter);
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    connect(retryButton, &QPushButton::clicked, this, &LoadFailedNotice::retryClicked);
    hide();
}

void LoadFailedNotice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CentreOnHost();
}

void LoadFailedNotice::SetTextColor(const QString& color) {
    textLabel->setStyleSheet(QStringLiteral("color:%1;font:14px;").arg(color));
}

QString LoadFailedNotice::Text() const {
    return textLabel->text();
}

LoadFailedNotice* LoadFailedNotice::Over(QWidget* host) {
    auto* notice = new LoadFailedNotice(host);
    // Set only here: a notice made directly has no host, and CentreOnHost then leaves its place to
    // the layout it sits in. The host is also the parent, so it deletes the notice.
    notice->host = host;
    notice->adjustSize();
    host->installEventFilter(notice);
    return notice;
}

bool LoadFailedNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        CentreOnHost();
    // The event is only watched, not consumed, so the host still handles it.
    return QWidget::eventFilter(watched, event);
}

void LoadFailedNotice::CentreOnHost() {
    if (!host)
        return;
    const QSize size = sizeHint();
    resize(size);
    // A host of 400 x 300 and a notice of 220 x 80 give the position (90, 110).
    move((host->width() - size.width()) / 2, (host->height() - size.height()) / 2);
    // Children the host gained later would otherwise cover the notice.
    raise();
}
