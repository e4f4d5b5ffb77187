#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QIcon;
class ZB_Label;

// Kept for compatibility: nothing in the client creates it.
// An icon-and-text item of an old table: mode 0 shows a check box, the icon, the name and below it the size
// and a note; mode 1 the check box, icon and name; mode 2 the name and a note picture with a clickable look.
// Names and sizes are cut with "..." to the item's width. A release on any of its texts emits clicked().
class C_IconText : public QWidget {
    Q_OBJECT
public:
    explicit C_IconText(int mode);
    ~C_IconText() override;

    void SetItemWidth(int w);
    void SetCheckable(bool checkable);
    void SetUnderline(bool underline);
    void SetName(const QString& text);
    void SetSize(const QString& text);
    void SetNote(const QString& text);
    void SetIcon(const QIcon& icon);
    void SetIconFile(const QString& path);
    void SetNotePicture(const QString& path, int w, int h);

    int Mode() const { return m_mode; }
    const QPixmap& IconPixmap() const { return m_iconPixmap; }

    // Called by its texts: the item handles the event as a plain widget does; a release then emits clicked().
    void ForwardEnterEvent(QEnterEvent* event);
    void ForwardLeaveEvent(QEvent* event);
    void ForwardPressEvent(QMouseEvent* event);
    void ForwardReleaseEvent(QMouseEvent* event);

signals:
    void clicked();

private:
    // The name as the width shows it: cut to the width less 55 (mode 0) or 75 (mode 1); whole in mode 2.
    QString shownName() const;
    void showIcon(const QPixmap& picture);

    int m_mode = 0;
    QGridLayout* m_mainGrid = nullptr;
    QGridLayout* m_subGrid = nullptr;
    QWidget* m_iconWidget = nullptr;
    ZB_Label* m_nameLabel = nullptr;
    ZB_Label* m_sizeLabel = nullptr;
    ZB_Label* m_noteLabel = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QPixmap m_iconPixmap;
    QString m_nameText;
    QString m_sizeText;
    QString m_noteText;
    int m_itemWidth = 0;
};
