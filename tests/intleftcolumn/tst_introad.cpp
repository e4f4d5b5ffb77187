#include "DispatcherTestSupport.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntMiniMain.h"
#include "IntMiniMainBottom.h"
#include "IntMiniMainMenu.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainTop.h"
#include "IntPopupDetailAndDownload.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "IntSideBar_ViewTable_RowItem_2.h"
#include "IntSideBar_ViewTable_RowItem_Son.h"
#include "IntUiDownloadItem.h"
#include "InteriorRoadTest.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "NoticeSound.h"
#include "SampleData.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_LeftRowItem.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "Ui_MyGifButton.h"

#include <QFileInfo>
#include <QLabel>
#include <QtTest>

using namespace DispatcherTest;

// The Interior edition end to end in the client's own window against the sample service: sign in, open a
// model page from the left column's icons, choose a level-3 category in its tree, open a tile's detail
// popup, download the model and find it finished in the transfer history.
class TestIntRoad : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;
    QStringList m_sounds;

    IntMiniMain* Column() const { return qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6)); }

    // A free model that the service lets download, filed under a style (level 3) of the first model page's
    // top category; its room and thing above it.
    struct Target {
        const SampleData::Model* model = nullptr;
        int room = 0;
        int thing = 0;
    };
    Target FindTarget() const {
        QMap<int, SampleData::Category> categories;
        for (const SampleData::Category& c : m_sample.interiorCategories())
            categories.insert(c.id, c);
        const int top = m_sample.interiorCategories().first().id; // "商品模型", page 700
        for (const SampleData::Model& m : m_sample.models()) {
            const SampleData::Category style = categories.value(m.interiorCategoryId);
            const SampleData::Category thing = categories.value(style.parent);
            const SampleData::Category room = categories.value(thing.parent);
            if (m.price == 0 && m.id % 97 != 0 && room.parent == top && thing.id != 0)
                return {&m, room.id, thing.id};
        }
        return {};
    }
    template <typename Row> Row* TreeRow(int id) const {
        for (Row* row : Column()->GetMiddle()->GetCategoryTree()->findChildren<Row*>())
            if (row->GetId() == id)
                return row;
        return nullptr;
    }

private slots:
    void initTestCase() {
        NoticeSound::SetPlayer([this](const QString& path) { m_sounds << path; });
        SetUpWindow();
        m_sample.Install(service);
    }
    void cleanupTestCase() {
        NoticeSound::SetPlayer({});
        TearDownWindow();
    }

    void signInBrowseDownloadAndFindItInTheHistory() {
        const Target target = FindTarget();
        QVERIFY(target.model);
        SignIn(2, m_sample.account().user, m_sample.account().password);
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(Column());

        // The general poll's first answer: the account's points and unread notices, with the sound.
        auto* top = Column()->GetTop();
        QTRY_COMPARE(top->findChild<QLabel*>(QStringLiteral("unreadNotices"))->text(),
                     QString::number(SampleData::kAccountUnreadNotices));
        QCOMPARE(top->findChild<QLabel*>(QStringLiteral("userPoints"))->text(),
                 QString::number(SampleData::kAccountPoints));
        QCOMPARE(m_sounds.size(), 1);

        // The first model icon: the page and its category tree.
        IntMiniMainMiddle* middle = Column()->GetMiddle();
        QTest::mouseClick(middle->GetIconMenu()->GetButton(700), Qt::LeftButton);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 700);
        QVERIFY(middle->GetCategoryPanel()->isVisible());
        IntSideBar_ViewTable* tree = middle->GetCategoryTree()->GetList();
        QTRY_VERIFY(tree->GetBuiltPage() == 700 && tree->GetRowCount() > 0);

        // The room, the thing and the model's style, each chosen once the page has followed the one before:
        // the page lists that style.
        QSignalSpy titled(Manager(), &UiDriverManager::Signal_Update_Page_Title);
        auto choose = [&](QWidget* row, const QString& name, QPoint at) {
            QTest::mouseClick(row, Qt::LeftButton, {}, at);
            return QTest::qWaitFor(
                [&] { return !titled.isEmpty() && titled.last().value(1).toString() == name; },
                StateWaitMs());
        };
        auto* room = TreeRow<IntSideBar_ViewTable_RowItem_1>(target.room);
        QVERIFY(room);
        QVERIFY(choose(room, room->GetName(), QPoint(60, 12)));
        auto* thing = TreeRow<IntSideBar_ViewTable_RowItem_2>(target.thing);
        QVERIFY(thing);
        QTRY_VERIFY(thing->isVisible());
        QVERIFY(choose(thing, thing->GetName(), QPoint(60, 12)));
        auto* style = TreeRow<IntSideBar_ViewTable_RowItem_Son>(target.model->interiorCategoryId);
        QVERIFY(style);
        QTRY_VERIFY(style->isVisible());
        QVERIFY(choose(style, style->GetName(), QPoint(60, 12)));
        QCOMPARE(titled.last().at(0).toInt(), 700);
        QVERIFY(Manager()->GetPageArgs(700));
        QCOMPARE(Manager()->GetPageArgs(700)->GetId(), target.model->interiorCategoryId);

        QWidget* page = Manager()->GetPage(700);
        QVERIFY(page && page->isVisible());
        QVERIFY(!qobject_cast<IF_WidgetMaker_Placeholder*>(page));

        // The model's tile, its detail popup and the download.
        IntBrowseModeSmall_RowItem* tile = nullptr;
        QTRY_VERIFY([&] {
            for (auto* t : page->findChildren<IntBrowseModeSmall_RowItem*>())
                if (t->GetItem().GetId() == target.model->id)
                    tile = t;
            return tile != nullptr;
        }());
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        auto* popup = qobject_cast<IntPopupDetailAndDownload*>(Manager()->GetPageMember(398));
        QVERIFY(front && popup);
        QWidget* thumb = tile->findChild<QWidget*>(QStringLiteral("thumbLabel"));
        QVERIFY(thumb);
        QTest::mouseClick(thumb, Qt::LeftButton, {}, thumb->rect().center());
        QTRY_VERIFY(front->isVisible() && popup->isVisible());
        // The popup's record comes from a worker.
        QTRY_COMPARE(popup->GetCurrentId(), target.model->id);
        IntUiDownloadItem* item = popup->GetDownloadItem();
        QTest::mouseClick(item->findChild<QWidget*>(QStringLiteral("downloadButton")), Qt::LeftButton);
        QTRY_VERIFY(item->findChild<QWidget*>(QStringLiteral("downloadedMark"))->isVisible());
        QVERIFY(QFileInfo::exists(Manager()->GetItemLocalPath(service.baseUrl() + QStringLiteral("/static/") +
                                                              SampleData::ModelFilePath(target.model->id))));
        QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("closeButton")), Qt::LeftButton);
        QVERIFY(front->isHidden());

        // The transfer history from the status bar: the model among the finished downloads.
        IntMiniMainBottom* bottom = Column()->GetBottom();
        QTest::mouseClick(bottom->GetTransferHistoryButton(), Qt::LeftButton);
        auto* history = qobject_cast<TransferHistoryWidget*>(bottom->GetTransferHistoryWindow());
        QVERIFY(history);
        QVERIFY(history->isVisible());
        QTest::mouseClick(history->GetLeftEntry(2), Qt::LeftButton);
        QCOMPARE(history->GetCurrentStatus(), 2);
        QTRY_VERIFY(
            [&] {
                for (TransferHistory_RowItem* row : history->GetViewTable()->RowItems()) {
                    if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("nameLabel"))
                                                ->text()
                                                .contains(target.model->name))
                        return row->findChild<QLabel*>(QStringLiteral("stateLabel"))->text() ==
                               QStringLiteral("传输完成");
                }
                return false;
            }());
        history->hide();
    }
};

QTEST_MAIN(TestIntRoad)
#include "tst_introad.moc"
