// Models the cache may not hold yet, loaded synchronously through the model-library driver. No lock is
// held during a request: a load may take seconds.
#include "Cache_DataDriver.h"
#include "Kiv_Item_DataDriver.h"
#include "ReplyText.h"

ShowItemDataModel Cache_DataDriver::GetShowItem(int modelId) {
    ShowItemDataModel result;
    CacheItemState record;
    if (GetItem(modelId, record))
        result = record.ToShowItemDataModel();
    if (result.GetId() == 0) {
        Kiv_Item_DataDriver::Instance()->LoadItem(modelId);
        if (GetItem(modelId, record))
            result = record.ToShowItemDataModel();
    }
    CacheItemState state;
    if (GetItemState(modelId, state)) {
        result.SetSkpDownloaded(state.IsSkpLoaded() ? 1 : 0);
        result.SetMaxDownloaded(state.IsMaxLoaded() ? 1 : 0);
        result.SetUe4Downloaded(state.IsUe4Loaded() ? 1 : 0);
    }
    return result;
}

bool Cache_DataDriver::GetItemJson(int modelId, Json::Value& out) {
    if (GetCachedItemJson(modelId, out))
        return true;
    if (!Kiv_Item_DataDriver::Instance()->ApiGetPvModelById(modelId, out))
        return false;
    PutItemJson(modelId, out);
    // Only a model the cache already knows takes the address; an empty record would land under id 0.
    CacheItemState record;
    if (GetItem(modelId, record)) {
        record.SetSkpModel(ReplyText::TextOf(out, "skp"));
        PutItem(record);
    }
    return true;
}
