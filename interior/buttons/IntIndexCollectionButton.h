#pragma once

#include "Clickable_QLabel.h"

#include <QString>

class QGridLayout;
class QLabel;

// One text tab of the Interior pages: a bold 15-pixel caption over an 8-pixel gap and a 2-pixel orange
// underline that marks the chosen tab. Its width follows its caption: 8 pixels for each byte of the caption
// in the local code page (GBK), so "精 选 集" is 64 pixels wide. Only a clickable tab that is not chosen
// reacts to the mouse: the underline under the pointer, and clicked() and Iclicked(id) on a click.
class IntIndexCollectionButton : public Clickable_QLabel {
    Q_OBJECT
public:
    IntIndexCollectionButton(QWidget* parent, int width, int height);

    void SetIdAndText(int id, const QString& text);
    void SetText(const QString& text);
    // The bright caption and the pointing hand (on), or the dim caption and the arrow (off).
    void SetClickable(bool on);
    // The same two captions, the clickable flag and the cursor left as they are.
    void SetTextActive(bool on);
    void SetSelected(bool on);

    int GetId() const { return id; }
    QString GetText() const;
    bool IsClickable() const { return clickable; }
    bool IsSelected() const { return selected; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool TakesMouse() const { return clickable && !selected; }

    QLabel* caption = nullptr;
    QWidget* underline = nullptr;
    QGridLayout* grid = nullptr;
    QWidget* parentWidget = nullptr;
    int id = 0;
    bool clickable = false;
    bool selected = false;
};
