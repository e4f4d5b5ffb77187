/*
 * Puts a model into its empty state, at construction and again whenever an instance is reused for
 * another one.
 */
#include "ShowItemDataModel.h"

ShowItemDataModel::ShowItemDataModel() { Reset(); }

void ShowItemDataModel::Reset() {
    m_type = 0;
    m_id = 0;
    m_thumbUrl.clear();
    m_bigThumbUrl.clear();
    m_name.clear();
    m_category = 0;
    m_extraText1.clear();
    m_extraText2.clear();
    m_extraValue1 = 0;
    m_extraValue2 = 0;
    m_skpFile.clear();
    m_skpLoaded = 0;
    m_maxFile.clear();
    m_maxLoaded = 0;
    m_ue4File.clear();
    m_ue4Loaded = 0;
    m_isGoods = 0;
    m_isFree = 0;
    m_price = 0.0;
    m_serverType = 0;
    m_albumPicId = 0;
    // Assigning a fresh value drops the whole former tree and leaves JSON null, not an empty
    // object.
    m_json = Json::Value();
    m_spaceIds.clear();
    m_styleIds.clear();
    m_colorId = 0;
    m_catalogueType = 0;
    m_md5Text.clear();
}
