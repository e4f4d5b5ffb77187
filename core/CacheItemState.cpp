/*
 * Resets a record in place and copies part of it into the display model, leaving out fields such
 * as content, status and owner.
 */
#include "CacheItemState.h"
#include "ShowItemDataModel.h"

void CacheItemState::Reset() {
    // Saved first because the assignment below overwrites every field, so one added later is
    // cleared unless saved here too.
    const QString keptCreateDate = createDate;
    const QString keptModifiedDate = modifiedDate;
    const QMap<int, QString> keptGoods = goods;
    *this = CacheItemState();
    createDate = keptCreateDate;
    modifiedDate = keptModifiedDate;
    goods = keptGoods;
}

ShowItemDataModel CacheItemState::ToShowItemDataModel() const {
    ShowItemDataModel m;
    // The model's type is the record's kind; the record's own type goes to SetServerType.
    m.SetType(kind);
    m.SetId(id);
    m.SetThumbUrl(thumb200);
    m.SetBigThumbUrl(thumb);
    m.SetName(name);
    m.SetCategory(categoryId);
    m.SetSkpFile(skpModel);
    m.SetMaxFile(maxModel);
    m.SetUe4File(ue4Model);
    m.SetIsGoods(isGoods);
    m.SetIsFree(isFree);
    m.SetPrice(int(price)); // whole points; the fraction is dropped toward zero
    m.SetServerType(type);
    m.SetSkpDownloaded(skpLoaded ? 1 : 0);
    m.SetMaxDownloaded(maxLoaded ? 1 : 0);
    m.SetUe4Downloaded(ue4Loaded ? 1 : 0);
    m.SetJson(json);
    return m;
}
