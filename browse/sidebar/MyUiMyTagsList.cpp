#include "MyUiMyTagsList.h"
#include "AccountSession.h"
#include "BackgroundTurns.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ListTableBase.h"
#include "MenuItemDataModel.h"
#include "MyUiMyTagsList_Row.h"
#include "ServiceCallOnWorker.h"
#include "ShowTogether.h"
#include "UiHelpers.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QMutexLocker>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {
constexpr int kRowHeight = 24;
constexpr int kMaxHeight = 385;
} // namespace

MyUiMyTagsList::MyUiMyTagsList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MyUiMyTagsList"));
    setFixedSize(280, 0);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    for (int row = 0; row < 3; ++row)
        layout->setRowStretch(row, 0);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(0, 25);
    layout->setColumnStretch(1, 1);

    rowsLayout = new QVBoxLayout;
    ZeroBoxLayoutSpacing(rowsLayout);

    line = new QWidget;
    line->setObjectName(QStringLiteral("tagsLine"));
    line->setFixedHeight(1);
    SetBackgroundColor(line, 64, 75, 93, 0);

    SetScrollStyle(3);

    layout->addWidget(line, 1, 1);
    layout->addWidget(scrollArea, 2, 1);
    scrollContent->setLayout(rowsLayout);
}

void MyUiMyTagsList::SetScrollStyle(int style) {
    scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("tagsScroll"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAutoFillBackground(true);
    scrollArea->setWidgetResizable(true);
    const QString sheet = ListTableBase::ScrollStyleSheet(style);
    if (!sheet.isEmpty())
        scrollArea->setStyleSheet(sheet);
    if (style == 3)
        scrollArea->viewport()->setStyleSheet(QStringLiteral("background-color:transparent;"));
    scrollContent = new QWidget;
    scrollContent->setObjectName(QStringLiteral("tagsContent"));
    scrollArea->setWidget(scrollContent);
}

void MyUiMyTagsList::ReloadTags() {
    // The tags belong to the account's session they were asked for in; the call runs in it.
    const quint64 session = AccountSession::Current().serial;
    if (loaded && session != loadedFor)
        loaded = false;
    if (!loaded) {
        loaded = true;
        loadedFor = session;
        loadSucceeded = false;
        if (session != 0) {
            // The rows follow when the service has answered, unless the sign-in has changed by then.
            CallExecutor::Pool().Run(
                this, [] { return Kiv_UserCollections_DataDriver::Instance()->ApiGetMyTags(); },
                [this, session](bool succeeded) {
                    if (!loaded || loadedFor != session)
                        return;
                    loadSucceeded = succeeded;
                    ShowTags();
                });
        }
    }
    ShowTags();
}

void MyUiMyTagsList::ShowTags() {
    QList<QPair<int, QString>> tags;
    if (loadSucceeded)
        Kiv_UserCollections_DataDriver::Instance()->GetMyTags(&tags);
    // A newer call replaces the tags whose rows were being made; the rows made so far serve it as well.
    m_tags = tags;
    m_building = true;
    MakeRows();
}

void MyUiMyTagsList::MakeRows() {
    m_turnScheduled = false;
    if (!m_building)
        return;
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    for (int index = 0; index < m_tags.size(); ++index) {
        {
            QMutexLocker lock(&rowsMutex);
            if (rows.value(index))
                continue;
        }
        // Every slice makes a row at least, so that the rows always come.
        if (made > 0 && clock.elapsed() >= ListTableBase::SliceBudgetMs()) {
            BackgroundTurns::Ended();
            ScheduleMakeRows(BackgroundTurns::WaitMs());
            return;
        }
        // Made hidden and out of the layout, its style worked out now rather than in the show of them all.
        auto* row = new MyUiMyTagsList_Row(scrollContent);
        connect(row, &SideBar_ViewTable_RowItem_Son::signal_this_clicked, this, &MyUiMyTagsList::slot_this_clicked);
        row->ensurePolished();
        ++made;
        QMutexLocker lock(&rowsMutex);
        rows.insert(index, row);
    }
    if (made > 0)
        BackgroundTurns::Ended();
    ShowMadeRows();
}

void MyUiMyTagsList::ScheduleMakeRows(int delayMs) {
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    // A timer, not a posted call: the input and the painting that came meanwhile go first.
    QTimer::singleShot(std::max(1, delayMs), Qt::PreciseTimer, this, [this] {
        m_turnScheduled = false;
        // Another list's slice has just had its turn: this one takes the next.
        if (const int waitMs = BackgroundTurns::WaitMs()) {
            ScheduleMakeRows(waitMs);
            return;
        }
        MakeRows();
    });
}

void MyUiMyTagsList::ShowMadeRows() {
    m_building = false;
    const QList<QPair<int, QString>> tags = m_tags;
    // The rows to show appear together (see ShowTogether); a list that shows all its tags already stays as it is.
    bool showsRows = false;
    {
        QMutexLocker lock(&rowsMutex);
        for (int index = 0; index < tags.size() && !showsRows; ++index)
            showsRows = !rows.value(index) || rows.value(index)->isHidden();
    }
    std::optional<ShowTogether> together;
    if (showsRows)
        together.emplace(scrollContent);
    for (int index = 0; index < tags.size(); ++index) {
        auto* tagNode = new MenuItemDataModel();
        tagNode->SetId(tags.at(index).first);
        tagNode->SetName(tags.at(index).second);
        MyUiMyTagsList_Row* row = nullptr;
        {
            QMutexLocker lock(&rowsMutex);
            row = rows.value(index);
        }
        row->SetTag(index, tagNode);
        if (rowsLayout->indexOf(row) < 0)
            rowsLayout->addWidget(row, 0, Qt::AlignTop);
        row->show();
    }
    {
        QMutexLocker lock(&rowsMutex);
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (it.key() >= tags.size())
                it.value()->hide();
        }
    }
    const int height = qMin(kRowHeight * int(tags.size()), kMaxHeight);
    setFixedHeight(height);
    scrollArea->setFixedHeight(height);
}

bool MyUiMyTagsList::IsLoaded() const {
    return loaded && loadedFor == AccountSession::Current().serial;
}

void MyUiMyTagsList::ClearSelection() {
    Select(-1);
}

void MyUiMyTagsList::slot_this_clicked(int index, int tagId) {
    Select(index);
    emit signal_btn_Iclicked(index, tagId);
}

void MyUiMyTagsList::Select(int index) {
    QMutexLocker lock(&rowsMutex);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it.key() == index)
            it.value()->MarkSelected();
        else
            it.value()->Unselect();
    }
}
