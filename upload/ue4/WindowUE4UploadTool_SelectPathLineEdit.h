#pragma once

#include <QString>
#include <QWidget>

class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One row of the UE4 tools' forms: a caption, a one-line edit and, for a file row (made with a file filter
// such as "UE4 Files (*.uasset)"), a "选择" button with a file dialog; a file row also takes one file
// dragged in from the desktop.
class WindowUE4UploadTool_SelectPathLineEdit : public QWidget {
    Q_OBJECT
public:
    // The caption column, wide enough for the longest caption ("打包后material文件:"), so that the edits of
    // a form's rows, each a grid of its own, line up.
    static constexpr int kLabelWidth = 125;

    // A file row.
    WindowUE4UploadTool_SelectPathLineEdit(QWidget* parent, const QString& filter);
    // A row of plain text: no button, no drops.
    explicit WindowUE4UploadTool_SelectPathLineEdit(QWidget* parent);

    // Sets the caption to the text followed by ":".
    void SetLabelText(const QString& text);
    void SetFilter(const QString& filter);
    QString GetText() const;
    void SetText(const QString& text);
    void Clear();
    // The text, as it stands, names an existing file that passes the filter.
    bool IsValidPath() const;
    QLineEdit* GetEdit() const { return m_edit; }

    // An existing regular file whose complete suffix (everything after the first "." of its name) is one
    // of the filter's "*.<suffix>" patterns, letter case counting.
    static bool PassesFilter(const QString& path, const QString& filter);
    // The path of the first URL of a drop when it is a local file that passes the filter; empty otherwise.
    static QString DroppedPath(const QDropEvent* event, const QString& filter);
    // Takes a drag that carries a list of addresses, ignores any other.
    static void AcceptUriDrag(QDragEnterEvent* event);

public slots:
    void slot_click_choose_dir();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QString m_filter;
    bool m_isFileRow = false;
};
