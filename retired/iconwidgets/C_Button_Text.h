#pragma once

#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// A 60 x 60 picture button with a caption below it. A click on the picture emits clicked(), then
// id_clicked(id).
class C_Button_Text : public QWidget {
    Q_OBJECT
public:
    C_Button_Text(QWidget* owner, int stateCount, const QString& picturePath, const QString& caption);

    // A number outside 1 .. the state count given at construction shows picture 1.
    void SetState(int n);
    void SetBadge(int n);
    // Replaces the picture button; false (and nothing changes) when the picture does not load.
    bool SetImage(const QString& path, int stateCount);
    bool SetText(const QString& caption);
    bool SetClickable(bool clickable);
    bool SetToolTip(const QString& text);
    // The id that id_clicked carries; 0 until set.
    void SetId(int id);
    int Id() const { return m_id; }
    My_button* ImageButton() const { return m_button; }

signals:
    void id_clicked(int id);
    void clicked();

public slots:
    void slot_imageclick();

private:
    My_button* m_button = nullptr;
    QLabel* m_caption = nullptr;
    int m_stateCount = 1;
    QGridLayout* m_grid = nullptr;
    int m_id = 0;
};
