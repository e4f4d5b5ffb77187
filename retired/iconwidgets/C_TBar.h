#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// A tab of an old tab strip with a caption on a state picture: state 0 the normal look, state 2 the selected
// look (its own picture for the first tab, id 0). A press and a release without leaving in between is one
// click: clicked(), then Dclicked(id). While not clickable it ignores the mouse.
class C_TBar : public QWidget {
    Q_OBJECT
public:
    explicit C_TBar(QWidget* owner);

    void SetState(int state);
    int State() const { return m_state; }
    // Kept for the next SetState.
    void SetSelectedPicture(const QString& path);
    void SetNormalPicture(const QString& path);
    void SetText(const QString& text);
    void SetId(int id);
    int Id() const { return m_id; }
    void SetClickable(bool clickable);

signals:
    void clicked();
    void Dclicked(int id);
    void mouseIn();
    void mouseOut();
    void dowm_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QGridLayout* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    QWidget* m_owner = nullptr;
    QString m_selectedPicture;
    QString m_normalPicture;
    QString m_firstSelectedPicture;
    int m_state = 0;
    int m_id = 0;
    bool m_pressed = false;
    bool m_clickable = true;
};
