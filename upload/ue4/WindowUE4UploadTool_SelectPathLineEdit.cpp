/*
 * Builds one caption-and-edit row and holds the file test that the UE4 forms share. The choose
 * button and a drop both replace the text of the same edit; a dropped file is tested against the
 * filter first, while typed or chosen text is tested when IsValidPath is called. DroppedPath and
 * AcceptUriDrag are static so that WindowUE4UploadTool_SelectBatchPathEdit can use them for its
 * own drops.
 */
#include "WindowUE4UploadTool_SelectPathLineEdit.h"
#include "IF_FileChooser.h"
#include "UiHelpers.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

WindowUE4UploadTool_SelectPathLineEdit::WindowUE4UploadTool_SelectPathLineEdit(QWidget* parent,
                                                                               const QString& filter)
    : QWidget(parent), m_filter(filter), m_isFileRow(true) {
    setAcceptDrops(true);
    InitThisUI();
}

WindowUE4UploadTool_SelectPathLineEdit::WindowUE4UploadTool_SelectPathLineEdit(QWidget* parent)
    : QWidget(parent) {
    setAcceptDrops(false);
    InitThisUI();
    // InitThisUI creates the button, so it can be hidden only afterwards. Its column then shrinks
    // to nothing, and columns 3 and 5 leave 10 + 10 = 20 pixels to the right of the edit.
    m_chooseButton->hide();
}

void WindowUE4UploadTool_SelectPathLineEdit::InitThisUI() {
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("rowLabel"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("rowEdit"));
    m_chooseButton = new QPushButton(QStringLiteral("选择"), this);
    m_chooseButton->setObjectName(QStringLiteral("rowChooseButton"));

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setColumnMinimumWidth(0, kLabelWidth);
    m_layout->setColumnMinimumWidth(1, 10);
    m_layout->setColumnStretch(2, 1);
    m_layout->setColumnMinimumWidth(3, 10);
    m_layout->setColumnMinimumWidth(5, 10);
    m_layout->addWidget(m_label, 0, 0);
    m_layout->addWidget(m_edit, 0, 2);
    m_layout->addWidget(m_chooseButton, 0, 4);
    connect(m_chooseButton, &QPushButton::clicked, this,
            &WindowUE4UploadTool_SelectPathLineEdit::slot_click_choose_dir);
}

void WindowUE4UploadTool_SelectPathLineEdit::SetLabelText(const QString& text) {
    m_label->setText(text + QLatin1Char(':'));
}

void WindowUE4UploadTool_SelectPathLineEdit::SetFilter(const QString& filter) {
    m_filter = filter;
}

QString WindowUE4UploadTool_SelectPathLineEdit::GetText() const {
    return m_edit->text();
}

void WindowUE4UploadTool_SelectPathLineEdit::SetText(const QString& text) {
    m_edit->setText(text);
}

void WindowUE4UploadTool_SelectPathLineEdit::Clear() {
    m_edit->clear();
}

bool WindowUE4UploadTool_SelectPathLineEdit::PassesFilter(const QString& path, const QString& filter) {
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // Captures what follows each "*.": "Images (*.png *.jpg)" gives png and jpg. "*.*" gives
    // nothing, because "*" is excluded from a suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    // The complete suffix of "rock.v2.uasset" is "v2.uasset", so that file fails a "*.uasset"
    // filter.
    const QString suffix = file.completeSuffix();
    for (auto it = pattern.globalMatch(filter); it.hasNext();)
        if (it.next().captured(1) == suffix)
            return true;
    return false;
}

bool WindowUE4UploadTool_SelectPathLineEdit::IsValidPath() const {
    const QString text = m_edit->text();
    if (text.simplified().isEmpty())
        return false;
    // The text as typed: a blank in front names another file.
    return PassesFilter(text, m_filter);
}

void WindowUE4UploadTool_SelectPathLineEdit::slot_click_choose_dir() {
    // Without a registered chooser the button does nothing; an empty result leaves the row's text
    // as it was.
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        return;
    QString path = chooser->ChooseFile(QStringLiteral("选择文件"), QString(), m_filter, this);
    if (path.isEmpty())
        return;
    // Doubled slashes are reduced: "D:/mat//rock.uasset" becomes "D:/mat/rock.uasset".
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    m_edit->setText(path);
}

void WindowUE4UploadTool_SelectPathLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    AcceptUriDrag(event);
}

// Looks at the kind of data alone; the filter is applied at the drop, so a file of the wrong type
// is accepted as a drag and then refused by DroppedPath.
void WindowUE4UploadTool_SelectPathLineEdit::AcceptUriDrag(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
    else
        event->ignore();
}

QString WindowUE4UploadTool_SelectPathLineEdit::DroppedPath(const QDropEvent* event, const QString& filter) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return QString();
    // toLocalFile() is empty for an address that is not a file URL, such as a web link dragged
    // from a browser.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty())
        return QString();
    if (!PassesFilter(path, filter)) {
        qDebug() << "拖入文件的格式错误！";
        return QString();
    }
    return path;
}

void WindowUE4UploadTool_SelectPathLineEdit::dropEvent(QDropEvent* event) {
    const QString path = DroppedPath(event, m_filter);
    // A refused drop returns an empty path, which must not wipe the text already in the row.
    if (!path.isEmpty())
        m_edit->setText(path);
}
