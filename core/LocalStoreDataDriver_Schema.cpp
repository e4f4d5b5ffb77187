/*
 * Creates the tables of the local SQLite store, empties them on request and fills the in-memory
 * names of the top categories. Table creation walks a fixed map from table name to its create
 * statement, asks the database's own catalogue which tables are there and makes only the absent
 * ones. The top names live in a map behind a lock shared with the lookup that reads them, and must
 * be filled before that lookup can give a name.
 */
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"

#include <QMutexLocker>
#include <QSqlQuery>

namespace {
// The table definitions, exactly as every earlier store created them.
const QMap<QString, QString>& CreateStatements() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each key must equal the table name inside its statement: CreateTables checks
    // for the key but runs the statement, and with a mismatch it would try to create an existing
    // table again on every run. SQLite does not enforce the varchar lengths, so longer texts are
    // stored whole.
    static const QMap<QString, QString> statements = {
        {QStringLiteral("kv_user_setting"),
         QStringLiteral("create table kv_user_setting(key varchar(50), value varchar(400),PRIMARY KEY (key))")},
        {QStringLiteral("local_login"),
         QStringLiteral("create table local_login(id integer not null,email varchar(50) not null,psw varchar(50),"
                        "nick varchar(200) ,primary key (id))")},
        {QStringLiteral("soft_info"),
         QStringLiteral("create table soft_info(id integer not null,json_str varchar(500) not null,primary key (id))")},
        {QStringLiteral("space"),
         QStringLiteral("create table space(id integer not null,name varchar(30) not null,primary key (id))")},
        {QStringLiteral("color"),
         QStringLiteral("create table color(id integer not null,name varchar(30) not null,primary key (id))")},
        {QStringLiteral("style"),
         QStringLiteral("create table style( id integer not null , name varchar(30) not null, primary key (id))")},
        {QStringLiteral("model_category"),
         QStringLiteral("create table model_category(id integer not null,name varchar(70) not null,parent_id integer "
                        "not null default 0,category_ids varchar(30) not null,primary key (id))")},
        {QStringLiteral("models"),
         QStringLiteral("create table models(id integer not null,name varchar(70) not null,type integer not null,"
                        "model_ctg_id integer not null,space_ids varchar(30) not null,style_ids varchar(30) not "
                        "null,color_id integer not null,thumb varchar(265) not null,max_model varchar(265) not "
                        "null,skp_model varchar(265) not null,third_model_category_id integer not null,is_del "
                        "integer not null,is_thumb_loaded boolean not null default 0,is_max_model_loaded boolean "
                        "not null default 0,is_skp_model_loaded boolean not null default 0,good_id integer not "
                        "null default 0,good_name varchar(265),good_url varchar(265),primary key (id))")},
        {QStringLiteral("texture_category"),
         QStringLiteral("create table texture_category(id integer not null,name varchar(70) not null,parent_id "
                        "integer not null default 0,primary key (id))")},
        {QStringLiteral("textures"),
         QStringLiteral("create table textures(id integer not null,name varchar(265) not null,length integer not "
                        "null,width integer not null,color_id integer not null,skin_ctg_id integer not null,"
                        "space_ids varchar(30) not null,style_ids varchar(30) not null,thumb varchar(265) not "
                        "null,third_model_category_id integer not null,is_del integer not null,is_thumb_loaded "
                        "boolean not null default 0,primary key (id))")},
        {QStringLiteral("model_category_rel"),
         QStringLiteral("create table model_category_rel(id integer not null,key varchar(70) not null,ids "
                        "varchar(300) not null,primary key (id))")},
        {QStringLiteral("loaded_models"),
         QStringLiteral("create table loaded_models(id integer not null,name varchar(70) not null,ctg_id integer "
                        "not null,thumb varchar(265) not null,skp_model varchar(265) not null,cloud_model "
                        "varchar(265) not null,max_model varchar(265) not null,price DOUBLE not null,status "
                        "integer not null,type integer not null,sortIndex integer not null,is_del integer not "
                        "null,isFree integer not null,isPublic integer not null,userId integer not null,userName "
                        "varchar(130) not null,createUserId integer not null,createUserName varchar(130) not "
                        "null,createDate datetime not null,modifiedDate datetime not null,content varchar(300) ,"
                        "expand_json varchar(1000),has_goods integer not null default 0,primary key (id))")},
        {QStringLiteral("user_news"),
         QStringLiteral("create table user_news(id integer not null,title varchar(50) not null,summary "
                        "varchar(300) ,url varchar(300) not null,pic varchar(300) ,create_time varchar(50) ,uid "
                        "integer not null,is_del integer not null,expand_json varchar(1000),primary key (id))")},
        {QStringLiteral("my_tasks"),
         QStringLiteral("create table my_tasks(id integer not null,pid integer not null,title varchar(100) not "
                        "null,local_path varchar(300) ,is_fail integer not null,type integer not null,uid "
                        "integer not null,expand_json varchar(500),primary key (id))")},
        {QStringLiteral("my_transfer_history"),
         QStringLiteral("create table my_transfer_history(record_id integer not null,title varchar(100) not null,"
                        "local_path varchar(300) ,total_size varchar(30) ,file_type integer not null,"
                        "transfer_type integer not null,result_type integer not null,uid integer not null,"
                        "expand_json varchar(500),primary key (record_id))")},
    };
    return statements;
}
} // namespace

// Looks the name up in sqlite_master, where SQLite lists its tables. The comparison is
// case-sensitive, so the name must be written as in the create statement. A failed query also
// gives false, so false does not prove that the table is absent.
bool LocalStoreDataDriver::IsTableExist(const QString& name) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query,
                                   QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?;"),
                                   {name}))
        return false;
    bool found = false;
    // A count without grouping gives exactly one row, 0 when nothing matches, so the number has to
    // be tested and not just the presence of a row.
    while (query.next()) {
        if (query.value(0).toInt() > 0)
            found = true;
    }
    return found;
}

// Can be run on every start, as tables already there are skipped with their rows. For the same
// reason a column added to a statement reaches new stores only; an existing table keeps its old
// columns until something else alters it.
void LocalStoreDataDriver::CreateTables() {
    const QMap<QString, QString>& statements = CreateStatements();
    // One transaction: a new store is written to the disk once, not once per table. A table that cannot
    // be made does not keep the others from being made.
    InTransaction([&] {
        for (auto it = statements.constBegin(); it != statements.constEnd(); ++it) {
            // If the check itself failed for a table that does exist, the create statement is
            // refused by SQLite and the table keeps its content.
            if (!IsTableExist(it.key()))
                m_store->Exec(it.value());
        }
        // True is returned even when a statement failed, so that the tables which could be made
        // are committed. The caller gets no word of a failure.
        return true;
    });
}

// The numbers are the ids passed to GetTopCategoryName. GetCategoryIdsByKey uses the texts as keys
// into model_category_rel, so they are data and not just labels: a text changed here no longer
// finds its stored row. Running this again only writes the same entries over themselves.
void LocalStoreDataDriver::InitTopCategories() {
    // Held until the last insert, so a reader sees either none of this filling or all of it.
    QMutexLocker lock(&m_topCategoryLock);
    m_topCategories.insert(1, QStringLiteral("商品模型"));
    m_topCategories.insert(2, QStringLiteral("材质贴图"));
    m_topCategories.insert(3, QStringLiteral("建筑模型"));
    m_topCategories.insert(4, QStringLiteral("规划模型"));
    m_topCategories.insert(5, QStringLiteral("景观园林"));
    m_topCategories.insert(6, QStringLiteral("展览道具"));
    m_topCategories.insert(7, QStringLiteral("工业游戏"));
    m_topCategories.insert(8, QStringLiteral("室内空间"));
    m_topCategories.insert(9, QStringLiteral("其它单品"));
    m_topCategories.insert(10, QStringLiteral("节点详图"));
}

// Removes the rows and keeps the table, so CreateTables need not run again afterwards. A name that
// IsStoreTable does not accept gives false and nothing is deleted.
bool LocalStoreDataDriver::ClearTable(const QString& name) {
    if (!IsStoreTable(name))
        return false;
    // The name is one of the fixed table names, never the caller's text.
    return m_store->Exec(QStringLiteral("DELETE FROM '") + TableNames().at(TableNames().indexOf(name)) +
                         QStringLiteral("';"));
}
