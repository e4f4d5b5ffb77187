/*
 * Keeps a column of timed tips centred near the bottom of a window. Adding a tip, its timer
 * running out, clearing the stack and resizing the window all end in Place(), which works out the
 * geometry from the tips then in the layout and hides the stack when none are left. The layout is
 * the only list of tips, oldest first, so a tip has to leave it before the stack is placed again.
 */
#include "WindowTipStack.h"
#include "AccountSession.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kStackName = "windowTipStack";
const char* const kTipStyle = "#windowTip{background:rgba(38,45,56,230);border-radius:4px;}"
                              "#tipTitle{color:rgb(150,190,240);font:bold 12px;}"
                              "#tipText{color:rgb(255,255,255);font:13px;}";
// The widest a tip gets, and what it leaves free at each side of a narrow window.
constexpr int kTipWidth = 360;
constexpr int kSideMargin = 12;

QLabel* PlainLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

WindowTipStack* WindowTipStack::Of(QWidget* window) {
    // Direct children only, so a stack belonging to a widget nested deeper in the window is not
    // taken for this window's own.
    if (auto* stack = window->findChild<WindowTipStack*>(QString::fromLatin1(kStackName),
                                                         Qt::FindDirectChildrenOnly))
        return stack;
    return new WindowTipStack(window);
}

WindowTipStack::WindowTipStack(QWidget* window) : QWidget(window) {
    setObjectName(QString::fromLatin1(kStackName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QString::fromLatin1(kTipStyle));
    m_tips = new QVBoxLayout(this);
    m_tips->setContentsMargins(0, 0, 0, 0);
    m_tips->setSpacing(6);
    window->installEventFilter(this);
    // What a signed-out account was told goes with its session: the next account's window never shows it.
    connect(AccountSession::Instance(), &AccountSession::signal_ended, this, [this] { Clear(); });
    hide();
}

void WindowTipStack::Clear() {
    while (Count() > 0) {
        QWidget* tip = m_tips->itemAt(0)->widget();
        m_tips->removeWidget(tip);
        delete tip;
    }
    Place();
}

int WindowTipStack::Count() const {
    return m_tips->count();
}

void WindowTipStack::Add(const QString& title, const QString& text, int milliseconds) {
    // Room is made before the new tip goes in: with four showing, the oldest goes, three stay and
    // the new one is the fourth.
    while (Count() >= kMaxTips) {
        QWidget* oldest = m_tips->itemAt(0)->widget();
        m_tips->removeWidget(oldest);
        delete oldest;
    }
    auto* tip = new QFrame(this);
    tip->setObjectName(QStringLiteral("windowTip"));
    tip->setAttribute(Qt::WA_StyledBackground, true);
    auto* lines = new QVBoxLayout(tip);
    lines->setContentsMargins(12, 7, 12, 8);
    lines->setSpacing(2);
    if (!title.isEmpty())
        lines->addWidget(PlainLabel(title, "tipTitle", tip));
    lines->addWidget(PlainLabel(text, "tipText", tip));
    // Its fonts come with the style sheet: measured before that applies, its lines would be cut.
    tip->ensurePolished();
    m_tips->addWidget(tip);
    // The tip may be pushed out or cleared before its time; the guarded pointer is then null and
    // the timer does nothing. With the stack as the timer's context, a deleted stack gets no call.
    QPointer<QFrame> shown(tip);
    QTimer::singleShot(milliseconds, this, [this, shown] {
        if (!shown)
            return;
        m_tips->removeWidget(shown);
        delete shown.data();
        Place();
    });
    Place();
}

void WindowTipStack::Place() {
    QWidget* window = parentWidget();
    if (Count() == 0 || !window) {
        hide();
        return;
    }
    // A window 800 wide gives min(360, 776) = 360; one 300 wide gives 276.
    const int width = qMin(kTipWidth, window->width() - 2 * kSideMargin);
    int height = m_tips->spacing() * (Count() - 1);
    for (int i = 0; i < Count(); ++i) {
        QWidget* tip = m_tips->itemAt(i)->widget();
        // Wrapped text grows taller as the width shrinks, so each height is taken at the final
        // width; the minimum hint is the floor.
        height += qMax(tip->heightForWidth(width), tip->minimumSizeHint().height());
    }
    // The bottom edge stays put and the stack grows upward: in an 800 by 600 window, tips 50 high
    // in all sit at x 220, y 506.
    setGeometry((window->width() - width) / 2, window->height() - kBottomMargin - height, width, height);
    show();
    raise();
}

bool WindowTipStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Place();
    return QWidget::eventFilter(watched, event);
}
