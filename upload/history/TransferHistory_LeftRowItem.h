#pragma once

#include <QLabel>
#include <QString>

class QGridLayout;

// One entry of the transfer-history window's left menu (136 x 28): the icon and caption of a transfer status
// and a badge with the number of records in it. A click on an entry that is not selected asks for its status
// with Iclicked(status); the window then selects it.
class TransferHistory_LeftRowItem : public QLabel {
    Q_OBJECT
public:
    TransferHistory_LeftRowItem(int status, QWidget* parent);

    void Select();
    void Unselect();
    bool IsSelected() const { return m_selected; }
    // Hidden for 0 or less; "99+" from 100 on.
    void SetCount(int count);
    int GetStatusId() const { return m_status; }

signals:
    void Iclicked(int status);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();
    void ShowHover(bool on);

    int m_status = 0;
    bool m_selected = false;
    bool m_pressed = false;
    QString m_hoverPicture;
    QGridLayout* m_grid = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_badge = nullptr;
};
