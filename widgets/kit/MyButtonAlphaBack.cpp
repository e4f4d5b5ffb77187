/*
 * Lays out an icon area and a caption in a five by five grid and switches the button's whole style
 * sheet between a normal and a hover text. Both constructors end in InitThisUI, which makes the
 * children the setters work on. Mouse entry and exit swap the sheets and call the OnHoverIn and
 * OnHoverOut hooks, and a press followed by a release emits the click signals. The m_held flag,
 * set by SetHover, suspends all of that.
 */
#include "MyButtonAlphaBack.h"
#include "BoxShadowEffect.h"
#include "ClickGuard.h"
#include "HJ_QLabel.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace {
// The leading dot limits the rule to widgets of exactly this class, so the border and gradient do
// not spread to the caption, the icon area or a subclass.
const QString kHoverStyle =
    QStringLiteral(".MyButtonAlphaBack{background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0.2 "
                   "rgba(255,255,255,200),"
                   "stop: 1 rgba(255,255,255,1));\t\t\t\t   border:1px solid white;border-radius: 3px;}");
const QString kNormalStyle = QStringLiteral(".MyButtonAlphaBack{border:1px solid white;border-radius: 3px;}");
} // namespace

MyButtonAlphaBack::MyButtonAlphaBack(QWidget* parent, int kind, bool hasShadow)
    : QLabel(parent), m_kind(kind), m_hasShadow(hasShadow), m_hoverStyle(kHoverStyle),
      m_normalStyle(kNormalStyle), m_iconFirst(true) {
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    InitThisUI();
}

MyButtonAlphaBack::MyButtonAlphaBack(QWidget* parent, int kind, bool hasShadow, bool iconFirst)
    : QLabel(parent), m_kind(kind), m_hasShadow(hasShadow), m_iconFirst(iconFirst) {
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    InitThisUI();
}

void MyButtonAlphaBack::InitThisUI() {
    InitWidgetImages();
    // Made without a parent; adding it to the layout below makes it a child of the button.
    m_caption = new HJ_QLabel();
    m_caption->setObjectName(QStringLiteral("caption"));
    // Captions are album names, tags and user names of the service: shown as they are.
    m_caption->setTextFormat(Qt::PlainText);
    m_iconArea = new QWidget(this);
    m_iconArea->setObjectName(QStringLiteral("iconArea"));
    if (m_hasShadow) {
        m_shadow = new BoxShadowEffect(this);
        m_shadow->setOffset(1, 3);
        m_shadow->setColor(Qt::gray);
        m_shadow->setBlurRadius(5);
    }

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    // Rows and columns 1 and 3 hold the contents, 2 is the gap, and 0 and 4 are the margins. Track
    // 4 always stretches. With outer 1, track 0 takes an equal share and the contents are centred;
    // with outer 0 it collapses and they sit at the top left.
    const int outer = (m_kind == 1 || m_kind == 2) ? 1 : 0;
    m_layout->setRowStretch(0, outer);
    m_layout->setColumnStretch(0, outer);
    for (int i = 1; i <= 3; ++i) {
        m_layout->setRowStretch(i, 0);
        m_layout->setColumnStretch(i, 0);
    }
    m_layout->setRowStretch(4, 1);
    m_layout->setColumnStretch(4, 1);

    QWidget* first = m_iconFirst ? m_iconArea : static_cast<QWidget*>(m_caption);
    QWidget* second = m_iconFirst ? static_cast<QWidget*>(m_caption) : m_iconArea;
    if (sideBySide()) {
        m_layout->addWidget(first, 1, 1, Qt::AlignCenter);
        m_layout->addWidget(second, 1, 3, Qt::AlignCenter);
    } else {
        m_layout->addWidget(first, 1, 1, Qt::AlignCenter);
        m_layout->addWidget(second, 3, 1, Qt::AlignCenter);
    }

    setStyleSheet(m_normalStyle);
    if (m_shadow)
        setGraphicsEffect(m_shadow);
}

void MyButtonAlphaBack::SetIcon(const QString& path) {
    const QPixmap picture(path);
    // The area takes the picture's size. A path that does not load gives a null pixmap of 0 by 0,
    // so the icon then takes no room.
    m_iconArea->setFixedSize(picture.size());
    SetBackgroundImage(m_iconArea, path, 0, false);
}

void MyButtonAlphaBack::SetIconPixmap(const QPixmap& picture) {
    m_icon = picture;
    SetBackgroundPixmap(m_iconArea, m_icon);
    m_iconArea->setFixedSize(m_icon.size());
}

// An empty path changes only the visibility and keeps the present picture. The area's size is not
// adapted to a new one.
void MyButtonAlphaBack::ShowIcon(bool show, const QString& path) {
    m_iconArea->setVisible(show);
    if (!path.isEmpty())
        m_iconArea->setStyleSheet(QStringLiteral("background-image:url(%1);").arg(path));
}

// An empty path leaves a transparent area that still takes width by height in the layout.
void MyButtonAlphaBack::SetIconStyle(const QString& path, int width, int height) {
    m_iconArea->setFixedSize(width, height);
    m_iconArea->setStyleSheet(path.isEmpty() ? QStringLiteral("background: transparent;")
                                             : QStringLiteral("background-image:url(%1);").arg(path));
}

void MyButtonAlphaBack::SetText(const QString& text) {
    m_caption->setText(text);
}

// A new normal sheet is applied at once, while a new hover sheet is only stored and appears at the
// next hover. An unchanged normal sheet is skipped, which spares Qt parsing it again.
void MyButtonAlphaBack::SetStyleSheets(const QString& hover, const QString& normal) {
    if (hover != m_hoverStyle)
        m_hoverStyle = hover;
    if (normal != m_normalStyle) {
        m_normalStyle = normal;
        setStyleSheet(m_normalStyle);
    }
}

void MyButtonAlphaBack::SetTextStyle(const QString& style) {
    m_captionStyle = style;
    m_caption->setStyleSheet(m_captionStyle);
}

// The sheet and the hook run on every call, even when the state is already the one asked for, so
// an override of the hooks must bear repeated calls.
void MyButtonAlphaBack::SetHover(bool hover) {
    if (hover) {
        setStyleSheet(m_hoverStyle);
        OnHoverIn();
        m_held = true;
    } else {
        setStyleSheet(m_normalStyle);
        OnHoverOut();
        m_held = false;
    }
}

void MyButtonAlphaBack::SetToolTipText(const QString& text) {
    setToolTip(PlainToolTip(text));
}

// An ignored event goes on to the parent widget; the button still handles its own click as well.
void MyButtonAlphaBack::SetPassMouseEvents(bool pass) {
    m_passMouseEvents = pass;
}

void MyButtonAlphaBack::SetShadowOffset(int dx, int dy) {
    if (m_shadow)
        m_shadow->setOffset(dx, dy);
}

void MyButtonAlphaBack::SetShadowOfOpaqueBox(qreal cornerRadius) {
    if (m_shadow)
        m_shadow->SetOpaqueBox(cornerRadius);
}

void MyButtonAlphaBack::SetShadowBlur(int radius) {
    if (m_shadow)
        m_shadow->setBlurRadius(radius);
}

// Sets the empty track between icon and caption: column 2 side by side, row 2 when stacked.
void MyButtonAlphaBack::SetIconSpacing(int n) {
    if (sideBySide())
        m_layout->setColumnMinimumWidth(2, n);
    else
        m_layout->setRowMinimumHeight(2, n);
}

void MyButtonAlphaBack::SetOverlay(const QString& path, int width, int height, int x, int y) {
    if (!m_overlay) {
        m_overlay = new QWidget(this);
        m_overlay->setObjectName(QStringLiteral("overlay"));
    }
    // The overlay is outside the grid, so x and y count from the button's corner and do not follow
    // a resize. Raising it keeps it above the icon and caption.
    m_overlay->setGeometry(x, y, width, height);
    m_overlay->setFixedSize(width, height);
    m_overlay->setStyleSheet(path.isEmpty() ? QStringLiteral("background: transparent;")
                                            : QStringLiteral("background-image:url(%1);").arg(path));
    m_overlay->raise();
}

void MyButtonAlphaBack::SetOverlayHidden(bool hidden) {
    if (m_overlay)
        m_overlay->setHidden(hidden);
}

void MyButtonAlphaBack::SetClickId(int id) {
    m_id = id;
}

void MyButtonAlphaBack::OnHoverIn() {}

void MyButtonAlphaBack::OnHoverOut() {}

void MyButtonAlphaBack::enterEvent(QEnterEvent* event) {
    if (m_held)
        return;
    setStyleSheet(m_hoverStyle);
    OnHoverIn();
}

void MyButtonAlphaBack::leaveEvent(QEvent* event) {
    if (m_held)
        return;
    setStyleSheet(m_normalStyle);
    OnHoverOut();
}

void MyButtonAlphaBack::mousePressEvent(QMouseEvent* event) {
    if (m_passMouseEvents)
        event->ignore();
    // A press during the hold is not recorded, so a release after the hold has ended does not
    // count as a click.
    if (!m_held)
        m_pressed = true;
}

void MyButtonAlphaBack::mouseReleaseEvent(QMouseEvent* event) {
    if (m_passMouseEvents)
        event->ignore();
    if (m_held)
        return;
    // Outside a hold the release always goes on to the parent, whatever m_passMouseEvents says.
    event->ignore();
    if (!m_pressed)
        return;
    // Reset before the signals go out, so that slots find the button ready for its next press.
    m_pressed = false;
    EmitClickSignalsGuarded([this] {
        emit clicked();
        emit Iclicked(m_id);
    });
}
