#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), hSpace(hSpacing), vSpace(vSpacing) {
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing) : hSpace(hSpacing), vSpace(vSpacing) {
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    itemList.append(item);
    m_hfwWidth = -1;
}

void FlowLayout::invalidate() {
    m_hfwWidth = -1;
    QLayout::invalidate();
}

void FlowLayout::SetItemSpacing(int horizontal, int vertical) {
    hSpace = horizontal;
    vSpace = vertical;
    invalidate();
}

int FlowLayout::horizontalSpacing() const {
    return hSpace >= 0 ? hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const {
    return vSpace >= 0 ? vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::count() const {
    return itemList.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < itemList.size() ? itemList.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= itemList.size())
        return nullptr;
    m_hfwWidth = -1;
    return itemList.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    if (width != m_hfwWidth) {
        m_hfwHeight = doLayout(QRect(0, 0, width, 0), true);
        m_hfwWidth = width;
    }
    return m_hfwHeight;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const {
    return minimumSize();
}

QSize FlowLayout::minimumSize() const {
    QSize size(0, 0);
    for (const QLayoutItem* item : itemList)
        size = size.expandedTo(item->minimumSize());
    int left, top, right, bottom;
    getContentsMargins(&left, &top, &right, &bottom);
    // One margin value serves all four sides: the constructors set them alike.
    size += QSize(2 * left, 2 * top);
    return size;
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const {
    int left, top, right, bottom;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effective = rect.adjusted(left, top, -right, -bottom);
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;
    // The spacings are asked once per pass, not once per item: with a style sheet on the list each answer
    // costs a look through the sheet's rules, and a long list would pay it a thousand times per pass.
    const int hSpacing = horizontalSpacing();
    const int vSpacing = verticalSpacing();
    const QStyle* itemStyle = nullptr;
    int itemStyleX = -1;
    int itemStyleY = -1;
    for (QLayoutItem* item : itemList) {
        const QWidget* widget = item->widget();
        int spaceX = hSpacing;
        int spaceY = vSpacing;
        if ((spaceX == -1 || spaceY == -1) && widget) {
            // Items of one style share its spacing.
            if (widget->style() != itemStyle) {
                itemStyle = widget->style();
                itemStyleX = itemStyle->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
                itemStyleY = itemStyle->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
            }
            if (spaceX == -1)
                spaceX = itemStyleX;
            if (spaceY == -1)
                spaceY = itemStyleY;
        }
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        if (nextX - spaceX > effective.right() + 1 && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        // An item already in its place is left alone: a list that grows by a few rows per turn keeps all the
        // others where they are, and moving a widget to where it is still marks its parent for repainting.
        const QRect place(QPoint(x, y), hint);
        if (!testOnly && item->geometry() != place)
            item->setGeometry(place);
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + bottom;
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const {
    QObject* owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(pm, nullptr, widget);
    }
    return static_cast<QLayout*>(owner)->spacing();
}
