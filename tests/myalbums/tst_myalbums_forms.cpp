// The album form host (gather and create forms) and the tags host (tags editor and album chooser), opened
// through the page manager as the album pages open them, against the test service's album role.
#include "HeldReplyClick.h"
#include "MyAlbumsTestSupport.h"
#include "WorkerCallsSettled.h"
#include "forms/MainPageCollectionsSubForms.h"
#include "forms/MainPageCollections_CreateForm.h"
#include "forms/MainPageCollections_GatherForm.h"
#include "forms/MainPageCollections_GatherForm_RowItem.h"
#include "forms/TagsForms.h"
#include "forms/Tags_CreateForm.h"
#include "mine/MainPageCollections.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Stands for an album tile or page that opened the tags editor.
class TagsOpener : public QObject {
    Q_OBJECT
public:
    QStringList received;
public slots:
    void slot_ql_tags_reset(QString tags) { received << tags; }
};

} // namespace

class TestMyAlbumsForms : public MyAlbumsTestBase {
    Q_OBJECT

    MainPageCollectionsSubForms* AlbumHost() const {
        return qobject_cast<MainPageCollectionsSubForms*>(middle->albumHost);
    }
    TagsForms* TagsHost() const { return qobject_cast<TagsForms*>(middle->tagsHost); }
    QWidget* CreateForm() const { return AlbumHost()->findChild<QWidget*>(QStringLiteral("createForm")); }
    QWidget* GatherForm() const { return AlbumHost()->findChild<QWidget*>(QStringLiteral("gatherForm")); }

    // The rows of the chooser once its list has loaded: (album id, caption).
    static QList<MainPageCollections_GatherForm_RowItem*> Rows(QWidget* form) {
        return form->findChildren<MainPageCollections_GatherForm_RowItem*>();
    }
    static MainPageCollections_GatherForm_RowItem* Row(QWidget* form, int albumId) {
        for (auto* row : Rows(form))
            if (row->GetAlbumId() == albumId)
                return row;
        return nullptr;
    }
    static QList<int> RowIds(QWidget* form) {
        QList<int> ids;
        for (auto* row : Rows(form))
            ids << row->GetAlbumId();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Waits until the chooser shows exactly these albums.
    static bool WaitForRows(QWidget* form, const QList<int>& ids) {
        return QTest::qWaitFor([&] { return RowIds(form) == ids; }, StateWaitMs());
    }

    void TypeName(const QString& name) {
        auto* edit = CreateForm()->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        edit->clear();
        edit->insert(name);
    }
    // OK, and what it sends has come back and shown.
    static void PressOk(QWidget* form) {
        PressOkOnly(form);
        QVERIFY(WorkerCallsSettled());
    }
    static void PressOkOnly(QWidget* form) { Click(form->findChild<QWidget*>(QStringLiteral("okButton"))); }
    static void PressCancel(QWidget* form) {
        Click(form->findChild<QWidget*>(QStringLiteral("cancelButton")));
    }

    void OpenTagsEditor(int albumId, const QString& tags, QObject* opener) {
        Cache_DataDriver::Instance()->SetTagsTarget(albumId, tags, opener);
        Manager()->Slot_ShowTagsForm(2);
    }
    QPlainTextEdit* TagsEdit() const {
        return TagsHost()->findChild<QPlainTextEdit*>(QStringLiteral("tagsEdit"));
    }

private slots:
    void initTestCase() { QVERIFY(StartClient()); }
    void init() {
        QVERIFY(StartTest());
        QVERIFY(AlbumHost());
    }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    void makersAreRegistered() {
        for (const char* name : {"MainPageCollections", "MainPageCollectionsSubForms", "TagsForms"})
            QVERIFY2(IF_WidgetMaker::Has(QString::fromLatin1(name)), name);
        QVERIFY(qobject_cast<MainPageCollectionsSubForms*>(middle->albumHost));
    }

    // ---- Create form ----

    void createForm_kinds_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("nameLabel");
        QTest::addColumn<QString>("briefLabel");
        QTest::addColumn<QString>("sentTypes");
        QTest::newRow("collection") << "1"
                                    << "收藏集名称："
                                    << "收藏集简介："
                                    << "1";
        QTest::newRow("sales") << "2"
                               << "销售集名称："
                               << "销售集简介："
                               << "2";
        QTest::newRow("enterprise") << "3"
                                    << "企业集名称："
                                    << "企业集简介："
                                    << "3";
        QTest::newRow("0 labelled as a collection") << "0"
                                                    << "收藏集名称："
                                                    << "收藏集简介："
                                                    << "0";
        QTest::newRow("7 labelled as a collection") << "7"
                                                    << "收藏集名称："
                                                    << "收藏集简介："
                                                    << "7";
    }
    // Opened on its own (form 2): the labels follow the stored kind, OK creates the album of that kind with
    // the simplified name, then the albums page shows its index and the panel closes.
    void createForm_kinds() {
        QFETCH(QString, stored);
        QFETCH(QString, nameLabel);
        QFETCH(QString, briefLabel);
        QFETCH(QString, sentTypes);
        auto* page = qobject_cast<MainPageCollections*>(
            IF_WidgetMaker::Make("MainPageCollections", middle.get(), 316));
        QVERIFY(page);
        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", stored);
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        QVERIFY(AlbumHost()->isVisible());
        QVERIFY(CreateForm()->isVisible());
        QVERIFY(!GatherForm()->isVisible());
        QCOMPARE(CreateForm()->findChild<QLabel*>("nameLabel")->text(), nameLabel);
        QCOMPARE(CreateForm()->findChild<QLabel*>("briefLabel")->text(), briefLabel);

        TypeName(QStringLiteral("  新的   相册 "));
        PressOk(CreateForm());
        const auto posts = RequestsTo("POST", "/design//album/api");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].formFields().value("title"), QStringLiteral("新的 相册"));
        QCOMPARE(posts[0].formFields().value("types"), sentTypes);
        QVERIFY(Tips().isEmpty());
        QVERIFY(!AlbumHost()->isVisible());
        QCOMPARE(page->GetCurrentSubPage(), 31601);
        QVERIFY(page->findChild<QWidget*>("albumIndexPage")->isVisibleTo(page));
        delete page;
    }

    // A name of blanks only would make a nameless album: refused beside the field, nothing sent, the form
    // stays; typing again brings the length hint back.
    void createForm_refusesBlankNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "    ";
    }
    void createForm_refusesBlankNames() {
        QFETCH(QString, name);
        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", "1");
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        TypeName(name);
        PressOk(CreateForm());
        auto* hint = CreateForm()->findChild<QLabel*>(QStringLiteral("lengthHint"));
        QCOMPARE(hint->text(), QStringLiteral("请输入合适的名称。"));
        QVERIFY(hint->isVisible());
        QVERIFY(hint->width() >= hint->sizeHint().width());
        QVERIFY(RequestsTo("POST", "/design//album/api").isEmpty());
        QVERIFY(CreateForm()->isVisible());
        QTest::keyClick(CreateForm()->findChild<QLineEdit*>("nameEdit"), Qt::Key_A);
        QCOMPARE(hint->text(), QStringLiteral("最多20个字"));

        // The field takes at most 20 characters.
        TypeName(QString(25, QLatin1Char('x')));
        QCOMPARE(CreateForm()->findChild<QLineEdit*>("nameEdit")->text().size(), 20);
    }

    // A refused create is told and keeps the form and what was typed.
    void createForm_failureStaysOnForm() {
        service.setReply("/design//album/api", TestService::Reply::json(R"({"detail":"boom"})", 500), "POST");
        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", "1");
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        TypeName(QStringLiteral("书房"));
        PressOk(CreateForm());
        QCOMPARE(Tips(), QStringList{"创建失败"});
        QVERIFY(AlbumHost()->isVisible());
        QVERIFY(CreateForm()->isVisible());
        QCOMPARE(CreateForm()->findChild<QLineEdit*>("nameEdit")->text(), QStringLiteral("书房"));
    }

    // OK while the service holds the reply: neither the click nor a modal dialog around it waits for the
    // service, a second OK sends nothing more, and the outcome shows once the reply has come, unless the
    // form has been let go by then.
    void createForm_replyHeld_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("formGoes");
        QTest::newRow("created") << false << false;
        QTest::newRow("refused") << true << false;
        QTest::newRow("form let go") << true << true;
    }
    void createForm_replyHeld() {
        QFETCH(bool, refused);
        QFETCH(bool, formGoes);
        if (refused)
            service.setReply("/design//album/api", TestService::Reply::json(R"({"detail":"boom"})", 500), "POST");
        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", "1");
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        TypeName(QStringLiteral("书房"));
        service.holdReplies("/design//album/api");

        QVERIFY(ClickInsideModalDialog([this] { PressOkOnly(CreateForm()); }));
        QVERIFY(Tips().isEmpty());
        QVERIFY(CreateForm()->isVisible());
        QTRY_COMPARE(service.heldCount(), 1);
        PressOkOnly(CreateForm());
        if (formGoes) {
            delete middle->albumHost;
            middle->albumHost = nullptr;
        }
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());

        QCOMPARE(RequestsTo("POST", "/design//album/api").size(), 1);
        QCOMPARE(Tips(), refused && !formGoes ? QStringList{"创建失败"} : QStringList());
        if (!formGoes)
            QCOMPARE(AlbumHost()->isVisible(), refused);
        const auto kept = albums.Albums();
        QCOMPARE(std::count_if(kept.cbegin(), kept.cend(),
                               [](const auto& album) { return album.title == QStringLiteral("书房"); }),
                 refused ? 0 : 1);
    }

    // ---- Gather form ----

    // The chooser lists the user's collection albums only (types 1 goes with its own request), and OK puts
    // the model into the chosen one: the rows of that model hear that it is collected.
    void gather_collectsIntoChosenAlbum() {
        QSignalSpy collected(Manager(), &UiDriverManager::signal_collect_a_object);
        Cache_DataDriver::Instance()->SetGatherModelId(20);
        Manager()->Slot_ShowTheCollectionsPopForm(1);
        QVERIFY(GatherForm()->isVisible());
        QVERIFY(WaitForRows(GatherForm(), {0, 7, 8}));
        const auto lists = RequestsTo("GET", "/design//album/api/list/4242");
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists[0].queryItems().value("types"), QStringLiteral("1"));
        QVERIFY(!GatherForm()->findChild<QWidget*>("hintRow")->isVisibleTo(GatherForm()));

        Click(Row(GatherForm(), 8)->findChild<QWidget*>("albumButton"));
        PressOk(GatherForm());
        const auto posts = RequestsTo("POST", "/design/album/api/pic");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].formFields().value("album"), QStringLiteral("8"));
        QCOMPARE(posts[0].formFields().value("object_id"), QStringLiteral("20"));
        QCOMPARE(posts[0].formFields().value("contentType"), QStringLiteral("model"));
        QCOMPARE(Tips(), QStringList{"模型收藏成功"});
        QCOMPARE(collected.size(), 1);
        QCOMPARE(collected[0][0].toInt(), 20);
        QVERIFY(!AlbumHost()->isVisible());
    }

    // Without an album chosen, or without a model to collect, nothing is sent and the panel stays.
    void gather_needsAlbumAndModel_data() {
        QTest::addColumn<int>("albumId");
        QTest::addColumn<int>("modelId");
        QTest::newRow("no album chosen") << 0 << 20;
        QTest::newRow("no model to collect") << 7 << 0;
    }
    void gather_needsAlbumAndModel() {
        QFETCH(int, albumId);
        QFETCH(int, modelId);
        Cache_DataDriver::Instance()->SetGatherModelId(modelId);
        Manager()->Slot_ShowTheCollectionsPopForm(1);
        QVERIFY(WaitForRows(GatherForm(), {0, 7, 8}));
        if (albumId)
            Click(Row(GatherForm(), albumId)->findChild<QWidget*>("albumButton"));
        PressOk(GatherForm());
        QCOMPARE(Tips(), QStringList{"请先选择一个相册"});
        QVERIFY(RequestsTo("POST", "/design/album/api/pic").isEmpty());
        QVERIFY(AlbumHost()->isVisible());
    }

    // A failed collect is told and leaves the form open on the chosen album, so the user can try again.
    void gather_failureIsTold() {
        service.setReply("/design/album/api/pic", TestService::Reply::json(R"({"detail":"no"})", 500),
                         "POST");
        Cache_DataDriver::Instance()->SetGatherModelId(20);
        Manager()->Slot_ShowTheCollectionsPopForm(1);
        QVERIFY(WaitForRows(GatherForm(), {0, 7, 8}));
        Click(Row(GatherForm(), 7)->findChild<QWidget*>("albumButton"));
        PressOk(GatherForm());
        QCOMPARE(Tips(), QStringList{"模型收藏失败"});
        QVERIFY(AlbumHost()->isVisible());
        QVERIFY(GatherForm()->isVisible());

        service.setReply("/design/album/api/pic", TestService::Reply::json(R"({"id":99})", 201), "POST");
        PressOk(GatherForm());
        QCOMPARE(Tips(), (QStringList{"模型收藏失败", "模型收藏成功"}));
        QVERIFY(!AlbumHost()->isVisible());
    }

    // A user without albums sees the "新建相册" row and the hint with its link.
    void gather_noAlbums() {
        EmptyService();
        Manager()->Slot_ShowTheCollectionsPopForm(1);
        QVERIFY(WaitForRows(GatherForm(), {0}));
        QTRY_VERIFY(GatherForm()->findChild<QWidget*>("hintRow")->isVisible());
    }

    // From the chooser, "新建相册" leads to the create form and back: after a create the chooser lists the
    // new album and nothing is chosen; closing the create form returns to the chooser too. The service
    // lists one album a page here: the chooser lists every page, the new album on the last.
    void gather_createRoundTrip() {
        albums.SetDefaultPageSize(1);
        Cache_DataDriver::Instance()->SetGatherModelId(20);
        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", "1");
        Manager()->Slot_ShowTheCollectionsPopForm(1);
        QVERIFY(WaitForRows(GatherForm(), {0, 7, 8}));
        Click(Row(GatherForm(), 7)->findChild<QWidget*>("albumButton"));

        Click(Row(GatherForm(), 0)); // the "新建相册" entry
        QTRY_VERIFY(CreateForm()->isVisible());
        QVERIFY(!GatherForm()->isVisible());
        TypeName(QStringLiteral("阳台"));
        PressOk(CreateForm());
        QTRY_VERIFY(GatherForm()->isVisible());
        QVERIFY(AlbumHost()->isVisible());
        int newId = 0;
        for (const auto& album : albums.Albums())
            if (album.title == QStringLiteral("阳台"))
                newId = album.id;
        QVERIFY(newId > 0);
        QVERIFY(WaitForRows(GatherForm(), {0, 7, 8, newId}));
        PressOk(GatherForm());
        QCOMPARE(Tips(), QStringList{"请先选择一个相册"}); // the earlier choice is gone

        Click(GatherForm()->findChild<QWidget*>("newAlbumLink"));
        QTRY_VERIFY(CreateForm()->isVisible());
        PressCancel(CreateForm());
        QTRY_VERIFY(GatherForm()->isVisible());
        QVERIFY(AlbumHost()->isVisible());
    }

    // ---- The hosts ----

    void hosts_showSubPage() {
        // Opened on the create form alone: closing it closes the panel.
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        PressCancel(CreateForm());
        QVERIFY(!AlbumHost()->isVisible());

        // 0 on a host never opened shows the chooser, loaded.
        auto* fresh = qobject_cast<IF_AlbumFormHost*>(
            IF_WidgetMaker::Make("MainPageCollectionsSubForms", middle.get()));
        QVERIFY(fresh);
        service.clearRequests();
        fresh->ShowSubPage(0);
        QVERIFY(fresh->isVisible());
        QVERIFY(fresh->findChild<QWidget*>("gatherForm")->isVisible());
        QVERIFY(!fresh->findChild<QWidget*>("createForm")->isVisible());
        QVERIFY(WaitForRows(fresh->findChild<QWidget*>("gatherForm"), {0, 7, 8}));
        // 0 again shows the form shown last, prepared afresh.
        PressCancel(fresh->findChild<QWidget*>("gatherForm"));
        QVERIFY(!fresh->isVisible());
        fresh->ShowSubPage(0);
        QVERIFY(fresh->findChild<QWidget*>("gatherForm")->isVisible());
        QTRY_COMPARE(RequestsTo("GET", "/design//album/api/list/4242").size(), 2);
        delete fresh;
    }

    // ---- Tags editor ----

    void tags_sentAsTheRuleSays_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("full-width comma, empty part, = and &") << "a，b,,c&d=e"
                                                               << "a,b,cde";
        QTest::newRow("a tag of twelve characters keeps ten") << "一二三四五六七八九十壹贰"
                                                              << "一二三四五六七八九十";
        QTest::newRow("fifteen tags keep ten") << "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o"
                                               << "a,b,c,d,e,f,g,h,i,j";
        QTest::newRow("repeats once") << "a,a,a"
                                      << "a";
        QTest::newRow("case counts") << "a,A"
                                     << "a,A";
        QTest::newRow("white space simplified") << "  客厅 \n 现代 ,北欧"
                                                << "客厅 现代 ,北欧";
    }
    // What the service stores and the opener hears; the user's tag list and the mini tag list reload.
    void tags_sentAsTheRuleSays() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        TagsOpener opener;
        OpenTagsEditor(7, QStringLiteral("现代"), &opener);
        QVERIFY(TagsHost()->isVisible());
        QCOMPARE(TagsEdit()->toPlainText(), QStringLiteral("现代"));
        TagsEdit()->setPlainText(typed);
        PressOk(TagsHost()->findChild<QWidget*>("tagsEditor"));

        const auto posts = RequestsTo("POST", "/design//tag/api/album/7");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].formFields().value("tags"), sent);
        QCOMPARE(posts[0].formFields().value("albumId"), QStringLiteral("7"));
        QCOMPARE(albums.TagNamesOf(7).join(QLatin1Char(',')), sent);
        QCOMPARE(Tips(), QStringList{"设置标签成功"});
        QCOMPARE(opener.received, QStringList{sent});
        QCOMPARE(RequestsTo("GET", "/design//tag/api/album/mine").size(), 1);
        QCOMPARE(miniMiddle->collectionsMenuReloads, 1);
        QVERIFY(!TagsHost()->isVisible());
    }

    // A text that yields no tag sends nothing, tells nothing and closes the panel.
    void tags_nothingToSend_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("commas only") << ",，,";
    }
    void tags_nothingToSend() {
        QFETCH(QString, typed);
        TagsOpener opener;
        OpenTagsEditor(7, QString(), &opener);
        TagsEdit()->setPlainText(typed);
        PressOk(TagsHost()->findChild<QWidget*>("tagsEditor"));
        QVERIFY(RequestsTo("POST", "/design//tag/api/album/7").isEmpty());
        QVERIFY(Tips().isEmpty());
        QVERIFY(opener.received.isEmpty());
        QVERIFY(!TagsHost()->isVisible());
    }

    // Another user's album: the service refuses, the user is told, the opener keeps its tags.
    void tags_refusedSave() {
        TagsOpener opener;
        OpenTagsEditor(kOtherUsersAlbum, QStringLiteral("北欧"), &opener);
        TagsEdit()->setPlainText(QStringLiteral("x"));
        PressOk(TagsHost()->findChild<QWidget*>("tagsEditor"));
        QCOMPARE(Tips(), QStringList{"设置标签失败"});
        QVERIFY(opener.received.isEmpty());
        QVERIFY(!TagsHost()->isVisible());
        QCOMPARE(albums.TagNamesOf(kOtherUsersAlbum), QStringList{"北欧"});
    }

    // Each save reaches only the widget that opened the editor last.
    void tags_onlyTheLastOpenerHears() {
        TagsOpener first;
        TagsOpener second;
        OpenTagsEditor(7, QString(), &first);
        PressCancel(TagsHost()->findChild<QWidget*>("tagsEditor"));
        QVERIFY(!TagsHost()->isVisible());
        OpenTagsEditor(8, QString(), &second);
        TagsEdit()->setPlainText(QStringLiteral("卧室"));
        PressOk(TagsHost()->findChild<QWidget*>("tagsEditor"));
        QVERIFY(first.received.isEmpty());
        QCOMPARE(second.received, QStringList{"卧室"});
    }

    // Asked for page 1, the tags host shows its chooser of the user's collection albums; from there the
    // editor's close returns to it.
    void tags_chooserOnRequest() {
        TagsOpener opener;
        Cache_DataDriver::Instance()->SetTagsTarget(7, QString(), &opener);
        Manager()->Slot_ShowTagsForm(1);
        QWidget* chooser = TagsHost()->findChild<QWidget*>("tagsChooser");
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->findChild<QLabel*>("titleLabel")->text(), QStringLiteral("更改标签："));
        QVERIFY(WaitForRows(chooser, {0, 7, 8}));
        QCOMPARE(RequestsTo("GET", "/design//album/api/list/4242").last().queryItems().value("types"),
                 QStringLiteral("1"));
        Click(chooser->findChild<QWidget*>("newAlbumLink"));
        QTRY_VERIFY(TagsHost()->findChild<QWidget*>("tagsEditor")->isVisible());
        PressCancel(TagsHost()->findChild<QWidget*>("tagsEditor"));
        QTRY_VERIFY(chooser->isVisible());
        QVERIFY(TagsHost()->isVisible());
    }
};

QTEST_MAIN(TestMyAlbumsForms)
#include "tst_myalbums_forms.moc"
