#pragma once
// The framework's player identity.
#include "data/NullableString.h"

namespace Base {

class PlayerDataBase {
public:
    NullableString id{""};
    NullableString name{""};
    NullableString countryCode{""};
};

}  // namespace Base
