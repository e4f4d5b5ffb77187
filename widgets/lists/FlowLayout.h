#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Lays its items out left to right at their size hints and wraps to a new line when the next item would
// pass the right edge; a line is as high as its tallest item, and an item wider than a line stays alone on
// its own. A negative spacing means the style decides.
class FlowLayout : public QLayout {
public:
    FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing);
    FlowLayout(int margin, int hSpacing, int vSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    // The gaps between items; negative: the style decides.
    void SetItemSpacing(int horizontal, int vertical);
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;
    void invalidate() override;

private:
    // Places the items in rect (or only measures, when testOnly) and returns the height they need.
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric pm) const;

    QList<QLayoutItem*> itemList;
    int hSpace;
    int vSpace;
    // The last heightForWidth: the scroll area asks for it several times per layout pass, and a long list
    // would be measured item by item each time. Any change of the items or their hints drops it.
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
};
