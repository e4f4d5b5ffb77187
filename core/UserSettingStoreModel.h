#pragma once

#include "BaseStoreModel.h"

// The key/value table of the user configuration: "kv_user_setting" with the columns key and value.
class UserSettingStoreModel : public BaseStoreModel {
public:
    UserSettingStoreModel();
    void Init() override;
};
