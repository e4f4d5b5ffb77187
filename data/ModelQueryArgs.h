#pragma once

#include "IdNameRecord.h"

#include <QString>

// The arguments of one model-list query of the model-library driver. The name of the id-and-name part is
// the search keyword; its id is never used. "Not given" is -1 for the fee and model-type filters and 0 (or
// empty) for the others; the page counts from 1.
class ModelQueryArgs : public IdNameRecord {
public:
    ModelQueryArgs() = default;

    QString GetKeyword() const { return GetName(); }
    void SetKeyword(const QString& keyword) { SetName(keyword); }
    int GetUserId() const { return m_userId; }
    void SetUserId(int v) { m_userId = v; }
    int GetCategoryId() const { return m_categoryId; }
    void SetCategoryId(int v) { m_categoryId = v; }
    int GetCategoryType() const { return m_categoryType; }
    void SetCategoryType(int v) { m_categoryType = v; }
    // "attrId:valueId" pairs joined by ";".
    QString GetAttributes() const { return m_attributes; }
    void SetAttributes(const QString& v) { m_attributes = v; }
    QString GetSortKey() const { return m_sortKey; }
    void SetSortKey(const QString& v) { m_sortKey = v; }
    int GetIsFree() const { return m_isFree; }
    void SetIsFree(int v) { m_isFree = v; }
    int GetCloudType() const { return m_cloudType; }
    void SetCloudType(int v) { m_cloudType = v; }
    int GetType() const { return m_type; }
    void SetType(int v) { m_type = v; }
    int GetPageSize() const { return m_pageSize; }
    void SetPageSize(int v) { m_pageSize = v; }
    int GetPage() const { return m_page; }
    void SetPage(int v) { m_page = v; }
    // Asks the design service for all of the user's own models.
    int GetMyAll() const { return m_myAll; }
    void SetMyAll(int v) { m_myAll = v; }

private:
    int m_userId = 0;
    int m_categoryId = 0;
    int m_categoryType = 0;
    QString m_attributes;
    QString m_sortKey;
    int m_isFree = -1;
    int m_cloudType = -1;
    int m_type = 0;
    int m_pageSize = 0;
    int m_page = 1;
    int m_myAll = 0;
};
